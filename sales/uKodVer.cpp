/*
 * Lets the user type an invoice code in a small modal dialog and puts it into the code box of the
 * invoice. kodVer fills the dialog with the present code and runs it; btnKoduAlClick stores the
 * result, writes the invoice and accepts. Closing it any other way leaves the invoice unchanged.
 */
#include "sales/uKodVer.h"

#include "core/formyardim.h"
#include "core/uAnaForm.h"
#include "platform/ui/textedits.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace sales {

TfrmKodVer *frmKodVer = nullptr;

namespace {
const QString KodKutusu = QStringLiteral("txtFaturaKodu");
// FATKOD holds 20 characters; a longer code could only fail at the save.
constexpr int KodUzunlugu = 20;
} // namespace

TfrmKodVer::TfrmKodVer(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmKodVer"));
    setWindowTitle(QStringLiteral("Kodver"));
    setAttribute(Qt::WA_DeleteOnClose);
    frmKodVer = this;

    txtKodOlustur = core::adli(new ui::TextEdit(this), "txtKodOlustur");
    txtKodOlustur->setMaxLength(KodUzunlugu);
    txtKodOlustur->setMinimumWidth(220);
    btnKoduAl = core::adli(new QPushButton(QStringLiteral("Kodu Al"), this), "btnKoduAl");
    // Keeps the button from becoming the dialog's automatic default, so Enter in the box does not
    // press it.
    btnKoduAl->setAutoDefault(false);

    auto *box = new QHBoxLayout(this);
    box->addWidget(txtKodOlustur, 1);
    box->addWidget(btnKoduAl);
    box->setSizeConstraint(QLayout::SetFixedSize);

    connect(btnKoduAl, &QPushButton::clicked, this, [this] { btnKoduAlClick(); });
    core::FormOlcekle(this);
    adjustSize();
    core::AnaFormaOrtala(this);
}

TfrmKodVer::~TfrmKodVer()
{
    if (frmKodVer == this)
        frmKodVer = nullptr;
}

void TfrmKodVer::btnKoduAlClick()
{
    // The true marks a confirmed code, so an emptied box can be told from a cancel. Blanks at the
    // ends are cut: " A12 " is stored as "A12".
    m_sonuc = {true, txtKodOlustur->text().trimmed()};
    if (VeriAlFatura)
        core::alanYaz(VeriAlFatura, KodKutusu, m_sonuc.kod);
    accept();
}

VerilenKod kodVer(QWidget *fatura)
{
    auto *d = new TfrmKodVer(fatura);
    d->VeriAlFatura = fatura;
    // Trimmed first, so padding blanks do not use up the box's 20 characters.
    d->txtKodOlustur->setText(core::alanOku(fatura, KodKutusu).toString().trimmed());
    VerilenKod sonuc;
    // The dialog deletes itself when exec ends, so its result is copied during the signal.
    QObject::connect(d, &QDialog::accepted, d, [d, &sonuc] { sonuc = d->sonuc(); });
    d->exec();
    return sonuc;
}

} // namespace sales
