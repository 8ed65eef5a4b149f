/*
 * Keeps the installation-wide settings in step between an ini file, the session and a small
 * dialog. GenelAyarOku copies the file into the session, and the form then shows what the session
 * holds. Saving goes the other way, from the boxes to the file, and then reads the file back, so
 * the session takes on a change only after it has been written. Saving and restoring the defaults
 * both pass the same check of the user type first.
 */
#include "core/uGenelAyar.h"

#include "core/formyardim.h"
#include "core/session.h"
#include "core/uAnaForm.h"
#include "platform/os/inifile.h"
#include "platform/ui/combos.h"
#include "platform/ui/dosmove.h"
#include "platform/ui/message.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace core {

TfrmGenelAyar *frmGenelAyar = nullptr;

namespace {
// Codes stored in the file, in the same order as the signs in txtParaAdi: index 1 shows "$" and is
// stored as DOLAR. Both lists must change together, since the index alone links them.
const QString kParaKodlari[] = {QStringLiteral("TL"), QStringLiteral("DOLAR"), QStringLiteral("EURO")};
} // namespace

// The file name is appended without a separator, so ProgramKlasoru has to end with one.
QString genelAyarDosyasi() { return session().ProgramKlasoru + QStringLiteral("GenelAyar.ini"); }

void GenelAyarOku()
{
    const QString path = genelAyarDosyasi();
    // Without a file the session keeps the values it already has; nothing is reset here.
    if (!QFileInfo::exists(path))
        return;
    const os::IniFile ini(path);
    Session &s = session();
    s.SonKulTarihZorunlu = ini.boolValue(QStringLiteral("SonKulUyar"), QStringLiteral("Checked"));
    s.VarsayilanParaAdi = ini.value(QStringLiteral("VarSayParaAdi"), QStringLiteral("Doviz"));
    s.VarsayilanKDVGrup = ini.value(QStringLiteral("KDVGrup"), QStringLiteral("Grup"));
    s.FaturaTuruKapali = ini.boolValue(QStringLiteral("FaturaTuru"), QStringLiteral("Checked"));
}

TfrmGenelAyar::TfrmGenelAyar(QWidget *parent) : QDialog(parent)
{
    frmGenelAyar = this;
    setObjectName(QStringLiteral("frmGenelAyar"));
    setWindowTitle(QStringLiteral("Program  İçin Genel Ayarlamalar"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    setFixedSize(376, 528);

    auto *grup = new QGroupBox(QStringLiteral("GENEL AYARLAMA SEÇENEKLERİ"), this);
    auto *g = new QVBoxLayout(grup);
    txtParaAdi = new ui::ComboBox(grup);
    txtParaAdi->setObjectName(QStringLiteral("txtParaAdi"));
    txtParaAdi->setItems({QStringLiteral("TL"), QStringLiteral("$"), QStringLiteral("€")});
    txtParaAdi->setCurrentIndex(0);
    txtKdvGrup = new ui::ComboBox(grup);
    txtKdvGrup->setObjectName(QStringLiteral("txtKdvGrup"));
    txtKdvGrup->setItems({QStringLiteral("1.GRUP"), QStringLiteral("2.GRUP"), QStringLiteral("3.GRUP"),
                          QStringLiteral("4.GRUP")});
    txtKdvGrup->setCurrentIndex(0);
    chkFaturakapliGelsin = new QCheckBox(QStringLiteral("Yeni Fatura Açılırken FATURA TÜRÜ Kapalı Gelsin"), grup);
    chkFaturakapliGelsin->setObjectName(QStringLiteral("chkFaturakapliGelsin"));
    chkSonKulUyar =
        new QCheckBox(QStringLiteral("Stok Giriş Çıkış İşlemleri Son Kullanma Tarihine Göre Yapılsın"), grup);
    chkSonKulUyar->setObjectName(QStringLiteral("chkSonKulUyar"));
    // Hidden, but still filled from the session and written back on save, so saving the visible
    // options does not lose the value already stored in the file.
    chkSonKulUyar->hide();
    chkStokUyar = new QCheckBox(QStringLiteral("Eksiye Düşen Stoklar için Uyarı Mesajı Göster"), grup);
    chkStokUyar->setObjectName(QStringLiteral("chkStokUyar"));
    chkStokUyar->hide();
    g->addWidget(new QLabel(QStringLiteral("Program İçin Varsayılan Para Birimi"), grup));
    g->addWidget(txtParaAdi);
    g->addWidget(new QLabel(QStringLiteral("Stoklar İçin Kullanılacak Varsayılan KDV GRUBU"), grup));
    g->addWidget(txtKdvGrup);
    g->addWidget(chkFaturakapliGelsin);
    g->addWidget(chkSonKulUyar);
    g->addWidget(chkStokUyar);
    g->addStretch(1);

    btnVarsayilan = new QPushButton(QStringLiteral("Varsayılan"), this);
    btnVarsayilan->setObjectName(QStringLiteral("btnVarsayilan"));
    btnKaydet = new QPushButton(QStringLiteral("Kaydet [F2]"), this);
    btnKaydet->setObjectName(QStringLiteral("btnKaydet"));
    BtnKapat = new QPushButton(QStringLiteral("Kapat [F6]"), this);
    BtnKapat->setObjectName(QStringLiteral("BtnKapat"));
    // Enter moves on between the boxes; no button presses itself on Enter.
    for (QPushButton *b : {btnVarsayilan, btnKaydet, BtnKapat})
        b->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnVarsayilan);
    buttons->addStretch(1);
    buttons->addWidget(btnKaydet);
    buttons->addWidget(BtnKapat);
    auto *box = new QVBoxLayout(this);
    box->addWidget(grup, 1);
    box->addLayout(buttons);

    connect(btnKaydet, &QPushButton::clicked, this, [this] { btnKaydetClick(); });
    connect(btnVarsayilan, &QPushButton::clicked, this, [this] { btnVarsayilanClick(); });
    // "Kapat" closes the window, which frees it: a new one comes at the next menu click, so no hidden copies
    // are left behind.
    connect(BtnKapat, &QPushButton::clicked, this, [this] { close(); });

    DosMove1 = DosMoveKur(this);
    DosMove1->bindDropDown(txtParaAdi);
    DosMove1->bindDropDown(txtKdvGrup);
    // Comes last because it puts values into the boxes created above.
    FormCreate();
}

TfrmGenelAyar::~TfrmGenelAyar()
{
    // A newer window may have taken over the global pointer; only the window it still points to
    // may clear it.
    if (frmGenelAyar == this)
        frmGenelAyar = nullptr;
}

void TfrmGenelAyar::FormCreate()
{
    FormOlcekle(this);
    // Reads the file again, so the window opens with what is stored now and not with what the
    // session took in earlier.
    GenelAyarOku();
    const Session &s = session();
    chkSonKulUyar->setChecked(s.SonKulTarihZorunlu);
    // An unknown or empty code matches nothing and leaves index 0, TL, from the constructor. EURO
    // matches at i = 2 and selects "€".
    const QString para = s.VarsayilanParaAdi.trimmed();
    for (int i = 0; i < 3; ++i)
        if (para == kParaKodlari[i])
            txtParaAdi->setCurrentIndex(i);
    chkFaturakapliGelsin->setChecked(s.FaturaTuruKapali);
    // An empty group leaves the first entry, 1.GRUP, selected.
    if (!s.VarsayilanKDVGrup.isEmpty())
        txtKdvGrup->setCurrentText(s.VarsayilanKDVGrup);
}

// Returns true when the action must stop, after telling the user why. The trimmed type is compared
// exactly, and only "Kullanıcı" is turned away.
bool TfrmGenelAyar::kullaniciTuruReddet()
{
    if (session().KullaniciTuru.trimmed() != QStringLiteral("Kullanıcı"))
        return false;
    ui::showMessage(QStringLiteral("Kullanıcı Türü YÖNETİCİ Olarak Tanımlanmalıdır."), QStringLiteral("Uyarı"),
                    QMessageBox::Warning);
    return true;
}

void TfrmGenelAyar::btnKaydetClick()
{
    if (kullaniciTuruReddet())
        return;
    os::IniFile ini(genelAyarDosyasi());
    ini.setBool(QStringLiteral("SonKulUyar"), QStringLiteral("Checked"), chkSonKulUyar->isChecked());
    const int para = txtParaAdi->currentIndex();
    // Keeps the index within the three codes: -1, when nothing is selected, becomes 0 and stores
    // TL, while 2 stores EURO.
    ini.setValue(QStringLiteral("VarSayParaAdi"), QStringLiteral("Doviz"), kParaKodlari[para < 0 || para > 2 ? 0 : para]);
    ini.setValue(QStringLiteral("KDVGrup"), QStringLiteral("Grup"), txtKdvGrup->currentText());
    ini.setBool(QStringLiteral("FaturaTuru"), QStringLiteral("Checked"), chkFaturakapliGelsin->isChecked());
    // On failure the session is left alone, so the running program goes on with the old settings
    // and the window stays open for another try.
    if (!ini.save()) {
        ui::showMessage(QStringLiteral("Ayar dosyası yazılamadı: ") + genelAyarDosyasi(), QStringLiteral("Uyarı"),
                        QMessageBox::Warning);
        return;
    }
    // Brings the saved values into the session, so they apply without a restart.
    GenelAyarOku();
}

void TfrmGenelAyar::btnVarsayilanClick()
{
    if (kullaniciTuruReddet())
        return;
    chkStokUyar->setChecked(false);
    chkSonKulUyar->setChecked(false);
    chkFaturakapliGelsin->setChecked(false);
    session().VarsayilanParaAdi = QStringLiteral("TL");
    session().VarsayilanKDVGrup = QStringLiteral("1.GRUP");
}

void GenelAyarAc()
{
    YeniPencereAc<TfrmGenelAyar>(&frmGenelAyar);
}

// The shared save and close keys are tried first, with saving passed in as the action. Keys not
// taken there go to QDialog, which keeps its usual handling, such as Escape.
void TfrmGenelAyar::keyPressEvent(QKeyEvent *event)
{
    if (!KaydetKapatTusu(event, this, [this] { btnKaydetClick(); }))
        QDialog::keyPressEvent(event);
}

} // namespace core
