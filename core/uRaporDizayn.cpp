#include "core/uRaporDizayn.h"

#include "core/formyardim.h"
#include "core/reportcatalog.h"
#include "core/session.h"
#include "core/uDmDac.h"
#include "core/uRaporlar.h"
#include "platform/report/rowsetdataset.h"
#include "platform/report/designer.h"
#include "platform/ui/navbar.h"

#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>

namespace core {

TfrmRaporDizayn *frmRaporDizayn = nullptr;

std::function<void(report::Designer &)> TfrmRaporDizayn::showDesigner = [](report::Designer &d) { d.exec(); };

TfrmRaporDizayn::TfrmRaporDizayn(QWidget *owner) : QWidget(owner, Qt::Window)
{
    setObjectName(QStringLiteral("frmRaporDizayn"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Rapor Dizayn"));
    FormCreate();
    new QShortcut(QKeySequence(Qt::Key_Escape), this, [this] { close(); });
}

TfrmRaporDizayn::~TfrmRaporDizayn()
{
    if (frmRaporDizayn == this)
        frmRaporDizayn = nullptr;
}

void TfrmRaporDizayn::FormCreate()
{
    m_nav = new ui::NavBar(this);
    m_nav->setObjectName(QStringLiteral("NavBar1"));
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(m_nav);
    int g = 0;
    QHash<QString, QString> groupNames;
    for (const QString &group : designerGroups()) {
        const QString name = QStringLiteral("nbGrup%1").arg(++g);
        groupNames.insert(group, name);
        m_nav->addGroup(name, group);
    }
    for (const DesignerItem &item : designerItems()) {
        m_nav->addItem(groupNames.value(item.group), item.itemName(), item.caption);
        if (item.hidden)
            m_nav->setItemVisible(item.itemName(), false);
    }
    for (const QString &name : groupNames)
        m_nav->setGroupExpanded(name, false);
    connect(m_nav, &ui::NavBar::itemClicked, this, &TfrmRaporDizayn::NavItemClick);
    setFixedSize(294, 521);
    FormOlcekle(this);
    if (QWidget *main = parentWidget()) {
        const QRect r = main->frameGeometry();
        move(r.center() - QPoint(width() / 2, height() / 2));
    }
}

void TfrmRaporDizayn::NavItemClick(const QString &itemName)
{
    const DesignerItem *item = nullptr;
    for (const DesignerItem &i : designerItems())
        if (i.itemName() == itemName)
            item = &i;
    if (!item)
        return;
    const ReportComponent *comp = findReportComponent(item->component);
    report::Report *rep = reportComponent(item->component);
    if (!comp || !rep)
        return;
    loadReportTemplate(*rep, item->templateFile);
    const QStringList bound = bindDesignDataSets(*rep, *comp);
    {
        report::Designer designer(*rep, this);
        designer.setDataSetNames(comp->datasets);
        // a new design saves under the item's file unless the user names another
        designer.setDefaultFileName(item->templateFile);
        showDesigner(designer);
    }
    // The rows read for the design go with it: the next design reads them afresh, and a print binds its own.
    for (const QString &ds : bound)
        rep->bindDataSet(ds, nullptr);
}

namespace {

// A preview value for a parameter of a catalogue query: the dates of the active period ("Tarih1", "Tarih2",
// ...BAS / ...BIT) and the default currency (DV, HSP, DOVIZ); anything else stays NULL.
db::Value tasarimParametresi(const QString &ad)
{
    const Session &s = session();
    const QString n = ad.toUpper();
    if (n.contains(QLatin1String("TARIH")) || n.contains(QLatin1String("TRH"))) {
        const bool son = n.endsWith(u'2') || n.contains(QLatin1String("BIT")) || n.contains(QLatin1String("SON"));
        const QDate d = son ? s.DonemBitis : s.DonemBaslama;
        return d.isValid() ? db::Value(d) : db::Value();
    }
    if (n == QLatin1String("DV") || n == QLatin1String("HSP") || n == QLatin1String("DOVIZ")) {
        const QString para = s.VarsayilanParaAdi.trimmed();
        return para.isEmpty() ? QStringLiteral("TL") : para;
    }
    return {};
}

report::DataSetPtr tasarimVerisi(const QString &, const QString &sorgu)
{
    if (sorgu.isEmpty() || !frmDmDac || !frmDmDac->isConnected())
        return nullptr;
    raporSorgulariniKaydet(); // the period reports register theirs when first used
    if (!isNamedQueryRegistered(sorgu))
        return nullptr; // the screen that owns it is not part of this program yet
    try {
        db::Query &q = frmDmDac->query(sorgu);
        q.close();
        for (const QString &p : q.paramNames())
            q.setParam(p, tasarimParametresi(p));
        db::RowSet rows = q.openAll();
        q.close();
        return std::make_shared<report::RowSetDataSet>(std::move(rows));
    } catch (const std::exception &) {
        return nullptr; // a query that cannot run leaves its dataset without rows in the design
    }
}

} // namespace

void RaporDizaynVerileriniBagla()
{
    setReportDataSetProvider(tasarimVerisi);
}

TfrmRaporDizayn *openRaporDizayn(QWidget *mainWindow)
{
    if (!frmRaporDizayn)
        frmRaporDizayn = new TfrmRaporDizayn(mainWindow);
    frmRaporDizayn->show();
    frmRaporDizayn->raise();
    frmRaporDizayn->activateWindow();
    return frmRaporDizayn;
}

} // namespace core
