/*
 * Fits the shared cash and bank transfer form to the direction from box to account, with its texts
 * in Ayar, its row kind from kasadanHesabaYonu() and the base's control pointers copied under
 * their own names.
 */
#include "cashbank/uKasadanHesaba.h"

#include <QLineEdit>

namespace cashbank {

TfrmKasadanHesaba *frmKasadanHesaba = nullptr;

namespace {
// The null stands where the box to box form has its same-card message, since a box and an account
// can never be the same record.
const VirmanFormAyari Ayar = {"frmKasadanHesaba", "KASADAN HESABA VİRMAN",
    {false, "Çıkış Yapılan Kasa", "txtKasaBilgisiCikis", "EditKasaIDCikis", "EditKasaHarIDCikis", "", 0,
     " Kasasından Çıkış", "ÇIKIŞ yapılacak KASA bilgisi seçilmelidir."},
    {true, "Giriş Yapılan Banka Hesap", "txtHesapBilgisiGiris", "EditBnkHesapIDGiris", "EditHesapHarIDGiris",
     "Banka Hesap Seçimi [F11]", Qt::Key_F11, " Banka Hesabına Giriş",
     "GİRİŞ yapılacak HESAP bilgisi seçilmelidir."},
    "Eksik Bilgi", nullptr, false, false, false,
    "VİRMAN Kayıtları Kasa ve Hesap Kayıtlarından Silinecektir. Silinsin Mi"};
} // namespace

TfrmKasadanHesaba::TfrmKasadanHesaba(QWidget *owner) : TfrmKasaBankaVirman(Ayar, kasadanHesabaYonu(), owner)
{
    txtKasaBilgisiCikis = kutuCikis;
    txtHesapBilgisiGiris = kutuGiris;
    EditKasaIDCikis = kimlikCikis;
    EditBnkHesapIDGiris = kimlikGiris;
    EditKasaHarIDCikis = satirCikis;
    EditHesapHarIDGiris = satirGiris;
    frmKasadanHesaba = this;
}

TfrmKasadanHesaba::~TfrmKasadanHesaba()
{
    if (frmKasadanHesaba == this)
        frmKasadanHesaba = nullptr;
}

} // namespace cashbank
