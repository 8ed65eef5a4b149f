/*
 * Shows the stock cards in a grid and starts the work on the focused card: editing, prices,
 * statement, labels and list reports. Each filter control sets one list kind through listeyiAc,
 * which keeps it in m_tur and reads the whole list into m_rows, the row set the grid and the list
 * reports share. When cards are saved elsewhere, kartlariYenile tries to replace just their rows,
 * using the row places kept in KartYerleri, and returns false when they do not fit. Card commands
 * take their card from odakliStokId, where 0 means that no card is focused.
 */
#include "stock/uStokListe.h"

#include "core/commandcatalog.h"
#include "core/formutils.h"
#include "core/formyardim.h"
#include "core/kesinlestirme.h"
#include "core/okumayetkisi.h"
#include "core/reportcatalog.h"
#include "core/saveprotocol.h"
#include "core/session.h"
#include "core/uAnaForm.h"
#include "core/uDmDac.h"
#include "core/uMesajlar.h"
#include "platform/db/error.h"
#include "platform/report/engine.h"
#include "platform/report/rowsetdataset.h"
#include "platform/ui/combos.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/rowsetdata.h"
#include "platform/ui/message.h"
#include "platform/ui/textedits.h"
#include "stock/uFiyatEkle.h"
#include "stock/uStokBarkodYaz.h"
#include "stock/uStokDepo.h"
#include "stock/uStokKayit.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace stock {

// Set by the constructor and cleared by the destructor, so stokListeAc can tell whether a list is
// already open.
TfrmStokListe *frmStokListe = nullptr;

// Held as a replaceable function, so the preview can be swapped without touching the print
// methods, which all hand it on to raporYazdir.
std::function<void(report::Report &, QWidget *)> TfrmStokListe::raporGoster =
    [](report::Report &r, QWidget *parent) { r.showPreview(parent); };

namespace {

const QString GridDosyasi = QStringLiteral("StokListe.ini");
// These two texts are both the captions of the price buttons and the values kept in RadioAdi.
// etiketSatirlari compares against the same constant, so a caption can be reworded here without
// breaking the choice of price.
const QString Toptan = QStringLiteral("Toptan Fiyat");
const QString Perakende = QStringLiteral("Perakende Fiyat");

// Defines the grid's columns and footer totals. The first argument of each kolon call is the field
// name the column shows, so it has to match a column of the list query; the hidden ones are
// defined too, with the third argument false.
void kolonlar(ui::DataGrid &grid)
{
    std::vector<ui::GridColumn> k;
    auto kolon = [&k](const char *alan, const char *baslik, bool gorunur, const QString &maske = {},
                      bool ortala = false, bool aranir = false, int genislik = 90) {
        // Alignment is set only for centred columns, which leaves the others with whatever
        // gridKolonu chose. Moving is switched off for every column, so their order stays the one
        // written here.
        ui::GridColumn c = core::gridKolonu(alan, baslik, gorunur, aranir, genislik);
        c.displayMask = maske;
        c.movable = false;
        if (ortala)
            c.alignment = Qt::AlignCenter;
        k.push_back(c);
    };
    const QString miktar = QStringLiteral("#,##.###");
    // The part after the semicolon formats negative amounts, which keeps the minus sign in front
    // of the grouped digits.
    const QString tutar = QStringLiteral(",0.00 ;-,0.00 ");
    kolon("ID", "Kayıt ID", false, {}, false, true, 60);
    kolon("RESIM", "Resim", false, {}, false, true, 60);
    kolon("STOKKODU", "Kayıt Kodu", false, {}, false, true);
    kolon("FIRMAKOD", "Ürün Kodu", false, {}, false, true);
    kolon("OEMKOD", "Özel (Oem) Kod", false, {}, false, true);
    kolon("GRUP", "Grup", false);
    kolon("STOKCINSI", "Stok Adı", true, {}, false, true, 260);
    kolon("BIRIM", "Birim", false);
    kolon("BARKOD", "BarKod", true, {}, true, true, 120);
    // Columns without a mask of their own show as their boxes do: the case quantity as on the card, the
    // discounts as on the price rows.
    const QString indirim = QStringLiteral("#,##0.# %");
    kolon("KOLIICIMIKTAR", "Koli İçi Miktar", false, QStringLiteral(",0.00"));
    kolon("KDVGRUP", "Kdv Grup", false);
    kolon("KDVORAN", "Kdv Oran", false, QStringLiteral(",0.00 %;-,0.00 %"));
    kolon("TOPLAMALIS", "Alış Miktarı", false, miktar);
    kolon("TOPALISIADE", "Alış İade Miktar", false, miktar);
    kolon("NETALIS", "Net Alış Miktar", true, miktar);
    kolon("TOPLAMSATIS", "Satış Miktarı", false, miktar);
    kolon("TOPSATISIADE", "Satış İade Miktar", false, miktar);
    kolon("NETSATIS", "Net Satış Miktar", true, miktar);
    kolon("KALAN", "Stokta Kalan", true, QStringLiteral("#,##0.###"));
    kolon("ALISFIYAT", "Alış Fiyat", false, tutar);
    kolon("ALISINDIRIM", "Alış İndirim", false, indirim);
    kolon("ALISFIYATNET", "Net Alış Fiyatı", false, QStringLiteral("#,##0.###"));
    kolon("SATISFIYAT", "Satış Fiyat", false, QStringLiteral(",0.00;-,0.00"));
    kolon("SATISINDIRIM", "Satış İndirim", false, indirim);
    kolon("ALISTUTAR", "Alış Tutarı", false, tutar);
    kolon("SATISFIYATNET", "Net Satış Fiyatı", true, QStringLiteral("#,##0.###"));
    kolon("SATISTUTAR", "Satış Tutarı", false, tutar);
    kolon("DOVIZ", "Hesap", true, {}, true, false, 55);
    kolon("RAFNO", "Raf No", true, {}, true, true, 60);
    kolon("GOZNO", "Göz No", true, {}, true, true, 60);
    kolon("KAYITDURUM", "Kayıt Durum", true, {}, true, true, 80);
    // A narrow filler after the last real column. It carries no field and is closed to focus,
    // sorting, filtering and search, so it cannot be mistaken for data.
    ui::GridColumn bos;
    bos.name = QStringLiteral("bosKolon");
    bos.width = 15;
    bos.focusable = bos.resizable = bos.sortable = bos.filterable = bos.movable = bos.searchable = false;
    k.push_back(bos);
    grid.setColumns(std::move(k));
    std::vector<ui::SummaryItem> s;
    for (const char *a : {"ALISTUTAR", "SATISTUTAR", "NETALIS", "NETSATIS", "KALAN"}) {
        ui::SummaryItem i;
        i.column = QString::fromLatin1(a);
        // The mask follows the name's ending: ALISTUTAR and SATISTUTAR total as money with two
        // decimals, while NETALIS, NETSATIS and KALAN total as quantities with up to four.
        i.mask = QString::fromLatin1(a).endsWith(QLatin1String("TUTAR")) ? QStringLiteral(",0.00;-,0.00")
                                                                         : QStringLiteral("#,##0.####");
        s.push_back(i);
    }
    grid.setSummaries(std::move(s));
}

// The label query of the three label prints for one card and the list's price group.
db::RowSet etiketSatirlari(qint64 stokId, const QString &radioAdi)
{
    // Only the exact retail text selects the retail price; any other value, an empty one included,
    // falls back to FiyatGecerli.
    const QString fiyat = radioAdi == Perakende ? FiyatPerakende : FiyatGecerli;
    return sorguOku(Sorgu::QryPerFiyatBul, {{QStringLiteral("SID"), stokId}}, Sql::kartFiyat(fiyat));
}

// Finds a window by object name alone, so the caller needs no knowledge of its class. Hidden
// widgets are searched as well, and null means that none carries the name.
QWidget *acikPencere(const QString &ad)
{
    for (QWidget *w : QApplication::allWidgets())
        if (w->objectName() == ad)
            return w;
    return nullptr;
}

} // namespace

// The runs of the list's cards; a reset or rows put in or taken out make them unknown until the next pass.
class TfrmStokListe::KartYerleri : public ui::GridDataListener
{
public:
    struct Yer
    {
        int ilk = 0, adet = 0; // adet < 0: the card's rows are not one run
    };
    // Keyed by the card's ID. A card without an entry had no row in the list when the runs were
    // built.
    QHash<qint64, Yer> yerler;
    bool gecerli = false;

    // Only changes that can shift rows spoil the kept places. Changed values leave every row where
    // it was, so the two handlers below do nothing.
    void dataReset() override { gecerli = false; }
    void rowsInserted(int, int) override { gecerli = false; }
    void rowsRemoved(int, int) override { gecerli = false; }
    void valueChanged(int, int) override {}
    void rangeChanged(int, int, const std::vector<int> &) override {}
};

// Builds the bar, the report menu and the grid, then connects them. Nothing loads the list here:
// ilkGosterim does that at first show. Control defaults are set before the signals are connected,
// so they start no reading of their own.
TfrmStokListe::TfrmStokListe(QWidget *owner)
    : core::ListeFormu(owner, QStringLiteral("frmStokListe"), QStringLiteral("Stok Listesi"))
{
    frmStokListe = this;

    QToolBar *bar = core::komutCubugu(this, QStringLiteral("Stok Listesi"));
    barAktifPasif = new QCheckBox(QStringLiteral("Aktif"), this);
    barAktifPasif->setObjectName(QStringLiteral("barAktifPasif"));
    bar->addWidget(barAktifPasif);
    barYeni = core::komut(bar, QStringLiteral("barYeni"), QStringLiteral("Yeni Stok"), QKeySequence(Qt::CTRL | Qt::Key_Y));
    barDuzenle = core::komut(bar, QStringLiteral("barDuzenle"), QStringLiteral("Düzenle"), QKeySequence(Qt::CTRL | Qt::Key_D));
    barSil = core::komut(bar, QStringLiteral("barSil"), QStringLiteral("Sil"));
    bar->addSeparator();
    barYenile = core::komut(bar, QStringLiteral("barYenile"), QStringLiteral("Yenile"), QKeySequence(Qt::Key_F5));
    barKayitBul = core::komut(bar, QStringLiteral("barKayitBul"), QStringLiteral("Kayıt Bul"), QKeySequence(Qt::Key_F3));
    bar->addSeparator();
    barFiyatEkle = core::komut(bar, QStringLiteral("barFiyatEkle"), QStringLiteral("Fiyat Ekle"));
    barStokEkstre = core::komut(bar, QStringLiteral("barStokEkstre"), QStringLiteral("Ekstreyi Aç"), QKeySequence(Qt::Key_F11));
    barStokEkstre->setToolTip(QStringLiteral("Stok Ekstreyi Aç"));
    auto *grup = new QWidget(this);
    grup->setObjectName(QStringLiteral("barStokFiyatGrup"));
    grup->setToolTip(QStringLiteral("Stok Fiyat Grubu"));
    auto *gl = new QHBoxLayout(grup);
    gl->setContentsMargins(4, 0, 4, 0);
    rbToptanFiyat = new QRadioButton(Toptan, grup);
    rbToptanFiyat->setObjectName(QStringLiteral("rbToptanFiyat"));
    rbPerakendeFiyat = new QRadioButton(Perakende, grup);
    rbPerakendeFiyat->setObjectName(QStringLiteral("rbPerakendeFiyat"));
    rbToptanFiyat->setChecked(true);
    // The group makes the two buttons exclusive, so turning one on turns the other off. That is
    // why connecting rbPerakendeFiyat alone is enough below: it toggles exactly once for either
    // choice, and a second connection would read the list twice.
    auto *bg = new QButtonGroup(grup);
    bg->addButton(rbToptanFiyat);
    bg->addButton(rbPerakendeFiyat);
    gl->addWidget(rbToptanFiyat);
    gl->addWidget(rbPerakendeFiyat);
    bar->addWidget(grup);
    barDepoTanim = core::komut(bar, QStringLiteral("barDepoTanim"), QStringLiteral("Depo Ekle"));
    barDepoTanim->setToolTip(QStringLiteral("Depo Tanım"));
    bar->addWidget(new QLabel(QStringLiteral(" Depo Adı "), this));
    barDepoAdi = new ui::LookupCombo(this);
    barDepoAdi->setObjectName(QStringLiteral("barDepoAdi"));
    barDepoAdi->setToolTip(QStringLiteral("Depo Seçimi"));
    barDepoAdi->setMinimumWidth(130);
    bar->addWidget(barDepoAdi);
    bar->addSeparator();
    barYazdir = core::komut(bar, QStringLiteral("barYazdir"), QStringLiteral("Raporlar"));
    auto *bosluk = new QWidget(this);
    bosluk->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    bar->addWidget(bosluk);
    barKapat = core::komut(bar, QStringLiteral("barKapat"), QStringLiteral("Kapat"));

    menuRaporlar = new QMenu(this);
    menuRaporlar->setObjectName(QStringLiteral("menuRaporlar"));
    // Makes one entry of the report menu. An entry with a shortcut is also added to the form
    // itself, because a widget-scoped shortcut works only through the widgets that hold the
    // action, and a closed menu would not let F8 or Ctrl+E through.
    auto oge = [this](const char *ad, const char *baslik, const QKeySequence &k = {}) {
        auto *a = new QAction(QString::fromUtf8(baslik), this);
        a->setObjectName(QString::fromLatin1(ad));
        if (!k.isEmpty()) {
            a->setShortcut(k);
            a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
            addAction(a);
        }
        menuRaporlar->addAction(a);
        return a;
    };
    barStokListeYaz = oge("barStokListeYaz", "Stok Listesi Yazdır");
    barStokFiyatList = oge("barStokFiyatList", "Stok Fiyat Listesini Yazdır");
    menuRaporlar->addSeparator();
    barRafEtiketYaz = oge("barRafEtiketYaz", "Raf Etiketi Yazdır");
    menuRaporlar->addSeparator();
    barA4BarkodBas = oge("barA4BarkodBas", "A4 Barkod Bastır");
    barEtiketeBarkod = oge("barEtiketeBarkod", "Etikete Barkod Bastır");
    barEtiketeBarkodHizli = oge("barEtiketeBarkodHizli", "Etikete Barkod Bastır (Hızlı)", QKeySequence(Qt::Key_F8));
    menuRaporlar->addSeparator();
    barExcel = oge("barExcel", "Excel", QKeySequence(Qt::CTRL | Qt::Key_E));
    barYazdir->setMenu(menuRaporlar);
    // With InstantPopup a press on the button opens the menu at once. The cast is checked because
    // a tool bar may represent an action by some other widget.
    if (auto *b = qobject_cast<QToolButton *>(bar->widgetForAction(barYazdir)))
        b->setPopupMode(QToolButton::InstantPopup);

    silmeKutusuYap();
    excelAdiVer(QStringLiteral("Stok Listesi"));

    cxGrid1 = listeGridi(QStringLiteral("cxGrid1"));
    cxGrid1->setIndicatorVisible(true);
    cxGrid1->setFilterButtonsVisible(true);
    cxGrid1->setColumnCustomization(true);
    cxGrid1->setFindUpperCase(true);
    kolonlar(*cxGrid1);
    // The listener is attached before any rows arrive, so the first reading already marks the kept
    // places as unknown.
    m_rows = std::make_shared<ui::RowSetData>();
    m_kartYerleri = std::make_unique<KartYerleri>();
    m_rows->addListener(m_kartYerleri.get());

    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(bar);
    box->addWidget(cxGrid1, 1);

    cxGrid1->table()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(cxGrid1->table(), &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        QMenu m(this);
        // The same action objects serve the bar and this menu, so their enabled state and
        // shortcuts agree without further work.
        for (QAction *a : {barYeni, barDuzenle, barSil, barYenile})
            m.addAction(a);
        m.addSeparator();
        for (QAction *a : {barFiyatEkle, barDepoTanim, barStokEkstre})
            m.addAction(a);
        m.addSeparator();
        m.addMenu(menuRaporlar)->setText(QStringLiteral("Raporlar"));
        m.addAction(barExcel);
        m.addSeparator();
        m.addAction(barKapat);
        // The position comes in viewport coordinates, as for any Qt scroll area; mapping it from
        // the table itself would shift the menu by the size of the headers.
        m.exec(cxGrid1->table()->viewport()->mapToGlobal(p));
    });

    connect(barAktifPasif, &QCheckBox::toggled, this, [this](bool) { barAktifPasifChange(); });
    connect(rbPerakendeFiyat, &QRadioButton::toggled, this, [this](bool) { barStokFiyatGrupPropertiesChange(); });
    connect(barDepoAdi, &ui::LookupCombo::editValueChanged, this, [this](const QVariant &) { barDepoAdiChange(); });
    connect(barYeni, &QAction::triggered, this, [this] { barYeniClick(); });
    connect(barDuzenle, &QAction::triggered, this, [this] { barDuzenleClick(); });
    connect(barSil, &QAction::triggered, this, [this] { barSilClick(); });
    connect(barYenile, &QAction::triggered, this, [this] { barYenileClick(); });
    connect(barKayitBul, &QAction::triggered, this, [this] { barKayitBulClick(); });
    connect(barFiyatEkle, &QAction::triggered, this, [this] { barFiyatEkleClick(); });
    connect(barStokEkstre, &QAction::triggered, this, [this] { barStokEkstreClick(); });
    connect(barDepoTanim, &QAction::triggered, this, [this] { barDepoTanimClick(); });
    connect(barYazdir, &QAction::triggered, this, [this] { menuRaporlar->popup(QCursor::pos()); });
    connect(barKapat, &QAction::triggered, this, [this] { kapat(); });
    connect(barStokListeYaz, &QAction::triggered, this, [this] { barStokListeYazClick(); });
    connect(barStokFiyatList, &QAction::triggered, this, [this] { barStokFiyatListClick(); });
    connect(barRafEtiketYaz, &QAction::triggered, this, [this] { barRafEtiketYazClick(); });
    connect(barA4BarkodBas, &QAction::triggered, this, [this] { barA4BarkodBasClick(); });
    connect(barEtiketeBarkod, &QAction::triggered, this, [this] { barEtiketeBarkodClick(); });
    connect(barEtiketeBarkodHizli, &QAction::triggered, this, [this] { barEtiketeBarkodHizliClick(); });
    connect(barExcel, &QAction::triggered, this, [this] { barExcelClick(); });
    connect(cxGrid1, &ui::DataGrid::cellDoubleClicked, this, [this](int, int) { barDuzenleClick(); });
    connect(cxGrid1, &ui::DataGrid::enterPressed, this, [this](int) { barDuzenleClick(); });

    // The clearing comes after the layout is bound, so a filter or sorting that the layout brings
    // along is dropped and the list starts complete, in the query's order.
    yerlesimBagla(*cxGrid1, GridDosyasi);
    cxGrid1->view()->clearFilter();
    cxGrid1->view()->clearSorting();
    cxGrid1->setData(m_rows);
    depolariOku();
    // A warehouse added or renamed while the list is open shows in its box at once.
    core::ListRefresh::instance().registerList(barDepoAdi, {QStringLiteral("TBLSTOKDEPO")}, [this] { depolariOku(); });

    // A change in any of the three tables concerns the list, but only references to TBLSTOKKAYIT
    // name a card whose rows can be replaced. With no such reference the handler returns false,
    // for example when only a price row is named.
    yenilemeyeKaydol(
        {QStringLiteral("TBLSTOKKAYIT"), QStringLiteral("TBLSTOKFIYAT"), QStringLiteral("TBLFATURAHAR")}, {},
        [this](const QList<core::CardRef> &kartlar) {
            QList<qint64> idler;
            for (const core::CardRef &k : kartlar)
                if (k.table.compare(QLatin1String("TBLSTOKKAYIT"), Qt::CaseInsensitive) == 0 && !idler.contains(k.id))
                    idler.append(k.id);
            return !idler.isEmpty() && kartlariYenile(idler);
        });
    core::FormOlcekle(this);
}

// The grid holds m_rows too and is destroyed later, with the base class. The listener has to be
// taken off here, or the rows would keep a pointer to an object that is already gone.
TfrmStokListe::~TfrmStokListe()
{
    m_rows->removeListener(m_kartYerleri.get());
    // The pointer is cleared only if it still names this window; a list created later has already
    // put itself there.
    if (frmStokListe == this)
        frmStokListe = nullptr;
}

// The rows are read first, so that the search starts on a filled list.
void TfrmStokListe::ilkGosterim()
{
    listeyiAc(StokListeTuru::Tumu);
    barKayitBulClick();
}

qint64 TfrmStokListe::odakliStokId() const { return odakliId(); }

// Does nothing for 0 or for a card that already has the focus, which spares a needless jump of the
// grid.
void TfrmStokListe::stokaOdaklan(qint64 stokId)
{
    if (stokId != 0 && odakliId() != stokId)
        idyeOdaklan(stokId);
}

// Only the warehouse list has a parameter. The other kinds must get none, since their query text
// is chosen by m_tur alone.
core::Params TfrmStokListe::parametreler() const
{
    if (m_tur == StokListeTuru::Depo)
        return {{QStringLiteral("DADI"), m_depo}};
    return {};
}

// The kind is stored before reading because both the query text and parametreler depend on it. It
// also stays set when there is no connection, so the next refresh reads the kind last asked for.
void TfrmStokListe::listeyiAc(StokListeTuru tur)
{
    m_tur = tur;
    barYenileClick();
}

void TfrmStokListe::barYenileClick()
{
    if (!core::BaglantiAcik())
        return;
    try {
        // The focus is remembered by card ID, not by row number, because the new rows may put the
        // card elsewhere.
        const qint64 odak = odakliStokId();
        m_rows->setRowSet(sorguOku(Sorgu::QryStokList, parametreler(), Sql::stokListe(m_tur)));
        stokaOdaklan(odak);
    } catch (const db::Error &e) {
        hataGoster(e);
    }
}

// Replaces the rows of the given cards in place. True means the list is now right for them, also
// when there was nothing to do; false means that nothing was replaced and the cards need a full
// reading. It works in four steps: find each card's run, read the new rows, check that all fit,
// then replace.
bool TfrmStokListe::kartlariYenile(const QList<qint64> &kartlar)
{
    // No columns means the list has not been read yet, so there is nothing to replace.
    if (!core::frmDmDac || !core::frmDmDac->isConnected() || m_rows->rowSet().columnCount() == 0)
        return false;
    const db::RowSet &satirlar = m_rows->rowSet();
    const int idKolon = satirlar.indexOf(QStringLiteral("ID"));
    const int adKolon = satirlar.indexOf(QStringLiteral("STOKCINSI"));
    if (idKolon < 0 || adKolon < 0)
        return false;
    // Each card is kept once. A card given twice could fall into two query chunks, and its rows
    // would then be collected twice.
    QList<qint64> idler;
    for (const qint64 id : kartlar)
        if (!idler.contains(id))
            idler.append(id);
    if (idler.isEmpty())
        return true;

    // Where each card's run of rows stands now. The runs are kept from one save to the next; each is checked
    // against the rows before it is used, and a run that does not hold makes them found again in one pass.
    struct Yer
    {
        int ilk = -1, adet = 0;
        QVector<QVector<db::Value>> yeni;
    };
    QHash<qint64, Yer> yerler;
    auto kimlik = [&satirlar, idKolon](int r) { return satirlar.value(r, idKolon).toInt64(); };
    // Tests a run by its two ends and the rows just outside. For ilk 4 and adet 2, rows 4 and 5
    // must carry the card's ID and rows 3 and 6 must not. That catches a shifted, grown or
    // shortened run without walking the list.
    auto yerinde = [&](qint64 id, const KartYerleri::Yer &y) {
        const int son = y.ilk + y.adet - 1;
        return y.adet > 0 && son < satirlar.rowCount() && kimlik(y.ilk) == id && kimlik(son) == id &&
               (y.ilk == 0 || kimlik(y.ilk - 1) != id) && (son + 1 == satirlar.rowCount() || kimlik(son + 1) != id);
    };
    bool yeniKuruldu = false;
    if (!m_kartYerleri->gecerli) {
        kartYerleriniKur();
        yeniKuruldu = true;
    }
    // At most two rounds: the first tries the kept runs, the second runs after a rebuild. If the
    // runs were built just now and still do not hold, building them again would give the same
    // answer, so the method gives up.
    for (int tur = 0; tur < 2; ++tur) {
        yerler.clear();
        bool hepsiYerinde = true;
        for (const qint64 id : idler) {
            Yer y;
            const auto it = m_kartYerleri->yerler.constFind(id);
            if (it != m_kartYerleri->yerler.constEnd()) {
                if (it->adet < 0)
                    return false; // not one run: not the list's own order
                if (!yerinde(id, *it)) {
                    hepsiYerinde = false;
                    break;
                }
                y.ilk = it->ilk;
                y.adet = it->adet;
            }
            // A card without a kept run is entered with ilk -1, which marks it as not listed for
            // the check further down.
            yerler.insert(id, y);
        }
        if (hepsiYerinde)
            break;
        if (yeniKuruldu)
            return false;
        kartYerleriniKur();
        yeniKuruldu = true;
    }

    // The cards' rows, a chunk of cards a query; the last chunk repeats its last card so that every chunk
    // runs the one prepared text.
    const QString sql = Sql::stokListeKartlari(m_tur, StokListeKartParcasi);
    for (qsizetype bas = 0; bas < idler.size(); bas += StokListeKartParcasi) {
        core::Params p = parametreler();
        // The index stops at the last card. With a chunk size of 4 and five cards, the second
        // chunk starts at 4 and fills all four parameters with the fifth card.
        for (int i = 0; i < StokListeKartParcasi; ++i)
            p.emplace_back(QStringLiteral("CID%1").arg(i),
                           db::Value(idler.at(std::min<qsizetype>(bas + i, idler.size() - 1))));
        const db::RowSet okunan = sorguOku(Sorgu::QryStokListKart, p, sql);
        // Rows are exchanged whole and the name is read by the list's own column index, so both
        // queries must have the same number of columns.
        if (okunan.columnCount() != satirlar.columnCount())
            return false;
        const int k = okunan.indexOf(QStringLiteral("ID"));
        for (int r = 0; r < okunan.rowCount(); ++r) {
            const auto it = yerler.find(okunan.value(r, k).toInt64());
            // A row for a card that was not asked for has no run to go into.
            if (it == yerler.end())
                return false;
            it->yeni.append(okunan.row(r));
        }
    }

    // The card's rows are one run in the name order; a card not listed yet or renamed goes elsewhere, which
    // only a whole re-read puts right. Nothing is replaced before every card is known to fit.
    std::vector<const Yer *> sira;
    for (const Yer &y : std::as_const(yerler)) {
        if (y.ilk < 0) {
            // A card that is neither listed nor returned by the query, such as one the current
            // filter leaves out, needs no work. If it does have rows, their place in the list is
            // unknown.
            if (!y.yeni.isEmpty())
                return false;
            continue;
        }
        const QString ad = satirlar.value(y.ilk, adKolon).toString();
        for (const QVector<db::Value> &satir : y.yeni)
            if (satir.at(adKolon).toString() != ad)
                return false;
        // A listed card with no new rows gets here as well, and its run is then replaced by
        // nothing, which removes it from the list. The stored pointers lead into yerler, so
        // nothing may be inserted there from this point on.
        sira.push_back(&y);
    }
    // From the bottom up, so that a run that grows or shrinks leaves the places of those above it as found.
    std::sort(sira.begin(), sira.end(), [](const Yer *a, const Yer *b) { return a->ilk > b->ilk; });
    const qint64 odak = odakliStokId();
    // With runs at rows 10 and 3, the one at 10 is replaced first; whatever its new length, row 3
    // has not moved.
    for (const Yer *y : sira)
        m_rows->replaceRows(y->ilk, y->adet, y->yeni);
    stokaOdaklan(odak);
    return true;
}

// Walks the rows once and notes each card's first row and row count. For the IDs 7, 7, 9, 7 card 9
// gets ilk 2 and adet 1, while card 7 reaches adet 2 and then turns to -1, because its next row
// should have been 2 and is 3. Once negative, a card stays so. Without an ID column the places
// remain invalid.
bool TfrmStokListe::kartYerleriniKur()
{
    KartYerleri &k = *m_kartYerleri;
    k.yerler.clear();
    const db::RowSet &satirlar = m_rows->rowSet();
    const int idKolon = satirlar.indexOf(QStringLiteral("ID"));
    k.gecerli = idKolon >= 0;
    if (!k.gecerli)
        return false;
    k.yerler.reserve(satirlar.rowCount());
    for (int r = 0; r < satirlar.rowCount(); ++r) {
        KartYerleri::Yer &y = k.yerler[satirlar.value(r, idKolon).toInt64()];
        if (y.adet == 0)
            y.ilk = r;
        if (y.adet >= 0 && y.ilk + y.adet == r)
            ++y.adet;
        else
            y.adet = -1;
    }
    return true;
}

void TfrmStokListe::barAktifPasifChange()
{
    listeyiAc(barAktifPasif->isChecked() ? StokListeTuru::Aktif : StokListeTuru::Tumu);
}

// Fills the warehouse box again and keeps the choice if it still exists. Runs once from the
// constructor and again whenever TBLSTOKDEPO changes.
void TfrmStokListe::depolariOku()
{
    try {
        const QVariant secili = barDepoAdi->value();
        const db::RowSet depolar = sorguOku(Sorgu::QryStokDepo);
        // Refilling changes the box's value several times. With its signals blocked none of these
        // steps reads the list; only a choice that was really lost does so, through the direct
        // call below.
        const QSignalBlocker b(barDepoAdi);
        barDepoAdi->setRowSet(depolar, QStringLiteral("DEPOADI"), QStringLiteral("DEPOADI"));
        barDepoAdi->setValue(QVariant());
        if (!secili.isNull())
            barDepoAdi->setValue(secili);
        if (barDepoAdi->value() != secili)
            barDepoAdiChange(); // the chosen warehouse is gone: the list shows every warehouse again
    } catch (const db::Error &) {
        // The box stays empty; the list itself reports a lost connection.
    }
}

void TfrmStokListe::barDepoAdiChange()
{
    const QVariant v = barDepoAdi->value();
    // An empty or blank box means no warehouse filter. The trimmed text serves only this test; the
    // value itself goes to the query as it stands.
    if (v.isNull() || v.toString().trimmed().isEmpty()) {
        listeyiAc(StokListeTuru::Tumu);
        return;
    }
    m_depo = v.toString();
    listeyiAc(StokListeTuru::Depo);
}

void TfrmStokListe::barStokFiyatGrupPropertiesChange()
{
    const bool perakende = rbPerakendeFiyat->isChecked();
    // RadioAdi outlives this call: the label prints read it later to pick the price.
    RadioAdi = perakende ? Perakende : Toptan;
    listeyiAc(perakende ? StokListeTuru::Perakende : StokListeTuru::Tumu);
}

void TfrmStokListe::barYeniClick()
{
    // While any card window is open, one opened for editing included, it is brought to the front
    // instead of a second one being created.
    if (!frmStokKayit) {
        TfrmStokKayit *kart = yeniStokKarti(this);
        kart->setWindowFlag(Qt::Window);
        kart->resize(685, 550);
    }
    frmStokKayit->show();
    frmStokKayit->raise();
    frmStokKayit->activateWindow();
}

void TfrmStokListe::barDuzenleClick()
{
    // Editing and deleting share this path. When silmeIcin() is true the card opens with delete on
    // and save off, otherwise the other way round. A null card means it was not opened, and
    // nothing is shown.
    const bool silme = silmeIcin();
    if (TfrmStokKayit *kart = stokKartiDuzenle(this, odakliStokId(), !silme, silme)) {
        // Changing a window flag hides the widget in Qt, so show has to follow it.
        kart->setWindowFlag(Qt::Window);
        kart->show();
    }
}

void TfrmStokListe::barFiyatEkleClick()
{
    const qint64 id = odakliStokId();
    if (id == 0 || !core::frmDmDac || !core::OkumaYetkisiKontrol())
        return;
    // Name and barcode are read from the stored card instead of the grid, so a card deleted since
    // the list was read ends the command here.
    const db::RowSet kart = stokKartiOku(id);
    if (kart.rowCount() == 0)
        return;
    auto *f = new TfrmFiyatEkle(this);
    f->kartiAc(id, kart.value(0, QStringLiteral("STOKCINSI")).toString(), kart.value(0, QStringLiteral("BARKOD")).toString());
    f->exec();
    delete f;
}

void TfrmStokListe::barDepoTanimClick()
{
    stokDepoAc();
}

// Opens the statement window, or reuses the open one, and points it at the focused card. It is
// reached by object name and by the names of its fields and its refresh method, so renaming any of
// them there breaks this silently.
void TfrmStokListe::barStokEkstreClick()
{
    const qint64 id = odakliStokId();
    const bool acikti = acikPencere(QStringLiteral("frmStokHareket")) != nullptr;
    if (!acikti && !core::komutCalistir(QStringLiteral("niStokEkstresi"))) {
        // The message appears only when no opener is registered for the command at all; a command
        // that has one but did not succeed ends without a message here.
        if (!core::komutAcicisiVar(QStringLiteral("niStokEkstresi")))
            ui::showMessage(QStringLiteral("Stok Ekstresi bu kurulumda açılamıyor."), QString(), QMessageBox::Warning);
        return;
    }
    QWidget *ekstre = acikPencere(QStringLiteral("frmStokHareket"));
    if (!ekstre)
        return;
    // The default currency goes only into a window opened just now; one that was already open
    // keeps the currency chosen in it.
    if (!acikti) {
        core::alanYaz(ekstre, QStringLiteral("barParaAdi"), core::varsayilanParaIsareti());
    }
    ekstre->show();
    ekstre->raise();
    // The card must be set before the refresh is invoked, or the statement would be read for the
    // earlier one.
    core::alanYaz(ekstre, QStringLiteral("barStokSec"), id);
    QMetaObject::invokeMethod(ekstre, "barYenileClick");
}

// Prints the rows already in the list without a new query. The template is looked for first, so a
// missing file gives a message with its path.
void TfrmStokListe::listeYazdir(const QString &bilesen, const QString &veri, const QString &sablon)
{
    if (!core::OkumaYetkisiKontrol())
        return;
    if (!core::reportTemplateExists(sablon)) {
        ui::showMessage(QStringLiteral("Rapor dosyası bulunamadı!\r\n") + core::reportTemplatePath(sablon));
        return;
    }
    // The rows the list read with its current filter, in the list's order.
    raporYazdir(
        bilesen,
        [this, veri](report::Report &rep) {
            rep.bindDataSet(veri, std::make_shared<report::RowSetDataSet>(m_rows->rowSet()));
        },
        raporGoster, sablon);
}

// Unlike the list reports, this reads the label rows from the database for one card, at the price
// chosen in RadioAdi. The card's ID is copied into the function, so a later change of focus does
// not alter the label.
void TfrmStokListe::etiketYazdir(const QString &bilesen, const QString &veri, const QString &sablon)
{
    const qint64 id = odakliStokId();
    if (id == 0 || !core::frmDmDac || !core::OkumaYetkisiKontrol())
        return;
    if (!core::reportTemplateExists(sablon)) {
        ui::showMessage(QStringLiteral("Rapor dosyası bulunamadı!\r\n") + core::reportTemplatePath(sablon));
        return;
    }
    raporYazdir(
        bilesen,
        [this, id, veri](report::Report &rep) {
            rep.bindDataSet(veri, std::make_shared<report::RowSetDataSet>(etiketSatirlari(id, RadioAdi)));
        },
        raporGoster, sablon);
}

void TfrmStokListe::barStokListeYazClick()
{
    listeYazdir(QStringLiteral("rpStokList"), QStringLiteral("dbStokList"), QStringLiteral("rpStokList.fr3"));
}

void TfrmStokListe::barStokFiyatListClick()
{
    listeYazdir(QStringLiteral("rpStokListeFiyat"), QStringLiteral("dbStokListeFiyat"),
                QStringLiteral("rpStokListeFiyat.fr3"));
}

void TfrmStokListe::barRafEtiketYazClick()
{
    etiketYazdir(QStringLiteral("rpStokRafEtiket"), QStringLiteral("dbStokRafEtiket"),
                 QStringLiteral("rpStokRafEtiket.fr3"));
}

void TfrmStokListe::barA4BarkodBasClick()
{
    etiketYazdir(QStringLiteral("rpStokBarkod"), QStringLiteral("dbStokBarkod"), QStringLiteral("rpStokBarkod.fr3"));
}

void TfrmStokListe::barEtiketeBarkodClick()
{
    etiketYazdir(QStringLiteral("rpBarkodTermal"), QStringLiteral("dbBarkodTermal"),
                 QStringLiteral("rpBarkodTermal.fr3"));
}

void TfrmStokListe::barEtiketeBarkodHizliClick()
{
    const qint64 id = odakliStokId();
    // Only one quick label window may exist at a time, so pressing F8 again while it is open has
    // no effect.
    if (frmStokBarkodYaz || id == 0 || !core::OkumaYetkisiKontrol())
        return;
    auto *f = new TfrmStokBarkodYaz(id, RadioAdi, this);
    f->resize(400, 200);
    f->exec();
}

// Inside the main window the list is opened through TekCocukAc. Without one it becomes a window of
// its own, and an existing list is raised instead of creating another.
TfrmStokListe *stokListeAc()
{
    if (core::frmAnaForm)
        return core::TekCocukAc(frmStokListe);
    if (frmStokListe) {
        frmStokListe->show();
        frmStokListe->raise();
        return frmStokListe;
    }
    auto *f = new TfrmStokListe;
    f->show();
    return f;
}

} // namespace stock
