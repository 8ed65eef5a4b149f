/*
 * Asks for a date range, runs a detail and a totals query for one ledger and shows the result as a
 * report. cariAylikBakiyeAc puts the ledger name in a hidden box before the dialog runs;
 * btnRaporlaClick looks the ledger up from that box and takes the queries, report, template and
 * title from its entry. A missing date, ledger or report ends the click quietly with false, while
 * a database error is shown in a message.
 */
#include "accounts/uCariAylikBakiye.h"

#include "accounts/raporsorgu.h"
#include "accounts/raporyardim.h"
#include "core/formyardim.h"
#include "core/reportcatalog.h"
#include "platform/report/rowsetdataset.h"
#include "platform/ui/dateedits.h"
#include "platform/ui/message.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace accounts {

TfrmCariAylikBakiye *frmCariAylikBakiye = nullptr;

std::function<void(report::Report &, QWidget *)> TfrmCariAylikBakiye::raporGoster =
    [](report::Report &r, QWidget *parent) { r.showPreview(parent); };

TfrmCariAylikBakiye::TfrmCariAylikBakiye(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmCariAylikBakiye"));
    setWindowTitle(QStringLiteral("Aylık Bakiye Raporu"));
    hareketRaporSorgulariniKaydet();

    txtBasTarih = core::adli(new ui::DateEdit(this), "txtBasTarih");
    txtBasTarih->clear();
    txtBitTarih = core::adli(new ui::DateEdit(this), "txtBitTarih");
    txtBitTarih->clear();
    btnRaporla = core::adli(new QPushButton(QStringLiteral("Raporla"), this), "btnRaporla");
    btnRaporla->setToolTip(QStringLiteral("Tarih Aralığına Göre Listele"));
    btnRaporla->setDefault(true);
    btnKapat = core::adli(new QPushButton(QStringLiteral("Kapat"), this), "btnKapat");
    btnKapat->setToolTip(QStringLiteral("Filtreyi İptal Et"));
    btnKapat->setAutoDefault(false);
    txtAylikBakiyeBlm = core::adli(new QLineEdit(this), "txtAylikBakiyeBlm");
    txtAylikBakiyeBlm->hide();

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Başlangıç Tarihi"), txtBasTarih);
    form->addRow(QStringLiteral("Bitiş Tarihi"), txtBitTarih);
    auto *dugmeler = new QHBoxLayout;
    dugmeler->addWidget(btnRaporla);
    dugmeler->addWidget(btnKapat);
    auto *box = new QVBoxLayout(this);
    box->addLayout(form);
    box->addStretch();
    box->addLayout(dugmeler);

    // Just the start date is watched, so the end date can be moved freely without changing the
    // start.
    connect(txtBasTarih, &ui::DateEdit::dateChanged, this, [this] { txtBasTarihPropertiesChange(); });
    // Printing doesn't close the dialog, so several ranges can be printed in one go.
    connect(btnRaporla, &QPushButton::clicked, this, [this] { btnRaporlaClick(); });
    connect(btnKapat, &QPushButton::clicked, this, &QDialog::reject);
    core::FormOlcekle(this);
}

TfrmCariAylikBakiye::~TfrmCariAylikBakiye()
{
    // A newer dialog may have taken over the global pointer, and that one must stay reachable.
    if (frmCariAylikBakiye == this)
        frmCariAylikBakiye = nullptr;
}

// Every later change of the start date also overwrites an end date already chosen: with 1 to 31
// March entered, moving the start to 5 March makes the end 5 March too.
void TfrmCariAylikBakiye::txtBasTarihPropertiesChange()
{
    // The user then moves the end date.
    txtBitTarih->setDate(txtBasTarih->date());
}

bool TfrmCariAylikBakiye::btnRaporlaClick()
{
    const AylikBakiyeDefteri *d = aylikBakiyeDefteri(txtAylikBakiyeBlm->text());
    if (!d)
        return false;
    const QDate bas = txtBasTarih->date(), bit = txtBitTarih->date();
    if (!bas.isValid() || !bit.isValid())
        return false;
    report::Report *rep = core::reportComponent(d->bilesen);
    if (!rep)
        return false;
    try {
        const core::Params p{{QStringLiteral("TARIH1"), bas}, {QStringLiteral("TARIH2"), bit}};
        // Both queries get the same range and are read before the old bindings are dropped, so a
        // failing query leaves the report's bindings as they were.
        db::RowSet detay = raporSorgusuOku(d->detaySorgu, p);
        db::RowSet toplam = raporSorgusuOku(d->toplamSorgu, p);
        rep->unbindDataSets();
        rep->bindDataSet(d->detayVeri, std::make_shared<report::RowSetDataSet>(std::move(detay)));
        rep->bindDataSet(d->toplamVeri, std::make_shared<report::RowSetDataSet>(std::move(toplam)));
    } catch (const db::Error &e) {
        ui::showMessage(db::turkishMessage(e), QStringLiteral("Hata"), QMessageBox::Warning);
        return false;
    }
    core::loadReportTemplate(*rep, d->sablon);
    // The title is an object of the template, so it can be set only after loading, and a template
    // without it is still printed.
    if (rep->hasObject(QStringLiteral("MemoRaporBaslik")))
        rep->setText(QStringLiteral("MemoRaporBaslik"), aylikBakiyeBasligi(*d, bas, bit));
    raporGoster(*rep, this);
    return true;
}

void TfrmCariAylikBakiye::keyReleaseEvent(QKeyEvent *e)
{
    // Break (Ctrl+Break) closes the dialog as Esc does.
    if (e->key() == Qt::Key_Cancel) {
        reject();
        return;
    }
    QDialog::keyReleaseEvent(e);
}

void cariAylikBakiyeAc(QWidget *owner, const QString &blm)
{
    const AylikBakiyeDefteri *d = aylikBakiyeDefteri(blm);
    // exec() runs its own event loop, in which the owner may be destroyed and take the dialog
    // along. The QPointer is then null and the delete below does nothing.
    QPointer<TfrmCariAylikBakiye> f = new TfrmCariAylikBakiye(owner);
    frmCariAylikBakiye = f;
    f->txtAylikBakiyeBlm->setText(blm);
    // An unknown ledger still opens the dialog, under its default title, but Raporla then prints
    // nothing.
    if (d)
        f->setWindowTitle(d->baslik);
    f->resize(265, 210);
    f->exec();
    delete f.data();
}

} // namespace accounts
