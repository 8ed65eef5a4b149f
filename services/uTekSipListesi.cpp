/*
 * Lists quotations, orders and production slips on three tabs, a header grid above a line grid on
 * each. The tab number, 0 to 2, indexes the captions, the grids and the per-tab state, so these
 * tables have to keep the same order. A tab change or refresh goes to sekmeOku, which replaces the
 * headers, finds the focused slip again and calls satirlariOku for its lines; moving the focus
 * calls satirlariOku directly. tekSipListesiAc chooses the tab before the window is built, and the
 * first read waits for the first showing.
 */
#include "services/uTekSipListesi.h"

#include "core/commandcatalog.h"
#include "core/formutils.h"
#include "core/formyardim.h"
#include "core/kesinlestirme.h"
#include "core/saveprotocol.h"
#include "core/uAnaForm.h"
#include "core/uDmDac.h"
#include "platform/db/error.h"
#include "platform/ui/dateedits.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/gridview.h"
#include "platform/ui/grid/rowsetdata.h"
#include "services/teksip.h"
#include "services/uTekSipFisi.h"

#include <QAction>
#include <QMenu>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

namespace services {

// Set by the constructor and cleared by the destructor; tekSipListesiAc takes a non-null value to
// mean that a list is already open.
TfrmTekSipListesi *frmTekSipListesi = nullptr;

namespace {

// The tab a new list opens on: set before it is created, so that its first showing reads that tab only.
int acilisSekmesi = 0;

struct Sekme
{
    // Layout name of the tab's header grid. Tab 2 has a non-ASCII letter in it, so it is converted
    // with fromUtf8; fromLatin1 would garble it.
    const char *yerlesim;
    const char *kod, *tarih, *tutar; // the kind's column captions
    const char *iskonto, *iskTutar;
};
// Row s has to describe the same kind as tekSipTurleri()[s], which supplies the tab caption,
// window title and slip kind.
const Sekme sekmeler[3] = {
    {"TeklifListesi.ini", "Teklif Kodu", "Teklif Tarihi", "Teklif Tutarı", "İskonto", "İsk. Tutar"},
    {"SiparisListesi.ini", "Sipariş Kodu", "Sipariş Tarihi", "Sipariş Tutarı", "İskonto", "İsk. Tutar"},
    {"ÜretimListesi.ini", "Üretim Kodu", "Üretim Tarihi", "Üretim Tutarı", "İsk.", "İsk.Tutar"},
};

ui::SummaryItem toplam(const char *alan, const char *maske)
{
    ui::SummaryItem i;
    i.column = QString::fromLatin1(alan);
    i.mask = QString::fromUtf8(maske);
    return i;
}

void basliKolonlari(ui::DataGrid &g, int s)
{
    std::vector<ui::GridColumn> k;
    // Returns a reference into `k` so that alignment or edit mask can be set in the same
    // statement. Don't keep it: the next push_back may reallocate the vector and leave it
    // dangling.
    auto kolon = [&k](const char *alan, const char *baslik, bool gorunur, bool arama, int genislik,
                      const char *maske = nullptr) -> ui::GridColumn & {
        ui::GridColumn c = core::gridKolonu(alan, baslik, gorunur, arama, genislik);
        if (maske)
            c.displayMask = QString::fromUtf8(maske);
        k.push_back(c);
        return k.back();
    };
    const Sekme &t = sekmeler[s];
    // The key the list opens and focuses slips by.
    kolon("ID", "Kayıt No", false, false, 60);
    kolon("KOD", t.kod, true, true, 120);
    kolon("TARIH", "Tarih", true, false, 85, "dd.MM.yyyy").alignment = Qt::AlignCenter;
    kolon("SAAT", "Saat", false, false, 60, "HH:mm");
    kolon("MUSTERIADI", "Firma Adı", true, true, 240);
    kolon("TELEFON", "Telefon", true, true, 110).editMask = QStringLiteral("!\\(999\\)000-0000;1;_");
    // The production tab has no fax column, not even a hidden one.
    if (s != 2)
        kolon("FAKS", "Faks", false, true, 110);
    kolon("EVRAKNO", "Evrak No", true, true, 90);
    kolon("TEKLIFTARIHI", t.tarih, true, false, 90, "dd.MM.yyyy").alignment = Qt::AlignCenter;
    kolon("TUTAR", t.tutar, true, false, 110, ",0.00 ;-,0.00 ");
    kolon("DOVIZ", "Hesap", true, false, 55).alignment = Qt::AlignCenter;
    kolon("ACIKLAMALAR", "İlgili Not", true, true, 220);
    g.setColumns(std::move(k));
    g.setSummaries({toplam("TUTAR", ",0.00;-,0.00")});
}

void detayKolonlari(ui::DataGrid &g, int s)
{
    std::vector<ui::GridColumn> h;
    auto har = [&h](const char *alan, const char *baslik, int genislik, const char *maske = nullptr) {
        ui::GridColumn c = core::gridKolonu(alan, baslik, true, false, genislik);
        if (maske)
            c.displayMask = QString::fromUtf8(maske);
        h.push_back(c);
    };
    const char *tutar = ",0.00 ;-,0.00 ";
    har("STOKADI", "Stok Adı", 260);
    har("BIRIM", "Birim", 60);
    har("MIKTAR", "Miktar", 70, "#,##0.####");
    har("FIYAT", "Fiyat", 100, ",0.00 ;-,0.00 ");
    har("BRUTTUTAR", "Tutar", 100, tutar);
    har("ISKONTO", sekmeler[s].iskonto, 50, ",0.0 %;-,0.0 %");
    har("ISKTUTAR", sekmeler[s].iskTutar, 90, tutar);
    har("KDV", "Kdv", 50, ",0. %;-,0. %");
    har("KDVTUTAR", "Kdv Tutar", 90, tutar);
    har("NETTUTAR", "Net Tutar", 100, tutar);
    har("DOVIZ", "Hesap", 50);
    g.setColumns(std::move(h));
}

} // namespace

TfrmTekSipListesi::TfrmTekSipListesi(QWidget *owner)
    : core::TarihliListeFormu(owner, QStringLiteral("frmTekSipListesi"), QStringLiteral("TEKLİF LİSTESİ"))
{
    frmTekSipListesi = this;
    tekSipSorgulariniKaydet();

    QToolBar *bar = core::komutCubugu(this, QStringLiteral("BarMngTekSip"));
    barYeni = core::komut(bar, QStringLiteral("barYeni"), QStringLiteral("Yeni Teklif"), QKeySequence(Qt::CTRL | Qt::Key_Y));
    barDuzenle = core::komut(bar, QStringLiteral("barDuzenle"), QStringLiteral("Düzenle"), QKeySequence(Qt::CTRL | Qt::Key_D));
    barSil = core::komut(bar, QStringLiteral("barSil"), QStringLiteral("Sil"));
    barYenile = core::komut(bar, QStringLiteral("barYenile"), QStringLiteral("Yenile"), QKeySequence(Qt::Key_F5));
    barKayitBul = core::komut(bar, QStringLiteral("barKayitBul"), QStringLiteral("Kayıt Bul"), QKeySequence(Qt::Key_F3));
    barFiltrele = core::komut(bar, QStringLiteral("barFiltrele"), QStringLiteral("Filtrele"), QKeySequence(Qt::Key_F6));
    barExcel = core::komut(bar, QStringLiteral("barExcel"), QStringLiteral("Excel"), QKeySequence(Qt::CTRL | Qt::Key_E));
    barKapat = core::komut(bar, QStringLiteral("barKapat"), QStringLiteral("Kapat"));
    silmeKutusuYap();

    PopupTekSip = new QMenu(this);
    PopupTekSip->setObjectName(QStringLiteral("PopupTekSip"));
    // The menu holds the same QAction objects as the toolbar, so the caption that
    // cxPageControl1Change gives barYeni shows in both.
    for (QAction *a : {barYeni, barDuzenle, barSil, barYenile, barFiltrele, barExcel, barKapat})
        PopupTekSip->addAction(a);

    cxPageControl1 = new QTabWidget(this);
    cxPageControl1->setObjectName(QStringLiteral("cxPageControl1"));
    static const char *const adlar[3][2] = {{"grTeklifDBTableView1", "grTeklifDBTableView2"},
                                             {"grSiparisDBTableView1", "grSiparisDBTableView2"},
                                             {"grUretimDBTableView1", "grUretimDBTableView2"}};
    static const char *const sayfaAdlari[3] = {"cxTabSheet1", "cxTabSheet2", "cxTabSheet3"};
    // Addresses of the grid members, so that the loop can fill them by tab number; anaGridi and
    // detayGridi depend on them afterwards.
    ui::DataGrid **anaGridler[3] = {&grTeklifDBTableView1, &grSiparisDBTableView1, &grUretimDBTableView1};
    ui::DataGrid **detayGridler[3] = {&grTeklifDBTableView2, &grSiparisDBTableView2, &grUretimDBTableView2};
    const std::vector<TekSipTuru> &turler = tekSipTurleri();
    for (int s = 0; s < 3; ++s) {
        // The data objects are made once and stay attached to their grids; later reads swap the
        // row set inside them.
        m_rows[size_t(s)] = std::make_shared<ui::RowSetData>();
        m_har[size_t(s)] = std::make_shared<ui::RowSetData>();
        ui::DataGrid *ana = listeGridi(QString::fromLatin1(adlar[s][0]));
        ana->setFindUpperCase(true);
        basliKolonlari(*ana, s);
        yerlesimBagla(*ana, QString::fromUtf8(sekmeler[s].yerlesim));
        ana->setData(m_rows[size_t(s)]);
        ui::DataGrid *detay = listeGridi(QString::fromLatin1(adlar[s][1]));
        detayKolonlari(*detay, s);
        detay->hideFindPanel();
        detay->setData(m_har[size_t(s)]);
        *anaGridler[s] = ana;
        *detayGridler[s] = detay;

        auto *bolme = new QSplitter(Qt::Vertical, cxPageControl1);
        bolme->setObjectName(QString::fromLatin1(sayfaAdlari[s]));
        bolme->addWidget(ana);
        bolme->addWidget(detay);
        bolme->setStretchFactor(0, 3);
        bolme->setStretchFactor(1, 1);
        cxPageControl1->addTab(bolme, turler[size_t(s)].sekme);

        ana->setWheelMovesFocus(true);
        ana->table()->setContextMenuPolicy(Qt::CustomContextMenu);
        // For a scroll area such as QTableView the signal's point is in viewport coordinates,
        // hence the mapping through viewport(); mapping through the table would shift the menu by
        // the size of its headers.
        connect(ana->table(), &QWidget::customContextMenuRequested, this, [this, ana](const QPoint &p) {
            PopupTekSip->exec(ana->table()->viewport()->mapToGlobal(p));
        });
        connect(ana, &ui::DataGrid::cellDoubleClicked, this, [this](int, int) { barDuzenleClick(); });
        connect(ana, &ui::DataGrid::focusedRowChanged, this, [this, s](int, int) { satirlariOku(s); });
    }
    // currentChanged is connected further down, so neither addTab nor this call starts a read. For
    // the same reason the active grid has to be selected by hand on the next line.
    cxPageControl1->setCurrentIndex(acilisSekmesi);
    anaGridSec(anaGridi(acilisSekmesi));

    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(bar);
    box->addWidget(cxPageControl1, 1);

    komutlariBagla();
    // Has to follow komutlariBagla: it drops whatever that connected from barYeni to this list, so
    // that one click runs barYeniClick and nothing else here.
    disconnect(barYeni, nullptr, this, nullptr);
    connect(barYeni, &QAction::triggered, this, [this] { barYeniClick(); });
    connect(cxPageControl1, &QTabWidget::currentChanged, this, [this] { cxPageControl1Change(); });

    yenilemeyeKaydol({QStringLiteral("TBLSPRSTEKLIF"), QStringLiteral("TBLSPRSTEKLIFHAR")});
}

TfrmTekSipListesi::~TfrmTekSipListesi()
{
    // Another list may have taken over the pointer since; clearing it regardless would make that
    // one look closed.
    if (frmTekSipListesi == this)
        frmTekSipListesi = nullptr;
}

// Any other index gives nullptr, including the -1 that QTabWidget reports without a current page,
// so callers passing currentIndex() unchecked must test the result.
ui::DataGrid *TfrmTekSipListesi::anaGridi(int s) const
{
    switch (s) {
    case 0: return grTeklifDBTableView1;
    case 1: return grSiparisDBTableView1;
    case 2: return grUretimDBTableView1;
    default: return nullptr;
    }
}

ui::DataGrid *TfrmTekSipListesi::detayGridi(int s) const
{
    switch (s) {
    case 0: return grTeklifDBTableView2;
    case 1: return grSiparisDBTableView2;
    case 2: return grUretimDBTableView2;
    default: return nullptr;
    }
}

ui::DataGrid *TfrmTekSipListesi::bulunacakGrid() const { return anaGridi(cxPageControl1->currentIndex()); }

void TfrmTekSipListesi::ilkGosterim()
{
    cxPageControl1Change();
}

void TfrmTekSipListesi::cxPageControl1Change()
{
    const int s = cxPageControl1->currentIndex();
    if (s < 0 || s > 2)
        return;
    const TekSipTuru &t = tekSipTurleri()[size_t(s)];
    setWindowTitle(t.listeBasligi);
    barYeni->setText(t.yeniDugmesi);
    anaGridSec(anaGridi(s));
    for (int i = 0; i < 3; ++i)
        if (i != s)
            anaGridi(i)->hideFindPanel();
    // Before the window is shown, a tab change updates the captions and the active grid without
    // querying the database.
    if (gosterildi() || isVisible())
        sekmeOku(s);
}

void TfrmTekSipListesi::barYenileClick()
{
    sekmeOku(cxPageControl1->currentIndex());
}

void TfrmTekSipListesi::sekmeOku(int s)
{
    if (s < 0 || s > 2 || !core::BaglantiAcik())
        return;
    ui::DataGrid *g = anaGridi(s);
    // Remembered by id, since row numbers shift when the rows are replaced: if slip 57 is on row 3
    // and one new slip arrives above it, it is found again on row 4. A tab not read before has no
    // focus to restore.
    const qint64 odak = m_okundu[size_t(s)] ? odakliId() : 0;
    try {
        m_rows[size_t(s)]->setRowSet(core::frmDmDac->okuHepsi(tekSipListeSorgusu(s)));
    } catch (const db::Error &e) {
        hataGoster(e);
        return;
    }
    // Reached only after a successful read; on an error the previous headers, lines and flag stay
    // as they were.
    m_okundu[size_t(s)] = true;
    if (odak != 0)
        idyeOdaklan(odak);
    (void)g;
    // -1 matches neither a slip nor the 0 of an empty tab, so satirlariOku reads again even if the
    // same slip is still focused and only its lines have changed.
    m_harFis[size_t(s)] = -1;
    satirlariOku(s);
}

void TfrmTekSipListesi::satirlariOku(int s)
{
    // The detail shows the lines of the focused slip only, read when the focus reaches it.
    ui::DataGrid *g = anaGridi(s);
    const int r = g->focusedDataRow();
    // No focused row counts as id 0, which empties the line grid below instead of running the
    // query.
    const qint64 id = r >= 0 ? m_rows[size_t(s)]->value(r, QStringLiteral("ID")).toLongLong() : 0;
    if (id == m_harFis[size_t(s)])
        return;
    m_harFis[size_t(s)] = id;
    if (id == 0) {
        m_har[size_t(s)]->setRowSet(db::RowSet());
        return;
    }
    try {
        m_har[size_t(s)]->setRowSet(
            core::frmDmDac->okuHepsi(Sorgu::QryTekSipListeHar, {{QStringLiteral("SPID"), id}}));
    } catch (const db::Error &e) {
        hataGoster(e);
    }
}

void TfrmTekSipListesi::tarihFiltresiUygula()
{
    if (ui::DataGrid *g = anaGridi(cxPageControl1->currentIndex()))
        tarihAraligiUygula(*g);
}

TfrmTekSipFisi *TfrmTekSipListesi::barYeniClick()
{
    // Without a current tab, -1 becomes 0 and a quotation is made.
    const int s = std::max(0, cxPageControl1->currentIndex());
    TfrmTekSipFisi *f = yeniTekSipFisi(this, tekSipTurleri()[size_t(s)].talepTuru);
    // The entries are QPointers: they turn null when a slip window is destroyed but stay in the
    // vector, so test them before use.
    FormTekSip.push_back(f);
    return f;
}

void TfrmTekSipListesi::barDuzenleClick()
{
    // Also runs for deleting; silmeIcin() tells the slip window which of the two was asked for.
    const qint64 id = odakliId();
    if (id == 0)
        return;
    if (TfrmTekSipFisi *f = tekSipFisiAc(this, id, silmeIcin()))
        FormTekSip.push_back(f);
}

TfrmTekSipListesi *tekSipListesiAc(int sekme)
{
    // Out-of-range tabs go to the nearest one: -1 opens tab 0 and 7 opens tab 2.
    sekme = std::clamp(sekme, 0, 2);
    // Has to be read before ac(), because the constructor sets frmTekSipListesi and a new list
    // would then pass for an open one.
    const bool acikti = frmTekSipListesi != nullptr;
    acilisSekmesi = sekme;
    TfrmTekSipListesi *l = core::ListeFormu::ac(frmTekSipListesi);
    // Back to the default, so that a list created by another route starts on the first tab.
    acilisSekmesi = 0;
    // A list created just now needs nothing more: its constructor picked the tab and its first
    // showing reads it.
    if (l && acikti) {
        // An open list switches to the tab, or reads it again when it is already there.
        if (l->cxPageControl1->currentIndex() == sekme)
            l->cxPageControl1Change();
        else
            l->cxPageControl1->setCurrentIndex(sekme);
    }
    return l;
}

void tekSipKomutlariniKaydet()
{
    static const bool kayitli = [] {
        core::komutAciciKaydet(QStringLiteral("niTeklifListesi"), [] { tekSipListesiAc(0); });
        core::komutAciciKaydet(QStringLiteral("niSiparisListesi"), [] { tekSipListesiAc(1); });
        return true;
    }();
    (void)kayitli;
}

} // namespace services
