/*
 * Asks for a printer and a copy count, then prints the thermal label of one stock card. The card
 * id and price group come in through the constructor, showEvent fills the printer list, and
 * btnYazdirClick reads the card's row, binds it to the report and prints. The dialog deletes
 * itself on closing, and its destructor resets the global pointer.
 */
#include "stock/uStokBarkodYaz.h"

#include "core/formyardim.h"
#include "core/reportcatalog.h"
#include "core/uDmDac.h"
#include "platform/db/error.h"
#include "platform/report/engine.h"
#include "platform/report/rowsetdataset.h"
#include "platform/ui/message.h"
#include "stock/stoksorgu.h"

#include <QComboBox>
#include <QFormLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QSpinBox>

namespace stock {

TfrmStokBarkodYaz *frmStokBarkodYaz = nullptr;

// The default does nothing; a replacement affects later prints of every instance, since the member
// is static.
std::function<void(QPrinter &, const QString &)> TfrmStokBarkodYaz::yaziciHazirla = [](QPrinter &, const QString &) {};

TfrmStokBarkodYaz::TfrmStokBarkodYaz(qint64 stokId, const QString &radioAdi, QWidget *owner)
    : QDialog(owner), m_stokId(stokId), m_radioAdi(radioAdi)
{
    setObjectName(QStringLiteral("frmStokBarkodYaz"));
    setWindowTitle(QStringLiteral("Yazdır"));
    setAttribute(Qt::WA_DeleteOnClose);
    frmStokBarkodYaz = this;

    txtYaziciListesi = new QComboBox(this);
    txtYaziciListesi->setObjectName(QStringLiteral("txtYaziciListesi"));
    txtKopyaSayisi = new QSpinBox(this);
    txtKopyaSayisi->setObjectName(QStringLiteral("txtKopyaSayisi"));
    txtKopyaSayisi->setRange(1, 9999);
    txtKopyaSayisi->setValue(1);
    btnYazdir = new QPushButton(QStringLiteral("Yazdır"), this);
    btnYazdir->setObjectName(QStringLiteral("btnYazdir"));
    btnYazdir->setDefault(true);
    auto *f = new QFormLayout(this);
    f->addRow(QStringLiteral("Yazıcı Seçimi"), txtYaziciListesi);
    f->addRow(QStringLiteral("Kopya Sayısı"), txtKopyaSayisi);
    f->addRow(btnYazdir);
    connect(btnYazdir, &QPushButton::clicked, this, [this] { btnYazdirClick(); });
    resize(400, 200);
    core::FormOlcekle(this);
}

TfrmStokBarkodYaz::~TfrmStokBarkodYaz()
{
    if (frmStokBarkodYaz == this)
        frmStokBarkodYaz = nullptr;
}

void TfrmStokBarkodYaz::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Filled on the first show only, so showing the dialog again keeps the printer already chosen.
    // If the default printer is not in the list, the combo keeps its own current entry.
    if (txtYaziciListesi->count() == 0) {
        txtYaziciListesi->addItems(QPrinterInfo::availablePrinterNames());
        const int i = txtYaziciListesi->findText(QPrinterInfo::defaultPrinterName());
        if (i >= 0)
            txtYaziciListesi->setCurrentIndex(i);
    }
    txtKopyaSayisi->setFocus();
    txtKopyaSayisi->selectAll();
}

void TfrmStokBarkodYaz::btnYazdirClick()
{
    if (!core::frmDmDac)
        return;
    try {
        // Only "Perakende Fiyat" selects FiyatPerakende; "Toptan Fiyat" and the empty group both
        // lead to FiyatGecerli.
        const QString fiyat = m_radioAdi == QLatin1String("Perakende Fiyat") ? FiyatPerakende : FiyatGecerli;
        db::RowSet rows = sorguOku(Sorgu::QryPerFiyatBul, {{QStringLiteral("SID"), m_stokId}}, Sql::kartFiyat(fiyat));
        report::Report *rep = core::reportComponent(QStringLiteral("rpBarkodTermal"));
        if (!rep)
            return;
        // The report is fetched by name, not built here, so data sets left from an earlier print
        // are dropped before the template is loaded.
        rep->unbindDataSets();
        core::loadReportTemplate(*rep, QStringLiteral("rpBarkodTermal.fr3"));
        rep->bindDataSet(QStringLiteral("dbBarkodTermal"), std::make_shared<report::RowSetDataSet>(std::move(rows)));
        rep->setPrinterName(txtYaziciListesi->currentText());
        rep->setCopies(txtKopyaSayisi->value());
        QPrinter printer(QPrinter::HighResolution);
        printer.setPrinterName(rep->printerName());
        printer.setCopyCount(rep->copies());
        // Runs after name and copies are set, so the hook can still override them, and before the
        // validity check, so that check sees its changes.
        yaziciHazirla(printer, rep->printerName());
        // Validity is tested for native output only; with another output format the report prints
        // without this test.
        if (printer.outputFormat() == QPrinter::NativeFormat && !printer.isValid())
            ui::showMessage(QStringLiteral("Yazıcı bulunamadı: %1").arg(rep->printerName()), QString(),
                            QMessageBox::Warning);
        else if (!rep->print(printer))
            ui::showMessage(rep->lastError(), QString(), QMessageBox::Warning);
    } catch (const db::Error &e) {
        ui::showMessage(db::turkishMessage(e), QStringLiteral("Hata"), QMessageBox::Warning);
    }
    // Reached after success and after a reported error alike. The early returns above leave the
    // dialog open.
    close();
}

} // namespace stock
