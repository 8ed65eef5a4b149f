/*
 * Shows the bank accounts and their totals in a read-only grid and starts the work on them: the
 * card, the statement, a new entry, the printed balance list. Rows come from named queries into
 * one shared row set that the grid displays, either all at once or only for the accounts a change
 * notice names, and the focused account is put back afterwards. Commands take their account from
 * the focused row, where id 0 means there is none. Screens not opened directly here are reached
 * through a registry of openers keyed by command name, which has to be filled before a menu is
 * built.
 */
#include "cashbank/uBnkHesapList.h"

#include "cashbank/banka.h"
#include "cashbank/bankayardim.h"
#include "cashbank/uBnkHesapHareket.h"
#include "cashbank/uBnkHesapKayit.h"
#include "cashbank/uHesapIslem.h"
#include "core/formutils.h"
#include "core/formyardim.h"
#include "core/okumayetkisi.h"
#include "core/reportcatalog.h"
#include "core/saveprotocol.h"
#include "core/uAnaForm.h"
#include "core/uDmDac.h"
#include "platform/report/rowsetdataset.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/rowsetdata.h"
#include "platform/ui/message.h"
#include "platform/ui/shell.h"

#include <QAction>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace cashbank {

// The latest list window; set by the constructor and reset by the destructor, so it is null before
// the first window opens.
TfrmBnkHesapList *frmBnkHesapList = nullptr;

// One setting for all list windows. It is read at each print, so assigning another function sends
// later prints somewhere other than the preview.
core::ListeFormu::RaporGoster TfrmBnkHesapList::raporGoster = core::ListeFormu::onizle;

namespace {

// Mask of the amount cells: the part after the semicolon is for negative values, and both parts
// end in a blank.
const QString Para = QStringLiteral(",0.00 ;-,0.00 ");
const QString Yerlesim = QStringLiteral("HesapList.ini");

// Shared by the list and the statement, whose "Yeni İşlem" menus are the same.
core::AciciListesi<> &acicilar()
{
    // Built on first use, so an opener can be registered before any list window exists and without
    // depending on the order in which globals are initialised.
    static core::AciciListesi<> h;
    return h;
}

} // namespace

// Has to run before the menu or the list is built: both ask once, while building, whether the
// opener exists, and an item disabled then is not enabled by a later registration.
void hesapAciciKaydet(const QString &ad, std::function<void()> acici) { acicilar().kaydet(ad, std::move(acici)); }

// Passes on the registry's answer for the name; the two callers in this file ignore it.
bool hesapAciciCalistir(const QString &ad) { return acicilar().calistir(ad); }

// Builds the menu from a table, one action per row, with the form as owner and as receiver of the
// connections, so both end with the form. An item either hands its entry code to `kind` or runs
// the opener registered under its own name; the code column decides which.
QMenu *hesapIslemMenusu(QWidget *form, const std::function<void(const QString &)> &kind)
{
    // One menu row. `ad` becomes the object name and is also the key in the opener registry, and
    // "-" makes a separator. An empty `kod` marks an item that runs an opener instead of an entry
    // kind.
    struct Oge
    {
        const char *ad, *baslik, *kod;
        QKeySequence kisayol;
    };
    // Ctrl+D stays with "Düzenle".
    static const Oge ogeler[] = {
        {"barAcilis", "Açılış Kartı", "HA", {}},
        {"-", "", "", {}},
        {"barHesapGiris", "Hesap Giriş", "HG", QKeySequence(Qt::CTRL | Qt::Key_1)},
        {"barHesapCikis", "Hesap Çıkış", "HC", QKeySequence(Qt::CTRL | Qt::Key_2)},
        {"-", "", "", {}},
        {"barGelenHavale", "Gelen Havale", "GEH", QKeySequence(Qt::CTRL | Qt::Key_L)},
        {"barGidenHavale", "Giden Havale", "GIH", {}},
        {"-", "", "", {}},
        {"barKKTahsilat", "Kredi Kart Tahsilat", "KKT", {}},
        {"barKKOdeme", "Kredi Kart Ödeme", "KKO", {}},
        {"-", "", "", {}},
        {"barHesapVirman", "Hesap Virman", "", {}},
        {"barHesaptanKasaya", "Hesaptan Kasaya", "", {}},
    };
    auto *m = new QMenu(form);
    for (const Oge &o : ogeler) {
        if (QLatin1String(o.ad) == QLatin1String("-")) {
            m->addSeparator();
            continue;
        }
        QAction *a = m->addAction(QString::fromUtf8(o.baslik));
        const QString ad = QString::fromLatin1(o.ad), kod = QString::fromLatin1(o.kod);
        a->setObjectName(ad);
        // A shortcut with this context works only while the focus is inside a widget that carries
        // the action. The menu is closed at that moment, so the action is added to the form as
        // well; without that Ctrl+1 would do nothing. The narrow context also lets the list and
        // the statement use the same keys side by side.
        if (!o.kisayol.isEmpty()) {
            a->setShortcut(o.kisayol);
            a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
            form->addAction(a);
        }
        // For example "barHesapVirman" has no code, so it is enabled only if an opener of that
        // name is registered, while "barGelenHavale" calls kind("GEH").
        if (kod.isEmpty()) {
            a->setEnabled(acicilar().var(ad));
            QObject::connect(a, &QAction::triggered, form, [ad] { hesapAciciCalistir(ad); });
        } else {
            // `kind` is captured by value: the reference belongs to the caller and may be gone by
            // the time the item is clicked.
            QObject::connect(a, &QAction::triggered, form, [kind, kod] { kind(kod); });
        }
    }
    return m;
}

// Builds the commands, the grid and the connections. No rows are read here; that waits for
// ilkGosterim.
TfrmBnkHesapList::TfrmBnkHesapList(QWidget *owner)
    : core::ListeFormu(owner, QStringLiteral("frmBnkHesapList"), QStringLiteral("Hesap Listesi"))
{
    frmBnkHesapList = this;
    // Comes before anything that reads by query name, such as barYenileClick and the refresh
    // callback.
    bankaSorgulariniKaydet();

    QToolBar *bar = core::komutCubugu(this, QStringLiteral("BarMngHesap"));
    barYeni = core::komut(bar, QStringLiteral("barYeni"), QStringLiteral("Yeni Hesap"), QKeySequence(Qt::CTRL | Qt::Key_Y));
    barDuzenle = core::komut(bar, QStringLiteral("barDuzenle"), QStringLiteral("Düzenle"), QKeySequence(Qt::CTRL | Qt::Key_D));
    barSil = core::komut(bar, QStringLiteral("barSil"), QStringLiteral("Sil"));
    bar->addSeparator();
    barYenile = core::komut(bar, QStringLiteral("barYenile"), QStringLiteral("Yenile"), QKeySequence(Qt::Key_F5));
    barKayitBul = core::komut(bar, QStringLiteral("barKayitBul"), QStringLiteral("Kayıt Bul"), QKeySequence(Qt::Key_F3));
    bar->addSeparator();
    barHesapIslemler = core::komut(bar, QStringLiteral("barHesapIslemler"), QStringLiteral("Yeni İşlem"));
    popupHesapIslemler = hesapIslemMenusu(this, [this](const QString &kod) { yeniIslem(kod); });
    popupHesapIslemler->setObjectName(QStringLiteral("popupHesapIslemler"));
    barHesapIslemler->setMenu(popupHesapIslemler);
    // The command has no handler of its own, so its button must open the menu on a plain click.
    // The cast gives null if the bar made no tool button for the action.
    if (auto *b = qobject_cast<QToolButton *>(bar->widgetForAction(barHesapIslemler)))
        b->setPopupMode(QToolButton::InstantPopup);
    barEkstreyiAc = core::komut(bar, QStringLiteral("barEkstreyiAc"), QStringLiteral("Ekstreyi Aç"), QKeySequence(Qt::Key_F11));
    barAylikBakiye = core::komut(bar, QStringLiteral("barAylikBakiye"), QStringLiteral("Aylık Bakiye"));
    // Decided once, from the openers registered so far.
    barAylikBakiye->setEnabled(acicilar().var(QStringLiteral("barAylikBakiye")));
    bar->addSeparator();
    barExcel = core::komut(bar, QStringLiteral("barExcel"), QStringLiteral("Excel"), QKeySequence(Qt::CTRL | Qt::Key_E));
    barYazdir = core::komut(bar, QStringLiteral("barYazdır"), QStringLiteral("Yazdır"), QKeySequence(Qt::Key_F8));
    barKapat = core::komut(bar, QStringLiteral("barKapat"), QStringLiteral("Kapat"));
    silmeKutusuYap();
    excelAdiVer(QStringLiteral("Hesap Liste"));

    // Shared with the grid. Refreshing replaces the rows inside this object, not the object
    // itself, so the grid needs no second setData.
    m_liste = std::make_shared<ui::RowSetData>();
    grHesapList = new ui::DataGrid(this);
    grHesapList->setObjectName(QStringLiteral("grHesapList"));
    anaGridSec(grHesapList);
    // Prepared apart from the others because it needs a centred alignment.
    ui::GridColumn doviz = kolon("DOVIZ", "Hesap", true, {}, 60);
    doviz.alignment = Qt::AlignCenter;
    // ID stays hidden but must be present: the partial refresh matches rows by it. The other
    // hidden columns serve the search below.
    grHesapList->setColumns({kolon("ID", "ID", false), kolon("HSPKOD", "Kayıt Kodu", false),
                             kolon("BANKAADI", "Banka Hesap Adı", true, {}, 220), kolon("HESAPNO", "Hesap No", false),
                             kolon("IBANNO", "İban No", false), kolon("TOPLAMGIRIS", "Toplam Giriş", true, Para),
                             kolon("TOPLAMCIKIS", "Toplam Çıkış", true, Para), kolon("KALAN", "Kalan", true, Para), doviz,
                             kolon("DURUM", "Durum", true, {}, 60), kolon("KAYITDURUM", "Kayıt Durum", true, {}, 90)});
    // Unlike the cell mask, the negative part has no blank at its end.
    const QString Toplam = QStringLiteral(",0.00 ;-,0.00");
    grHesapList->setSummaries({{QStringLiteral("TOPLAMGIRIS"), ui::SummaryKind::Sum, Toplam},
                               {QStringLiteral("TOPLAMCIKIS"), ui::SummaryKind::Sum, Toplam},
                               {QStringLiteral("KALAN"), ui::SummaryKind::Sum, Toplam}});
    grHesapList->setData(m_liste);
    grHesapList->setReadOnly(true);
    grHesapList->setRowHeight(28);
    grHesapList->setFooterVisible(true);
    grHesapList->setNavigatorVisible(true);
    grHesapList->setNavigatorTextTemplate(QStringLiteral("[RecordIndex] / [RecordCount]"));
    grHesapList->setFindPrompt(QStringLiteral("BUL..."));
    grHesapList->setFindDelay(500);
    grHesapList->setFindUpperCase(true);
    // Three of these columns are hidden, so typing part of an IBAN can find a row although the
    // number is not on screen.
    grHesapList->view()->setSearchColumns({QStringLiteral("HSPKOD"), QStringLiteral("BANKAADI"),
                                           QStringLiteral("HESAPNO"), QStringLiteral("IBANNO")});
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(bar);
    box->addWidget(grHesapList);

    connect(barYeni, &QAction::triggered, this, [this] { barYeniClick(); });
    komutlariBagla();
    connect(barEkstreyiAc, &QAction::triggered, this, [this] { barEkstreyiAcClick(); });
    connect(barAylikBakiye, &QAction::triggered, this, [] { hesapAciciCalistir(QStringLiteral("barAylikBakiye")); });
    connect(barYazdir, &QAction::triggered, this, [this] { barYazdirClick(); });
    // Double click and Enter open the statement, not the card; the card has its own command.
    connect(grHesapList, &ui::DataGrid::cellDoubleClicked, this, [this](int, int) { barEkstreyiAcClick(); });
    connect(grHesapList, &ui::DataGrid::enterPressed, this, [this](int) { barEkstreyiAcClick(); });

    yerlesimBagla(*grHesapList, Yerlesim);
    // Listens for changes to movements and to account cards. The callback gets the ids of the
    // accounts concerned and rereads only those: for the list {7} it runs QryHesapListeKart once
    // with HID=7 and puts the result in place of that account's rows.
    kartlarlaYenilemeyeKaydol({QStringLiteral("TBLBNKHESAPHAR"), QStringLiteral("TBLBNKHESAPKAYIT")},
                              QStringLiteral("TBLBNKHESAPKAYIT"), QStringLiteral("TBLBNKHESAPHAR"),
                              [this](const QList<qint64> &hesaplar) {
                                  // False tells the caller that the rows were not refreshed.
                                  if (!baglantiHazir())
                                      return false;
                                  // Must be read before the rows change, since replacing them can
                                  // move the focus.
                                  const qint64 odak = odakliHesapId();
                                  const bool oldu = core::kartSatirlariniYenile(
                                      *m_liste, QStringLiteral("ID"), hesaplar, [](qint64 id) {
                                          return sorguOku(Sorgu::QryHesapListeKart, {{QStringLiteral("HID"), id}});
                                      });
                                  // With no focused account beforehand there is nothing to return
                                  // to.
                                  if (oldu && odak != 0)
                                      idyeOdaklan(odak);
                                  return oldu;
                              });
}

TfrmBnkHesapList::~TfrmBnkHesapList()
{
    // A newer list may have taken over the global pointer; only the window it still points at may
    // clear it.
    if (frmBnkHesapList == this)
        frmBnkHesapList = nullptr;
}

// The id stands for the account, not the row: an account with movements in two currencies fills
// two rows that give the same id.
qint64 TfrmBnkHesapList::odakliHesapId() const { return odakliId(); }

// Rereads the whole list. Without a connection the old rows stay; a database error goes on to the
// caller, which is why ilkGosterim catches it.
void TfrmBnkHesapList::barYenileClick()
{
    if (!baglantiHazir())
        return;
    const qint64 odak = odakliHesapId();
    m_liste->setRowSet(sorguOku(Sorgu::QryHesapListe));
    // The focus stays on the account it was on.
    idyeOdaklan(odak);
}

// Brings the card that is already open to the front, or creates one owned by the main window. An
// open card is shown as it stands; nothing is loaded into it.
void TfrmBnkHesapList::barYeniClick()
{
    TfrmBnkHesapKayit *k = frmBnkHesapKayit;
    if (!k)
        k = new TfrmBnkHesapKayit(core::frmAnaForm);
    k->show();
    k->raise();
    k->activateWindow();
}

// Loads the card before showing it, so an account that is gone or refused never flashes up as an
// empty window. Until show() the card is deleted by hand on both ways out, the refusal and the
// database error.
void TfrmBnkHesapList::barDuzenleClick()
{
    const bool silme = silmeIcin();
    const qint64 id = odakliHesapId();
    if (id == 0)
        return;
    auto *k = new TfrmBnkHesapKayit(this);
    k->setWindowFlag(Qt::Window);
    try {
        if (!k->kartiAc(id, silme)) {
            delete k;
            return;
        }
    } catch (const db::Error &e) {
        delete k;
        hataGoster(e);
        return;
    }
    k->show();
}

void TfrmBnkHesapList::barEkstreyiAcClick()
{
    // The read right is asked for only when an account is focused, so an empty list does nothing
    // at all.
    const qint64 id = odakliHesapId();
    if (id != 0 && core::OkumaYetkisiKontrol())
        bnkHesapHareketAc(id, true);
}

// Entries need an account to belong to, hence the row count test. The focused id is only a preset:
// with 0 the entry form opens with its bank account box empty.
void TfrmBnkHesapList::yeniIslem(const QString &kod)
{
    if (grHesapList->view()->rowCount() == 0) {
        ui::showMessage(QStringLiteral("Hesap Kaydı Olmalıdır"), QStringLiteral("Uyarı"), QMessageBox::Warning);
        return;
    }
    hesapIslemAc(kod, odakliHesapId());
}

// Reads the list afresh instead of taking the grid's rows, so the print shows what is stored and
// ignores the grid's filter and order. Null means there is nothing to print: no data module, no
// read right or no such report.
report::Report *TfrmBnkHesapList::yazdirmaHazirla()
{
    if (!core::frmDmDac || !core::OkumaYetkisiKontrol())
        return nullptr;
    report::Report *rep = core::reportComponent(QStringLiteral("rpHesapBakiyeList"));
    if (!rep)
        return nullptr;
    db::RowSet rows = sorguOku(Sorgu::QryHesapListe);
    // The report component may still hold the data sets of an earlier print; they are released
    // before the template is loaded and the new rows are bound.
    rep->unbindDataSets();
    core::loadReportTemplate(*rep, QStringLiteral("rpHesapBakiyeList.fr3"));
    rep->bindDataSet(QStringLiteral("dbHesapBakiyeList"), std::make_shared<report::RowSetDataSet>(std::move(rows)));
    return rep;
}

void TfrmBnkHesapList::barYazdirClick()
{
    cashbank::raporYazdir(this, [this] { return yazdirmaHazirla(); }, raporGoster);
}

// A failed first read is reported here so that the window still opens, empty, and the search is
// started either way.
void TfrmBnkHesapList::ilkGosterim()
{
    try {
        barYenileClick();
    } catch (const db::Error &err) {
        hataGoster(err);
    }
    barKayitBulClick();
}

TfrmBnkHesapList *bnkHesapListAc() { return core::ListeFormu::ac(frmBnkHesapList); }

} // namespace cashbank
