/*
 * Shows purchases, sales and profit or loss per item on two tabs, one general and one for a date
 * range. genelOku fills m_genel and araligiOku fills m_ay, both through analizOku. The general tab
 * is read when the form is built and each time it is selected or refreshed; the range tab waits
 * for btnListele with two dates, and from then on is also read again when a saved document
 * triggers the registered refresh. Printing takes the general rows in the order of baskiSirasi,
 * while the Excel export follows the open tab.
 */
#include "stock/uStokKarZarar.h"

#include "core/formutils.h"
#include "core/formyardim.h"
#include "core/kesinlestirme.h"
#include "core/okumayetkisi.h"
#include "core/reportcatalog.h"
#include "core/uAnaForm.h"
#include "core/uDmDac.h"
#include "platform/report/rowsetdataset.h"
#include "platform/ui/dateedits.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/rowsetdata.h"
#include "platform/ui/shell.h"
#include "stock/analizsorgu.h"
#include "stock/analizyardim.h"

#include <QCloseEvent>
#include <QCollator>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

namespace stock {

TfrmStokKarZarar *frmStokKarZarar = nullptr;

// How a finished report is shown: as a preview, unless another function is assigned.
// barYazdirClick hands it to raporYazdir, so a replacement needs no change there.
std::function<void(report::Report &, QWidget *)> TfrmStokKarZarar::raporGoster =
    [](report::Report &r, QWidget *parent) { r.showPreview(parent); };

namespace {

// Each grid has its own layout name, so that the two do not overwrite each other's settings.
const QString YerlesimGnl = QStringLiteral("StokKarZararGnl.ini");
const QString YerlesimAy = QStringLiteral("StokKarZararAy.ini");
const QString Tutar = QStringLiteral(",0.00 ;-,0.00 ");
const QString Miktar = QStringLiteral("#,##.### ");

// Makes the columns of both tabs. Searching is passed as false because the constructor names the
// search columns through setSearchColumns, and no column can be moved.
ui::GridColumn kolon(const char *alan, const char *baslik, bool gorunur, const QString &maske = {}, int genislik = 100)
{
    ui::GridColumn c = core::gridKolonu(alan, baslik, gorunur, false, genislik);
    c.displayMask = maske;
    c.movable = false;
    return c;
}

// Footer entries for the named columns, all with one mask. The kind is not set, so the default of
// SummaryItem applies.
std::vector<ui::SummaryItem> toplamlar(std::initializer_list<const char *> kolonlar)
{
    std::vector<ui::SummaryItem> s;
    for (const char *k : kolonlar) {
        ui::SummaryItem i;
        i.column = QString::fromLatin1(k);
        i.mask = QStringLiteral("#,##.##");
        s.push_back(i);
    }
    return s;
}

// The print groups its rows by currency (each with its own totals), the items by name within it.
db::RowSet baskiSirasi(db::RowSet rows)
{
    // Row numbers are sorted instead of rows: the texts are fetched once, sira is ordered by them
    // and reorder applies the result. Rows 0 (TL, Çay), 1 (DOLAR, Un) and 2 (TL, Ayran) give sira
    // 1, 2, 0: DOLAR comes before TL, and within TL Ayran before Çay.
    const int dv = rows.indexOf(QStringLiteral("DOVIZ"));
    const int ad = rows.indexOf(QStringLiteral("STOKCINSI"));
    // Turkish collation puts letters such as Ç and Ş at their place in the alphabet; comparing
    // character codes would put them after Z.
    QCollator tr{QLocale(QLocale::Turkish, QLocale::Turkey)};
    std::vector<int> sira(std::size_t(rows.rowCount()));
    std::vector<QString> doviz(sira.size()), adi(sira.size());
    for (int r = 0; r < rows.rowCount(); ++r) {
        sira[std::size_t(r)] = r;
        doviz[std::size_t(r)] = rows.value(r, dv).toString();
        adi[std::size_t(r)] = rows.value(r, ad).toString();
    }
    // The name decides only between rows of the same currency. The sort is stable, so rows equal
    // in both keep the order they came in.
    std::stable_sort(sira.begin(), sira.end(), [&](int a, int b) {
        const int d = tr.compare(doviz[std::size_t(a)], doviz[std::size_t(b)]);
        return d != 0 ? d < 0 : tr.compare(adi[std::size_t(a)], adi[std::size_t(b)]) < 0;
    });
    rows.reorder(sira);
    return rows;
}

// Set-up shared by both grids, on top of analizGridi. The find box narrows the list to the
// matching rows, and the delay keeps it from filtering anew at every keystroke.
void listeGridi(ui::DataGrid *g)
{
    analizGridi(*g);
    g->setFooterVisible(true);
    g->setFindPrompt(QStringLiteral("BUL..."));
    g->setFindDelay(500);
    g->setFindMode(ui::FindMode::Filter);
}

} // namespace

TfrmStokKarZarar::TfrmStokKarZarar(QWidget *owner)
    : core::ListeFormu(owner, QStringLiteral("frmStokKarZarar"), QStringLiteral("Stok Kar / Zarar")),
      m_genel(std::make_shared<ui::RowSetData>()), m_ay(std::make_shared<ui::RowSetData>())
{
    frmStokKarZarar = this;

    QToolBar *bar = core::komutCubugu(this, QStringLiteral("Komutlar"));
    barYenile = core::komut(bar, QStringLiteral("barYenile"), QStringLiteral("Yenile"), QKeySequence(Qt::Key_F5));
    barKayitBul = core::komut(bar, QStringLiteral("barKayitBul"), QStringLiteral("Kayıt Bul"), QKeySequence(Qt::Key_F3));
    barExcel = core::komut(bar, QStringLiteral("barExcel"), QStringLiteral("Excel"), QKeySequence(Qt::CTRL | Qt::Key_E));
    barYazdir = core::komut(bar, QStringLiteral("barYazdir"), QStringLiteral("Yazdır"), QKeySequence(Qt::Key_F8));
    // An empty widget that takes the free width and so pushes barKapat to the far end of the bar.
    auto *yay = new QWidget(bar);
    yay->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    bar->addWidget(yay);
    barKapat = core::komut(bar, QStringLiteral("barKapat"), QStringLiteral("Kapat"));

    cxPageControl1 = new QTabWidget(this);
    cxPageControl1->setObjectName(QStringLiteral("cxPageControl1"));
    cxPageControl1->setStyleSheet(QStringLiteral("QTabBar::tab { min-width: 150px; min-height: 23px; }"));

    // "Genel"
    cxGrid1DBTableView1 = new ui::DataGrid;
    cxGrid1DBTableView1->setObjectName(QStringLiteral("cxGrid1DBTableView1"));
    // The qualified name picks the helper above; an unqualified call inside a member function
    // looks in the class and its bases first.
    stock::listeGridi(cxGrid1DBTableView1);
    anaGridSec(cxGrid1DBTableView1);
    cxGrid1DBTableView1->setRowHeight(28);
    cxGrid1DBTableView1->setHeaderHeight(25);
    cxGrid1DBTableView1->setNavigatorVisible(true);
    cxGrid1DBTableView1->setNavigatorTextTemplate(QStringLiteral("[RecordIndex] / [RecordCount]"));
    cxGrid1DBTableView1->setWheelMovesFocus(true);
    cxGrid1DBTableView1->setFindUpperCase(true);
    {
        std::vector<ui::GridColumn> k;
        // The first argument is a field of the rows that stokKarZararGenelOku returns. Four of
        // these names are repeated for the footer below and must stay the same there.
        k.push_back(kolon("STOKCINSI", "Stok Adı", true, {}, 220));
        k.push_back(kolon("BARKOD", "Barkod", false, {}, 120));
        k.push_back(kolon("GRUP", "Grup", false));
        k.push_back(kolon("NETALIS", "Net Alış Miktarı", true, Miktar));
        k.push_back(kolon("ORTALISFIYAT", "Ort. Alış Fiyat", true, Tutar));
        k.push_back(kolon("TUTNETALIS", "Alış Tutar", true, Tutar));
        k.push_back(kolon("NETSATIS", "Net Satış Miktarı", true, Miktar));
        k.push_back(kolon("ORTSATISFIYAT", "Ort. Satış Fiyatı", true, QStringLiteral("#,##0.### ")));
        k.push_back(kolon("TUTNETSATIS", "Satış Tutar", true, Tutar));
        k.push_back(kolon("KALAN", "Kalan Miktar", true, Miktar));
        k.push_back(kolon("KalanMalTutar", "Kalan Mal Tutarı", true, Tutar));
        k.push_back(kolon("KarZarar", "Kar / Zarar", true, Tutar));
        k.push_back(kolon("DOVIZ", "Hesap", true, {}, 60));
        k.push_back(boslukKolonu());
        cxGrid1DBTableView1->setColumns(std::move(k));
    }
    // Only amounts are totalled; adding up the average prices of different items would give a
    // meaningless figure.
    cxGrid1DBTableView1->setSummaries(toplamlar({"TUTNETALIS", "TUTNETSATIS", "KalanMalTutar", "KarZarar"}));
    // BARKOD starts hidden but is searched all the same.
    cxGrid1DBTableView1->view()->setSearchColumns({QStringLiteral("STOKCINSI"), QStringLiteral("BARKOD"),
                                                   QStringLiteral("DOVIZ")});

    // "Aylık"
    auto *aylik = new QWidget;
    txtBaslamaTarihi = core::adli(new ui::DateEdit, "txtBaslamaTarihi");
    txtBaslamaTarihi->setNullText(QStringLiteral("Başlama Tarihi"));
    txtBitisTarihi = core::adli(new ui::DateEdit, "txtBitisTarihi");
    txtBitisTarihi->setNullText(QStringLiteral("Bitiş Tarihi"));
    btnListele = core::adli(new QPushButton(QStringLiteral("Listele")), "btnListele");
    auto *ust = new QHBoxLayout;
    ust->addWidget(txtBaslamaTarihi);
    ust->addWidget(txtBitisTarihi);
    ust->addWidget(btnListele);
    ust->addStretch(1);
    cxGrid2DBTableView1 = new ui::DataGrid;
    cxGrid2DBTableView1->setObjectName(QStringLiteral("cxGrid2DBTableView1"));
    stock::listeGridi(cxGrid2DBTableView1);
    {
        std::vector<ui::GridColumn> k;
        k.push_back(kolon("STOKCINSI", "Stok Adı", true, {}, 220));
        k.push_back(kolon("BARKOD", "Barkod", false, {}, 120));
        k.push_back(kolon("GRUP", "Grup", false));
        // The general averages (GNL) stand beside those of the range (AY), so that both can be
        // compared within one row.
        k.push_back(kolon("ORTALISFIYATGNL", "Ort.Aliş Fiyat Genel", true, Tutar, 120));
        k.push_back(kolon("ORTSATISFIYATGNL", "Ort.Satış Fiyat Genel", true, Tutar, 120));
        k.push_back(kolon("ORTALISFIYATAY", "Ort.Aliş Fiyat Aylık", true, Tutar, 120));
        k.push_back(kolon("ORTSATISFIYATAY", "Ort.Satış Fiyat Aylık", true, Tutar, 120));
        k.push_back(kolon("NETSATIS", "Net Satış", true, Tutar));
        k.push_back(kolon("OrtalamaKar", "Ortalama Kar Tutarı", true, Tutar, 120));
        ui::GridColumn dv = kolon("DOVIZ", "Hesap", true, {}, 60);
        dv.alignment = Qt::AlignCenter;
        k.push_back(dv);
        k.push_back(boslukKolonu());
        cxGrid2DBTableView1->setColumns(std::move(k));
    }
    cxGrid2DBTableView1->setSummaries(toplamlar({"OrtalamaKar"}));
    cxGrid2DBTableView1->view()->setSearchColumns({QStringLiteral("STOKCINSI"), QStringLiteral("BARKOD"),
                                                   QStringLiteral("DOVIZ")});
    // The date boxes, the button and the grid were created without a parent. This layout makes
    // them children of aylik, and addTab later gives aylik to the tab widget, which then owns them
    // all.
    auto *aylikKutu = new QVBoxLayout(aylik);
    aylikKutu->setContentsMargins(0, 4, 0, 0);
    aylikKutu->addLayout(ust);
    aylikKutu->addWidget(cxGrid2DBTableView1, 1);

    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(bar);
    box->addWidget(cxPageControl1, 1);

    connect(barYenile, &QAction::triggered, this, [this] { barYenileClick(); });
    connect(barKayitBul, &QAction::triggered, this, [this] { barKayitBulClick(); });
    connect(barExcel, &QAction::triggered, this, [this] { barExcelClick(); });
    connect(barYazdir, &QAction::triggered, this, [this] { barYazdirClick(); });
    connect(barKapat, &QAction::triggered, this, [this] { kapat(); });
    connect(btnListele, &QPushButton::clicked, this, [this] { btnListeleClick(); });
    // Every change of the start date moves the end date along.
    connect(txtBaslamaTarihi, &ui::DateEdit::dateChanged, this,
            [this](const QDate &d) { txtBitisTarihi->setDate(d); });

    yerlesimBagla(*cxGrid1DBTableView1, YerlesimGnl);
    yerlesimBagla(*cxGrid2DBTableView1, YerlesimAy);
    // The grids stay tied to these two objects; later reads replace the row set inside them, and
    // setData is not called again.
    cxGrid1DBTableView1->setData(m_genel);
    cxGrid2DBTableView1->setData(m_ay);

    // Adding the tabs selects "Genel": its query opens.
    cxPageControl1->addTab(cxGrid1DBTableView1, QStringLiteral("Genel"));
    cxPageControl1->addTab(aylik, QStringLiteral("Aylık"));
    // Connected after the tabs are added: the first addTab already changes the current tab, and a
    // handler connected earlier would read the general figures then and once more in the direct
    // call below.
    connect(cxPageControl1, &QTabWidget::currentChanged, this, [this] { cxPageControl1Change(); });
    cxPageControl1Change();

    // A saved document changes every figure of its items: both tabs are read again (the range with its dates),
    // which "Yenile" does not do.
    yenilemeyeKaydol(
        [this] {
            genelOku();
            if (m_aralikListelendi)
                araligiOku();
        },
        {QStringLiteral("TBLFATURAHAR"), QStringLiteral("TBLFATURABAS"), QStringLiteral("TBLSTOKKAYIT")});
}

TfrmStokKarZarar::~TfrmStokKarZarar()
{
    // Clears the pointer only if it still means this form, so that a newer instance stays
    // reachable.
    if (frmStokKarZarar == this)
        frmStokKarZarar = nullptr;
}

ui::DataGrid *TfrmStokKarZarar::bulunacakGrid() const
{
    // "Aylık" has index 1 because it is added second; any other index, also -1 for no tab, gives
    // the general grid.
    return cxPageControl1->currentIndex() == 1 ? cxGrid2DBTableView1 : cxGrid1DBTableView1;
}

void TfrmStokKarZarar::genelOku()
{
    analizOku([this] { m_genel->setRowSet(stokKarZararGenelOku(*core::frmDmDac)); });
}

void TfrmStokKarZarar::araligiOku()
{
    // The flag is set after the read, so a read that throws leaves it unchanged. Once set, it lets
    // the registered refresh read the range too; before the first "Listele" that refresh reads the
    // general tab alone.
    analizOku([this] {
        m_ay->setRowSet(stokKarZararAyOku(*core::frmDmDac, txtBaslamaTarihi->date(), txtBitisTarihi->date()));
        m_aralikListelendi = true;
    });
}

void TfrmStokKarZarar::cxPageControl1Change()
{
    // Coming back to the general tab reads it again, while the range tab keeps its rows. The find
    // command runs for either, since each tab has a grid of its own.
    if (cxPageControl1->currentIndex() == 0)
        genelOku();
    barKayitBulClick();
}

void TfrmStokKarZarar::btnListeleClick()
{
    // post takes over a date that is typed but not yet committed. The start goes first: if it
    // changes, its handler sets the end to the same day, and the end box is posted after that.
    txtBaslamaTarihi->post();
    txtBitisTarihi->post();
    // With either date empty nothing is read and the rows already listed stay.
    if (txtBaslamaTarihi->isNull() || txtBitisTarihi->isNull())
        return;
    araligiOku();
}

// On the range tab this reads no rows and at most calls Baglanti, when frmDmDac exists but is not
// connected.
void TfrmStokKarZarar::barYenileClick()
{
    // The range tab keeps what "Listele" read; only the general tab reads again.
    if (cxPageControl1->currentIndex() == 0)
        genelOku();
    else if (core::frmDmDac && !core::frmDmDac->isConnected())
        core::Baglanti();
}

// Unlike the print, the export depends on the open tab, and each grid has a title of its own.
void TfrmStokKarZarar::barExcelClick()
{
    if (cxPageControl1->currentIndex() == 0)
        core::ExcelMasaustuneGonder(*cxGrid1DBTableView1, QStringLiteral("Stok Kar-Zarar Genel"));
    else
        core::ExcelMasaustuneGonder(*cxGrid2DBTableView1, QStringLiteral("Stok Kar-Zarar Ay"));
}

void TfrmStokKarZarar::barYazdirClick()
{
    // The callback binds the rows of m_genel as last read, whichever tab is open, so the range
    // figures are not printed. baskiSirasi is needed because grouping by currency expects rows of
    // one currency to stand together.
    raporYazdir(
        QStringLiteral("rpStokKarZarar"),
        [this](report::Report &rep) {
            rep.bindDataSet(QStringLiteral("dbStokKarZarar"),
                            std::make_shared<report::RowSetDataSet>(baskiSirasi(m_genel->rowSet())));
        },
        raporGoster);
}

// Repeats the find command that cxPageControl1Change ran in the constructor, when the window was
// not yet on screen.
void TfrmStokKarZarar::ilkGosterim() { barKayitBulClick(); }

TfrmStokKarZarar *stokKarZararAc()
{
    // Works on the global pointer, which the constructor sets and the destructor clears.
    return core::ListeFormu::ac(frmStokKarZarar);
}

} // namespace stock
