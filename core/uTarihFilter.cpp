/*
 * Asks for a start and an end date and hands them to the form that opened the dialog. An opener
 * derives from TarihFiltreHedefi, which registers it under its form name for as long as it lives.
 * ac() fills the boxes, puts that name into FormID and runs the dialog modally; tarihleriYaz then
 * finds the opener again by name and writes the dates only if the name is also listed in acanlar.
 * m_bitti marks a dialog that has finished, so the dates are handed over at most once.
 */
#include "core/uTarihFilter.h"

#include "core/kayitcubugu.h"
#include "core/formyardim.h"
#include "platform/ui/dateedits.h"

#include <QDate>
#include <QCloseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace core {

TfrmTarihFilter *frmTarihFilter = nullptr;

namespace {

// The map is created on first use, so it exists before the first form registers. It does not own
// the forms; each entry is removed by the form's destructor.
QHash<QString, TarihFiltreHedefi *> &hedefler()
{
    static QHash<QString, TarihFiltreHedefi *> h;
    return h;
}

struct Acan
{
    const char *formId;
    bool yenile;
};
// FormID -> whether the dialog runs the opener's refresh after writing the dates.
const Acan acanlar[] = {
    {"frmCariHarList", true},      {"frmBnkHesapHareket", true}, {"frmKasaHarList", true},
    {"frmHareketListesi", false},  {"frmFaturaListe", false},    {"frmHizFaturaList", false},
    {"frmTekSipListesi", true},    {"frmStokHareket", true},     {"frmCekListesi", false},
    {"frmSenetListesi", false},    {"frmCariStokToplam", true},  {"frmGunSonu", false},
};

// Blanks around the name are ignored, but upper and lower case must match. A name that is not in
// the table gives nullptr, and the dialog then writes nothing.
const Acan *acanBul(const QString &formId)
{
    const QString id = formId.trimmed();
    for (const Acan &a : acanlar)
        if (id == QLatin1String(a.formId))
            return &a;
    return nullptr;
}

} // namespace

// A second form with the same name replaces the first in the map. The name must come without
// surrounding blanks, because lookups trim theirs while the key is stored as given.
TarihFiltreHedefi::TarihFiltreHedefi(const QString &formId) : m_formId(formId) { hedefler().insert(formId, this); }

TarihFiltreHedefi::~TarihFiltreHedefi()
{
    auto it = hedefler().find(m_formId);
    // If a newer form of the same name has taken the entry, the older one must not remove it when
    // it goes.
    if (it != hedefler().end() && it.value() == this)
        hedefler().erase(it);
}

TarihFiltreHedefi *TarihFiltreHedefi::bul(const QString &formId) { return hedefler().value(formId.trimmed()); }

TfrmTarihFilter::TfrmTarihFilter(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmTarihFilter"));
    setWindowTitle(QStringLiteral("Tarih Aralığı Belirle"));
    setFixedSize(254, 171);

    txtBasTarih = new ui::DateEdit(this);
    txtBasTarih->setObjectName(QStringLiteral("txtBasTarih"));
    txtBitTarih = new ui::DateEdit(this);
    txtBitTarih->setObjectName(QStringLiteral("txtBitTarih"));
    QFont bold = txtBasTarih->font();
    bold.setBold(true);
    txtBasTarih->setFont(bold);
    txtBitTarih->setFont(bold);

    btnTarihAraligi = new QPushButton(QStringLiteral("Listele"), this);
    btnTarihAraligi->setObjectName(QStringLiteral("btnTarihAraligi"));
    btnTarihAraligi->setToolTip(QStringLiteral("Tarih Aralığına Göre Listele"));
    btnTarihAraligi->setDefault(true);
    btnFiltreIptal = new QPushButton(QStringLiteral("Filtre İptal"), this);
    btnFiltreIptal->setObjectName(QStringLiteral("btnFiltreIptal"));
    btnFiltreIptal->setToolTip(QStringLiteral("Filtreyi İptal Et"));
    btnFiltreIptal->setAutoDefault(false);

    FormID = gizliKutu(this, QStringLiteral("FormID"));

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Başlangıç Tarihi"), txtBasTarih);
    form->addRow(QStringLiteral("Bitiş Tarihi"), txtBitTarih);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnTarihAraligi);
    buttons->addWidget(btnFiltreIptal);
    auto *box = new QVBoxLayout(this);
    box->addLayout(form);
    box->addStretch();
    box->addLayout(buttons);

    // Also fires when the start date is set from code, which is why ac() and btnTarihAraligiClick
    // have to mind the order in which they fill the boxes.
    connect(txtBasTarih, &ui::DateEdit::dateChanged, this, [this] { txtBasTarihPropertiesChange(); });
    connect(btnTarihAraligi, &QPushButton::clicked, this, [this] { btnTarihAraligiClick(); });
    connect(btnFiltreIptal, &QPushButton::clicked, this, [this] { btnFiltreIptalClick(); });
    // The dialog sees the keys of its controls first.
    for (QWidget *w : {static_cast<QWidget *>(txtBasTarih), static_cast<QWidget *>(txtBitTarih),
                       static_cast<QWidget *>(btnTarihAraligi), static_cast<QWidget *>(btnFiltreIptal)})
        w->installEventFilter(this);
    // Keys that reach the dialog itself pass through the same filter as those of its controls.
    installEventFilter(this);

    FormOlcekle(this);
}

TfrmTarihFilter::~TfrmTarihFilter()
{
    if (frmTarihFilter == this)
        frmTarihFilter = nullptr;
}

bool TfrmTarihFilter::bilinenAcan(const QString &formId) { return acanBul(formId) != nullptr; }

bool TfrmTarihFilter::yenilenenAcan(const QString &formId)
{
    const Acan *a = acanBul(formId);
    // An unknown name gives false, the same as a listed one without a refresh.
    return a && a->yenile;
}

void TfrmTarihFilter::txtBasTarihPropertiesChange()
{
    // A one-day range needs one entry.
    txtBitTarih->setDate(txtBasTarih->date());
}

void TfrmTarihFilter::tarihleriYaz()
{
    if (m_bitti)
        return;
    // Set before the opener is touched, so that nothing set off by its refresh can write the dates
    // a second time.
    m_bitti = true;
    const Acan *a = acanBul(FormID->text());
    // Looked up by name only now. If the opener is unknown or no longer registered, the dates are
    // dropped and the dialog just closes.
    TarihFiltreHedefi *hedef = a ? TarihFiltreHedefi::bul(FormID->text()) : nullptr;
    if (hedef) {
        if (ui::DateEdit *bas = hedef->basTarihKutusu())
            bas->setDate(txtBasTarih->date());
        if (ui::DateEdit *bit = hedef->bitTarihKutusu())
            bit->setDate(txtBitTarih->date());
        // Runs after both dates are in place, so the refresh sees the whole new range. The pointer
        // a is valid here because hedef is set only when a was found.
        if (a->yenile)
            hedef->tarihFiltreYenile();
    }
}

void TfrmTarihFilter::btnTarihAraligiClick()
{
    // What is still being typed counts. A start date typed last carries the end date with it, unless the
    // end box holds typing of its own, which then wins.
    const QString bitYazilan = txtBitTarih->text();
    const bool bitYaziliyor = bitYazilan.trimmed() != ui::DateEdit::format(txtBitTarih->date());
    // Posting a new start date overwrites the end box through txtBasTarihPropertiesChange, so the
    // typed end text was saved beforehand. With 1 March typed as start and 15 March typed as end,
    // post() makes the end 1 March and the saved text then brings 15 March back.
    txtBasTarih->post();
    if (bitYaziliyor) {
        txtBitTarih->setText(bitYazilan);
        txtBitTarih->post();
    }
    tarihleriYaz();
    done(QDialog::Accepted);
}

void TfrmTarihFilter::btnFiltreIptalClick()
{
    // Both boxes are emptied before writing, so the opener receives two empty dates and, if it is
    // listed for it, refreshes without a range.
    txtBasTarih->clear();
    txtBitTarih->clear();
    tarihleriYaz();
    done(QDialog::Rejected);
}

void TfrmTarihFilter::reject()
{
    // Once the dialog has finished, only the plain closing is left; going through the cancel
    // button would send empty dates.
    if (m_bitti) {
        QDialog::reject();
        return;
    }
    btnFiltreIptalClick();
}

void TfrmTarihFilter::closeEvent(QCloseEvent *event)
{
    // Must come before the base call: QDialog::closeEvent calls reject(), which would otherwise
    // run the cancel button and empty the opener's dates.
    m_bitti = true;
    QDialog::closeEvent(event);
}

bool TfrmTarihFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        auto *w = qobject_cast<QWidget *>(watched);
        auto *ke = static_cast<QKeyEvent *>(event);
        // After the dialog has finished, keys still on their way are left to Qt and start nothing.
        if (w && w->window() == this && !m_bitti) {
            const int key = ke->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                // "Listele" runs when Enter is released; the press is kept from the default button.
                if (event->type() == QEvent::KeyRelease && !ke->isAutoRepeat())
                    btnTarihAraligiClick();
                // Swallows press, release and auto-repeat alike. Holding Enter therefore does
                // nothing until it is let go.
                return true;
            }
            if (key == Qt::Key_Cancel && event->type() == QEvent::KeyRelease) {
                btnFiltreIptalClick();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

int TfrmTarihFilter::ac(TarihFiltreHedefi &acan)
{
    // TarihFiltreHedefi is not a widget itself, so the widget side of the opener is found by a
    // cross cast. An opener that is no widget gives a dialog without an owner.
    auto *owner = dynamic_cast<QWidget *>(&acan);
    // The owner can be destroyed while exec() runs and takes the dialog with it. The QPointer then
    // turns null and the delete below does nothing, instead of freeing the dialog twice.
    QPointer<TfrmTarihFilter> dlg = new TfrmTarihFilter(owner);
    frmTarihFilter = dlg;
    ui::DateEdit *bas = acan.basTarihKutusu();
    ui::DateEdit *bit = acan.bitTarihKutusu();
    if (bas && bit && !bas->isNull() && !bit->isNull()) {
        // The start goes first because setting it copies it into the end box. In the opposite
        // order a range of 1 to 31 March would open as 1 to 1 March.
        dlg->txtBasTarih->setDate(bas->date());
        dlg->txtBitTarih->setDate(bit->date());
    } else {
        dlg->txtBasTarih->setDate(QDate::currentDate());
        dlg->txtBitTarih->setDate(QDate::currentDate());
    }
    dlg->FormID->setText(acan.tarihFiltreFormID());
    const int result = dlg->exec();
    delete dlg.data();
    frmTarihFilter = nullptr;
    return result;
}

} // namespace core
