/*
 * Supplies the general cash and bank transfer form with a bank account as source and a cash box as
 * target, through a constant table and hesaptanKasayaYonu().
 */
#include "cashbank/uHesaptanKasaya.h"

#include <QLineEdit>

namespace cashbank {

TfrmHesaptanKasaya *frmHesaptanKasaya = nullptr;

namespace {
// The sides differ in their leading flag, and the cash side has no shortcut (key 0). An account
// and a box cannot coincide, so the message for equal sides is null.
const VirmanFormAyari Ayar = {"frmHesaptanKasaya", "HESAPTAN KASAYA VİRMAN",
    {true, "Çıkış Yapılan Banka Hesap", "txtHesapBilgisiCikis", "EditBnkHesapIDCikis", "EditHesapHarIDCikis",
     "Banka Hesap Seçimi [F12]", Qt::Key_F12, " Banka Hesabından Çıkış",
     "ÇIKIŞ yapılacak HESAP bilgisi seçilmelidir."},
    {false, "Giriş Yapılan Kasa", "txtKasaBilgisiGiris", "EditKasaIDGiris", "EditKasaHarIDGiris", "", 0,
     " Kasasına Giriş", "GİRİŞ yapılacak KASA bilgisi seçilmelidir."},
    "Eksik Bilgi", nullptr, true, false, false,
    "VİRMAN Kayıtları Hesap ve Kasa Kayıtlarından Silinecektir. Silinsin Mi"};
} // namespace

TfrmHesaptanKasaya::TfrmHesaptanKasaya(QWidget *owner) : TfrmKasaBankaVirman(Ayar, hesaptanKasayaYonu(), owner)
{
    txtHesapBilgisiCikis = kutuCikis;
    txtKasaBilgisiGiris = kutuGiris;
    EditBnkHesapIDCikis = kimlikCikis;
    EditKasaIDGiris = kimlikGiris;
    EditHesapHarIDCikis = satirCikis;
    EditKasaHarIDGiris = satirGiris;
    frmHesaptanKasaya = this;
}

TfrmHesaptanKasaya::~TfrmHesaptanKasaya()
{
    // Cleared only by the form it points to, so a newer one stays reachable.
    if (frmHesaptanKasaya == this)
        frmHesaptanKasaya = nullptr;
}

} // namespace cashbank
