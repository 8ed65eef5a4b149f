/*
 * Holds the one set of account rows that the list and the picker share, keeps it current after
 * saves, and runs the account list form on top of it. Views report their opening and closing; the
 * first registers the refresh callbacks with core::ListRefresh and the last removes them. A
 * refresh either rereads everything through cariListeYenile or replaces single accounts through
 * cariListeKartlariYenile. The form's menu commands pass through komutCalistir, which opens three
 * kinds of note itself and leaves the others to openers registered by name. komutlariKaydet
 * connects the queries, the picker and the shell commands, so it has to run before those are used.
 */
#include "accounts/uCariListe.h"

#include "accounts/formyardim.h"
#include "accounts/ledger.h"
#include "accounts/raporyardim.h"
#include "accounts/uCariIslem.h"
#include "accounts/uCariKayit.h"
#include "accounts/uCariListEkstre.h"
#include "core/uGelirGiderAdi.h"
#include "core/commandcatalog.h"
#include "core/formutils.h"
#include "core/formyardim.h"
#include "core/kesinlestirme.h"
#include "core/listeformu.h"
#include "core/okumayetkisi.h"
#include "core/reportcatalog.h"
#include "core/saveprotocol.h"
#include "core/secici.h"
#include "core/session.h"
#include "core/uAnaForm.h"
#include "core/uDmDac.h"
#include "core/uMesajlar.h"
#include "platform/report/rowsetdataset.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/rowsetdata.h"
#include "platform/ui/message.h"
#include "platform/ui/shell.h"

#include <QAction>
#include <QCoreApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScreen>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace accounts {

// Set while a list form exists. The refresh callbacks test it, because the picker can show the
// shared rows with no list open.
TfrmCariListe *frmCariListe = nullptr;

// yazdir hands its reports to this function, which starts out as the base form's preview.
core::ListeFormu::RaporGoster TfrmCariListe::raporGoster = core::ListeFormu::onizle;

namespace {

// Writes to either table make the rows stale: the card table holds the account itself, the
// movement table feeds its totals.
const QStringList YazilanTablolar = {QStringLiteral("TBLCARIKAYIT"), QStringLiteral("TBLCARIHAR")};

// Also the key under which openers are stored, so registering, testing and running one must all
// use this same name.
const QString FormAdi = QStringLiteral("frmCariListe");
const QString Yerlesim = QStringLiteral("CariKayıtListe.ini");

// Items of "Yeni İşlem" in menu order: name, caption, shortcut; "-" a separator.
using IslemOgesi = core::ListeFormu::MenuOgesi;
// Each name serves twice: it is the action's object name, by which yeniIslem finds it, and the
// command that komutCalistir receives. An item outside yerlesikOgeler stays disabled until an
// opener is registered under exactly this name.
const IslemOgesi islemOgeleri[] = {
    {"barCariAcilis", "Cari Açılış", {}},
    {"barBorcDekont", "Borç Dekontu", QKeySequence(Qt::CTRL | Qt::Key_1)},
    {"barTopluBorc", "Toplu Borç", {}},
    {"barTaksitliBorc", "Taksitli Borç", {}},
    {"barAlacakDekont", "Alacak Dekontu", QKeySequence(Qt::CTRL | Qt::Key_2)},
    {"barTopluAlacak", "Toplu Alacak", {}},
    {"barCariVirman", "Cari Virman", {}},
    {"-", "", {}},
    {"barCariTahsilat", "Tahsilat", QKeySequence(Qt::CTRL | Qt::Key_T)},
    {"barCariOdeme", "Ödeme", QKeySequence(Qt::CTRL | Qt::Key_O)},
    {"barGelenHavale", "Gelen Havale", QKeySequence(Qt::CTRL | Qt::Key_L)},
    // Ctrl+D stays with "Düzenle".
    {"barGidenHavale", "Giden Havale", {}},
    {"barKKTahsilat", "Kredi Kart Tahsilat", {}},
    {"barKKOdeme", "Kredi Kart Ödeme", {}},
    {"-", "", {}},
    {"barSatisFaturasi", "Satış Fişi", QKeySequence(Qt::CTRL | Qt::Key_S)},
    {"barAlisFaturasi", "Alış Fişi", QKeySequence(Qt::CTRL | Qt::Key_A)},
    {"barSatisIadeFaturasi", "Satış İade Fişi", {}},
    {"barAlisIadeFaturasi", "Alış İade Fişi", {}},
};

// The list's own items, always there.
const QStringList yerlesikOgeler = {QStringLiteral("barCariAcilis"), QStringLiteral("barBorcDekont"),
                                    QStringLiteral("barAlacakDekont")};

// One refresh for the shared rows, however many views show them.
QObject *kaynakNesnesi()
{
    // The key of the registration. It belongs to the application and not to a form, so closing the
    // list while the picker is still open does not take the refresh away.
    static QPointer<QObject> o;
    if (!o)
        o = new QObject(qApp);
    return o;
}
int &acikGorunumSayisi()
{
    static int n = 0;
    return n;
}

} // namespace

// Counts a view in; call it once for each view and match it with cariListeGorunumuKapandi. Opening
// the list takes the count from 0 to 1 and registers; a picker on top makes it 2 and registers
// nothing; closing either one leaves 1 and the registration stays.
void cariListeGorunumuAcildi()
{
    if (acikGorunumSayisi()++ == 0)
        core::ListRefresh::instance().registerList(
            kaynakNesnesi(), YazilanTablolar,
            [] {
                // An open list refreshes through its own command, which also keeps the focused
                // account and shows database errors; otherwise the rows are simply read again.
                if (frmCariListe)
                    frmCariListe->barYenileClick();
                else
                    cariListeYenile();
            },
            {},
            [](const QList<core::CardRef> &kartlar) {
                // Collects the saved account cards, each id once; references to other tables are
                // passed over.
                QList<qint64> idler;
                for (const core::CardRef &k : kartlar)
                    if (k.table.compare(QLatin1String("TBLCARIKAYIT"), Qt::CaseInsensitive) == 0 && !idler.contains(k.id))
                        idler.append(k.id);
                // No account card among them, so this callback reports that it has not handled the
                // save.
                if (idler.isEmpty())
                    return false;
                // Noted before the rows change, since replacing them can move the focus; 0 stands
                // for no focused account.
                const qint64 odak = frmCariListe ? frmCariListe->odakliCariId() : 0;
                if (!cariListeKartlariYenile(idler))
                    return false;
                if (frmCariListe && odak != 0)
                    frmCariListe->cariyeOdaklan(odak);
                return true;
            });
    // A save naming its ledger rows: the accounts they stood on before and after (a posting moved to another
    // account changes both totals).
    if (acikGorunumSayisi() == 1)
        core::ListRefresh::instance().setRowRefresh(kaynakNesnesi(), [](const core::RowsWritten &yazilan) {
            const QList<qint64> idler = core::yazilanKartlar(yazilan, QStringLiteral("TBLCARIHAR"));
            // Here an empty list counts as done, unlike in the card callback above: the ledger
            // rows written name no account, so there is nothing to read again.
            if (idler.isEmpty())
                return true;
            const qint64 odak = frmCariListe ? frmCariListe->odakliCariId() : 0;
            if (!cariListeKartlariYenile(idler))
                return false;
            if (frmCariListe && odak != 0)
                frmCariListe->cariyeOdaklan(odak);
            return true;
        });
}

void cariListeGorunumuKapandi()
{
    // The count is held at 0. Were it to reach -1, the next view to open would not find 0 and
    // would register nothing.
    if (--acikGorunumSayisi() <= 0) {
        acikGorunumSayisi() = 0;
        core::ListRefresh::instance().unregisterList(kaynakNesnesi());
    }
}

// The object is created on first use and stays the same; refreshes change the rows inside it, so
// every grid that was given it shows the new ones.
std::shared_ptr<ui::RowSetData> DsCariListe()
{
    static std::shared_ptr<ui::RowSetData> d = std::make_shared<ui::RowSetData>();
    return d;
}

// Reads the whole list into the shared rows. Without a connection it returns quietly and the rows
// stay as they are. A database error passes to the caller, and since setRowSet comes last, the old
// rows survive that too.
void cariListeYenile()
{
    sorgulariKaydet();
    if (!core::BaglantiAcik())
        return;
    db::Query &q = core::frmDmDac->query(Sorgu::QryCariListe);
    q.close();
    db::RowSet rows = q.openAll();
    q.close();
    DsCariListe()->setRowSet(std::move(rows));
}

// Rereads only the given accounts and puts them into the shared rows. False means that this was
// not possible and the caller still has stale rows.
bool cariListeKartlariYenile(const QList<qint64> &kartlar)
{
    sorgulariKaydet();
    const std::shared_ptr<ui::RowSetData> veri = DsCariListe();
    if (!core::frmDmDac || !core::frmDmDac->isConnected())
        return false;
    // Rows in the print's order cannot be placed by card; rows never read have nothing to place.
    if (core::frmDmDac->query(Sorgu::QryCariListe).sql() != Sql::cariListe() || veri->rowSet().columnCount() == 0)
        return false;
    db::Query &q = core::frmDmDac->query(Sorgu::QryCariListeKart);
    // Called with one account id at a time; the query is closed before the parameter changes and
    // again once its rows are in memory.
    return core::kartSatirlariniYenile(*veri, QStringLiteral("ID"), kartlar, [&q](qint64 id) {
        q.close();
        q.setParam(QStringLiteral("CID0"), id);
        db::RowSet yeni = q.openAll();
        q.close();
        return yeni;
    });
}

// Sets up the columns and summaries of an account grid. It works on the grid passed in and needs
// no list form.
void cariListeKolonlari(ui::DataGrid &grid)
{
    std::vector<ui::GridColumn> k;
    auto id = core::gridKolonu("ID", "Kayıt No", false, true, 60);
    id.alignment = Qt::AlignCenter;
    k.push_back(id);
    k.push_back(core::gridKolonu("CARIKOD", "Cari Kod", false, true, 120));
    k.push_back(core::gridKolonu("UNVANSIRKET", "Ünvan / Şirket", true, true, 280));
    k.push_back(core::gridKolonu("KARTNO", "Kart No", false, false));
    k.push_back(core::gridKolonu("ADISOYADI", "Yetkili Adı Soyadı", false, true, 150));
    k.push_back(core::gridKolonu("CARITIPI", "Cari Tipi", true, false));
    k.push_back(core::gridKolonu("GRUBU", "Grubu", false, false));
    for (const char *a : {"BORC", "ALACAK", "BAKIYE"}) {
        auto c = core::gridKolonu(a, a == QLatin1String("BORC") ? "Borç" : a == QLatin1String("ALACAK") ? "Alacak" : "Bakiye", true,
                       false, 110);
        c.displayMask = QStringLiteral("#,#0.00");
        // A zero amount is shown as an empty cell. The negative form is listed as well because a
        // small remainder such as -0.004 rounds to "-0,00".
        c.blankTexts = {QStringLiteral("0,00"), QStringLiteral("-0,00")};
        c.alignment = Qt::AlignRight | Qt::AlignVCenter;
        k.push_back(c);
    }
    auto dv = core::gridKolonu("DOVIZ", "Hesap", true, false, 60);
    dv.alignment = Qt::AlignCenter;
    k.push_back(dv);
    k.push_back(core::gridKolonu("DURUM", "Hesap Durum", true, false, 80));
    const char *tel[][2] = {{"ISTELEFON", "İş Telefon"}, {"FAXTELEFON", "Fax Telefon"}, {"CEPTEL1", "Cep Telefon 1"},
                            {"CEPTEL2", "Cep Telefon 2"}};
    for (auto &t : tel) {
        auto c = core::gridKolonu(t[0], t[1], QLatin1String(t[0]) == QLatin1String("CEPTEL1"), false, 110);
        // Lays ten digits out as (123)456-7890.
        c.editMask = QStringLiteral("!\\(999\\)000-0000;1;_");
        k.push_back(c);
    }
    k.push_back(core::gridKolonu("KAYITDURUMU", "Kayıt Durum", false, false));
    k.push_back(core::gridKolonu("ILGILINOT", "İlgili Not", false, true, 200));
    k.push_back(core::gridKolonu("CALISMADRM", "Çalışma Durum", false, false));
    k.push_back(core::gridKolonu("EMAIL", "E-Mail", false, false));
    k.push_back(core::gridKolonu("WEBADRES", "Web Adres", false, true));
    k.push_back(core::gridKolonu("FATURAADRESI", "Fatura Adresi", false, true, 200));
    k.push_back(core::gridKolonu("IL", "İl", false, false));
    k.push_back(core::gridKolonu("ILCE", "İlçe", false, false));
    k.push_back(core::gridKolonu("VERGIDAIRE", "Vergi Daire", false, true));
    k.push_back(core::gridKolonu("VERGINO", "Vergi No", false, true));
    k.push_back(bosKolon());
    grid.setColumns(std::move(k));
    std::vector<ui::SummaryItem> s;
    // Summaries find their column by field name, so these must stay the same names as the money
    // columns above.
    for (const char *a : {"BORC", "ALACAK", "BAKIYE"}) {
        ui::SummaryItem i;
        i.column = QString::fromLatin1(a);
        i.mask = QStringLiteral(",0.00 ;-,0.00 ");
        s.push_back(i);
    }
    grid.setSummaries(std::move(s));
}

// Builds the commands first, then the grid, and only then attaches rows. The order matters:
// komutlariBagla and komutlariGuncelle use the actions, the layout needs the columns, and the
// refresh callbacks may reach the form as soon as it is counted as a view.
TfrmCariListe::TfrmCariListe(QWidget *owner) : core::ListeFormu(owner, FormAdi, QStringLiteral("Cari Liste"))
{
    frmCariListe = this;

    QToolBar *bar = komutCubugu(this, QStringLiteral("Cari Liste"));
    barYeni = komut(bar, QStringLiteral("barYeni"), QStringLiteral("Yeni Cari"), QKeySequence(Qt::CTRL | Qt::Key_Y));
    barDuzenle = komut(bar, QStringLiteral("barDuzenle"), QStringLiteral("Düzenle"), QKeySequence(Qt::CTRL | Qt::Key_D));
    barSil = komut(bar, QStringLiteral("barSil"), QStringLiteral("Sil"));
    barYenile = komut(bar, QStringLiteral("barYenile"), QStringLiteral("Yenile"), QKeySequence(Qt::Key_F5));
    barKayitBul = komut(bar, QStringLiteral("barKayitBul"), QStringLiteral("Kayıt Bul"), QKeySequence(Qt::Key_F3));
    barCariIslemler =
        komut(bar, QStringLiteral("barCariIslemler"), QStringLiteral("Yeni İşlem"), QKeySequence(Qt::CTRL | Qt::Key_H));
    barEkstreyiAc = komut(bar, QStringLiteral("barEkstreyiAc"), QStringLiteral("Ekstreyi Aç"), QKeySequence(Qt::Key_F11));
    barBakiyeToplam =
        komut(bar, QStringLiteral("barBakiyeToplam"), QStringLiteral("Bakiye"), QKeySequence(Qt::CTRL | Qt::Key_B));
    barBakiyeToplam->setToolTip(QStringLiteral("Bakiye Toplamları"));
    barAylikBakiye = komut(bar, QStringLiteral("barAylikBakiye"), QStringLiteral("Aylık Bakiye"));
    barExcel = komut(bar, QStringLiteral("barExcel"), QStringLiteral("Excel"), QKeySequence(Qt::CTRL | Qt::Key_E));
    barCariBakiye = komut(bar, QStringLiteral("barCariBakiye"), QStringLiteral("Cari Bakiye"), QKeySequence(Qt::Key_F8));
    barCariListe = komut(bar, QStringLiteral("barCariListe"), QStringLiteral("Cari Liste"));
    // Kept off the toolbar, though the action exists and stays connected to barCariListeClick.
    barCariListe->setVisible(false);
    // The stretching blank widget pushes "Kapat" to the far end of the toolbar.
    auto *spacer = new QWidget(bar);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    bar->addWidget(spacer);
    barKapat = komut(bar, QStringLiteral("barKapat"), QStringLiteral("Kapat"));

    menuYeniIslem = acilirMenu(bar, barCariIslemler, QStringLiteral("menuYeniIslem"), islemOgeleri,
                               [this](const QString &ad) { komutCalistir(ad); });

    silmeKutusuYap();

    grCariListe = listeIzgarasi(this, "grCariListe");
    anaGridSec(grCariListe);
    cariListeKolonlari(*grCariListe);

    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(bar);
    box->addWidget(grCariListe, 1);

    // The grid's right-click menu repeats the main commands.
    grCariListe->table()->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu is built anew on each right click from the toolbar's own actions, so an item
    // disabled there is disabled here too. menuYeniIslem is only borrowed: adding it does not hand
    // over ownership, and it outlives the temporary menu.
    connect(grCariListe->table(), &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        QMenu m(this);
        for (QAction *a : {barYeni, barDuzenle, barSil, barYenile})
            m.addAction(a);
        m.addMenu(menuYeniIslem)->setText(QStringLiteral("Yeni İşlem"));
        for (QAction *a : {barEkstreyiAc, barBakiyeToplam, barCariBakiye, barExcel, barKapat})
            m.addAction(a);
        // A scroll area reports the click in viewport coordinates, so the viewport does the
        // mapping; mapping from the table itself would be off by the header's size.
        m.exec(grCariListe->table()->viewport()->mapToGlobal(p));
    });

    connect(barYeni, &QAction::triggered, this, [this] { barYeniClick(); });
    komutlariBagla();
    connect(barCariIslemler, &QAction::triggered, this, [this] { menuYeniIslem->popup(QCursor::pos()); });
    connect(barEkstreyiAc, &QAction::triggered, this, [this] { barEkstreyiAcClick(); });
    // Goes by name through komutCalistir, so the opener is looked up at the click and may be
    // registered after the form was built.
    connect(barBakiyeToplam, &QAction::triggered, this, [this] { komutCalistir(QStringLiteral("barBakiyeToplam")); });
    connect(barAylikBakiye, &QAction::triggered, this, [this] { komutCalistir(QStringLiteral("barAylikBakiye")); });
    connect(barCariBakiye, &QAction::triggered, this, [this] { barCariBakiyeClick(); });
    connect(barCariListe, &QAction::triggered, this, [this] { barCariListeClick(); });
    connect(grCariListe, &ui::DataGrid::cellDoubleClicked, this, [this](int, int) { barEkstreyiAcClick(); });
    connect(grCariListe, &ui::DataGrid::enterPressed, this, [this](int) { barEkstreyiAcClick(); });

    // Create: the stored layout, unfiltered and unsorted; then the rows, so that the focused account is the
    // first row at once (the quick toolbar acts on it right after opening the list).
    yerlesimBagla(*grCariListe, Yerlesim);
    // Cleared after the layout is attached; the other way round, a filter or sort that the layout
    // brings back would remain.
    grCariListe->view()->clearFilter();
    grCariListe->view()->clearSorting();
    grCariListe->setData(DsCariListe());
    cariListeGorunumuAcildi();
    komutlariGuncelle();
    core::FormOlcekle(this);
    try {
        cariListeYenile();
        // Tells ilkGosterim that the rows are fresh. A failed read skips this line, so the first
        // show reads again and that attempt reports the error.
        m_yeniOkundu = true;
    } catch (const std::exception &) {
        // The refresh on show reports it.
    }
}

// Deletes the forms in the body, while the list is still whole. Left to the parent, children would
// be destroyed later, after this class's own members are gone.
TfrmCariListe::~TfrmCariListe()
{
    // The movement forms and goods slips the list opened close with it.
    for (const auto &f : FormCariIslem)
        if (f)
            delete f.data();
    for (const auto &f : FormFatura)
        if (f)
            delete f.data();
    // Uncounts the view; if a picker is still open, the shared refresh goes on without the list.
    cariListeGorunumuKapandi();
    // Another list may have taken the global over, so it is cleared only if it still points here.
    if (frmCariListe == this)
        frmCariListe = nullptr;
}

// Null when the form has no action of that name.
QAction *TfrmCariListe::yeniIslem(const QString &ad) const { return findChild<QAction *>(ad); }

// Stores the opener under this form's name, whether or not a list is open. If one is, its commands
// are updated at once, so a late registration enables the item without reopening the list.
void TfrmCariListe::aciciKaydet(const QString &komut, Acici acici, bool kayitGosterir)
{
    ListeFormu::aciciKaydet(FormAdi, komut, aciciOlarak(std::move(acici)), kayitGosterir);
    if (frmCariListe)
        frmCariListe->komutlariGuncelle();
}

// Enables what can actually run: the three built-in notes always, every other item only when an
// opener is registered for it. Separators have no action and are skipped.
void TfrmCariListe::komutlariGuncelle()
{
    for (const IslemOgesi &o : islemOgeleri) {
        if (QLatin1String(o.ad) == QLatin1String("-"))
            continue;
        const QString ad = QString::fromLatin1(o.ad);
        if (QAction *a = yeniIslem(ad))
            a->setEnabled(yerlesikOgeler.contains(ad) || aciciVar(FormAdi, ad));
    }
    barEkstreyiAc->setEnabled(aciciVar(FormAdi, QStringLiteral("barEkstreyiAc")));
    barBakiyeToplam->setEnabled(aciciVar(FormAdi, QStringLiteral("barBakiyeToplam")));
    barAylikBakiye->setEnabled(aciciVar(FormAdi, QStringLiteral("barAylikBakiye")));
}

// Runs a command by name. The three notes are matched first, so an opener registered under one of
// their names would not be reached; for the others the result is that of aciciCalistir.
bool TfrmCariListe::komutCalistir(const QString &komut)
{
    if (komut == QLatin1String("barCariAcilis")) {
        barCariAcilisClick();
        return true;
    }
    if (komut == QLatin1String("barBorcDekont")) {
        barBorcDekontClick();
        return true;
    }
    if (komut == QLatin1String("barAlacakDekont")) {
        barAlacakDekontClick();
        return true;
    }
    // Every other item is an opener of another screen: the read right is checked there.
    return aciciCalistir(komut);
}

// Callers take 0 to mean that no account is focused.
qint64 TfrmCariListe::odakliCariId() const { return odakliId(); }

// Does nothing when the account already has the focus, so a refresh that did not move it leaves
// the grid's position alone.
void TfrmCariListe::cariyeOdaklan(qint64 cariId)
{
    if (odakliCariId() != cariId)
        idyeOdaklan(cariId);
}

void TfrmCariListe::ilkGosterim()
{
    // Rows read a moment ago by the creation are not read a second time: over a large ledger the list
    // query is the whole cost of opening the list.
    if (!m_yeniOkundu)
        barYenileClick();
    // The mark counts for one show only; a later call reads the rows again.
    m_yeniOkundu = false;
    barKayitBulClick();
}

// Rereads the rows and puts the focus back by account id, not by row number: if account 42 stood
// in row 10 and a new card now lies above it, the focus follows it to row 11.
void TfrmCariListe::barYenileClick()
{
    try {
        const qint64 odak = odakliCariId();
        cariListeYenile();
        // Keep the focus on the same account where it is still listed.
        if (odak != 0)
            cariyeOdaklan(odak);
    } catch (const db::Error &e) {
        hataGoster(e);
    }
}

// Opens an empty card, or brings forward the editor that is already open. The last lines use
// frmCariKayit and not f, so they count on the editor having set that pointer when it was created.
void TfrmCariListe::barYeniClick()
{
    if (!frmCariKayit) {
        auto *f = new TfrmCariKayit(this);
        f->setWindowFlag(Qt::Window);
        f->show();
    }
    frmCariKayit->show();
    frmCariKayit->raise();
    frmCariKayit->activateWindow();
}

// Opens the focused account for editing or deleting. The card is read from the database by id, not
// taken from the list row, so the editor starts from the stored values.
void TfrmCariListe::barDuzenleClick()
{
    const qint64 id = odakliCariId();
    if (id == 0 || !core::frmDmDac)
        return;
    if (!core::OkumaYetkisiKontrol())
        return;
    db::RowSet rows;
    try {
        sorgulariKaydet();
        db::Query &q = core::frmDmDac->query(Sorgu::QryCariKayitBul);
        q.close();
        q.setParam(QStringLiteral("CID"), id);
        rows = q.openAll();
        q.close();
    } catch (const db::Error &e) {
        hataGoster(e);
        return;
    }
    // The account may have been deleted since the list was read; then no editor opens.
    if (rows.isEmpty())
        return;
    auto *f = new TfrmCariKayit(this);
    f->setWindowFlag(Qt::Window);
    f->kartiDoldur(rows, 0);
    // The editor allows one of the two: in delete mode "Sil" is enabled and "Kaydet" is not,
    // otherwise the reverse. "Yeni" is off in both, which keeps the window on this card.
    const bool silme = silmeIcin();
    f->barYeni->setEnabled(false);
    f->barKaydet->setEnabled(!silme);
    f->barSil->setEnabled(silme);
    f->barKapat->setEnabled(true);
    f->show();
}

// Opens a movement form of the given kind for the focused account, or with id 0 when none is
// focused. The form is remembered in FormCariIslem so that the destructor can close it with the
// list.
TfrmCariIslem *TfrmCariListe::cariIslemAc(const QString &kod)
{
    auto *f = new TfrmCariIslem(this);
    FormCariIslem.push_back(f);
    f->yeniHareket(kod, odakliCariId());
    // An ordinary top-level window centred on the main window.
    if (QWidget *ana = core::frmAnaForm) {
        // Half the form's size is taken off the main window's centre: a 1000x800 window at 0,0 has
        // its centre at 499,399, so a 400x300 form goes to 299,249.
        const QRect g = ana->frameGeometry();
        f->move(g.center() - QPoint(f->width() / 2, f->height() / 2));
    }
    f->show();
    return f;
}

void TfrmCariListe::barCariAcilisClick() { cariIslemAc(QStringLiteral("CA")); }
void TfrmCariListe::barBorcDekontClick() { cariIslemAc(QStringLiteral("BD")); }
void TfrmCariListe::barAlacakDekontClick() { cariIslemAc(QStringLiteral("AD")); }

void TfrmCariListe::barEkstreyiAcClick() { komutCalistir(QStringLiteral("barEkstreyiAc")); }

void TfrmCariListe::barExcelClick()
{
    // The workbook replaces a file of that name only once it is written whole.
    QString hata;
    const QString dosya = core::excelMasaustuneYaz(*grCariListe, QStringLiteral("Cari Liste"), &hata);
    // An empty file name is the sign of failure; the reason is then in hata.
    if (dosya.isEmpty()) {
        ui::showMessage(QStringLiteral("Hata! Dosya oluşturulamadı: ") + QStringLiteral("Exception") +
                            QStringLiteral(" - ") + hata,
                        QString(), QMessageBox::Warning);
        return;
    }
    core::ExcelGonderGoster(this, 60, 320, QDir::toNativeSeparators(dosya));
}

// Rereads the shared rows in print order, checks that the template exists and hands the report its
// data. False is returned without the read right, when the query fails to take the new text, or
// when the template is missing.
bool TfrmCariListe::yazdir(const QString &bilesen, const QString &sablon, bool bakiyeTop)
{
    if (!core::frmDmDac || !core::OkumaYetkisiKontrol())
        return false;
    try {
        db::Query &q = core::frmDmDac->query(Sorgu::QryCariListe);
        // The rows are shared, so an open list or picker shows the print order as well. While the
        // query holds this text, cariListeKartlariYenile returns false, as single cards cannot be
        // placed in that order.
        q.setSql(Sql::cariListe(Sql::CariListeSiraYazdir));
        barYenileClick();
    } catch (const db::Error &e) {
        hataGoster(e);
        return false;
    }
    if (!core::reportTemplateExists(sablon)) {
        ui::showMessage(QStringLiteral("Rapor dosyası bulunamadı!\r\n") + core::reportTemplatePath(sablon));
        return false;
    }
    return raporYazdir(
        bilesen,
        [bakiyeTop](report::Report &rep) {
            // The data set names here are the ones the template refers to, so the two must be
            // changed together.
            rep.bindDataSet(QStringLiteral("dbCariListe"),
                            std::make_shared<report::RowSetDataSet>(DsCariListe()->rowSet()));
            // The totals are read only for the balance report; the plain account list gets no
            // second data set.
            if (bakiyeTop) {
                db::Query &t = core::frmDmDac->query(Sorgu::QryCariBakiyeTop);
                t.close();
                db::RowSet rows = t.openAll();
                t.close();
                rep.bindDataSet(QStringLiteral("dbCariBakiyeTop"),
                                std::make_shared<report::RowSetDataSet>(std::move(rows)));
            }
        },
        raporGoster, sablon);
}

void TfrmCariListe::barCariBakiyeClick()
{
    yazdir(QStringLiteral("rpCariListe"), QStringLiteral("rpCariList.fr3"), true);
}

void TfrmCariListe::barCariListeClick()
{
    yazdir(QStringLiteral("rpCariler"), QStringLiteral("rpCariler.fr3"), false);
}

TfrmCariListe *cariListeAc() { return core::ListeFormu::ac(frmCariListe); }

// Opens a movement form without the list: it belongs to the main window, starts with no account
// and is not entered in FormCariIslem, so closing a list leaves it open.
TfrmCariIslem *yeniCariIslemAc(const QString &kod)
{
    auto *f = new TfrmCariIslem(core::frmAnaForm);
    f->yeniHareket(kod, 0);
    if (QWidget *ana = core::frmAnaForm) {
        const QRect g = ana->frameGeometry();
        f->move(g.center() - QPoint(f->width() / 2, f->height() / 2));
    }
    f->show();
    return f;
}

// May be called repeatedly: the commands are registered from a static initializer, which runs
// once, while the queries and the picker are registered on each call.
void komutlariKaydet()
{
    // The queries first: the login's look-ups and other subsystems find them by name.
    sorgulariKaydet();
    core::seciciKaydet(core::Secici::Cari, cariSec);
    static const bool kayitli = [] {
        core::komutAciciKaydet(QStringLiteral("niCariKayitListesi"), [] { cariListeAc(); });
        // Without the read right the list stays shut and the note opens on its own, no account chosen.
        core::komutAciciKaydet(QStringLiteral("btnBorc"), [] {
            // With the read right the list opens first, and the note then takes the account
            // focused in it.
            if (core::OkumaYetkisiVar())
                cariListeAc()->barBorcDekontClick();
            else
                yeniCariIslemAc(QStringLiteral("BD"));
        });
        core::komutAciciKaydet(QStringLiteral("btnAlacak"), [] {
            if (core::OkumaYetkisiVar())
                cariListeAc()->barAlacakDekontClick();
            else
                yeniCariIslemAc(QStringLiteral("AD"));
        });
        // This form and the next are owned by the main window but flagged as windows of their own,
        // so they open separately and not inside it.
        core::komutAciciKaydet(QStringLiteral("niGelirTanim"), [] {
            auto *f = new core::TfrmGelirIslemAdi(core::frmAnaForm);
            f->setWindowFlag(Qt::Window);
            f->show();
        });
        core::komutAciciKaydet(QStringLiteral("niGiderTanim"), [] {
            auto *f = new core::TfrmGiderIslemAdi(core::frmAnaForm);
            f->setWindowFlag(Qt::Window);
            f->show();
        });
        return true;
    }();
    (void)kayitli;
}

} // namespace accounts
