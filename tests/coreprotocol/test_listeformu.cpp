// The list window base, driven through a small statement of one cash box's movements: the layout file, the
// refresh after a save (whole and per card), the date range, the openers behind the read right, Esc.

#include "core/listeformu.h"
#include "core/formutils.h"
#include "core/formyardim.h"
#include "tests/coreprotocol/protocol_fixture.h"

#include "platform/ui/dateedits.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/gridview.h"
#include "platform/ui/grid/rowsetdata.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QSettings>
#include <QTest>
#include <QToolBar>
#include <QAction>

using namespace core;

namespace {

const QString Sorgu = QStringLiteral("QryTestKasaHareket");
const QString Yerlesim = QStringLiteral("TestKasaHareket.ini");

// A statement of one cash box that records what the base class asks of it: the number of reads,
// whether an edit was meant as a delete, and the outcome of the last date range.
class KasaHareketleri : public TarihliListeFormu
{
public:
    KasaHareketleri() : TarihliListeFormu(nullptr, QStringLiteral("frmTestKasaHareket"), QStringLiteral("Test"))
    {
        // Every list built registers this name again with the same text, and one test builds three
        // lists, so repeated registration has to be harmless.
        registerNamedQuery(Sorgu, QStringLiteral("select ID, KASAID, TARIH, ACIKLAMA from TBLKASAHAR "
                                                 "where KASAID = :K order by ID"));
        QToolBar *bar = komutCubugu(this, QStringLiteral("Komutlar"));
        for (const char *ad : {"barYenile", "barDuzenle", "barSil", "barKapat"})
            komut(bar, QString::fromLatin1(ad), QString::fromLatin1(ad));
        silmeKutusuYap();
        komutlariBagla();
        grid = listeGridi(QStringLiteral("grTest"));
        // The columns come before the layout binding, because a restored layout hides columns that
        // must already be there.
        grid->setColumns({gridKolonu("ID", "No", true, false), gridKolonu("TARIH", "Tarih", true, false),
                          gridKolonu("ACIKLAMA", "Açıklama", true, true)});
        yerlesimBagla(*grid, Yerlesim);
        grid->setData(veri);
        // The box is asked for through a function at the time of an announcement, so setting kasa
        // after construction is enough. A result of 0 means that no box is chosen, and a save of
        // some box then leaves this list alone.
        karttaYenilemeyeKaydol({QStringLiteral("TBLKASAHAR")}, QStringLiteral("TBLKASAKAYIT"), [this] { return kasa; });
    }

    // Binds the box as it stands at the moment of the read. Changing kasa alone does not reload
    // the rows, so the tests call this after setting it.
    void barYenileClick() override
    {
        ++okuma;
        veri->setRowSet(frmDmDac->okuHepsi(Sorgu, {{QStringLiteral("K"), kasa}}));
    }
    // Keeps the returned outcome, so that a test can tell an incomplete range from one that is
    // switched off even when the row count is the same.
    void tarihFiltresiUygula() override { aralik = tarihAraligiUygula(*grid); }
    // Notes the delete flag instead of opening a form. Delete arrives through this same method,
    // and the flag is what sets it apart from an ordinary edit.
    void barDuzenleClick() override { duzenleme << silmeIcin(); }

    using TarihliListeFormu::Aralik;
    using ListeFormu::excelAdiVer;

    ui::DataGrid *grid = nullptr;
    std::shared_ptr<ui::RowSetData> veri = std::make_shared<ui::RowSetData>();
    // Zero stands for no box chosen.
    qint64 kasa = 0;
    int okuma = 0;
    QList<bool> duzenleme; // each barDuzenleClick: whether for deleting
    Aralik aralik = Aralik::Yok;
};

class ListeFormuTest : public test::DataModuleTest
{
protected:
    // Makes the layout folder but leaves a layout file in place, so the tests that depend on the
    // file remove it themselves.
    void SetUp() override
    {
        DataModuleTest::SetUp();
        QDir().mkpath(session().GridAyarKlasoru);
    }
    // Windows are closed before the base fixture takes down its own part, since the lists read
    // through the data module.
    void TearDown() override
    {
        closeWindows();
        DataModuleTest::TearDown();
    }

    // The code is the first ten characters of the name, so names used in one test should differ
    // within those ten. "KASA A" and "KASA B" fit whole and stay distinct.
    qint64 kutu(const QString &ad)
    {
        return insertId("insert into TBLKASAKAYIT (KASAKOD, KASAADI) values (:K, :A) returning ID",
                        {{"K", ad.left(10)}, {"A", ad}});
    }
    // Writes past the save protocol, so no open list is told and a test must call barYenileClick
    // to see the row.
    void hareket(qint64 kasa, const QDate &tarih, const QString &aciklama)
    {
        exec("insert into TBLKASAHAR (KASAID, TARIH, ACIKLAMA) values (:K, :T, :A)",
             {{"K", kasa}, {"T", tarih}, {"A", aciklama}});
    }
    // A cash movement of `kasa` saved through the protocol, naming the box as its card.
    SaveOutcome kaydet(qint64 kasa)
    {
        QWidget form;
        QLineEdit id;
        SaveRequest r;
        r.form = &form;
        // The request has no date box, so it must say that it has no date.
        r.hasDate = false;
        // The empty id box makes the save an insert.
        r.idEdit = &id;
        r.table = QStringLiteral("TBLKASAHAR");
        // A save refuses a card that no longer exists, so the box has to be made with kutu first.
        r.cards = {CardRef{QStringLiteral("TBLKASAKAYIT"), kasa}};
        r.write = [kasa](SaveWriter &w) {
            w.insertLarge(QStringLiteral("TBLKASAHAR"),
                          QStringLiteral("insert into TBLKASAHAR (KASAID, TARIH, ACIKLAMA) values (:K, :T, 'KAYIT') "
                                         "returning ID"),
                          {{QStringLiteral("K"), kasa}, {QStringLiteral("T"), QDate(2026, 3, 1)}});
        };
        return saveRecord(r);
    }
    QString yerlesimDosyasi() const { return gridAyarDosyasi(Yerlesim); }
};

// Follows the layout through closing, delayed destruction, destruction without a close, and
// reading back. A filter is set along with the hidden column because the two are treated
// differently on reopening: the column stays hidden and the filter does not come back.
TEST_F(ListeFormuTest, LayoutIsRestoredAtCreationAndSavedOnceOnClose)
{
    // The fixture leaves old layout files alone, and one from an earlier test would make the
    // existence check below meaningless.
    QFile::remove(yerlesimDosyasi());
    QPointer<KasaHareketleri> l = new KasaHareketleri;
    l->show();
    l->grid->view()->setColumnVisible(l->grid->view()->columnIndex(QStringLiteral("ACIKLAMA")), false);
    l->grid->view()->setFilter({{QStringLiteral("ACIKLAMA"), ui::FilterOp::Equal, QStringLiteral("X"),
                                 QStringLiteral("X")}},
                               ui::FilterJoin::And);
    l->close();
    ASSERT_TRUE(QFile::exists(yerlesimDosyasi())) << "written on close";
    // Closing frees the list later; its destruction must not write the file a second time.
    QFile::remove(yerlesimDosyasi());
    // Delivers the pending deletion now, because the test body does not return to the event loop.
    // Had destruction saved again, the file just removed would be back.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(l.isNull());
    EXPECT_FALSE(QFile::exists(yerlesimDosyasi())) << "saved once, on close only";

    // Again, to have a file to read back.
    {
        KasaHareketleri yine;
        yine.grid->view()->setColumnVisible(yine.grid->view()->columnIndex(QStringLiteral("ACIKLAMA")), false);
        yine.grid->view()->setFilter({{QStringLiteral("ACIKLAMA"), ui::FilterOp::Equal, QStringLiteral("X"),
                                       QStringLiteral("X")}},
                                     ui::FilterJoin::And);
    }
    ASSERT_TRUE(QFile::exists(yerlesimDosyasi())) << "a list destroyed without closing saves too";
    KasaHareketleri okunan;
    ui::GridView *v = okunan.grid->view();
    // Compares the whole set, so it fails both when the column is shown again and when another one
    // is hidden as well.
    EXPECT_EQ(v->hiddenColumns(), std::vector<int>({v->columnIndex(QStringLiteral("ACIKLAMA"))})) << "restored at creation";
    EXPECT_FALSE(v->filterActive()) << "a restored filter is cleared: the list opens unfiltered";
}

// A movement saved for one box must reread the statement of that box and leave those of other
// boxes alone, while a save that names no box rereads both statements.
TEST_F(ListeFormuTest, ASaveRereadsTheStatementOfItsCardOnly)
{
    const qint64 a = kutu("KASA A"), b = kutu("KASA B");
    // The one called bos keeps box 0. The lists are not shown, so the read made by hand below puts
    // the three counters at 1.
    KasaHareketleri bos, sA, sB;
    sA.kasa = a;
    sB.kasa = b;
    for (KasaHareketleri *l : {&bos, &sA, &sB})
        l->barYenileClick();

    struct Durum
    {
        qint64 kasa;
        int bos, a, b;
    };
    // The counts add up over the rows: a save for box a moves a from 1 to 2, one for b moves b
    // from 1 to 2, and another for a moves a to 3. The list without a box stays at 1.
    const Durum durumlar[] = {{a, 1, 2, 1}, {b, 1, 2, 2}, {a, 1, 3, 2}};
    for (const Durum &d : durumlar) {
        ASSERT_EQ(kaydet(d.kasa), SaveOutcome::Done);
        EXPECT_EQ(bos.okuma, d.bos) << "no box chosen: nothing to refresh";
        EXPECT_EQ(sA.okuma, d.a) << "box " << d.kasa;
        EXPECT_EQ(sB.okuma, d.b) << "box " << d.kasa;
    }
    // Two of the three saves went to box a and one to b, so the row counts show that the rereads
    // fetched current rows.
    EXPECT_EQ(sA.veri->rowSet().rowCount(), 2) << "the re-read shows the saved rows";
    EXPECT_EQ(sB.veri->rowSet().rowCount(), 1);

    // A save that names no card of the table re-reads the statement whole.
    ListRefresh::instance().announce({QStringLiteral("TBLKASAHAR")});
    // One more than the loop left: a goes from 3 to 4 and b from 2 to 3.
    EXPECT_EQ(sA.okuma, 4);
    EXPECT_EQ(sB.okuma, 3);
}

// The rows lie on both edges of February and one day outside each edge, so an edge treated as
// excluded, or a range one day too wide, changes the count.
TEST_F(ListeFormuTest, TheDateRangeKeepsTheRowsOfItsDays)
{
    const qint64 k = kutu("KASA");
    hareket(k, QDate(2026, 1, 31), "OCAK");
    hareket(k, QDate(2026, 2, 1), "ŞUBAT BAŞI");
    hareket(k, QDate(2026, 2, 28), "ŞUBAT SONU");
    hareket(k, QDate(2026, 3, 1), "MART");
    KasaHareketleri l;
    l.kasa = k;
    l.barYenileClick();

    using A = KasaHareketleri::Aralik;
    struct Durum
    {
        QDate bas, bit;
        A aralik;
        int satir;
    };
    // The order matters, because a range with one empty box keeps the filter of the row before it.
    // The 2 in the second row is February's filter still in force; after the third row switches it
    // off, the four movements are back.
    const Durum durumlar[] = {
        {QDate(2026, 2, 1), QDate(2026, 2, 28), A::Var, 2},  // both days included
        {QDate(2026, 2, 1), QDate(), A::Eksik, 2},           // one box empty: left as it was
        {QDate(), QDate(), A::Yok, 4},                       // both empty: off
        {QDate(2026, 3, 1), QDate(2026, 3, 1), A::Var, 1},   // one day
        {QDate(2026, 4, 1), QDate(2026, 4, 30), A::Var, 0},  // no row
    };
    for (const Durum &d : durumlar) {
        // An invalid date in the table stands for an empty box, which is cleared so that the
        // previous round's date does not stay in it.
        if (d.bas.isValid())
            l.txtBasTarih->setDate(d.bas);
        else
            l.txtBasTarih->clear();
        if (d.bit.isValid())
            l.txtBitTarih->setDate(d.bit);
        else
            l.txtBitTarih->clear();
        l.tarihFiltresiUygula();
        EXPECT_EQ(l.aralik, d.aralik) << d.bas.toString().toStdString() << " " << d.bit.toString().toStdString();
        EXPECT_EQ(l.grid->view()->rowCount(), d.satir) << d.bas.toString().toStdString();
    }
    // The lookup goes by the name given to the constructor and must return this very list while it
    // is open.
    EXPECT_EQ(TarihFiltreHedefi::bul(QStringLiteral("frmTestKasaHareket")), &l) << "the date dialog finds it";
}

TEST_F(ListeFormuTest, AnOpenerRunsForTheFocusedRowBehindTheReadRight)
{
    const qint64 k = kutu("KASA");
    hareket(k, QDate(2026, 1, 5), "BİR");
    hareket(k, QDate(2026, 1, 6), "İKİ");
    KasaHareketleri l;
    l.kasa = k;
    l.barYenileClick();
    // Row 1 is the second movement, since the query sorts by ID. A focus other than the first row
    // shows that the opener follows the focus.
    l.grid->setFocusedRow(1);
    const qint64 odak = l.odakliId();
    // The second opener below reports the negated id, and with an id of 0 the two reports could
    // not be told apart.
    ASSERT_NE(odak, 0);

    QList<qint64> acilan;
    const QString liste = l.objectName();
    // The openers are kept per list name outside the list and hold a reference to a local
    // variable, so they must be removed before the test ends. The checks after this point do not
    // stop the test on failure, so the removals at the end are reached.
    ListeFormu::aciciKaydet(liste, QStringLiteral("barKayitli"), [&](ListeFormu &, qint64 id) { acilan << id; });
    // The trailing false registers an opener that does not need the read right; it must still run
    // when the other one is refused.
    ListeFormu::aciciKaydet(liste, QStringLiteral("barKayitsiz"), [&](ListeFormu &, qint64 id) { acilan << -id; },
                            false);

    EXPECT_TRUE(l.aciciCalistir(QStringLiteral("barKayitli")));
    EXPECT_EQ(acilan, QList<qint64>({odak}));
    EXPECT_FALSE(l.aciciCalistir(QStringLiteral("barYok"))) << "no opener of that name";

    // The right is withdrawn after registration and still takes effect, which shows that it is
    // looked up when the opener runs.
    session().YetkiOkuma = 0;
    acilan.clear();
    EXPECT_FALSE(l.aciciCalistir(QStringLiteral("barKayitli")));
    EXPECT_TRUE(acilan.isEmpty()) << "refused: nothing opened";
    EXPECT_EQ(messages->lastText(), OkumaYetkisiMesaji);
    EXPECT_TRUE(l.aciciCalistir(QStringLiteral("barKayitsiz"))) << "an opener that shows no records";
    EXPECT_EQ(acilan, QList<qint64>({-odak}));

    ListeFormu::aciciKaydet(liste, QStringLiteral("barKayitli"), {});
    EXPECT_FALSE(ListeFormu::aciciVar(liste, QStringLiteral("barKayitli"))) << "an empty opener removes it";
    ListeFormu::aciciKaydet(liste, QStringLiteral("barKayitsiz"), {});
}

TEST_F(ListeFormuTest, TheBarButtonsRunTheListsCommands)
{
    QPointer<KasaHareketleri> l = new KasaHareketleri;
    // The commands are triggered through their actions, found by object name, so the test covers
    // the link from button to method as well.
    auto tetikle = [&](const char *ad) { l->findChild<QAction *>(QString::fromLatin1(ad))->trigger(); };
    tetikle("barYenile");
    // The list has not been shown, so this single read comes from the button.
    EXPECT_EQ(l->okuma, 1);
    tetikle("barDuzenle");
    tetikle("barSil");
    tetikle("barDuzenle");
    // The delete flag has to be cleared after its one use. If it stayed set, the second edit would
    // arrive as a delete and the last entry would be true.
    EXPECT_EQ(l->duzenleme, QList<bool>({false, true, false})) << "Sil edits for deleting, once";
    EXPECT_TRUE(l->EditSil->text().isEmpty());
    tetikle("barKapat");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(l.isNull()) << "Kapat closes and frees the list";
}

TEST_F(ListeFormuTest, EscClosesTheListAndSavesItsLayout)
{
    QFile::remove(yerlesimDosyasi());
    QPointer<KasaHareketleri> l = new KasaHareketleri;
    l->show();
    QApplication::setActiveWindow(l);
    l->grid->table()->setFocus();
    // Sent to the inner table, where the focus is, so Esc has to travel from the child widget up
    // to the list.
    QTest::keyClick(l->grid->table(), Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(l.isNull()) << "closed and freed";
    EXPECT_TRUE(QFile::exists(yerlesimDosyasi()));
}

} // namespace
