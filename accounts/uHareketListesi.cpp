#include "accounts/uHareketListesi.h"

#include "accounts/raporsorgu.h"
#include "accounts/raporyardim.h"
#include "core/formutils.h"
#include "core/formyardim.h"
#include "core/saveprotocol.h"
#include "core/kesinlestirme.h"
#include "core/uAnaForm.h"
#include "core/uDmDac.h"
#include "platform/ui/dateedits.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/rowsetdata.h"
#include "platform/ui/message.h"

#include <QAction>
#include <QCloseEvent>
#include <QHash>
#include <QKeyEvent>
#include <QMenu>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

namespace accounts {

TfrmHareketListesi *frmHareketListesi = nullptr;

namespace {

struct SayfaTanimi
{
    const char *baslik;
    const char *grid;
    const QString &sorgu;
    const char *yerlesim;
    const char *excel;
    // The tables its query reads: a save into one of them makes the page stale.
    std::initializer_list<const char *> tablolar;
};
const SayfaTanimi sayfalar[] = {
    {"Cari Hareketler", "grCariDBTableView1", Sorgu::QryCariHareket, "CariHareket.ini", "Cari Hareket",
     {"TBLCARIHAR", "TBLCARIKAYIT"}},
    {"Kasa Hareketler", "grKasaDBTableView1", Sorgu::QryKasaHareket, "KasaHareket.ini", "Kasa Hareket",
     {"TBLKASAHAR", "TBLKASAKAYIT", "TBLCARIKAYIT"}},
    {"Hesap Hareketler", "grHesapDBTableView1", Sorgu::QryHesapHareket, "HesapHareket.ini", "Hesap Hareket",
     {"TBLBNKHESAPHAR", "TBLBNKHESAPKAYIT", "TBLCARIKAYIT"}},
    {"Stok Hareketler", "grStokDBTableView1", Sorgu::QryStokHareket, "StokHareket.ini", "Stok Hareket",
     {"TBLFATURABAS", "TBLFATURAHAR", "TBLCARIKAYIT", "TBLKASAKAYIT", "TBLBNKHESAPKAYIT", "TBLSTOKKAYIT"}},
};

using core::gridKolonu;

ui::GridColumn tarihKolonu(bool gorunur = true, const char *alan = "TARIH", const char *baslik = "Tarih")
{
    auto c = gridKolonu(alan, baslik, gorunur, false, 90);
    c.displayMask = QStringLiteral("dd.MM.yyyy");
    return c;
}
ui::GridColumn saatKolonu(bool gorunur = true)
{
    auto c = gridKolonu("SAAT", "Saat", gorunur, false, 60);
    c.displayMask = QStringLiteral("hh:mm");
    return c;
}
ui::GridColumn dovizKolonu()
{
    auto c = gridKolonu("DOVIZ", "Hesap", true, false, 60);
    c.alignment = Qt::AlignCenter;
    return c;
}

// The title, kind, date, time and description the three ledger pages start with, then `gerisi`.
std::vector<ui::GridColumn> defterKolonlari(std::initializer_list<ui::GridColumn> gerisi)
{
    std::vector<ui::GridColumn> k{gridKolonu("UNVANSIRKET", "Ünvan / Şirket", true, true, 220),
                                  gridKolonu("ISLEMTIPI", "İşlem Tipi", true, false, 120), tarihKolonu(), saatKolonu(),
                                  gridKolonu("ACIKLAMA", "Açıklama", true, true, 200)};
    k.insert(k.end(), gerisi);
    k.push_back(bosKolon());
    return k;
}

void cariKolonlari(ui::DataGrid &g)
{
    std::vector<ui::GridColumn> k = defterKolonlari({
                                  maskeliKolon("BORC", "Borç", ParaMaskesi, true, 110),
                                  maskeliKolon("ALACAK", "Alacak", ParaMaskesi, true, 110),
                                  dovizKolonu(),
                                  gridKolonu("ISLEMADI", "İşlem Adı", false, false, 120),
                                  tarihKolonu(false, "VADESI", "Vadesi"),
                                  gridKolonu("VADEDRM", "Vade Durum", false, false),
                                  gridKolonu("HRKKOD", "Hareket Kod", false, true, 120)});
    g.setColumns(std::move(k));
    g.setSummaries({toplamOgesi("BORC", ParaMaskesi), toplamOgesi("ALACAK", ParaMaskesi)});
}

void kasaKolonlari(ui::DataGrid &g)
{
    std::vector<ui::GridColumn> k = defterKolonlari({
                                  maskeliKolon("ALACAK", "Giriş", ParaMaskesi, true, 110),
                                  maskeliKolon("BORC", "Çıkış", ParaMaskesi, true, 110),
                                  dovizKolonu(),
                                  gridKolonu("ISLEMADI", "İşlem Adı", true, false, 120),
                                  tarihKolonu(false, "VADESI", "Vadesi"),
                                  gridKolonu("VADEDRM", "Vade Durum", false, false),
                                  gridKolonu("EVRAKNO", "Evrak No", false, true),
                                  gridKolonu("HRKKOD", "Hareket Kodu", false, true, 120),
                                  gridKolonu("ILGILINOT", "İlgili Not", false, true, 200),
                                  gridKolonu("KASAADI", "Kasa Adı", true, false, 120)});
    g.setColumns(std::move(k));
    g.setSummaries({toplamOgesi("BORC", ParaMaskesi), toplamOgesi("ALACAK", ParaMaskesi)});
}

void hesapKolonlari(ui::DataGrid &g)
{
    std::vector<ui::GridColumn> k = defterKolonlari({
                                  maskeliKolon("ALACAK", "Giriş", ParaMaskesi, true, 110),
                                  maskeliKolon("BORC", "Çıkış", ParaMaskesi, true, 110),
                                  maskeliKolon("KESORAN", "Kesinti", ",0.00 %;-,0.00 %", true, 80),
                                  maskeliKolon("KESTUTAR", "Kesinti Tutar", ParaMaskesi, true, 100),
                                  dovizKolonu(),
                                  tarihKolonu(false, "VADESI", "Vadesi"),
                                  gridKolonu("VADEDRM", "Vade Durum", false, false),
                                  gridKolonu("EVRAKNO", "Evrak No", false, true),
                                  gridKolonu("BANKAADI", "Banka Adı", true, false, 140),
                                  gridKolonu("IBANNO", "İban No", false, true, 200),
                                  gridKolonu("HRKKOD", "Hareket Kod", false, true, 120),
                                  gridKolonu("ILGILINOT", "İlgili Not", false, true, 200)});
    g.setColumns(std::move(k));
    g.setSummaries({toplamOgesi("BORC", ParaMaskesi), toplamOgesi("ALACAK", ParaMaskesi),
                    toplamOgesi("KESTUTAR", ParaMaskesi)});
}

} // namespace

// The document lines' columns, shared with the account stock totals (its upper grid shows the same query for one
// account, without the title and with other columns hidden). Nobody sorts these grids.
void stokHareketKolonlari(ui::DataGrid &g, bool cariStok)
{
    std::vector<ui::GridColumn> k;
    if (!cariStok)
        k.push_back(gridKolonu("FIRMAADI", "Ünvan / Şirket", true, true, 220));
    k.push_back(gridKolonu("FATKOD", "Fatura Kod", true, true, 120));
    k.push_back(tarihKolonu());
    k.push_back(saatKolonu(!cariStok));
    k.push_back(gridKolonu("ISLEMTIPI", "İşlem Tipi", true, false, 110));
    k.push_back(gridKolonu("DEPOADI", "Depo Adı", !cariStok, false, 110));
    k.push_back(gridKolonu("FIRMAKOD", "Ürün Kod", false, true, 110));
    k.push_back(gridKolonu("STOKCINSI", "Stok Adı", true, true, 200));
    k.push_back(gridKolonu("BARKOD", "Barkod", false, true, 120));
    k.push_back(gridKolonu("GRUP", "Grup", false, false));
    k.push_back(gridKolonu("BIRIM", "Birim", true, false, 60));
    k.push_back(maskeliKolon("MIKTAR", "Miktar", MiktarMaskesi, true, 80));
    k.push_back(maskeliKolon("FIYAT", "Fiyat", MiktarMaskesi, true, 90));
    k.push_back(maskeliKolon("BRUTTUTAR", "Tutar", ParaMaskesi, true, 100));
    k.push_back(maskeliKolon("ISK1", "İsk.1", ",0.0 %;-,0.0 %", false, 70));
    k.push_back(maskeliKolon("ISK1TUTAR", "İsk.1 Tutar", ParaMaskesi, false, 100));
    k.push_back(maskeliKolon("KDV", "Kdv", ",0 %;-,0 %", cariStok, 60));
    k.push_back(maskeliKolon("KDVTUTAR", "Kdv Tutar", ParaMaskesi, true, 100));
    k.push_back(maskeliKolon("NETTUTAR", "Net Tutar", ParaMaskesi, true, 110));
    k.push_back(dovizKolonu());
    if (cariStok)
        k.push_back(gridKolonu("FIRMAADI", "Ünvan / Şirket", false, true, 220));
    k.push_back(gridKolonu("KASAADI", "Kasa Adı", false, true, 120));
    k.push_back(gridKolonu("HESAPADI", "Hesap Adı", false, true, 120));
    k.push_back(bosKolon());
    for (ui::GridColumn &c : k)
        c.sortable = false;
    g.setColumns(std::move(k));
    const char *toplamMaskesi = cariStok ? MiktarMaskesi : ParaMaskesi;
    std::vector<ui::SummaryItem> s{toplamOgesi("MIKTAR", MiktarMaskesi)};
    if (!cariStok)
        s.push_back(toplamOgesi("FIYAT", MiktarMaskesi, ui::SummaryKind::Average));
    for (const char *a : {"BRUTTUTAR", "ISK1TUTAR", "KDVTUTAR", "NETTUTAR"})
        s.push_back(toplamOgesi(a, toplamMaskesi));
    g.setSummaries(std::move(s));
}

TfrmHareketListesi::TfrmHareketListesi(QWidget *owner)
    : core::TarihliListeFormu(owner, QStringLiteral("frmHareketListesi"), QStringLiteral("Hareket Listesi"))
{
    frmHareketListesi = this;
    hareketRaporSorgulariniKaydet();

    QToolBar *bar = core::komutCubugu(this, QStringLiteral("Komutlar"));
    barYenile = core::komut(bar, QStringLiteral("barYenile"), QStringLiteral("Yenile"), QKeySequence(Qt::Key_F5));
    barKayitBul = core::komut(bar, QStringLiteral("barKayitBul"), QStringLiteral("Kayıt Bul"), QKeySequence(Qt::Key_F3));
    barFiltrele = core::komut(bar, QStringLiteral("barFiltrele"), QStringLiteral("Filtrele"), QKeySequence(Qt::Key_F6));
    barExcel = core::komut(bar, QStringLiteral("barExcel"), QStringLiteral("Excel"), QKeySequence(Qt::CTRL | Qt::Key_E));
    auto *spacer = new QWidget(bar);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    bar->addWidget(spacer);
    barKapat = core::komut(bar, QStringLiteral("barKapat"), QStringLiteral("Kapat"));

    cxPageControl1 = new QTabWidget(this);
    cxPageControl1->setObjectName(QStringLiteral("cxPageControl1"));
    cxPageControl1->setStyleSheet(QStringLiteral("QTabBar::tab { min-width: 140px; }"));
    ui::DataGrid **gridler[] = {&grCariDBTableView1, &grKasaDBTableView1, &grHesapDBTableView1, &grStokDBTableView1};
    for (int i = 0; i < 4; ++i) {
        ui::DataGrid *g = listeIzgarasi(cxPageControl1, sayfalar[i].grid);
        *gridler[i] = g;
        m_veri[i] = std::make_shared<ui::RowSetData>();
        cxPageControl1->addTab(g, QString::fromUtf8(sayfalar[i].baslik));
        g->table()->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(g->table(), &QWidget::customContextMenuRequested, this, [this, g](const QPoint &p) {
            QMenu m(this);
            for (QAction *a : {barYenile, barFiltrele, barExcel, barKapat})
                m.addAction(a);
            m.exec(g->table()->viewport()->mapToGlobal(p));
        });
    }
    cariKolonlari(*grCariDBTableView1);
    kasaKolonlari(*grKasaDBTableView1);
    hesapKolonlari(*grHesapDBTableView1);
    stokHareketKolonlari(*grStokDBTableView1, false);

    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(bar);
    // Every page's caption shows whole: the window is at least as wide as the tab row.
    cxPageControl1->tabBar()->setElideMode(Qt::ElideNone);
    cxPageControl1->setUsesScrollButtons(false);
    box->addWidget(cxPageControl1, 1);

    // Create: the stored layouts, unfiltered and unsorted.
    for (int i = 0; i < 4; ++i) {
        yerlesimBagla(*grid(i), QString::fromLatin1(sayfalar[i].yerlesim));
        grid(i)->setData(m_veri[i]);
    }
    // The page shown at design time.
    cxPageControl1->setCurrentIndex(SayfaStok);

    komutlariBagla();
    connect(cxPageControl1, &QTabWidget::currentChanged, this, [this] { cxPageControl1Change(); });

    // Each page registers on its own, so that a save re-reads only the page shown of those it wrote and marks
    // the hidden ones stale. Before the first showing nothing has been read.
    for (int i = 0; i < 4; ++i) {
        auto *kayit = new QObject(this);
        kayit->setObjectName(QString::fromLatin1(sayfalar[i].grid) + QStringLiteral("Yenileme"));
        QStringList tablolar;
        for (const char *t : sayfalar[i].tablolar)
            tablolar << QString::fromLatin1(t);
        core::ListRefresh::CardRefresh kartYenile;
        if (i == SayfaCari)
            kartYenile = [this](const QList<core::CardRef> &kartlar) { return cariKartlariniOku(kartlar); };
        core::ListRefresh::instance().registerList(kayit, tablolar, [this, i] { sayfaYazildi(i); },
                                                   [this] { return gosterildi(); }, std::move(kartYenile));
    }
}

TfrmHareketListesi::~TfrmHareketListesi()
{
    if (frmHareketListesi == this)
        frmHareketListesi = nullptr;
}

ui::DataGrid *TfrmHareketListesi::grid(int sayfa) const
{
    switch (sayfa) {
    case SayfaCari: return grCariDBTableView1;
    case SayfaKasa: return grKasaDBTableView1;
    case SayfaHesap: return grHesapDBTableView1;
    case SayfaStok: return grStokDBTableView1;
    default: return nullptr;
    }
}

ui::DataGrid *TfrmHareketListesi::aktifGrid() const { return grid(cxPageControl1->currentIndex()); }

void TfrmHareketListesi::barYenileClick()
{
    sayfaOku(cxPageControl1->currentIndex());
}

void TfrmHareketListesi::sayfaOku(int s)
{
    if (s < 0 || s > 3)
        return;
    try {
        // The old rows go before the new ones are read: two copies of a big page never live at once.
        m_veri[s]->setRowSet(db::RowSet());
        m_eski[std::size_t(s)] = true;
        m_veri[s]->setRowSet(raporSorgusuOku(sayfalar[s].sorgu));
        m_eski[std::size_t(s)] = false;
    } catch (const db::Error &e) {
        hataGoster(e);
    }
}

void TfrmHareketListesi::sayfaYazildi(int s)
{
    if (s == cxPageControl1->currentIndex())
        sayfaOku(s);
    else
        m_eski[std::size_t(s)] = true;
}

bool TfrmHareketListesi::cariKartlariniOku(const QList<core::CardRef> &kartlar)
{
    // More rows than this moved one by one cost more than reading the page again.
    constexpr int EnCokDegisen = 50;
    if (cxPageControl1->currentIndex() != SayfaCari || m_eski[SayfaCari] || !core::BaglantiAcik())
        return false;
    QSet<qint64> idler;
    for (const core::CardRef &k : kartlar)
        if (k.table.compare(QStringLiteral("TBLCARIKAYIT"), Qt::CaseInsensitive) == 0)
            idler.insert(k.id);
    const db::RowSet &eski = m_veri[SayfaCari]->rowSet();
    const int idK = eski.indexOf(QStringLiteral("ID")), cariK = eski.indexOf(QStringLiteral("CARIID")),
              tarihK = eski.indexOf(QStringLiteral("TARIH"));
    if (idler.isEmpty() || idK < 0 || cariK < 0 || tarihK < 0)
        return false;
    // The page's own query restricted to one account, in the same order.
    const QString sql = Sql::cariHareket();
    const int sira = sql.lastIndexOf(QStringLiteral(" order by CariHar.TARIH, CariHar.ID"), -1, Qt::CaseInsensitive);
    if (sira < 0)
        return false;
    QHash<qint64, QVector<db::Value>> yeni; // by movement id
    try {
        db::Query q(core::frmDmDac->FDTransSORGU,
                    sql.left(sira) + QStringLiteral(" and (CariHar.CARIID = :CID0)") + sql.mid(sira));
        for (const qint64 id : idler) {
            q.setParam(QStringLiteral("CID0"), id);
            const db::RowSet rs = q.openAll();
            if (rs.columnCount() != eski.columnCount())
                return false;
            for (int r = 0; r < rs.rowCount(); ++r)
                yeni.insert(rs.value(r, idK).toInt64(), rs.row(r));
        }
    } catch (const db::Error &) {
        return false; // the whole read says what is wrong
    }
    // The accounts' rows on the page: an unchanged one stays, the others go and their new form comes in.
    std::vector<int> sil;
    for (int r = 0; r < eski.rowCount(); ++r) {
        if (!idler.contains(eski.value(r, cariK).toInt64()))
            continue;
        const auto it = yeni.find(eski.value(r, idK).toInt64());
        if (it != yeni.end() && *it == eski.row(r)) {
            yeni.erase(it);
            continue;
        }
        sil.push_back(r);
        if (int(sil.size()) > EnCokDegisen)
            return false;
    }
    if (sil.empty() && yeni.isEmpty())
        return true;
    if (int(sil.size() + std::size_t(yeni.size())) > EnCokDegisen)
        return false;
    db::RowSet satirlar = eski;
    for (auto r = sil.rbegin(); r != sil.rend(); ++r)
        satirlar.removeRows(*r, 1);
    for (const QVector<db::Value> &s : std::as_const(yeni)) {
        // Its place in the page's order: date (no date first), then id.
        const QDate t = s.at(tarihK).toDate();
        const qint64 id = s.at(idK).toInt64();
        int a = 0;
        for (int b = satirlar.rowCount(); a < b;) {
            const int m = (a + b) / 2;
            const QDate tm = satirlar.value(m, tarihK).toDate();
            if (tm < t || (tm == t && satirlar.value(m, idK).toInt64() < id))
                a = m + 1;
            else
                b = m;
        }
        satirlar.insertRows(a, {s});
    }
    m_veri[SayfaCari]->setRowSet(std::move(satirlar));
    return true;
}

void TfrmHareketListesi::barKayitBulClick()
{
    const int aktif = cxPageControl1->currentIndex();
    for (int i = 0; i < 4; ++i) {
        ui::DataGrid *g = grid(i);
        if (i != aktif || g->isFindPanelVisible()) {
            g->hideFindPanel();
        } else {
            g->showFindPanel();
            g->focusFindPanel();
        }
    }
}

void TfrmHareketListesi::cxPageControl1Change()
{
    // Before the first showing the page is only being chosen; the showing reads it.
    if (!gosterildi())
        return;
    const int s = cxPageControl1->currentIndex();
    if (sayfaEski(s))
        sayfaOku(s);
    barKayitBulClick();
}

void TfrmHareketListesi::tarihFiltresiUygula()
{
    if (ui::DataGrid *g = aktifGrid())
        tarihAraligiUygula(*g);
}

void TfrmHareketListesi::barExcelClick()
{
    const int s = cxPageControl1->currentIndex();
    if (s < 0 || s > 3)
        return;
    core::ExcelMasaustuneGonder(*grid(s), QString::fromLatin1(sayfalar[s].excel));
}

void TfrmHareketListesi::ilkGosterim()
{
    barYenileClick();
    barKayitBulClick();
}

TfrmHareketListesi *hareketListesiAc(int sayfa)
{
    const auto sayfaSec = [sayfa](TfrmHareketListesi &f) { f.cxPageControl1->setCurrentIndex(sayfa); };
    if (core::frmAnaForm)
        return core::TekCocukAc<TfrmHareketListesi>(frmHareketListesi, sayfaSec, sayfaSec);
    if (!frmHareketListesi) {
        auto *f = new TfrmHareketListesi;
        sayfaSec(*f);
        f->show();
    } else {
        sayfaSec(*frmHareketListesi);
        frmHareketListesi->show();
        frmHareketListesi->raise();
    }
    return frmHareketListesi;
}

} // namespace accounts
