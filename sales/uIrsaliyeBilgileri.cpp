/*
 * Asks for a waybill's number, date and time in a modal dialog and writes them back to the invoice
 * form that opened it. irsaliyeBilgileriGir copies the form's boxes into the dialog, sets one of
 * the two target pointers and runs it. Confirming goes through btnTamamClick, which stores
 * m_sonuc, writes the form and accepts; cancelling goes through reject and leaves the form alone.
 * Keys are caught both by an event filter on the child widgets and by the dialog's own key
 * handlers, with tus deciding what a released key does.
 */
#include "sales/uIrsaliyeBilgileri.h"

#include "core/formyardim.h"
#include "core/kayitcubugu.h"
#include "core/uAnaForm.h"
#include "platform/ui/dateedits.h"
#include "platform/ui/textedits.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace sales {

TfrmIrsaliyeBilgileri *frmIrsaliyeBilgileri = nullptr;

namespace {
// The forms and this dialog use the same object names, and the forms' boxes are found by these
// strings alone. Renaming a box on a form cuts the link without a compile error.
const QString NoKutusu = QStringLiteral("txtIrsaliyeNo");
const QString TarihKutusu = QStringLiteral("txtIrsaliyeTarihi");
const QString SaatKutusu = QStringLiteral("txtIrsaliyeSaati");
// IRSALIYENO of both invoice headers.
constexpr int NoUzunlugu = 20;
} // namespace

// An empty or unconvertible value comes back from QVariant as a null date or time, which is how an
// empty box is represented.
IrsaliyeBilgileri irsaliyeBilgileriOku(QWidget *form)
{
    return {core::alanOku(form, NoKutusu).toString(), core::alanOku(form, TarihKutusu).toDate(),
            core::alanOku(form, SaatKutusu).toTime()};
}

void irsaliyeBilgileriYaz(QWidget *form, const IrsaliyeBilgileri &b)
{
    core::alanYaz(form, NoKutusu, b.no);
    core::alanYaz(form, TarihKutusu, b.tarih);
    core::alanYaz(form, SaatKutusu, b.saat);
}

TfrmIrsaliyeBilgileri::TfrmIrsaliyeBilgileri(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmIrsaliyeBilgileri"));
    setWindowTitle(QStringLiteral("İrsaliye Bilgileri Girişi"));
    // The dialog is destroyed once exec ends, so its result has to be fetched before that.
    setAttribute(Qt::WA_DeleteOnClose);
    frmIrsaliyeBilgileri = this;

    txtIrsaliyeNo = core::adli(new ui::TextEdit(this), "txtIrsaliyeNo");
    txtIrsaliyeNo->setMaxLength(NoUzunlugu);
    txtIrsaliyeNo->setToolTip(QStringLiteral("İrsaliye No"));
    txtIrsaliyeTarihi = core::adli(new ui::DateEdit(this), "txtIrsaliyeTarihi");
    txtIrsaliyeTarihi->setToolTip(QStringLiteral("İrsaliye Tarih"));
    txtIrsaliyeSaati = core::adli(new ui::TimeEdit(this), "txtIrsaliyeSaati");
    txtIrsaliyeSaati->setToolTip(QStringLiteral("İrsaliye Saat"));
    btnTamam = core::adli(new QPushButton(QStringLiteral("Tamam"), this), "btnTamam");
    btnIptal = core::adli(new QPushButton(QStringLiteral("İptal"), this), "btnIptal");
    // Enter runs Tamam on its release and Esc İptal: neither button takes a key press of its own.
    for (QPushButton *b : {btnTamam, btnIptal}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    FormID = core::gizliKutu(this, QStringLiteral("FormID"));

    auto *kutular = new QGridLayout;
    auto etiket = [this](const QString &metin, QWidget *kutu) {
        auto *l = new QLabel(metin, this);
        l->setBuddy(kutu);
        return l;
    };
    kutular->addWidget(etiket(QStringLiteral("İrsaliye No"), txtIrsaliyeNo), 0, 0);
    kutular->addWidget(txtIrsaliyeNo, 0, 1);
    kutular->addWidget(etiket(QStringLiteral("İrsaliye Tarih"), txtIrsaliyeTarihi), 1, 0);
    kutular->addWidget(txtIrsaliyeTarihi, 1, 1);
    kutular->addWidget(etiket(QStringLiteral("İrsaliye Saat"), txtIrsaliyeSaati), 2, 0);
    kutular->addWidget(txtIrsaliyeSaati, 2, 1);
    kutular->setColumnMinimumWidth(1, 180);
    auto *dugmeler = new QHBoxLayout;
    dugmeler->addStretch(1);
    dugmeler->addWidget(btnTamam);
    dugmeler->addWidget(btnIptal);
    auto *box = new QVBoxLayout(this);
    box->addLayout(kutular);
    box->addLayout(dugmeler);
    box->setSizeConstraint(QLayout::SetFixedSize);

    // The dialog sees the keys before its boxes (the boxes keep Enter's release to themselves).
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
    connect(btnTamam, &QPushButton::clicked, this, [this] { btnTamamClick(); });
    connect(btnIptal, &QPushButton::clicked, this, [this] { btnIptalClick(); });
    core::FormOlcekle(this);
    adjustSize();
    core::AnaFormaOrtala(this);
}

TfrmIrsaliyeBilgileri::~TfrmIrsaliyeBilgileri()
{
    if (frmIrsaliyeBilgileri == this)
        frmIrsaliyeBilgileri = nullptr;
}

// storedTime here matches setStoredTime in bilgileriGoster; keep the two paired so that a time put
// into the box is read back in the same form.
IrsaliyeBilgileri TfrmIrsaliyeBilgileri::bilgiler() const
{
    return {txtIrsaliyeNo->text(), txtIrsaliyeTarihi->date(), txtIrsaliyeSaati->storedTime()};
}

void TfrmIrsaliyeBilgileri::bilgileriGoster(const IrsaliyeBilgileri &b)
{
    txtIrsaliyeNo->setText(b.no);
    txtIrsaliyeTarihi->setDate(b.tarih);
    txtIrsaliyeSaati->setStoredTime(b.saat);
}

void TfrmIrsaliyeBilgileri::btnTamamClick()
{
    if (m_sonuc)
        return; // Enter's release and the button in one go: written once
    // What is half typed in a box counts as typed.
    txtIrsaliyeTarihi->post();
    txtIrsaliyeSaati->post();
    // Set before the form is written and before accept: it blocks a second run, and the accepted
    // handler in irsaliyeBilgileriGir reads it.
    m_sonuc = bilgiler();
    // Both pointers turn null when their form is destroyed; the dialog then writes nothing but
    // still accepts with its result.
    if (VeriAlFatura)
        irsaliyeBilgileriYaz(VeriAlFatura, *m_sonuc);
    else if (VeriAlHizFatura)
        irsaliyeBilgileriYaz(VeriAlHizFatura, *m_sonuc);
    accept();
}

void TfrmIrsaliyeBilgileri::btnIptalClick() { reject(); }

// Returns true when the released key was used up here. Releases produced by auto-repeat are
// refused, so holding Enter down confirms once, when the key is really let go.
bool TfrmIrsaliyeBilgileri::tus(QKeyEvent *e)
{
    if (e->isAutoRepeat())
        return false;
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        btnTamamClick();
        return true;
    case Qt::Key_Cancel:
        btnIptalClick();
        return true;
    default:
        return false;
    }
}

// Sees only the child widgets that existed when the constructor installed it; a box added later
// needs its own installEventFilter call.
bool TfrmIrsaliyeBilgileri::eventFilter(QObject *watched, QEvent *event)
{
    // isAncestorOf is false for a widget in another window, even one owned by this dialog, so
    // Enter released in a popup such as a calendar does not confirm. The type test comes first
    // because the cast is valid only for widgets.
    if (event->type() == QEvent::KeyRelease && watched->isWidgetType() && isAncestorOf(static_cast<QWidget *>(watched)))
        if (tus(static_cast<QKeyEvent *>(event)))
            return true;
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        // Esc presses İptal, also from inside a box or the date's calendar.
        btnIptal->click();
        // Stops the key here, so that neither the box nor QDialog's own Esc handling acts on it as
        // well.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Handles releases that reach the dialog itself, which is not covered by its own filter. Those
// used up by the filter do not arrive here.
void TfrmIrsaliyeBilgileri::keyReleaseEvent(QKeyEvent *e)
{
    if (!tus(e))
        QDialog::keyReleaseEvent(e);
}

void TfrmIrsaliyeBilgileri::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        btnIptal->click();
        return;
    }
    // Enter acts on its release only.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        return;
    // Reached only by keys other than Esc and Enter, so QDialog's built-in handling of those two,
    // reject and the default button, never runs.
    QDialog::keyPressEvent(e);
}

std::optional<IrsaliyeBilgileri> irsaliyeBilgileriGir(QWidget *form, bool hizmetFaturasi)
{
    auto *d = new TfrmIrsaliyeBilgileri(form);
    // Filled before exec, so confirming without a change writes back the values the form already
    // had.
    d->bilgileriGoster(irsaliyeBilgileriOku(form));
    if (hizmetFaturasi)
        d->VeriAlHizFatura = form;
    else
        d->VeriAlFatura = form;
    std::optional<IrsaliyeBilgileri> sonuc;
    // Copies the result while the dialog still exists; after exec d is dangling and must not be
    // used. After a cancel the signal is not sent and sonuc stays empty.
    QObject::connect(d, &QDialog::accepted, d, [d, &sonuc] { sonuc = d->sonuc(); });
    d->exec();
    return sonuc;
}

} // namespace sales
