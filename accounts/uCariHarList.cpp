/*
 * Builds the account statement window and opens it. A choice in the account or currency box runs
 * barYenileClick, which shows the newest rows at once, leaves older ones to m_okuma and then has
 * ekstreSonrasi read the totals. The grid, m_okuma, the refresh registration and the report code
 * work on the same m_ekstre row set. The constructor registers the named queries before anything
 * reads them, and cariHarListAc reuses the open window instead of making another. Menu items reach
 * their windows through yeniIslemCalistir, by item name.
 */
#include "accounts/uCariHarList.h"

#include "accounts/ekstre.h"
#include "accounts/ekstrebaski.h"
#include "accounts/ekstregonder.h"
#include "accounts/formyardim.h"
#include "accounts/ledger.h"
#include "accounts/uCariBorcTaksit.h"
#include "accounts/uCariIslem.h"
#include "accounts/uCariKayit.h"
#include "accounts/uCariListEkstre.h"
#include "accounts/uCariListe.h"
#include "accounts/uCariTopluAlacak.h"
#include "accounts/uCariTopluBorc.h"
#include "accounts/uCariVirman.h"
#include "core/commandcatalog.h"
#include "core/formutils.h"
#include "core/formyardim.h"
#include "core/okumayetkisi.h"
#include "core/reportcatalog.h"
#include "core/saveprotocol.h"
#include "core/uAnaForm.h"
#include "database/ledgers/doviz.h"
#include "core/uDmDac.h"
#include "platform/report/rowsetdataset.h"
#include "platform/ui/combos.h"
#include "platform/ui/dateedits.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/rowsetdata.h"
#include "platform/ui/message.h"
#include "platform/ui/shell.h"
#include "platform/ui/textedits.h"

#include <QAction>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace accounts {

// The form cariHarListAc reuses. The constructor sets it and the destructor clears it; null means
// no statement is open.
TfrmCariHarList *frmCariHarList = nullptr;

// Called by barYenileClick once the newest rows are in the grid and before the older ones are
// started; an empty function is skipped.
std::function<void()> TfrmCariHarList::ilkSatirlarEkranda;

// How btnYazdirClick has its finished report shown. Being a variable, it can be exchanged without
// touching the print code.
core::ListeFormu::RaporGoster TfrmCariHarList::raporGoster = core::ListeFormu::onizle;

namespace {

// Both halves of the mask, positive and negative, end in a space, so a zero is formatted as "0,00
// " and not "0,00"; bosSifir depends on that.
const QString Para = QStringLiteral(",0.00 ;-,0.00 ");
const QString Yerlesim = QStringLiteral("CariEkstre.ini");
// Also the key under which openers are registered and looked up, so yeniIslemAciciKaydet and
// komutlariGuncelle must both use this constant.
const QString FormAdi = QStringLiteral("frmCariHarList");

// The caption is read as UTF-8 because it holds Turkish letters; the field name is plain ASCII,
// for which Latin-1 is enough.
ui::GridColumn kolon(const char *alan, const char *baslik, bool gorunur = true, const QString &maske = {},
                     int genislik = 100)
{
    ui::GridColumn c;
    c.fieldName = QString::fromLatin1(alan);
    c.caption = QString::fromUtf8(baslik);
    c.visible = gorunur;
    c.displayMask = maske;
    c.width = genislik;
    return c;
}

// A narrow filler at the end of a grid. It has no field name and cannot be focused, sorted,
// filtered or moved, so it behaves as empty space.
ui::GridColumn dolgu()
{
    ui::GridColumn c;
    c.name = QStringLiteral("dolgu");
    c.minWidth = 15;
    c.width = 15;
    c.focusable = false;
    c.sortable = false;
    c.filterable = false;
    c.movable = false;
    return c;
}

// Makes zero amounts show as empty cells. The comparison is with the formatted text, hence two
// spellings: Para yields a trailing space, the mask of the statistics grid does not. It takes the
// column by value so that it can wrap a kolon call.
ui::GridColumn bosSifir(ui::GridColumn c)
{
    c.blankTexts = {QStringLiteral("0,00"), QStringLiteral("0,00 ")};
    return c;
}

// Items of "Yeni İşlem" in menu order; "-" a separator.
using Oge = core::ListeFormu::MenuOgesi;
// The first member is more than a label: yeniIslem finds the action by it, yeniIslemCalistir picks
// the window by it, and openers are registered under it. Renaming an item means changing those
// places too.
const Oge yeniOgeler[] = {
    {"barCariAcilis", "Cari Açılış", {}},
    {"-", "", {}},
    {"barBorcDekontu", "Borç Dekontu", QKeySequence(Qt::CTRL | Qt::Key_1)},
    {"barTopluBorc", "Toplu Borc", {}},
    {"barTaksitliBorc", "Taksitli Borç", {}},
    {"-", "", {}},
    {"barAlacakDekontu", "Alacak Dekontu", QKeySequence(Qt::CTRL | Qt::Key_2)},
    {"barTopluAlacak", "Toplu Alacak", {}},
    {"-", "", {}},
    {"barCariVirman", "Cari Virman", {}},
    {"-", "", {}},
    {"barTahsilat", "Tahsilat", QKeySequence(Qt::CTRL | Qt::Key_T)},
    {"barOdeme", "Ödeme", QKeySequence(Qt::CTRL | Qt::Key_O)},
    {"-", "", {}},
    {"barGelenHavale", "Gelen Havale", QKeySequence(Qt::CTRL | Qt::Key_L)},
    // Ctrl+D stays with "Düzenle".
    {"barGidenHavale", "Giden Havale", {}},
    {"barKKTahsilat", "Kredi Kart Tahsilat", {}},
    {"barKKOdeme", "Kredi Kart Ödeme", {}},
    {"-", "", {}},
    {"barSatisFatura", "Satış Fişi", QKeySequence(Qt::CTRL | Qt::Key_S)},
    {"barAlisFatura", "Alış Fişi", QKeySequence(Qt::CTRL | Qt::Key_A)},
    {"barSatisIadeFaturasi", "Satış İade Fişi", {}},
    {"barAlisIadeFaturasi", "Alış İade Fişi", {}},
};

// The statement's own items: the account's movements, transfers, instalments and bulk notes.
const QStringList kendiOgeleri = {QStringLiteral("barCariAcilis"),   QStringLiteral("barBorcDekontu"),
                                  QStringLiteral("barTopluBorc"),    QStringLiteral("barTaksitliBorc"),
                                  QStringLiteral("barAlacakDekontu"), QStringLiteral("barTopluAlacak"),
                                  QStringLiteral("barCariVirman")};

// Reads a whole named query into a row set of its own. The query object is looked up by name and
// shared, so it is closed before its parameters change and again after reading, leaving it ready
// for the next caller.
db::RowSet oku(const QString &ad, const core::Params &p)
{
    db::Query &q = core::frmDmDac->query(ad);
    q.close();
    core::TfrmDmDac::setParams(q, p);
    db::RowSet rows = q.openAll();
    q.close();
    return rows;
}

} // namespace

// Order matters here: queries are registered first, then the widgets are made, then the signals
// are connected, and last come the steps that read data or look up finished menu items.
TfrmCariHarList::TfrmCariHarList(QWidget *owner) : core::TarihliListeFormu(owner, FormAdi, QStringLiteral("Cari Ekstre"))
{
    frmCariHarList = this;
    ekstreSorgulariniKaydet();
    cariEkstreAcicilariniKaydet();

    QToolBar *bar = komutCubugu(this, QStringLiteral("barMngCariEkstre"));
    barKayitSec = new ui::LookupCombo(this);
    barKayitSec->setObjectName(QStringLiteral("barKayitSec"));
    barKayitSec->setToolTip(QStringLiteral("Cari Seç [F12]"));
    barKayitSec->setCharCase(ui::CharCase::Upper);
    barKayitSec->setFixedWidth(290);
    // The box shows UNVANSIRKET but its value is the ID, which seciliCariId reads back.
    barKayitSec->setSource(cariLookupModel(), QStringLiteral("ID"), QStringLiteral("UNVANSIRKET"));
    bar->addWidget(new QLabel(QStringLiteral("Cari Seç "), this));
    bar->addWidget(barKayitSec);
    barParaAdi = new ui::ComboBox(this);
    barParaAdi->setObjectName(QStringLiteral("barParaAdi"));
    // The position of an item is its meaning: seciliDoviz hands the index to dovizKodu and
    // barYenileClick hands it to dovizIsareti, so the order of this list must agree with both.
    barParaAdi->setItems(dovizSimgeleri());
    bar->addWidget(new QLabel(QStringLiteral(" Hesap "), this));
    bar->addWidget(barParaAdi);
    barCariGoster = komut(bar, QStringLiteral("barCariGoster"), QStringLiteral("Göster"));
    barCariGoster->setToolTip(QStringLiteral("Seçili Cariyi Göster"));
    barCariKayit = komut(bar, QStringLiteral("barCariKayit"), QStringLiteral("Cari Seç"), QKeySequence(Qt::Key_F10));
    bar->addSeparator();
    barYeni = komut(bar, QStringLiteral("barYeni"), QStringLiteral("Yeni İşlem"), QKeySequence(Qt::CTRL | Qt::Key_Y));
    // A chosen item calls back with its object name, so a single handler serves the whole menu.
    popupCariYeni = acilirMenu(bar, barYeni, QStringLiteral("popupCariYeni"), yeniOgeler,
                               [this](const QString &ad) { yeniIslemCalistir(ad); });
    barDuzenle = komut(bar, QStringLiteral("barDuzenle"), QStringLiteral("Düzenle"), QKeySequence(Qt::CTRL | Qt::Key_D));
    bar->addSeparator();
    barSil = komut(bar, QStringLiteral("barSil"), QStringLiteral("Sil"));
    bar->addSeparator();
    barYenile = komut(bar, QStringLiteral("barYenile"), QStringLiteral("Yenile"), QKeySequence(Qt::Key_F5));
    barKayitBul = komut(bar, QStringLiteral("barKayitBul"), QStringLiteral("Kayıt Bul"), QKeySequence(Qt::Key_F3));
    bar->addSeparator();
    barFiltrele = komut(bar, QStringLiteral("barFiltrele"), QStringLiteral("Filtrele"), QKeySequence(Qt::Key_F6));
    bar->addSeparator();
    barRaporlar = komut(bar, QStringLiteral("barRaporlar"), QStringLiteral("Raporlar"));
    PopupRapor = new QMenu(this);
    PopupRapor->setObjectName(QStringLiteral("PopupRapor"));
    // Adds a report item and, if it has a shortcut, puts the action on the form as well. With this
    // shortcut context a key works while focus is inside a widget holding the action, so F8 works
    // from the grid with the menu closed, yet not from another window.
    auto raporOgesi = [this](const char *ad, const char *baslik, const QKeySequence &kisayol = {}) {
        QAction *a = PopupRapor->addAction(QString::fromUtf8(baslik));
        a->setObjectName(QString::fromLatin1(ad));
        if (!kisayol.isEmpty()) {
            a->setShortcut(kisayol);
            a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
            addAction(a);
        }
        return a;
    };
    // Four groups; the send items go beside their prints, "WhatsApp Resetle" into the last group.
    barEkstre = raporOgesi("barEkstre", "Ekstre Yazdır", QKeySequence(Qt::Key_F8));
    PopupRapor->addSeparator();
    barAyrintili = raporOgesi("barAyrintili", "Ayrıntılı Ekstre Yazdır", QKeySequence(Qt::Key_F9));
    barAyrintiliYazdir2 = raporOgesi("barAyrintiliYazdir2", "Ayrıntılı Ekstre Yazdır 2");
    PopupRapor->addSeparator();
    barCariBakiyeFis = raporOgesi("barCariBakiyeFis", "Cari Bakiye Fiş Yazdır");
    barExcel = raporOgesi("barExcel", "Excel Gönder", QKeySequence(Qt::CTRL | Qt::Key_E));
    PopupRapor->addSeparator();
    barRaporlar->setMenu(PopupRapor);
    // Without this mode a click would trigger the action itself and the menu would need a long
    // press or the arrow.
    if (auto *b = qobject_cast<QToolButton *>(bar->widgetForAction(barRaporlar)))
        b->setPopupMode(QToolButton::InstantPopup);
    // An expanding empty widget takes the free width and so pushes "Kapat" to the right end of the
    // toolbar.
    auto *bosluk = new QWidget(this);
    bosluk->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    bar->addWidget(bosluk);
    barKapat = komut(bar, QStringLiteral("barKapat"), QStringLiteral("Kapat"));
    // Has no toolbar button; it is reached through the grid's context menu below.
    barKaydiCogalt = new QAction(QStringLiteral("Kaydı Çoğalt"), this);
    barKaydiCogalt->setObjectName(QStringLiteral("barKaydiCogalt"));

    txtBasTarih->setToolTip(QStringLiteral("Başlangıç Tarihi"));
    txtBitTarih->setToolTip(QStringLiteral("Bitiş Tarihi"));
    EditAfterScroll = new QLineEdit(this);
    EditAfterScroll->setObjectName(QStringLiteral("EditAfterScroll"));
    EditAfterScroll->hide();
    silmeKutusuYap();

    // "Hareketler"
    pcCariEkstre = new QTabWidget(this);
    pcCariEkstre->setObjectName(QStringLiteral("pcCariEkstre"));
    tsHareket = new QWidget(pcCariEkstre);
    tsHareket->setObjectName(QStringLiteral("tsHareket"));
    tsToplamlar = new QWidget(pcCariEkstre);
    tsToplamlar->setObjectName(QStringLiteral("tsToplamlar"));
    tsIstatistik = new QWidget(pcCariEkstre);
    tsIstatistik->setObjectName(QStringLiteral("tsIstatistik"));
    pcCariEkstre->addTab(tsHareket, QStringLiteral("Hareketler"));
    pcCariEkstre->addTab(tsToplamlar, QStringLiteral("Toplamlar"));
    pcCariEkstre->addTab(tsIstatistik, QStringLiteral("İstatistik"));

    // Assigned once and never replaced: the grid, m_okuma and the refresh registration keep this
    // same pointer. A refresh must exchange the rows inside it through setRowSet, otherwise they
    // would go on looking at the old object.
    m_ekstre = std::make_shared<ui::RowSetData>();
    grCariEkstre = new ui::DataGrid(tsHareket);
    grCariEkstre->setObjectName(QStringLiteral("grCariEkstre"));
    anaGridSec(grCariEkstre);
    // Columns created hidden still matter: odakliSatir reads ID and VADESI through their column
    // index, so they may be hidden but not dropped.
    grCariEkstre->setColumns({kolon("ID", "Kayıt No", false), kolon("HRKKOD", "Hareket Kod", false),
                              kolon("TARIH", "Tarih", true, QStringLiteral("dd.MM.yyyy"), 85),
                              kolon("SAAT", "Saat", false, QStringLiteral("HH:mm"), 60),
                              kolon("ISLEMTIPI", "İşlem Tipi", true, {}, 120),
                              kolon("ACIKLAMA", "Açıklama", true, {}, 280), kolon("BORC", "Borç", true, Para),
                              kolon("ALACAK", "Alacak", true, Para), kolon("BAKIYE", "Bakiye", true, Para),
                              kolon("DOVIZ", "Hesap", true, {}, 60), kolon("ISLEMADI", "İşlem Adı"),
                              kolon("VADESI", "Vadesi", false, QStringLiteral("dd.MM.yyyy")),
                              kolon("VADEGECENGUN", "Vade Geçen Gun", false), kolon("VADEDRM", "Vade Durum", false),
                              kolon("EVRAKNO", "Evrak No", false), kolon("GCKOD", "G/C", false),
                              kolon("ILGILINOT", "İlgili Not", false), dolgu()});
    grCariEkstre->view()->setColumnVisible(grCariEkstre->view()->columnIndex(QStringLiteral("DOVIZ")), true);
    // These masks hold until the first refresh for a real account, when barYenileClick puts in
    // masks with the currency sign.
    grCariEkstre->setSummaries({{QStringLiteral("BORC"), ui::SummaryKind::Sum, Para},
                                {QStringLiteral("ALACAK"), ui::SummaryKind::Sum, Para}});
    grCariEkstre->setData(m_ekstre);
    m_okuma = new core::ParcaliOkuma(*grCariEkstre, m_ekstre, this);
    grCariEkstre->setReadOnly(true);
    grCariEkstre->setRowHeight(28);
    grCariEkstre->setHeaderHeight(23);
    grCariEkstre->setNavigatorVisible(true);
    grCariEkstre->setNavigatorTextTemplate(QStringLiteral("[RecordIndex] / [RecordCount]"));
    grCariEkstre->setFilterButtonsVisible(true);
    grCariEkstre->setFooterVisible(true);
    grCariEkstre->setColumnCustomization(true);
    grCariEkstre->setFindPrompt(QStringLiteral("BUL..."));
    grCariEkstre->setFindDelay(500);
    // Four of these five fields start hidden, so a search can match a row on text that is not on
    // screen, such as its EVRAKNO.
    grCariEkstre->view()->setSearchColumns({QStringLiteral("ID"), QStringLiteral("HRKKOD"), QStringLiteral("ACIKLAMA"),
                                            QStringLiteral("EVRAKNO"), QStringLiteral("ILGILINOT")});
    auto *hl = new QVBoxLayout(tsHareket);
    hl->setContentsMargins(0, 0, 0, 0);
    hl->addWidget(grCariEkstre);

    // "Toplamlar"
    m_tip = std::make_shared<ui::RowSetData>();
    m_ad = std::make_shared<ui::RowSetData>();
    // Both totals grids are alike except for their first column and their data, so they share this
    // builder. They stay empty until toplamlariYukle runs, when the tab is first opened.
    auto toplamGrid = [this](const char *ad, const char *alan, const char *baslik,
                             const std::shared_ptr<ui::RowSetData> &veri) {
        auto *g = new ui::DataGrid(tsToplamlar);
        g->setObjectName(QString::fromLatin1(ad));
        g->setColumns({kolon(alan, baslik, true, {}, 160), bosSifir(kolon("BORC", "Borç", true, Para)),
                       bosSifir(kolon("ALACAK", "Alacak", true, Para)), bosSifir(kolon("FARK", "Fark", false, Para)),
                       kolon("DOVIZ", "Hesap", false), dolgu()});
        g->setData(veri);
        g->setReadOnly(true);
        return g;
    };
    grislemTipi = toplamGrid("grislemTipi", "ISLEMTIPI", "İşlem Tipi", m_tip);
    grislemAdi = toplamGrid("grislemAdi", "ISLEMADI", "İşlem Adı", m_ad);
    auto *tl = new QHBoxLayout(tsToplamlar);
    tl->addWidget(grislemTipi);
    tl->addWidget(grislemAdi);

    // "İstatistik"
    txtTarih = new ui::DateEdit(tsIstatistik);
    txtTarih->setObjectName(QStringLiteral("txtTarih"));
    txtStokAdi = new ui::LookupCombo(tsIstatistik);
    txtStokAdi->setObjectName(QStringLiteral("txtStokAdi"));
    btnListele = new QPushButton(QStringLiteral("Listele"), tsIstatistik);
    btnListele->setObjectName(QStringLiteral("btnListele"));
    btnYazdir = new QPushButton(QStringLiteral("Yazdır"), tsIstatistik);
    btnYazdir->setObjectName(QStringLiteral("btnYazdir"));
    // Stays disabled until btnListeleClick has completed a listing.
    btnYazdir->setEnabled(false);
    m_istatistik = std::make_shared<ui::RowSetData>();
    grSatisistatistik = new ui::DataGrid(tsIstatistik);
    grSatisistatistik->setObjectName(QStringLiteral("grSatisistatistik"));
    auto orta = [](ui::GridColumn c) {
        c.alignment = Qt::AlignCenter;
        return c;
    };
    const QString Miktar = QStringLiteral(",0.00;-,0.00");
    grSatisistatistik->setColumns({orta(kolon("AY_GUNU", "Ayın Günü")), orta(kolon("AY_ADI", "Ay Adı")),
                                   kolon("GUN_ADI", "Gün Adı"), bosSifir(orta(kolon("MIKTAR", "Miktar", true, Miktar))),
                                   bosSifir(orta(kolon("FIYAT", "Fiyat", true, Miktar))),
                                   bosSifir(kolon("TUTAR", "Tutar", true, Miktar)), dolgu()});
    // Quantities and amounts are summed, but FIYAT is averaged, since prices added together give
    // no useful figure.
    grSatisistatistik->setSummaries({{QStringLiteral("MIKTAR"), ui::SummaryKind::Sum, Miktar},
                                     {QStringLiteral("TUTAR"), ui::SummaryKind::Sum, Miktar},
                                     {QStringLiteral("FIYAT"), ui::SummaryKind::Average, Miktar}});
    grSatisistatistik->setFooterVisible(true);
    grSatisistatistik->setRowsGrowWithText(true);
    grSatisistatistik->setData(m_istatistik);
    grSatisistatistik->setReadOnly(true);
    auto *il = new QVBoxLayout(tsIstatistik);
    auto *ist = new QHBoxLayout;
    ist->addWidget(txtTarih);
    ist->addWidget(new QLabel(QStringLiteral("Stok Adı"), tsIstatistik));
    ist->addWidget(txtStokAdi, 1);
    ist->addWidget(btnListele);
    ist->addWidget(btnYazdir);
    il->addLayout(ist);
    il->addWidget(grSatisistatistik);

    // The totals per currency and the notes, below the tabs.
    m_bab = std::make_shared<ui::RowSetData>();
    // Filled by ekstreSonrasi from a query that takes the account but no currency, so it is
    // independent of the choice in barParaAdi.
    cxGrid2 = new ui::DataGrid(this);
    cxGrid2->setObjectName(QStringLiteral("cxGrid2"));
    cxGrid2->setColumns({kolon("DOVIZ", "Hesap"), kolon("TOPBORC", "Toplam Borç", true, Para),
                         kolon("TOPALACAK", "Toplam Alacak", true, Para), kolon("BAKIYE", "Bakiye", true, Para),
                         kolon("DURUM", "Durum"), dolgu()});
    cxGrid2->setData(m_bab);
    cxGrid2->setReadOnly(true);
    cxGrid2->setColumnsFillWidth(true);
    cxGrid2->setRowHeight(25);
    txtCariNotlar = new ui::MemoEdit(this);
    txtCariNotlar->setObjectName(QStringLiteral("txtCariNotlar"));
    txtCariNotlar->setReadOnly(true);
    QFont kalin(QStringLiteral("Arial"));
    kalin.setBold(true);
    txtCariNotlar->setFont(kalin);
    auto *alt = new QHBoxLayout;
    alt->addWidget(cxGrid2, 2);
    alt->addWidget(txtCariNotlar, 1);
    auto *altKutu = new QWidget(this);
    altKutu->setLayout(alt);
    // With its height capped and the tabs given the stretch, extra window height goes to the
    // movement grid.
    altKutu->setMaximumHeight(140);

    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(bar);
    box->addWidget(pcCariEkstre, 1);
    box->addWidget(altKutu);

    // With this policy Qt builds the context menu from the grid's own action list, in the order
    // they are added below. They are the same QAction objects as on the toolbar, so enabled state
    // and handlers are shared.
    grCariEkstre->setContextMenuPolicy(Qt::ActionsContextMenu);
    // Makes a new separator each time, because a widget holds an action only once: adding the same
    // one again would move it instead of repeating it.
    auto ayrac = [this] {
        auto *a = new QAction(grCariEkstre);
        a->setSeparator(true);
        return a;
    };
    grCariEkstre->addActions({barYeni, barDuzenle, barSil, barYenile});
    grCariEkstre->addAction(ayrac());
    grCariEkstre->addActions({barKaydiCogalt, barFiltrele});
    grCariEkstre->addAction(ayrac());
    grCariEkstre->addAction(barCariKayit);
    grCariEkstre->addAction(ayrac());
    grCariEkstre->addAction(barRaporlar);
    grCariEkstre->addAction(ayrac());
    grCariEkstre->addAction(barKapat);

    // Ctrl+Y drops the menu down like a click on the button.
    connect(barYeni, &QAction::triggered, this, [this, bar] {
        // The menu opens at the button's lower left corner: for a button 24 pixels high that is
        // its point (0, 24), mapped to the screen. If the toolbar has no widget for the action,
        // the mouse position serves instead.
        QWidget *b = bar->widgetForAction(barYeni);
        popupCariYeni->popup(b ? b->mapToGlobal(QPoint(0, b->height())) : QCursor::pos());
    });
    connect(barCariGoster, &QAction::triggered, this, [this] { barCariGosterClick(); });
    connect(barCariKayit, &QAction::triggered, this, [this] { barCariKayitClick(); });
    komutlariBagla();
    connect(barKaydiCogalt, &QAction::triggered, this, [this] { barKaydiCogaltClick(); });
    connect(barEkstre, &QAction::triggered, this, [this] { barEkstreClick(); });
    connect(barAyrintili, &QAction::triggered, this, [this] { barAyrintiliClick(); });
    connect(barAyrintiliYazdir2, &QAction::triggered, this, [this] { barAyrintiliYazdir2Click(); });
    connect(barCariBakiyeFis, &QAction::triggered, this, [this] { barCariBakiyeFisClick(); });
    // The statement query's after-scroll event: a no-op unless the detailed statement is being prepared.
    connect(grCariEkstre, &ui::DataGrid::focusedRowChanged, this, [this](int, int) {
        if (report::Report *rep = core::reportComponent(ekstreBaskiBileseni(EkstreBaski::Ayrintili))) {
            const EkstreSatiri s = odakliSatir();
            QryCariEkstreAfterScroll(*this, *rep, s.islemTipi, s.modulId);
        }
    });
    // These signals also fire when code sets the value, so a caller that sets a box and refreshes
    // by itself has to block them first, as cariHarListAc does.
    connect(barKayitSec, &ui::LookupCombo::editValueChanged, this, [this] { barYenileClick(); });
    connect(barParaAdi, &QComboBox::currentIndexChanged, this, [this] { barYenileClick(); });
    connect(grCariEkstre, &ui::DataGrid::cellDoubleClicked, this, [this](int, int) { barDuzenleClick(); });
    connect(grCariEkstre, &ui::DataGrid::enterPressed, this, [this](int) { barDuzenleClick(); });
    connect(pcCariEkstre, &QTabWidget::currentChanged, this, [this](int i) { pcCariEkstreChange(i); });
    connect(btnListele, &QPushButton::clicked, this, [this] { btnListeleClick(); });
    connect(btnYazdir, &QPushButton::clicked, this, [this] { btnYazdirClick(); });
    connect(txtStokAdi, &ui::LookupCombo::editValueChanged, this, [this] { btnListeleClick(); });

    // Bound after setColumns, because a layout needs existing columns to apply to.
    yerlesimBagla(*grCariEkstre, Yerlesim);
    // Catches std::exception, wider than the db::Error of the click handlers, so that a failed
    // read cannot stop the window from being built.
    try {
        cariLookupYenile();
    } catch (const std::exception &) {
        // An empty account box; the statement opens for account 0.
    }
    // Needs popupCariYeni to be filled already, since it finds the items by name inside that menu.
    komutlariGuncelle();
    // Comes after PopupRapor is complete, because the send items are placed beside the print
    // items.
    ekstreGonderimKomutlariniEkle(*this);
    // Describes this statement to the refresh code, so that saved movements can be brought into
    // the grid without a full reload.
    core::EkstreSatirlari e;
    e.tablo = QStringLiteral("TBLCARIHAR");
    // Account and currency are passed as functions, not values, so a refresh follows whatever is
    // selected at the time it runs.
    e.kartId = [this] { return seciliCariId(); };
    e.doviz = [this] { return seciliDoviz(); };
    e.satirlar = m_ekstre;
    // Reads the rows that follow a given date and ID. The balance reached there goes along as
    // DEVIR, so the new rows can continue from it.
    e.sonrakiler = [this](const QDate &tarih, qint64 id, const db::Value &devir) {
        ekstreSorgulariniKaydet();
        return oku(Sorgu::QryCariEkstreSonra, {{QStringLiteral("CID"), seciliCariId()},
                                               {QStringLiteral("DV"), seciliDoviz()},
                                               {QStringLiteral("SONTARIH"), tarih},
                                               {QStringLiteral("SONID"), id},
                                               {QStringLiteral("DEVIR"), devir}});
    };
    // Reads one row again by its ID, within the selected account and currency.
    e.satir = [this](qint64 id) {
        ekstreSorgulariniKaydet();
        return oku(Sorgu::QryCariEkstreSatir, {{QStringLiteral("CID"), seciliCariId()},
                                               {QStringLiteral("DV"), seciliDoviz()},
                                               {QStringLiteral("SATIRID"), id}});
    };
    e.oncekiBakiye = QStringLiteral("BAKIYE");
    e.sonrakiBakiye = QStringLiteral("BAKIYEDRM");
    // The totals come from the kept totals, as cheap as applying the rows to them; a row changed without its
    // sides (a due state marked) leaves them.
    e.tutarKolonlari = {QStringLiteral("BORC"), QStringLiteral("ALACAK")};
    // Routes the end of such a refresh into the same method that barYenileClick uses.
    e.sonra = [this](bool satirlar, bool toplamlariOku) { ekstreSonrasi(satirlar, toplamlariOku); };
    // The description is moved away here, so it must be complete before this line.
    ekstreYenilemeyeKaydol(QStringLiteral("TBLCARIKAYIT"), std::move(e));
}

TfrmCariHarList::~TfrmCariHarList()
{
    // The entries are guarded pointers that turn null when a window has been deleted elsewhere,
    // hence the test. Deleting the rest here ends them while this form's members still exist; left
    // to the QWidget destructor, child windows would outlive those members.
    for (const auto &f : FormCariIslem)
        if (f)
            delete f.data();
    for (const auto &f : FormFatura)
        if (f)
            delete f.data();
    // A newer form may have taken over the global pointer in its constructor; then it must be left
    // alone.
    if (frmCariHarList == this)
        frmCariHarList = nullptr;
}

// Zero stands for "no account" throughout this form; an empty or null box value is turned into it
// here.
qint64 TfrmCariHarList::seciliCariId() const
{
    const QVariant v = barKayitSec->value();
    return v.isValid() && !v.isNull() ? v.toLongLong() : 0;
}

// With nothing chosen the index is -1, and it is passed on as it is.
QString TfrmCariHarList::seciliDoviz() const { return dovizKodu(barParaAdi->currentIndex()); }

// Returns null if the menu has no action of that object name, so callers have to test the result.
QAction *TfrmCariHarList::yeniIslem(const QString &ad) const { return popupCariYeni->findChild<QAction *>(ad); }

// Collects what the edit and copy commands need to know about the focused row. Without a focused
// row the result is a default EkstreSatiri, so callers need no check of their own before passing
// it on.
EkstreSatiri TfrmCariHarList::odakliSatir() const
{
    EkstreSatiri s;
    const int row = grCariEkstre->focusedRow();
    if (row < 0)
        return s;
    const ui::GridView *v = grCariEkstre->view();
    // Reads by view row, the position on screen after sorting and filtering.
    auto deger = [v, row](const char *alan) { return v->value(row, v->columnIndex(QString::fromLatin1(alan))); };
    s.id = deger("ID").toLongLong();
    s.cariId = seciliCariId();
    s.modulId = deger("MODULID").toLongLong();
    s.islemTipi = deger("ISLEMTIPI").toString().trimmed();
    s.doviz = deger("DOVIZ").toString().trimmed();
    s.vadesi = deger("VADESI").toDate();
    // Columns the grid does not show are read from the row itself.
    const int dataRow = v->dataRow(row);
    const db::RowSet &rs = m_ekstre->rowSet();
    // The row set is in data order, so the view row had to be translated: under a filter, view row
    // 0 may be data row 7. The range check covers a view row without a data row behind it.
    if (dataRow >= 0 && dataRow < rs.rowCount()) {
        // A null MODULID becomes 0, and this value replaces the one taken from the grid above.
        s.modulId = rs.value(dataRow, QStringLiteral("MODULID")).isNull() ? 0 : rs.value(dataRow, QStringLiteral("MODULID")).toInt64();
        s.modulAdi = rs.value(dataRow, QStringLiteral("MODULADI")).toString().trimmed();
    }
    return s;
}

// Reloads the statement for the selected account and currency. Account 0 still runs the statement
// query, but skips the card notes, the clearing of the filter and the currency masks.
void TfrmCariHarList::barYenileClick()
{
    if (!core::frmDmDac)
        return;
    // One attempt is made to connect through the main form; if that fails, the method returns and
    // the grid keeps its rows.
    if (!core::frmDmDac->isConnected() && core::frmAnaForm)
        core::frmAnaForm->Baglanti();
    if (!core::frmDmDac->isConnected())
        return;
    const qint64 cariId = seciliCariId();
    const QString doviz = seciliDoviz();
    if (cariId != 0) {
        const db::RowSet kart = oku(Sorgu::QryCariKayitBul, {{QStringLiteral("CID"), cariId}});
        txtCariNotlar->setText(kart.isEmpty() ? QString() : kart.value(0, QStringLiteral("ILGILINOT")).toString());
        // A filter or sort order set for the previous account would otherwise hide or reorder the
        // rows of this one.
        grCariEkstre->view()->clearFilter();
        grCariEkstre->view()->clearSorting();
    }
    // Both statement queries get this same set, so the older rows belong to the same account and
    // currency as the newest.
    const core::Params p = {{QStringLiteral("CID"), cariId}, {QStringLiteral("DV"), doviz}};
    // The newest rows first: a short statement is all there, a long one shows them while the older rows
    // arrive in parts before them, read in the same snapshot.
    m_okuma->hazirla();
    // This query delivers the newest row first, while the grid shows the newest at the bottom,
    // hence the reversal that follows.
    db::RowSet son = m_okuma->oku(Sorgu::QryCariEkstreSon, p);
    // Entry i names the source row for position i. Three rows give {2, 1, 0}; no rows give an
    // empty list.
    std::vector<int> tersi(std::size_t(son.rowCount()));
    for (int i = 0; i < son.rowCount(); ++i)
        tersi[std::size_t(i)] = son.rowCount() - 1 - i;
    son.reorder(tersi);
    // Has to be worked out before the row set is moved away. Fewer rows than the limit means
    // nothing older exists: with a limit of 200, 199 rows are complete, while exactly 200 may not
    // be and start the reading of older rows.
    const bool tamami = son.rowCount() < EkstreSonSatir;
    m_ekstre->setRowSet(std::move(son));
    // Focus goes to the last row, the newest movement.
    if (grCariEkstre->view()->rowCount() > 0)
        grCariEkstre->setFocusedRow(grCariEkstre->view()->rowCount() - 1);
    // Paints at once instead of waiting for the event loop, so the newest rows are visible before
    // the remaining work begins.
    if (isVisible())
        grCariEkstre->repaint();
    if (ilkSatirlarEkranda)
        ilkSatirlarEkranda();
    // A complete statement ends the read that was prepared above. Otherwise the full query is
    // started and told how many rows are already in the grid.
    if (tamami)
        m_okuma->durdur();
    else
        m_okuma->baslat(Sorgu::QryCariEkstre, p, 0, m_ekstre->rowCount());
    // False, because filter, sort order and focus have just been dealt with above; what is left is
    // the totals.
    ekstreSonrasi(false);
    if (cariId != 0) {
        // An index of -1, nothing chosen, is treated as the first currency.
        const int d = std::max(0, barParaAdi->currentIndex());
        // arg() replaces both places marked %1, so a sign "$" gives ",0.00 $;-,0.00 $" for
        // positive and negative sums.
        const QString maske = QStringLiteral(",0.00 %1;-,0.00 %1").arg(ledgers::dovizIsareti(d));
        grCariEkstre->view()->setSummaryMask(QStringLiteral("BORC"), maske);
        grCariEkstre->view()->setSummaryMask(QStringLiteral("ALACAK"), maske);
    }
}

// The closing step of a full reload and of a refresh after saving. The two flags are independent:
// toplamlariOku reads the totals per currency again, satirlar says that rows were changed and the
// view has to be reset.
void TfrmCariHarList::ekstreSonrasi(bool satirlar, bool toplamlariOku)
{
    if (toplamlariOku)
        m_bab->setRowSet(oku(Sorgu::QryCariBAB, {{QStringLiteral("CID"), seciliCariId()}}));
    if (!satirlar)
        return;
    // Clearing the filter and sort order brings the rows back to statement order, so the last row
    // is the newest and can be focused.
    grCariEkstre->view()->clearFilter();
    grCariEkstre->view()->clearSorting();
    if (grCariEkstre->view()->rowCount() > 0)
        grCariEkstre->setFocusedRow(grCariEkstre->view()->rowCount() - 1);
}

// A result other than Yok needs nothing more: the grid stays as tarihAraligiUygula left it.
void TfrmCariHarList::tarihFiltresiUygula()
{
    // Without a range the statement is back in its own order.
    if (tarihAraligiUygula(*grCariEkstre) == Aralik::Yok) {
        grCariEkstre->view()->clearFilter();
        grCariEkstre->view()->clearSorting();
    }
}

// Serves double click and Enter in the grid too. Database errors are shown here, because Qt does
// not support exceptions that escape from a signal handler.
void TfrmCariHarList::barDuzenleClick()
{
    try {
        belgeAc(this, odakliSatir(), silmeIcin());
    } catch (const db::Error &e) {
        hataGoster(e);
    }
}

void TfrmCariHarList::barKaydiCogaltClick()
{
    try {
        kaydiCogalt(this, odakliSatir());
    } catch (const db::Error &e) {
        hataGoster(e);
    }
}

// Opens the account picker as a modal dialog. CariAlEkstre has to be set before exec(), which does
// not return until the dialog is closed.
void TfrmCariHarList::barCariKayitClick()
{
    auto *p = new TfrmCariListEkstre(this);
    p->CariAlEkstre = this;
    p->resize(600, 500);
    p->exec();
}

// Opens the selected account's card in a window of its own. It does nothing without an account,
// without read permission, or when the card cannot be found.
void TfrmCariHarList::barCariGosterClick()
{
    const qint64 id = seciliCariId();
    if (id == 0 || !core::frmDmDac || !core::OkumaYetkisiKontrol())
        return;
    const db::RowSet kart = oku(Sorgu::QryCariKayitBul, {{QStringLiteral("CID"), id}});
    if (kart.isEmpty())
        return;
    auto *f = new TfrmCariKayit(this);
    // The card has this form as parent; without the window flag it would be drawn inside the form.
    f->setWindowFlag(Qt::Window);
    f->kartiDoldur(kart, 0);
    // The card opened from here can be changed and saved, but not used to add or delete an
    // account.
    f->barYeni->setEnabled(false);
    f->barKaydet->setEnabled(true);
    f->barSil->setEnabled(false);
    f->barKapat->setEnabled(true);
    f->show();
}

// Runs each time the totals tab is opened. Without an account it leaves both grids as they are.
void TfrmCariHarList::toplamlariYukle()
{
    const qint64 id = seciliCariId();
    if (id == 0 || !core::frmDmDac)
        return;
    const core::Params p = {{QStringLiteral("CID"), id}, {QStringLiteral("DV"), seciliDoviz()}};
    m_tip->setRowSet(oku(Sorgu::QryislemTipiTop, p));
    m_ad->setRowSet(oku(Sorgu::QryislemAdiTop, p));
}

// The page numbers follow the order of the addTab calls in the constructor: 1 is "Toplamlar", 2 is
// "İstatistik". Page 0 needs no loading, as barYenileClick keeps it filled.
void TfrmCariHarList::pcCariEkstreChange(int sayfa)
{
    try {
        if (sayfa == 1) {
            toplamlariYukle();
        } else if (sayfa == 2) {
            txtTarih->setDate(QDate::currentDate());
            // The stock list is read on the first visit and then kept; an empty list is tried
            // again on the next visit.
            if (core::frmDmDac && txtStokAdi->model()->rowCount() == 0)
                txtStokAdi->setRowSet(oku(QStringLiteral("QryStokLookup"), {}), QStringLiteral("ID"),
                                      QStringLiteral("STOKCINSI"));
        }
    } catch (const db::Error &e) {
        hataGoster(e);
    }
}

// Runs from the button and also when a stock item is chosen, so the warning can appear right after
// a choice if the account or date is still missing.
void TfrmCariHarList::btnListeleClick()
{
    // Takes over a date that is still being typed, so that the check and the query below see it.
    txtTarih->post();
    if (barKayitSec->text().trimmed().isEmpty() || txtTarih->text().trimmed().isEmpty() ||
        txtStokAdi->text().trimmed().isEmpty()) {
        ui::showMessage(QStringLiteral("Cari, Tarih, Stok Adı alanları dolu olmalıdır."), QStringLiteral("Uyarı"),
                        QMessageBox::Warning);
        return;
    }
    // Only the month of the date counts: 17 March is sent as 1 March.
    const QDate d = txtTarih->date();
    m_istatistik->setRowSet(oku(Sorgu::QrySatisistatistik, {{QStringLiteral("ILKTARIH"), QDate(d.year(), d.month(), 1)},
                                                            {QStringLiteral("CID"), seciliCariId()},
                                                            {QStringLiteral("SID"), txtStokAdi->value().toLongLong()}}));
    btnYazdir->setEnabled(true);
}

// An empty listing leaves the button enabled, so the row count is tested here before a report is
// made.
void TfrmCariHarList::btnYazdirClick()
{
    if (m_istatistik->rowCount() == 0)
        return;
    raporYazdir(
        QStringLiteral("rpSatisistatistik"),
        [this](report::Report &rep) {
            // The data set names are the ones the report layout refers to; changing one here means
            // changing it there.
            rep.bindDataSet(QStringLiteral("dbSirAdresBil"),
                            std::make_shared<report::RowSetDataSet>(oku(Sorgu::QrySirAdresBil, {})));
            rep.bindDataSet(QStringLiteral("dbCariKayitBul"),
                            std::make_shared<report::RowSetDataSet>(
                                oku(Sorgu::QryCariKayitBul, {{QStringLiteral("CID"), seciliCariId()}})));
            // Prints the rows already listed on the tab instead of running the statistics query
            // again.
            rep.bindDataSet(QStringLiteral("dbSatisistatistik"),
                            std::make_shared<report::RowSetDataSet>(m_istatistik->rowSet()));
        },
        raporGoster);
}

// Gives the reports the rows as the user sees them, following the grid's filter and order.
db::RowSet TfrmCariHarList::gosterilenSatirlar() const
{
    // Older rows may still be arriving in parts. They are all fetched first; otherwise a report
    // started early would lack the beginning of the statement.
    m_ekstre->tumunuOku();
    return core::gosterilenSatirlar(*grCariEkstre->view(), m_ekstre->rowSet());
}

// The print commands differ just in the EkstreBaski value; ekstreYazdir receives the form itself
// and takes what it needs from there.
void TfrmCariHarList::barEkstreClick() { ekstreYazdir(*this, EkstreBaski::Ekstre); }
void TfrmCariHarList::barAyrintiliClick() { ekstreYazdir(*this, EkstreBaski::Ayrintili); }
void TfrmCariHarList::barAyrintiliYazdir2Click() { ekstreYazdir(*this, EkstreBaski::Ayrintili2); }
void TfrmCariHarList::barCariBakiyeFisClick() { ekstreYazdir(*this, EkstreBaski::BakiyeFis); }
void TfrmCariHarList::barExcelClick() { ekstreExcelGonder(*this); }

// Lets other modules supply the window behind a menu item. If a statement is already open its menu
// is updated at once, so the item becomes usable without reopening the form.
void TfrmCariHarList::yeniIslemAciciKaydet(const QString &komut, YeniIslemAcici acici)
{
    ListeFormu::aciciKaydet(FormAdi, komut, aciciOlarak(std::move(acici)));
    if (frmCariHarList)
        frmCariHarList->komutlariGuncelle();
}

// Enables an item when this form can open it itself, when an opener is registered for it, or when
// it is an invoice kind and an invoice opener exists. "barCariVirman" is thus enabled from the
// start, while "barTahsilat" is not in the form's own list and depends on a registration.
void TfrmCariHarList::komutlariGuncelle()
{
    for (const Oge &o : yeniOgeler) {
        const QString ad = QString::fromLatin1(o.ad);
        if (ad == QLatin1String("-"))
            continue;
        QAction *a = yeniIslem(ad);
        if (!a)
            continue;
        const bool fatura = faturaTuru(ad) != nullptr;
        a->setEnabled(kendiOgeleri.contains(ad) || aciciVar(FormAdi, ad) || (fatura && faturaAcicisiVar()));
    }
}

// Opens a movement window for the selected account; kod says which kind, for example "BD" for a
// debit note. The window is put into FormCariIslem, through which the destructor deletes it, so
// the caller must not delete the returned pointer.
TfrmCariIslem *TfrmCariHarList::cariIslemAc(const QString &kod)
{
    auto *f = new TfrmCariIslem(this);
    f->setWindowFlag(Qt::Window);
    FormCariIslem.push_back(f);
    f->yeniHareket(kod, seciliCariId());
    f->show();
    return f;
}

// Opens the window for a menu item and returns false if none was opened. Each name in kendiOgeleri
// needs a branch here, because that list enables items without asking for an opener. Invoice kinds
// come next, and whatever remains goes to the registered openers.
bool TfrmCariHarList::yeniIslemCalistir(const QString &komut)
{
    const qint64 cariId = seciliCariId();
    if (komut == QLatin1String("barCariAcilis"))
        cariIslemAc(QStringLiteral("CA"));
    else if (komut == QLatin1String("barBorcDekontu"))
        cariIslemAc(QStringLiteral("BD"));
    else if (komut == QLatin1String("barAlacakDekontu"))
        cariIslemAc(QStringLiteral("AD"));
    else if (komut == QLatin1String("barTaksitliBorc"))
        cariBorcTaksitAc(cariId);
    else if (komut == QLatin1String("barTopluBorc"))
        cariTopluBorcAc();
    else if (komut == QLatin1String("barTopluAlacak"))
        cariTopluAlacakAc();
    else if (komut == QLatin1String("barCariVirman"))
        cariVirmanAc();
    else if (const FaturaTuru *t = faturaTuru(komut)) {
        // May return null when no invoice window was opened; that is reported as false and nothing
        // is stored for the destructor.
        QWidget *f = yeniFaturaAc(this, *t, cariId);
        if (!f)
            return false;
        FormFatura.push_back(f);
    } else {
        return aciciCalistir(komut, cariId);
    }
    return true;
}

// F12 moves the focus to the account box. That box is a widget and not an action, so it has no
// shortcut of its own to do this.
void TfrmCariHarList::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_F12) {
        barKayitSec->setFocus();
        return;
    }
    TarihliListeFormu::keyPressEvent(e);
}

// Each time the form is shown it starts on the movements tab.
void TfrmCariHarList::showEvent(QShowEvent *e)
{
    TarihliListeFormu::showEvent(e);
    pcCariEkstre->setCurrentIndex(0);
}

// Opens the statement or brings the open one to the front. With an account it is loaded; with 0
// the selection and rows stay as they were.
TfrmCariHarList *cariHarListAc(qint64 cariId)
{
    TfrmCariHarList *l = frmCariHarList;
    if (!l) {
        l = core::CocukYaDaPencere<TfrmCariHarList>();
        // The default currency is set on a new form only, so a currency the user has chosen
        // survives later calls. A negative index falls back to the first item.
        const int d = varsayilanDovizIndex();
        // Without the blocker, setting the currency would already run a refresh for an account
        // that has not been set yet.
        const QSignalBlocker b(l->barParaAdi);
        l->barParaAdi->setCurrentIndex(d < 0 ? 0 : d);
    }
    if (cariId != 0) {
        {
            // The blocker ends with this inner block. The refresh is then called explicitly, so it
            // runs once, and it also runs when the account is the one already selected and no
            // change would be signalled.
            const QSignalBlocker b(l->barKayitSec);
            l->barKayitSec->setValue(cariId);
        }
        l->barYenileClick();
    }
    l->oneGetir();
    return l;
}

namespace {
void komutlar()
{
    // A static initialiser runs once, so repeated calls do not register the commands again.
    static const bool kayitli = [] {
        cariEkstreAcicilariniKaydet();
        core::komutAciciKaydet(QStringLiteral("niCariEkstre"), [] {
            TfrmCariHarList *l = cariHarListAc();
            // With an account already selected its statement is left as it is; otherwise the grid
            // is loaded for account 0.
            if (l->seciliCariId() == 0)
                l->barYenileClick();
        });
        // The account list gets its openers here. They receive the ID of the list's row, whereas
        // the statement's own menu uses the account selected in its box.
        TfrmCariListe::aciciKaydet(QStringLiteral("barEkstreyiAc"), [](TfrmCariListe &, qint64 id) {
            if (core::OkumaYetkisiKontrol())
                cariHarListAc(id);
        });
        TfrmCariListe::aciciKaydet(QStringLiteral("barTaksitliBorc"),
                                   [](TfrmCariListe &, qint64 id) { cariBorcTaksitAc(id); });
        TfrmCariListe::aciciKaydet(QStringLiteral("barTopluBorc"), [](TfrmCariListe &, qint64) { cariTopluBorcAc(); });
        TfrmCariListe::aciciKaydet(QStringLiteral("barTopluAlacak"),
                                   [](TfrmCariListe &, qint64) { cariTopluAlacakAc(); });
        // The transfer window is given the list form as an argument, unlike the bulk windows
        // above.
        TfrmCariListe::aciciKaydet(QStringLiteral("barCariVirman"), [](TfrmCariListe &l, qint64) { cariVirmanAc(&l); });
        return true;
    }();
    (void)kayitli;
}
} // namespace

// To be called before the statement commands are used. The two query registrations run on every
// call, the command registration just on the first.
void ekstreKomutlariniKaydet()
{
    ekstreSorgulariniKaydet();
    ekstreBaskiSorgulariniKaydet();
    komutlar();
}

} // namespace accounts
