/*
 * Fits the shared transfer form to a cash box pair: Ayar gives it the texts and control names,
 * kasaVirmani() the ledger, and the constructor then copies the base's control pointers into
 * cash-named members.
 */
#include "cashbank/uKasaVirman.h"

#include <QLineEdit>

namespace cashbank {

TfrmKasaVirman *frmKasaVirman = nullptr;

namespace {
const VirmanFormAyari Ayar = {"frmKasaVirman", "KASALAR ARASI VİRMAN",
    {false, "Çıkış Yapılan Kasa", "txtKasaBilgisiCikis", "EditKasaIDCikis", "EditKasaHarIDCikis", "", 0,
     " Kasasından Çıkış", "ÇIKIŞ yapılacak KASA bilgisi seçilmelidir."},
    {false, "Giriş Yapılan Kasa", "txtKasaBilgisiGiris", "EditKasaIDGiris", "EditKasaHarIDGiris", "", 0,
     " Kasasına Giriş", "GİRİŞ yapılacak KASA bilgisi seçilmelidir."},
    "Eksik Bilgi", "ÇIKIŞ ve GİRİŞ KASALARI aynı olamaz.", false, true, true,
    "VİRMAN Kayıtları Kasa Kayıtlarından Silinecektir. Silinsin Mi"};
} // namespace

TfrmKasaVirman::TfrmKasaVirman(QWidget *owner) : TfrmVirman(Ayar, kasaVirmani(), owner)
{
    txtKasaBilgisiCikis = kutuCikis;
    txtKasaBilgisiGiris = kutuGiris;
    EditKasaIDCikis = kimlikCikis;
    EditKasaIDGiris = kimlikGiris;
    EditKasaHarIDCikis = satirCikis;
    EditKasaHarIDGiris = satirGiris;
    frmKasaVirman = this;
}

TfrmKasaVirman::~TfrmKasaVirman()
{
    // With two forms open the pointer names the newer one, so closing the older must not clear it.
    if (frmKasaVirman == this)
        frmKasaVirman = nullptr;
}

} // namespace cashbank
