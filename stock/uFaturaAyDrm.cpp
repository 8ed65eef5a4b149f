/*
 * Reads monthly totals from the database and shows one row set twice, as grid rows and as bars.
 * The grid and the chart share m_veri: barYenileClick stores the new rows there, and
 * aylikGrafikDoldur then rebuilds the chart from the same object. Showing the window and the
 * Yenile command both go through barYenileClick, so the two views change together. The constructor
 * draws the chart once from the still empty row set, so that seri() has a series to return before
 * the first read.
 */
#include "stock/uFaturaAyDrm.h"

#include "core/formutils.h"
#include "core/formyardim.h"
#include "core/saveprotocol.h"
#include "core/uAnaForm.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/rowsetdata.h"
#include "platform/ui/shell.h"
#include "stock/analizsorgu.h"
#include "stock/analizyardim.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QKeyEvent>
#include <QToolBar>
#include <QVBoxLayout>
#include <QValueAxis>

namespace stock {

TfrmFaturaAyDrm *frmFaturaAyDrm = nullptr;

// Works in a fixed order: old series and axes go first, then the new series is added, then each
// new axis. A series can attach only to an axis that its chart already holds, so addSeries and
// addAxis must come before attachAxis.
void aylikGrafikDoldur(QChart &chart, const db::RowSet &rows)
{
    chart.removeAllSeries();
    // removeAxis hands the axis back to us.
    for (QAbstractAxis *a : chart.axes()) {
        chart.removeAxis(a);
        delete a;
    }

    auto *set = new QBarSet(QStringLiteral("AylikSatis"));
    set->setLabelColor(QColor(Qt::darkBlue));
    QStringList etiketler;
    // Both limits start at 0, so the zero line stays inside the value range even when all amounts
    // are positive or all are negative.
    double enKucuk = 0, enBuyuk = 0;
    QVector<int> kolonlar;
    // The column positions are looked up once, before the row loop. A month missing from the row
    // set gets a negative index and is drawn as 0, which keeps twelve bars per row and keeps bars
    // and labels in step.
    for (const QString &ay : ayKolonlari())
        kolonlar.append(rows.indexOf(ay));
    for (int r = 0; r < rows.rowCount(); ++r) {
        for (int i = 0; i < kolonlar.size(); ++i) {
            const double v = kolonlar.at(i) < 0 ? 0.0 : rows.value(r, kolonlar.at(i)).toDouble();
            set->append(v);
            enKucuk = std::min(enKucuk, v);
            enBuyuk = std::max(enBuyuk, v);
            // A category axis takes each label once; the rows after the first repeat the month names with
            // zero-width spaces, which read the same.
            etiketler << ayKolonlari().at(i) + QString(r, QChar(0x200B));
        }
    }
    auto *seri = new QBarSeries;
    seri->setName(QStringLiteral("AylikSatis"));
    seri->append(set);
    seri->setLabelsVisible(true);
    seri->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
    seri->setLabelsFormat(QStringLiteral("@value"));
    seri->setBarWidth(0.8);
    chart.addSeries(seri);

    auto *x = new QBarCategoryAxis;
    x->append(etiketler);
    x->setLabelsAngle(-90);
    chart.addAxis(x, Qt::AlignBottom);
    seri->attachAxis(x);
    auto *y = new QValueAxis;
    // Leaves a tenth of headroom above the tallest bar for its label: amounts from 0 to 200 give 0
    // to 220. When there are no rows or only zeros both limits are 0, and the range becomes 0 to 1
    // instead of an empty one.
    y->setRange(enKucuk, enBuyuk > enKucuk ? enBuyuk * 1.1 : enKucuk + 1);
    y->applyNiceNumbers();
    y->setLabelFormat(QStringLiteral("%.0f"));
    chart.addAxis(y, Qt::AlignLeft);
    seri->attachAxis(y);
}

TfrmFaturaAyDrm::TfrmFaturaAyDrm(QWidget *owner)
    : core::ListeFormu(owner, QStringLiteral("frmFaturaAyDrm"), QStringLiteral("Aylık Toplamlar")),
      m_veri(std::make_shared<ui::RowSetData>())
{
    frmFaturaAyDrm = this;

    QToolBar *bar = core::komutCubugu(this, QStringLiteral("Komutlar"));
    barYenile = core::komut(bar, QStringLiteral("barYenile"), QStringLiteral("Yenile"), QKeySequence(Qt::Key_F5));
    barExcel = core::komut(bar, QStringLiteral("barExcel"), QStringLiteral("Excel"), QKeySequence(Qt::CTRL | Qt::Key_E));
    auto *yay = new QWidget(bar);
    yay->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    bar->addWidget(yay);
    barKapat = core::komut(bar, QStringLiteral("barKapat"), QStringLiteral("Kapat"));

    cxGrid1DBTableView1 = new ui::DataGrid;
    cxGrid1DBTableView1->setObjectName(QStringLiteral("cxGrid1DBTableView1"));
    analizGridi(*cxGrid1DBTableView1);
    cxGrid1DBTableView1->setRowHeight(35);
    cxGrid1DBTableView1->setHeaderHeight(25);
    cxGrid1DBTableView1->setNavigatorVisible(true);
    cxGrid1DBTableView1->setNavigatorTextTemplate(QStringLiteral("[RecordIndex] / [RecordCount]"));
    cxGrid1DBTableView1->setFooterVisible(false);
    anaGridSec(cxGrid1DBTableView1);
    excelAdiVer(QStringLiteral("Aylık Fatura Toplamları"));
    {
        // In the same order as ayKolonlari(), because the loop below pairs the two lists by index.
        const char *basliklar[] = {"Ocak", "Şubat", "Mart", "Nisan", "Mayıs", "Haziran", "Temmuz", "Ağustos",
                                   "Eylül", "Ekim", "Kasım", "Aralık"};
        std::vector<ui::GridColumn> k;
        k.push_back(core::gridKolonu("ISLEMTIPI", "İşlem Tipi", true, false, 150));
        for (int i = 0; i < 12; ++i) {
            // Kept in a variable so that the bytes behind constData() live until the column is
            // built.
            const QByteArray alan = ayKolonlari().at(i).toLatin1();
            ui::GridColumn c = core::gridKolonu(alan.constData(), basliklar[i], true, false, 90);
            c.displayMask = QStringLiteral(",0.00 ;-,0.00 ");
            k.push_back(c);
        }
        ui::GridColumn t = core::gridKolonu("TOPLAMFATURA", "Toplam Tutar", true, false, 110);
        t.displayMask = QStringLiteral(",0.00 ;-,0.00 ");
        k.push_back(t);
        k.push_back(core::gridKolonu("ISLEMSAYISI", "İşlem Sayısı", false, false, 80));
        k.push_back(core::gridKolonu("DOVIZ", "Hesap", true, false, 60));
        k.push_back(boslukKolonu());
        cxGrid1DBTableView1->setColumns(std::move(k));
    }
    // The grid holds the shared object itself, so a later setRowSet on m_veri reaches it without
    // another setData.
    cxGrid1DBTableView1->setData(m_veri);
    cxGrid1DBTableView1->view()->clearFilter();
    cxGrid1DBTableView1->view()->clearSorting();
    // The grid's context menu has no items.
    cxGrid1DBTableView1->table()->setContextMenuPolicy(Qt::PreventContextMenu);

    auto *chart = new QChart;
    chart->setTitle(QStringLiteral("Aylık Durum Grafiği"));
    chart->legend()->setVisible(false);
    chart->setAnimationOptions(QChart::NoAnimation);
    // The view takes ownership of the chart, which is why the chart is created without a parent.
    DBChart1 = new QChartView(chart);
    DBChart1->setObjectName(QStringLiteral("DBChart1"));
    DBChart1->setRenderHint(QPainter::Antialiasing);
    DBChart1->setRubberBand(QChartView::NoRubberBand);
    aylikGrafikDoldur(*chart, m_veri->rowSet());

    DBChart1->setMinimumHeight(320);
    cxGrid1DBTableView1->setMinimumHeight(150);

    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(bar);
    // Stretch factors 2 and 3: once the minimum heights are met, 1000 pixels would be split into
    // 400 for the grid and 600 for the chart.
    box->addWidget(cxGrid1DBTableView1, 2);
    box->addWidget(DBChart1, 3);

    connect(barYenile, &QAction::triggered, this, [this] { barYenileClick(); });
    connect(barExcel, &QAction::triggered, this, [this] { barExcelClick(); });
    connect(barKapat, &QAction::triggered, this, [this] { kapat(); });

    yenilemeyeKaydol({QStringLiteral("TBLFATURABAS")});
}

TfrmFaturaAyDrm::~TfrmFaturaAyDrm()
{
    // Cleared only while it still points here, so destroying an older window does not lose a newer
    // one.
    if (frmFaturaAyDrm == this)
        frmFaturaAyDrm = nullptr;
}

// Returns null when the chart has no series or the first one is not a bar series.
QBarSeries *TfrmFaturaAyDrm::seri() const
{
    const auto s = DBChart1->chart()->series();
    return s.isEmpty() ? nullptr : qobject_cast<QBarSeries *>(s.first());
}

void TfrmFaturaAyDrm::barYenileClick()
{
    analizOku([this] {
        // The rows must be stored before the chart is filled, since the chart reads them back from
        // m_veri.
        m_veri->setRowSet(fatAylikTopOku(*core::frmDmDac));
        aylikGrafikDoldur(*DBChart1->chart(), m_veri->rowSet());
    });
}

void TfrmFaturaAyDrm::showEvent(QShowEvent *e)
{
    core::ListeFormu::showEvent(e);
    barYenileClick();
}

TfrmFaturaAyDrm *faturaAyDrmAc()
{
    return core::ListeFormu::ac(frmFaturaAyDrm);
}

} // namespace stock
