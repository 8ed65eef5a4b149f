/*
 * Supplies the general transfer form with two bank account sides: the table holds captions, object
 * names, shortcuts and messages, and the base constructor gets it with hesapVirmani().
 */
#include "cashbank/uHesapVirman.h"

#include <QLineEdit>

namespace cashbank {

TfrmHesapVirman *frmHesapVirman = nullptr;

namespace {
const VirmanFormAyari Ayar = {"frmHesapVirman", "HESAPLAR ARASI VİRMAN",
    {true, "Çıkış Yapılan Banka Hesap", "txtHesapBilgisiCikis", "EditBnkHesapIDCikis", "EditHesapHarIDCikis",
     "Banka Hesap Seçimi [F12]", Qt::Key_F12, " Banka Hesabından Çıkış",
     "ÇIKIŞ yapılacak BANKA HESAP bilgisi seçilmelidir."},
    {true, "Giriş Yapılan Banka Hesap", "txtHesapBilgisiGiris", "EditBnkHesapIDGiris", "EditHesapHarIDGiris",
     "Banka Hesap Seçimi [F11]", Qt::Key_F11, " Banka Hesabına Giriş",
     "GİRİŞ yapılacak BANKA HESAP bilgisi seçilmelidir."},
    "Uyarı", "ÇIKIŞ ve GİRİŞ HESAPLARI aynı olamaz.", false, true, false,
    "VİRMAN Kayıtları Hesap Kayıtlarından Silinecektir. Silinsin Mi"};
} // namespace

TfrmHesapVirman::TfrmHesapVirman(QWidget *owner) : TfrmVirman(Ayar, hesapVirmani(), owner)
{
    // The base constructor has finished, so its pointers for the two sides can be copied here
    // under this form's own names; both names reach the same widget.
    txtHesapBilgisiCikis = kutuCikis;
    txtHesapBilgisiGiris = kutuGiris;
    EditBnkHesapIDCikis = kimlikCikis;
    EditBnkHesapIDGiris = kimlikGiris;
    EditHesapHarIDCikis = satirCikis;
    EditHesapHarIDGiris = satirGiris;
    frmHesapVirman = this;
}

TfrmHesapVirman::~TfrmHesapVirman()
{
    // A newer form may have taken the global over, and closing this one must not clear that.
    if (frmHesapVirman == this)
        frmHesapVirman = nullptr;
}

} // namespace cashbank
