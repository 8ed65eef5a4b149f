/*
 * Shows the about box and the contact box, both filled from one settings file beside the program.
 * Each constructor reads that file afresh through hakkindaBilgisiOku, so a changed setting appears
 * the next time a box is opened. Shared helpers build the picture labels, the text labels and the
 * closing button for both, and a picture that cannot be shown takes its label out of the layout.
 */
#include "core/uHakkinda.h"

#include "core/formyardim.h"
#include "core/session.h"
#include "core/uAnaForm.h"
#include "platform/os/inifile.h"

#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace core {

TfrmHakkinda *frmHakkinda = nullptr;
TfrmUyari *frmUyari = nullptr;

// The folder and the file names are joined with no separator, so ProgramKlasoru has to end with
// one. The product name and the version year have built-in fallbacks, while the contact texts have
// none and leave their labels blank when they are empty.
HakkindaBilgisi hakkindaBilgisiOku()
{
    const QString klasor = session().ProgramKlasoru;
    const os::IniFile ini(klasor + QStringLiteral("Hakkinda.ini"));
    HakkindaBilgisi b;
    b.programAdi = ini.value(QStringLiteral("Program"), QStringLiteral("Adi"), QStringLiteral("Velmora"));
    b.versiyonYili = ini.value(QStringLiteral("Program"), QStringLiteral("VersiyonYili"), QStringLiteral("2026"));
    const QString il = QStringLiteral("Iletisim");
    b.telefon = ini.value(il, QStringLiteral("Telefon"));
    b.telefon2 = ini.value(il, QStringLiteral("Telefon2"));
    b.web = ini.value(il, QStringLiteral("Web"));
    b.email = ini.value(il, QStringLiteral("EMail"));
    b.adres = ini.value(il, QStringLiteral("Adres"));
    b.duyuru = ini.value(il, QStringLiteral("Duyuru"));
    // Pictures are looked up beside the program only.
    auto resim = [&](const QString &anahtar) {
        const QString ad = ini.value(QStringLiteral("Resimler"), anahtar);
        // An absolute name, or one with two dots in a row anywhere, counts as no picture: logo.png
        // is taken, ../logo.png is not, and neither is a..b.png, since the test looks at the text
        // and not at the parts of the path.
        if (ad.isEmpty() || QFileInfo(ad).isAbsolute() || ad.contains(QStringLiteral("..")))
            return QString();
        const QString yol = klasor + ad;
        // Only existence is checked here; whether the file is a readable image shows when
        // resimEtiketi loads it.
        return QFileInfo::exists(yol) ? yol : QString();
    };
    b.logo = resim(QStringLiteral("Logo"));
    b.telefonResmi = resim(QStringLiteral("Telefon"));
    b.emailResmi = resim(QStringLiteral("EMail"));
    b.webResmi = resim(QStringLiteral("Web"));
    return b;
}

namespace {

// Scales by height and lets the width follow, so a 200 by 100 picture asked for at height 90
// becomes 180 by 90. With an empty name or a file that does not load, the label is hidden
// explicitly, which keeps it hidden when the dialog is shown and frees its place in the layout.
// The label is returned in both cases, so the caller can add it without a test.
QLabel *resimEtiketi(QWidget *parent, const QString &ad, const QString &dosya, int yukseklik)
{
    auto *l = new QLabel(parent);
    l->setObjectName(ad);
    l->setAlignment(Qt::AlignCenter);
    QPixmap pm;
    if (!dosya.isEmpty() && pm.load(dosya))
        l->setPixmap(pm.scaledToHeight(yukseklik, Qt::SmoothTransformation));
    else
        l->hide();
    return l;
}

QLabel *metin(QWidget *parent, const QString &ad, const QString &text)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(ad);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

QPushButton *tamamDugmesi(QDialog *d)
{
    auto *b = new QPushButton(QStringLiteral("Tamam"), d);
    b->setObjectName(QStringLiteral("btnTamam"));
    // As the default button it answers the Enter key too, and accept ends the dialog.
    b->setDefault(true);
    QObject::connect(b, &QPushButton::clicked, d, &QDialog::accept);
    return b;
}

} // namespace

TfrmHakkinda::TfrmHakkinda(QWidget *parent) : QDialog(parent)
{
    frmHakkinda = this;
    setObjectName(QStringLiteral("frmHakkinda"));
    setWindowTitle(QStringLiteral("PROGRAM HAKKINDA"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    setFixedSize(352, 394);
    const HakkindaBilgisi b = hakkindaBilgisiOku();

    imgLogo = resimEtiketi(this, QStringLiteral("imgLogo"), b.logo, 90);
    auto *program = new QGroupBox(QStringLiteral("PROGRAM BİLGİLERİ"), this);
    auto *pf = new QFormLayout(program);
    lblProgramAdi = metin(program, QStringLiteral("lblProgramAdi"), b.programAdi);
    lblVersiyon = metin(program, QStringLiteral("lblVersiyon"), b.versiyonYili);
    pf->addRow(QStringLiteral("Programın Adı :"), lblProgramAdi);
    pf->addRow(QStringLiteral("Versiyon Yılı :"), lblVersiyon);
    auto *iletisim = new QGroupBox(QStringLiteral("İLETİŞİM BİLGİLERİ"), this);
    auto *ifl = new QFormLayout(iletisim);
    lblTelefon = metin(iletisim, QStringLiteral("lblTelefon"), b.telefon);
    lblWeb = metin(iletisim, QStringLiteral("lblWeb"), b.web);
    lblEmail = metin(iletisim, QStringLiteral("lblEmail"), b.email);
    lblAdres = metin(iletisim, QStringLiteral("lblAdres"), b.adres);
    lblAdres->setWordWrap(true);
    ifl->addRow(QStringLiteral("Telefon :"), lblTelefon);
    ifl->addRow(QStringLiteral("Web :"), lblWeb);
    ifl->addRow(QStringLiteral("E-Mail :"), lblEmail);
    ifl->addRow(QStringLiteral("Adres :"), lblAdres);
    btnTamam = tamamDugmesi(this);

    auto *box = new QVBoxLayout(this);
    box->addWidget(imgLogo);
    box->addWidget(program);
    box->addWidget(iletisim);
    box->addStretch(1);
    box->addWidget(btnTamam);
    FormOlcekle(this);
}

TfrmHakkinda::~TfrmHakkinda()
{
    // An older box destroyed after a newer one was made must not wipe the newer one's pointer.
    if (frmHakkinda == this)
        frmHakkinda = nullptr;
}

TfrmUyari::TfrmUyari(QWidget *parent) : QDialog(parent)
{
    frmUyari = this;
    setObjectName(QStringLiteral("frmUyari"));
    setWindowTitle(QStringLiteral("İletişim"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    const HakkindaBilgisi b = hakkindaBilgisiOku();

    imgLogo = resimEtiketi(this, QStringLiteral("imgLogo"), b.logo, 80);
    lblDuyuru = metin(this, QStringLiteral("lblDuyuru"), b.duyuru);
    lblDuyuru->setAlignment(Qt::AlignCenter);
    QFont f = lblDuyuru->font();
    f.setBold(true);
    lblDuyuru->setFont(f);
    auto *iletisimIcin = new QLabel(QStringLiteral("İletişim için"), this);
    iletisimIcin->setAlignment(Qt::AlignCenter);
    lblTelefon1 = metin(this, QStringLiteral("lblTelefon1"), b.telefon);
    lblTelefon2 = metin(this, QStringLiteral("lblTelefon2"), b.telefon2);
    lblEmail = metin(this, QStringLiteral("lblEmail"), b.email);
    lblWeb = metin(this, QStringLiteral("lblWeb"), b.web);
    auto *g = new QGridLayout;
    // The telephone picture spans the rows of both numbers. A hidden picture leaves its cell
    // empty, and with none shown the texts get the width of the picture column too.
    g->addWidget(resimEtiketi(this, QStringLiteral("imgTelefon"), b.telefonResmi, 24), 0, 0, 2, 1);
    g->addWidget(lblTelefon1, 0, 1);
    g->addWidget(lblTelefon2, 1, 1);
    g->addWidget(resimEtiketi(this, QStringLiteral("imgEmail"), b.emailResmi, 24), 2, 0);
    g->addWidget(lblEmail, 2, 1);
    g->addWidget(resimEtiketi(this, QStringLiteral("imgWeb"), b.webResmi, 24), 3, 0);
    g->addWidget(lblWeb, 3, 1);
    g->setColumnStretch(1, 1);
    btnTamam = tamamDugmesi(this);

    auto *box = new QVBoxLayout(this);
    box->addWidget(imgLogo);
    box->addWidget(lblDuyuru);
    box->addWidget(iletisimIcin);
    box->addLayout(g);
    box->addStretch(1);
    box->addWidget(btnTamam);
    FormOlcekle(this);
    // Comes after FormOlcekle, so 550 by 330 is the final size whatever that call did to the
    // window.
    setFixedSize(550, 330);
}

TfrmUyari::~TfrmUyari()
{
    if (frmUyari == this)
        frmUyari = nullptr;
}

void HakkindaAc() { ModalAc<TfrmHakkinda>(); }
void UyariAc() { ModalAc<TfrmUyari>(); }

} // namespace core
