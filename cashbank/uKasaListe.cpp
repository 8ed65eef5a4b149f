/*
 * Lists the cash boxes with their totals and is the starting point for card editing, new
 * movements, statements and printing. The rows live in m_veri, which the grid shows;
 * barYenileClick replaces them all, while the callback registered in the constructor rereads only
 * the boxes it is given. Both remember the focused box by id, because its row number can change.
 * Menu items either open a movement form by kind code or run an opener that another module
 * registered through aciciKaydet. Movement forms opened from here are kept in FormKasaIslem and
 * end with the list.
 */
#include "cashbank/uKasaListe.h"

#include "cashbank/kasa.h"
#include "cashbank/uKasaHarList.h"
#include "cashbank/uKasaIslem.h"
#include "cashbank/uKasaKayit.h"
#include "core/formutils.h"
#include "core/kesinlestirme.h"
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
#include <QCloseEvent>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace cashbank {

// Lets aciciKaydet reach an open list; null when there is none.
TfrmKasaListe *frmKasaListe = nullptr;

// How a finished report is shown. It is a replaceable static, with the preview of the base form as
// its default.
core::ListeFormu::RaporGoster TfrmKasaListe::raporGoster = core::ListeFormu::onizle;

namespace {

const QString Yerlesim = QStringLiteral("KasaListe.ini");
const QString FormAdi = QStringLiteral("frmKasaListe");

// The first text of an item becomes its name, and that name ties three places together: islemKodu,
// the constructor's lookups of the actions, and the registered openers. Renaming an item here
// means changing it there too. A "-" item stands between groups.
const core::ListeFormu::MenuOgesi islemOgeleri[] = {
    {"barKasaAcilis", "Açılış Kartı"},
    {"-", ""},
    {"barKasaGiris", "Kasa Giriş", QKeySequence(Qt::CTRL | Qt::Key_1)},
    {"barKasaCikis", "Kasa Çıkış", QKeySequence(Qt::CTRL | Qt::Key_2)},
    {"-", ""},
    {"barKasaTahsilat", "Tahsilat", QKeySequence(Qt::CTRL | Qt::Key_T)},
    {"barKasaOdeme", "Ödeme", QKeySequence(Qt::CTRL | Qt::Key_O)},
    {"-", ""},
    {"barKasaVirman", "Kasa Virman"},
    {"barKasadanHesaba", "Kasadan Hesaba"},
};

// The items of the cash movement kinds; the others run their registered openers.
QString islemKodu(const QString &oge)
{
    static const QHash<QString, QString> kodlar = {
        {QStringLiteral("barKasaAcilis"), QStringLiteral("KA")}, {QStringLiteral("barKasaGiris"), QStringLiteral("KG")},
        {QStringLiteral("barKasaCikis"), QStringLiteral("KC")},  {QStringLiteral("barKasaTahsilat"), QStringLiteral("KT")},
        {QStringLiteral("barKasaOdeme"), QStringLiteral("KO")}};
    // An unknown name gives an empty string, which the menu callback takes as "run the registered
    // opener". So barKasaTahsilat gives KT and opens a movement form, while barKasaVirman gives an
    // empty code and goes to aciciCalistir.
    return kodlar.value(oge);
}

} // namespace

// Builds commands, menu and grid but reads no rows; the first load waits for ilkGosterim. The
// actions must exist before the menu, the connections and komutlariGuncelle use them.
TfrmKasaListe::TfrmKasaListe(QWidget *owner)
    : core::ListeFormu(owner, FormAdi, QStringLiteral("Kasa Listesi")), m_veri(std::make_shared<ui::RowSetData>())
{
    frmKasaListe = this;

    QToolBar *bar = core::komutCubugu(this, QStringLiteral("BarMngKasa"));
    barYeni = core::komut(bar, QStringLiteral("barYeni"), QStringLiteral("Yeni Kasa"), QKeySequence(Qt::CTRL | Qt::Key_Y));
    barDuzenle = core::komut(bar, QStringLiteral("barDuzenle"), QStringLiteral("Düzenle"), QKeySequence(Qt::CTRL | Qt::Key_D));
    barSil = core::komut(bar, QStringLiteral("barSil"), QStringLiteral("Sil"));
    barYenile = core::komut(bar, QStringLiteral("barYenile"), QStringLiteral("Yenile"), QKeySequence(Qt::Key_F5));
    barKayitBul = core::komut(bar, QStringLiteral("barKayitBul"), QStringLiteral("Kayıt Bul"), QKeySequence(Qt::Key_F3));
    barKasaIslemler = core::komut(bar, QStringLiteral("barKasaIslemler"), QStringLiteral("Yeni İşlem"));
    barEkstreyiAc = core::komut(bar, QStringLiteral("barEkstreyiAc"), QStringLiteral("Ekstreyi Aç"), QKeySequence(Qt::Key_F11));
    barAylikBakiye = core::komut(bar, QStringLiteral("barAylikBakiye"), QStringLiteral("Aylık Bakiye"));
    barExcel = core::komut(bar, QStringLiteral("barExcel"), QStringLiteral("Excel"), QKeySequence(Qt::CTRL | Qt::Key_E));
    barYazdir = core::komut(bar, QStringLiteral("barYazdir"), QStringLiteral("Yazdır"), QKeySequence(Qt::Key_F8));
    barKapat = core::komut(bar, QStringLiteral("barKapat"), QStringLiteral("Kapat"));

    PopupKasaIslemler = acilirMenu(bar, barKasaIslemler, QStringLiteral("PopupKasaIslemler"), islemOgeleri,
                                   [this](const QString &ad) {
                                       const QString kod = islemKodu(ad);
                                       if (kod.isEmpty())
                                           aciciCalistir(ad);
                                       else
                                           kasaIslemAc(kod);
                                   });
    // Finds an action of the popup by its object name, so it can run only after acilirMenu has
    // built the menu. A name that is not found would give null, and komutlariGuncelle uses two of
    // these pointers without a check.
    auto islem = [this](const char *ad) { return PopupKasaIslemler->findChild<QAction *>(QString::fromLatin1(ad)); };
    barKasaAcilis = islem("barKasaAcilis");
    barKasaGiris = islem("barKasaGiris");
    barKasaCikis = islem("barKasaCikis");
    barKasaTahsilat = islem("barKasaTahsilat");
    barKasaOdeme = islem("barKasaOdeme");
    barKasaVirman = islem("barKasaVirman");
    barKasadanHesaba = islem("barKasadanHesaba");

    silmeKutusuYap();
    excelAdiVer(QStringLiteral("Kasa Liste"));

    grKasaListe = listeGridi(QStringLiteral("grKasaListe"));
    grKasaListe->setFindUpperCase(true);
    std::vector<ui::GridColumn> k;
    k.push_back(core::gridKolonu("ID", "Kayıt No", false, false, 60));
    k.push_back(core::gridKolonu("KASAKOD", "Kayıt Kodu", false, true));
    k.push_back(core::gridKolonu("KASAADI", "Kasa Adı", true, true, 180));
    k.push_back(core::gridKolonu("ACIKLAMA", "Açıklama", false, false, 200));
    // The three amounts share mask and alignment. The summaries below refer to the same column
    // names, so a renamed column has to be changed in both lists.
    for (const auto &t : {std::pair{"TOPLAMGIRIS", "Toplam Giriş"}, std::pair{"TOPLAMCIKIS", "Toplam Çıkış"},
                          std::pair{"KALAN", "Kalan"}}) {
        auto c = core::gridKolonu(t.first, t.second, true, false, 110);
        c.displayMask = QStringLiteral(",0.00 ;-,0.00 ");
        c.alignment = Qt::AlignRight | Qt::AlignVCenter;
        k.push_back(c);
    }
    auto dv = core::gridKolonu("DOVIZ", "Hesap", true, false, 60);
    dv.alignment = Qt::AlignCenter;
    k.push_back(dv);
    k.push_back(core::gridKolonu("DURUM", "Durum", true, false, 70));
    k.push_back(core::gridKolonu("KAYITDURUM", "Kayıt Durum", true, false, 90));
    // Has to run before the columns are moved into the grid, since `k` is no longer usable after
    // that.
    for (auto &c : k)
        c.movable = false;
    grKasaListe->setColumns(std::move(k));
    std::vector<ui::SummaryItem> s;
    for (const char *a : {"TOPLAMGIRIS", "TOPLAMCIKIS", "KALAN"}) {
        ui::SummaryItem i;
        i.column = QString::fromLatin1(a);
        i.mask = QStringLiteral(",0.00 ;-,0.00");
        s.push_back(i);
    }
    grKasaListe->setSummaries(std::move(s));

    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(bar);
    box->addWidget(grKasaListe, 1);

    grKasaListe->table()->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu reuses the toolbar's actions, so their enabled state and handlers are the same in
    // both places. It lives on the stack, which is enough because exec returns only when it
    // closes; adding PopupKasaIslemler does not pass its ownership, so the popup survives.
    connect(grKasaListe->table(), &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        QMenu m(this);
        for (QAction *a : {barYeni, barDuzenle, barSil, barYenile})
            m.addAction(a);
        m.addMenu(PopupKasaIslemler)->setText(QStringLiteral("Yeni İşlem"));
        for (QAction *a : {barEkstreyiAc, barExcel, barYazdir, barKapat})
            m.addAction(a);
        // A scroll area reports this position in viewport coordinates, so it is mapped through the
        // viewport; mapping through the table itself would shift the menu by the header sizes.
        m.exec(grKasaListe->table()->viewport()->mapToGlobal(p));
    });

    connect(barYeni, &QAction::triggered, this, [this] { barYeniClick(); });
    komutlariBagla();
    connect(barKasaIslemler, &QAction::triggered, this, [this] { PopupKasaIslemler->popup(QCursor::pos()); });
    connect(barEkstreyiAc, &QAction::triggered, this, [this] { barEkstreyiAcClick(); });
    connect(barYazdir, &QAction::triggered, this, [this] { barYazdirClick(); });
    connect(barAylikBakiye, &QAction::triggered, this, [this] { aciciCalistir(QStringLiteral("barAylikBakiye")); });
    connect(grKasaListe, &ui::DataGrid::cellDoubleClicked, this, [this](int, int) { barEkstreyiAcClick(); });
    connect(grKasaListe, &ui::DataGrid::enterPressed, this, [this](int) { barEkstreyiAcClick(); });

    yerlesimBagla(*grKasaListe, Yerlesim);
    grKasaListe->setData(m_veri);
    komutlariGuncelle();
    // Registers for both the card table and the movement table, because a movement changes a box's
    // totals without touching its card. The callback gets the box ids concerned and reads each
    // with QryKasaListeKart, which spares a reload of the whole list. Its result tells whether the
    // rows were brought up to date; with no open connection it is false.
    kartlarlaYenilemeyeKaydol({QStringLiteral("TBLKASAKAYIT"), QStringLiteral("TBLKASAHAR")}, QStringLiteral("TBLKASAKAYIT"),
                              QStringLiteral("TBLKASAHAR"), [this](const QList<qint64> &kasalar) {
                                  if (!core::BaglantiAcik())
                                      return false;
                                  kasaSorgulariniKaydet();
                                  // Taken before the rows change, since afterwards the focused row
                                  // may belong to another box.
                                  const qint64 odak = odakliKasaId();
                                  const bool oldu = core::kartSatirlariniYenile(
                                      *m_veri, QStringLiteral("ID"), kasalar, [](qint64 id) {
                                          return core::frmDmDac->okuHepsi(Sorgu::QryKasaListeKart,
                                                                          {{QStringLiteral("KID"), id}});
                                      });
                                  if (oldu && odak != 0)
                                      idyeOdaklan(odak);
                                  return oldu;
                              });
}

TfrmKasaListe::~TfrmKasaListe()
{
    // The list owns these forms, so Qt would delete them anyway, but only after the members of
    // this class are gone. Deleting them here happens while the list is still whole. Null entries
    // are skipped.
    for (const auto &f : FormKasaIslem)
        if (f)
            delete f.data();
    if (frmKasaListe == this)
        frmKasaListe = nullptr;
}

// Works whether or not the list is open. If it is, its commands are updated at once; if not, the
// constructor calls komutlariGuncelle later and finds the opener then.
void TfrmKasaListe::aciciKaydet(const QString &komut, Acici acici, bool kayitGosterir)
{
    ListeFormu::aciciKaydet(FormAdi, komut, aciciOlarak(std::move(acici)), kayitGosterir);
    if (frmKasaListe)
        frmKasaListe->komutlariGuncelle();
}

void TfrmKasaListe::komutlariGuncelle()
{
    // These commands have no code of their own here and stay disabled until an opener is
    // registered under exactly their object name.
    for (QAction *a : {barKasaVirman, barKasadanHesaba, barAylikBakiye})
        a->setEnabled(aciciVar(FormAdi, a->objectName()));
}

qint64 TfrmKasaListe::odakliKasaId() const { return odakliId(); }

// Reloads all boxes and tries to keep the user's place, first by box id and then by row number. A
// database error is shown and goes no further; if the read fails, the old rows stay, as they are
// replaced only after it succeeds.
void TfrmKasaListe::barYenileClick()
{
    if (!core::BaglantiAcik())
        return;
    try {
        kasaSorgulariniKaydet();
        const qint64 odak = odakliKasaId();
        const int odakSatir = grKasaListe->focusedRow();
        db::Query &q = core::frmDmDac->query(Sorgu::QryKasaListe);
        q.close();
        db::RowSet rows = q.openAll();
        q.close();
        m_veri->setRowSet(std::move(rows));
        if (odak != 0 && idyeOdaklan(odak))
            return;
        const int n = grKasaListe->view()->rowCount();
        // Reached when no box was focused or it is no longer listed. If row 2 of 5 was focused and
        // its box is gone, row 2 of the remaining 4 takes the focus; if it was row 4, that is now
        // out of range and row 0 is used. An empty list gets no focus.
        if (n > 0)
            grKasaListe->setFocusedRow(odakSatir >= 0 && odakSatir < n ? odakSatir : 0);
    } catch (const db::Error &e) {
        hataGoster(e);
    }
}

void TfrmKasaListe::ilkGosterim()
{
    // The rows are loaded before the search is opened, so there is something to search in.
    barYenileClick();
    barKayitBulClick();
}

void TfrmKasaListe::barYeniClick()
{
    if (!frmKasaKayit) {
        // With the main window as parent the card can outlive the list; only without one does the
        // list own it.
        auto *f = new TfrmKasaKayit(core::frmAnaForm ? static_cast<QWidget *>(core::frmAnaForm) : this);
        f->setWindowFlag(Qt::Window);
    }
    frmKasaKayit->show();
    frmKasaKayit->raise();
    frmKasaKayit->activateWindow();
}

// Serves editing and deleting alike: silmeIcin() decides which command the card will offer. It
// does nothing without a focused box, a database module or the right to read.
void TfrmKasaListe::barDuzenleClick()
{
    const qint64 id = odakliKasaId();
    if (id == 0 || !core::frmDmDac || !core::OkumaYetkisiKontrol())
        return;
    auto *f = new TfrmKasaKayit(this);
    f->setWindowFlag(Qt::Window);
    bool ok = false;
    try {
        // The card is filled before it is shown. `ok` stays false both when the row is gone and
        // when the read throws, and the form is then deleted directly, as it was never shown and
        // no close will do it.
        ok = f->kartiDoldur(id, silmeIcin());
    } catch (const db::Error &e) {
        hataGoster(e);
    }
    if (!ok) {
        delete f;
        return;
    }
    f->show();
}

void TfrmKasaListe::barEkstreyiAcClick()
{
    if (!core::OkumaYetkisiKontrol())
        return;
    kasaHarListAc(odakliKasaId());
}

TfrmKasaIslem *TfrmKasaListe::kasaIslemAc(const QString &kod)
{
    // A movement needs a box, and the test looks at the rows loaded in the list, not at the
    // database. The caller gets null when there are none.
    if (m_veri->rowSet().rowCount() == 0) {
        ui::showMessage(QStringLiteral("Kasa Kaydı Olmalıdır"), QStringLiteral("Uyarı"), QMessageBox::Warning);
        return nullptr;
    }
    // The qualified name is required: inside the class the member of the same name hides the free
    // function. The focused box is passed as the one to start with.
    TfrmKasaIslem *f = cashbank::kasaIslemAc(this, kod, odakliKasaId());
    FormKasaIslem.push_back(f);
    return f;
}

// The report is filled in the callback that raporYazdir receives. The box rows are those the list
// already holds, while the general totals are read afresh, so the two can differ if movements were
// posted since the last refresh.
void TfrmKasaListe::barYazdirClick()
{
    raporYazdir(
        QStringLiteral("rpKasaBakiyeList"),
        [this](report::Report &rep) {
            kasaSorgulariniKaydet();
            db::Query &t = core::frmDmDac->query(Sorgu::QryKasaGenelTop);
            t.close();
            db::RowSet genel = t.openAll();
            t.close();
            rep.bindDataSet(QStringLiteral("dbKasaBakiyeList"), std::make_shared<report::RowSetDataSet>(m_veri->rowSet()));
            rep.bindDataSet(QStringLiteral("dbKasaGenelTop"), std::make_shared<report::RowSetDataSet>(std::move(genel)));
        },
        raporGoster);
}

TfrmKasaListe *kasaListeAc() { return core::ListeFormu::ac(frmKasaListe); }

} // namespace cashbank
