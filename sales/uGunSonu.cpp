/*
 * Shows the sales of a date range in a grid, works out the sales, discount and net figures on the
 * toolbar and prints the day-end report. Every refresh ends in oku, which reads the rows and the
 * discount together and then calls rakamlariGoster. That method takes its sums from the grid's
 * footer, so it also runs whenever a filter changes them, while m_indirim changes only in oku. The
 * print reads its own rows into m_rapor and shares just netKalan() with the screen.
 */
#include "sales/uGunSonu.h"

#include "core/formutils.h"
#include "core/formyardim.h"
#include "core/kesinlestirme.h"
#include "core/uDmDac.h"
#include "platform/db/error.h"
#include "platform/report/engine.h"
#include "platform/report/rowsetdataset.h"
#include "platform/ui/amountedit.h"
#include "platform/ui/dateedits.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/gridview.h"
#include "platform/ui/grid/rowsetdata.h"
#include "sales/gunsonu.h"
#include "stock/analizyardim.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QToolBar>
#include <QVBoxLayout>

namespace sales {

TfrmGunSonu *frmGunSonu = nullptr;

// A replaceable static: barGunSonuYazdirClick passes whatever is stored here to raporYazdir, so a
// caller can swap the preview for another output.
core::ListeFormu::RaporGoster TfrmGunSonu::raporGoster = [](report::Report &r, QWidget *parent) {
    r.showPreview(parent);
};

// Defined here so that the header needs only a forward declaration and does not have to include
// sales/gunsonu.h.
struct TfrmGunSonu::Rapor
{
    GunSonuRaporu satirlar;
};

namespace {

// Differs from BarTutari only by the blank that ends each section, which keeps grid amounts off
// the cell's edge.
const QString Tutar = QStringLiteral(",0.00 ;-,0.00 ");
const QString Miktar = QStringLiteral("#,##.###");
const QString BarTutari = QStringLiteral(",0.00;-,0.00");

// Mind the order of the last two arguments: here the width comes before the search flag, while
// core::gridKolonu takes the flag first.
ui::GridColumn kolon(const char *alan, const char *baslik, bool gorunur, const QString &maske = {}, int genislik = 100,
                     bool arama = false)
{
    ui::GridColumn c = core::gridKolonu(alan, baslik, gorunur, arama, genislik);
    c.displayMask = maske;
    return c;
}

ui::AmountEdit *tutarKutusu(QToolBar *bar, const char *ad, const char *baslik)
{
    // The captions hold Turkish letters such as "ış", so they are decoded as UTF-8; fromLatin1
    // would garble them.
    auto *etiket = new QLabel(QString::fromUtf8(baslik), bar);
    etiket->setContentsMargins(6, 0, 2, 0);
    bar->addWidget(etiket);
    auto *k = core::adli(new ui::AmountEdit(bar), ad);
    k->setDisplayMask(BarTutari);
    k->setDecimals(2);
    k->setReadOnly(true);
    k->setFixedWidth(110);
    k->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    bar->addWidget(k);
    return k;
}

// Takes the rows by value: the print passes members of a const report, which are copied, so
// m_rapor still has its rows for a later print.
report::DataSetPtr veri(db::RowSet rows)
{
    return std::make_shared<report::RowSetDataSet>(std::move(rows));
}

} // namespace

TfrmGunSonu::TfrmGunSonu(QWidget *owner)
    : core::TarihliListeFormu(owner, QStringLiteral("frmGunSonu"), QStringLiteral("GÜN SONU")),
      m_satirlar(std::make_shared<ui::RowSetData>()), m_rapor(std::make_unique<Rapor>())
{
    frmGunSonu = this;
    // The queries are registered before anything can call oku, which depends on them.
    gunSonuSorgulariniKaydet();

    QToolBar *bar = core::komutCubugu(this, QStringLiteral("Komutlar"));
    barYenile = core::komut(bar, QStringLiteral("barYenile"), QStringLiteral("Yenile"), QKeySequence(Qt::Key_F5));
    barKayitBul = core::komut(bar, QStringLiteral("barKayitBul"), QStringLiteral("Kayıt Bul"), QKeySequence(Qt::Key_F3));
    barFiltrele = core::komut(bar, QStringLiteral("barFiltrele"), QStringLiteral("Filtrele"), QKeySequence(Qt::Key_F6));
    barExcel = core::komut(bar, QStringLiteral("barExcel"), QStringLiteral("Excel"), QKeySequence(Qt::CTRL | Qt::Key_E));
    bar->addSeparator();
    barNetSatisTutari = tutarKutusu(bar, "barNetSatisTutari", "Satış Tutarı");
    barIndirim = tutarKutusu(bar, "barIndirim", "Toplam İndirim");
    barNetKalan = tutarKutusu(bar, "barNetKalan", "Net Kalan");
    bar->addSeparator();
    barGunSonuYazdir = core::komut(bar, QStringLiteral("barGunSonuYazdir"), QStringLiteral("Gün Sonu"));
    auto *yay = new QWidget(bar);
    yay->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    bar->addWidget(yay);
    barKapat = core::komut(bar, QStringLiteral("barKapat"), QStringLiteral("Kapat"));

    // Stands outside the layout and is never shown; rakamlariGoster gives it the same raw value as
    // barNetKalan.
    txtNetKalan = core::adli(new ui::AmountEdit(this), "txtNetKalan");
    txtNetKalan->setDisplayMask(BarTutari);
    txtNetKalan->setReadOnly(true);
    txtNetKalan->hide();

    cxGrid1DBTableView1 = listeGridi(QStringLiteral("cxGrid1DBTableView1"));
    stock::analizGridi(*cxGrid1DBTableView1);
    cxGrid1DBTableView1->setHeaderHeight(25);
    cxGrid1DBTableView1->setFindUpperCase(true);
    {
        std::vector<ui::GridColumn> k;
        k.push_back(kolon("TARIH", "Tarih", true, QStringLiteral("dd.MM.yyyy"), 80));
        k.push_back(kolon("DEPOADI", "Depo Adı", false));
        k.push_back(kolon("GRUP", "Stok Grup", false));
        k.push_back(kolon("FIRMAKOD", "Ürün Kod", false, {}, 100, true));
        k.push_back(kolon("BARKOD", "Barkod", false, {}, 120, true));
        k.push_back(kolon("STOKCINSI", "Stok Adı", true, {}, 220, true));
        k.push_back(kolon("BIRIM", "Birim", false, {}, 60));
        k.push_back(kolon("FIYAT", "Fiyat", true, Tutar));
        k.push_back(kolon("TOPLAMSATIS", "Satış Miktarı", true, Miktar, 90));
        k.push_back(kolon("TOPSATISIADE", "İade Miktarı", true, Miktar, 90));
        k.push_back(kolon("NETSATIS", "Net Satış Miktarı", true, Miktar, 100));
        k.push_back(kolon("SATISTUTAR", "Satış Tutarı", true, Tutar));
        k.push_back(kolon("SATISIADETUTAR", "İade Tutarı", true, Tutar));
        k.push_back(kolon("ALISFIYATNET", "Net Alış Fiyatı", true, Tutar));
        k.push_back(kolon("ALISTUTAR", "Alış Tutarı", true, Tutar));
        k.push_back(kolon("TOPLAMKAR", "Toplam Kar", true, Tutar));
        ui::GridColumn dv = kolon("DOVIZ", "Hesap", true, {}, 60);
        dv.alignment = Qt::AlignCenter;
        k.push_back(dv);
        k.push_back(stock::boslukKolonu());
        cxGrid1DBTableView1->setColumns(std::move(k));
    }
    {
        std::vector<ui::SummaryItem> s;
        // rakamlariGoster looks up SATISTUTAR and SATISIADETUTAR among these sums by column name.
        // Dropping or renaming either one here breaks the toolbar figures, not just the footer.
        for (const char *c : {"SATISTUTAR", "SATISIADETUTAR", "ALISTUTAR", "TOPLAMKAR"}) {
            ui::SummaryItem i;
            i.column = QString::fromLatin1(c);
            i.mask = Tutar;
            s.push_back(i);
        }
        cxGrid1DBTableView1->setSummaries(std::move(s));
    }
    // The same three columns carry the search flag above. FIRMAKOD and BARKOD start hidden but are
    // still named here, so keep both places in step.
    cxGrid1DBTableView1->view()->setSearchColumns(
        {QStringLiteral("FIRMAKOD"), QStringLiteral("BARKOD"), QStringLiteral("STOKCINSI")});
    // The layout keeps the filter and the sorting the user left.
    yerlesimBagla(*cxGrid1DBTableView1, QStringLiteral("PerakendeSatislar.ini"), false);
    cxGrid1DBTableView1->setData(m_satirlar);

    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(bar);
    box->addWidget(cxGrid1DBTableView1, 1);

    komutlariBagla();
    connect(barGunSonuYazdir, &QAction::triggered, this, [this] { barGunSonuYazdirClick(); });
    excelAdiVer(QStringLiteral("Gun Sonu"));
    // The footer follows every change of the rows, the find panel's and the column filters included.
    connect(cxGrid1DBTableView1->view(), &ui::GridView::summariesChanged, this, [this] { rakamlariGoster(); });
    connect(cxGrid1DBTableView1, &ui::DataGrid::refreshRequested, this, [this] { barYenileClick(); });

    // The menu reuses the toolbar's own actions, so a click in either place triggers the same
    // QAction and needs no connection of its own.
    popupMenu = new QMenu(this);
    popupMenu->setObjectName(QStringLiteral("popupMenu"));
    popupMenu->addAction(barYenile);
    popupMenu->addSeparator();
    popupMenu->addAction(barFiltrele);
    popupMenu->addAction(barExcel);
    popupMenu->addSeparator();
    popupMenu->addAction(barKapat);
    cxGrid1DBTableView1->table()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(cxGrid1DBTableView1->table(), &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        // For a scroll area Qt reports the position in viewport coordinates, so it is mapped from
        // the viewport; mapping from the table would shift the menu by the size of the headers.
        popupMenu->exec(cxGrid1DBTableView1->table()->viewport()->mapToGlobal(p));
    });

    // Any retail slip saved on this computer, and any cash or bank movement, changes the figures.
    yenilemeyeKaydol({QStringLiteral("TBLFATURABAS"), QStringLiteral("TBLFATURAHAR"), QStringLiteral("TBLKASAHAR"),
                      QStringLiteral("TBLBNKHESAPHAR")},
                     [this] { return gosterildi(); });
    core::FormOlcekle(this);
}

// Must be defined in this file, where Rapor is a complete type, because destroying the unique_ptr
// needs its full definition.
TfrmGunSonu::~TfrmGunSonu()
{
    // Clears the global only if it still points to this window, so a newer instance that has
    // replaced it stays registered.
    if (frmGunSonu == this)
        frmGunSonu = nullptr;
}

void TfrmGunSonu::ilkGosterim()
{
    // Both boxes are filled before the read, so the window opens on today's sales alone.
    txtBasTarih->setDate(QDate::currentDate());
    txtBitTarih->setDate(QDate::currentDate());
    oku();
}

void TfrmGunSonu::oku()
{
    // An emptied box is passed as a null date whatever its date() would return. With only one box
    // filled, say 01.03. to nothing, the method returns below and the rows and figures on screen
    // stay.
    const GunSonuAraligi a{txtBasTarih->text().isEmpty() ? QDate() : txtBasTarih->date(),
                           txtBitTarih->text().isEmpty() ? QDate() : txtBitTarih->date()};
    if (a.eksik())
        return;
    stock::analizOku([&] {
        // The rows wait in a local until the discount has been read too. If the second read
        // throws, the grid keeps its old rows, and when setRowSet changes the footer,
        // rakamlariGoster already finds the new m_indirim.
        db::RowSet rows = perSatisOku(*core::frmDmDac, a);
        m_indirim = toplamIndirimOku(*core::frmDmDac, a);
        m_satirlar->setRowSet(std::move(rows));
    });
    // Needed even though footer changes call it as well: the discount may have changed while the
    // sums stayed the same.
    rakamlariGoster();
}

void TfrmGunSonu::rakamlariGoster()
{
    const ui::GridView &v = *cxGrid1DBTableView1->view();
    const auto satis = v.summaryValue(v.summaryIndex(QStringLiteral("SATISTUTAR")));
    const auto iade = v.summaryValue(v.summaryIndex(QStringLiteral("SATISIADETUTAR")));
    // A sum the footer does not have counts as zero, as with an empty list.
    const GunSonuRakamlari r =
        gunSonuRakamlari(satis.value_or(decimal::Decimal()), iade.value_or(decimal::Decimal()), m_indirim);
    // netKalan() is computed from this member and m_indirim: sales of 1000.00 with a discount of
    // 50.00 give 950.00. It has to be stored on each run, or the print would show an outdated
    // figure.
    m_satisTutari = r.satisTutari;
    barNetSatisTutari->setRawValue(r.satisTutari.raw());
    barIndirim->setRawValue(r.indirim.raw());
    barNetKalan->setRawValue(r.netKalan.raw());
    txtNetKalan->setRawValue(r.netKalan.raw());
}

void TfrmGunSonu::barYenileClick()
{
    // The discount is read with the rows: "Net Kalan" never takes another till's sales without its discounts.
    oku();
}

void TfrmGunSonu::tarihFiltresiUygula() { oku(); }

void TfrmGunSonu::barGunSonuYazdirClick()
{
    const bool gunVar = !txtBasTarih->text().isEmpty() && !txtBitTarih->text().isEmpty();
    raporYazdir(
        QStringLiteral("rpPerFisGunSonu"),
        [this, gunVar](report::Report &rep) {
            // Only the first day is read: for 01.03. to 31.03. the data sets hold 01.03. while
            // NetKalan below covers the range on screen. Without both dates the rows of the
            // previous print are bound again, or empty ones if there was none.
            if (gunVar)
                m_rapor->satirlar = gunSonuRaporuOku(*core::frmDmDac, txtBasTarih->date());
            const GunSonuRaporu &r = m_rapor->satirlar;
            // The names are the link to the report design, so renaming one here means renaming it
            // there.
            rep.bindDataSet(QStringLiteral("dbSirAdresBil"), veri(r.sirket));
            rep.bindDataSet(QStringLiteral("dbPerFisGunSonu"), veri(r.satislar));
            rep.bindDataSet(QStringLiteral("dbGunSonIndirim"), veri(r.indirim));
            rep.bindDataSet(QStringLiteral("dbGunSonKasa"), veri(r.kasa));
            rep.bindDataSet(QStringLiteral("dbGunSonPos"), veri(r.pos));
            // The text is set only if the loaded design has such an object, so a design without it
            // still prints.
            if (rep.hasObject(QStringLiteral("NetKalan")))
                rep.setText(QStringLiteral("NetKalan"), gunSonuTutarMetni(netKalan()));
        },
        raporGoster);
}

// Passes the global that the constructor sets and the destructor clears, which is how an open
// window is found again.
TfrmGunSonu *gunSonuAc() { return core::ListeFormu::ac(frmGunSonu); }

} // namespace sales
