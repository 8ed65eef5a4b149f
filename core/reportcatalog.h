#pragma once
// The catalogue of the program's printed documents and lists: one report component per report with its
// template file in "RAPORLAR", the datasets a template can use, the designer's items, and the one rule
// by which every print loads its template.
#include "platform/report/engine.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

namespace core {

struct ReportComponent
{
    QString name;         // rpCariEkstre
    QString templateFile; // "rpCariEkstre.fr3"; empty when no command prints it
    QString printedBy;    // form and handlers
    int subsystem = 0;
    QStringList datasets; // dbSirAdresBil ...
    bool onBalanceDialog = false; // a component of the balance report dialog, not of the main window
};

struct DesignerItem
{
    QString group;        // "CARİ"
    QString caption;      // "Cari Liste"
    bool hidden = false;
    QString component;    // the component the item designs in
    QString templateFile; // the file it opens ("Stok Barkod Termal" opens "rpBarkodTermal.fr3")
    QString handler() const; // NavCariListeClick ...
    QString itemName() const; // the navigation bar's name of the item: the handler without "Click"
};

struct DataSetBinding
{
    QString dataset; // dbCariEkstre
    QString query;   // QryCariEkstre; empty for dbStokKarZarar, bound when printing
};

const QVector<ReportComponent> &reportComponents();
const QVector<DesignerItem> &designerItems();
QStringList designerGroups();
const QVector<DataSetBinding> &reportDataSetBindings();
const ReportComponent *findReportComponent(const QString &name);
QString queryOfDataSet(const QString &dataset);

// "RAPORLAR" under the program folder.
QString reportFolder();
// The report component of that name, one per process as on the main window; its report folder is
// the program's "RAPORLAR". nullptr for a name the catalogue does not have.
report::Report *reportComponent(const QString &name);

// Where the designer takes the rows of a template's datasets from, so that its preview shows real
// data: given a dataset name and its data-module query, the rows (nullptr when there are none).
// The program installs it at start (RaporDizaynVerileriniBagla, core/uRaporDizayn.h).
using ReportDataSetProvider = std::function<report::DataSetPtr(const QString &dataset, const QString &query)>;
void setReportDataSetProvider(ReportDataSetProvider provider);
// Binds every dataset of the component afresh through the provider (what was bound before, a print's rows
// included, is let go first, so a dataset the provider has no rows for stays unbound); the names it bound.
QStringList bindDesignDataSets(report::Report &rep, const ReportComponent &component);

// The path a template file has in "RAPORLAR" (for the "Rapor dosyası bulunamadı!" message), and
// whether it is there, its name compared without regard to case.
QString reportTemplatePath(const QString &templateFile);
bool reportTemplateExists(const QString &templateFile);

// The load rule of every print: clear the component, then load the template file from "RAPORLAR"
// (found without regard to case). A missing file leaves the report empty and is no error.
bool loadReportTemplate(report::Report &rep, const QString &templateFile);

} // namespace core
