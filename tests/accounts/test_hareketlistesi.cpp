// The movement list of all ledgers: its four pages over the four ledgers, the display texts of the kinds, the
// joins, the page-by-page refresh, the find panels, the date filter of each page and the Excel export.

#include "accounts/raporsorgu.h"
#include "accounts/uHareketListesi.h"
#include "core/commandcatalog.h"
#include "core/saveprotocol.h"
#include "core/session.h"
#include "core/uTarihFilter.h"
#include "database/ledgers/cari.h"
#include "tests/accounts/rapor_fixture.h"

#include "platform/ui/dateedits.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/rowsetdata.h"

#include <QApplication>
#include <QFile>
#include <QTabWidget>
#include <QTimer>

using namespace accounts;

namespace {

class HareketListesiTest : public test::RaporTest
{
protected:
    TfrmHareketListesi *ac(const char *komut)
    {
        EXPECT_TRUE(core::komutCalistir(QString::fromLatin1(komut)));
        QApplication::processEvents();
        return frmHareketListesi;
    }
    static QStringList kolon(ui::DataGrid *g, const char *alan)
    {
        ui::GridView *v = g->view();
        QStringList s;
        for (int r = 0; r < v->rowCount(); ++r)
            s << v->data()->value(v->dataRow(r), QString::fromLatin1(alan)).toString();
        return s;
    }
    // "Filtrele" with the dialog answered by `cevap`.
    void filtrele(TfrmHareketListesi *l, std::function<void(core::TfrmTarihFilter &)> cevap)
    {
        QTimer::singleShot(0, [cevap] {
            ASSERT_NE(core::frmTarihFilter, nullptr);
            cevap(*core::frmTarihFilter);
        });
        l->barFiltreleClick();
    }
    static void aralik(core::TfrmTarihFilter &f, const QDate &bas, const QDate &bit)
    {
        f.txtBasTarih->setDate(bas);
        f.txtBitTarih->setDate(bit);
        f.btnTarihAraligiClick();
    }

    static ui::RowSetData &veri(ui::DataGrid *g) { return dynamic_cast<ui::RowSetData &>(*g->view()->data()); }
    // A ledger row saved through the protocol as the entry forms save it: the writer names the row it wrote.
    void kaydet(const std::function<void(core::SaveWriter &)> &yaz, const QList<core::CardRef> &kartlar = {})
    {
        core::SaveRequest r;
        r.hasDate = false;
        r.cards = kartlar;
        r.write = yaz;
        EXPECT_EQ(core::saveRecord(r), core::SaveOutcome::Done);
        QApplication::processEvents();
    }
    // Marks the description of the page's row `id`, so that a read of that row again shows.
    static void isaretle(ui::DataGrid *g, qint64 id)
    {
        ui::RowSetData &d = veri(g);
        const db::RowSet &rs = d.rowSet();
        for (int r = 0; r < rs.rowCount(); ++r)
            if (rs.value(r, "ID").toInt64() == id) {
                QVector<db::Value> satir = rs.row(r);
                satir[rs.indexOf("ACIKLAMA")] = db::Value(Isaret);
                d.replaceRows(r, 1, {satir});
                return;
            }
        ADD_FAILURE() << "no row " << id;
    }
    // The page against a full read of its query: the same rows in the same order, cell by cell in every column
    // the page holds (each column its grid has among them), but for the marked row `isaretli`, which shows
    // whether it was read again.
    void tamOkumayla(ui::DataGrid *g, const QString &sql, qint64 isaretli = 0, bool isaretKaldi = true)
    {
        const db::RowSet &ekran = veri(g).rowSet();
        const db::RowSet tam = rows(sql);
        ASSERT_EQ(ekran.rowCount(), tam.rowCount());
        for (int c = 0; c < g->view()->columnCount(); ++c) {
            if (const QString alan = g->view()->column(c).fieldName; !alan.isEmpty()) {
                EXPECT_GE(ekran.indexOf(alan), 0) << "the grid's column " << alan.toStdString() << " is read";
            }
        }
        const int idK = tam.indexOf("ID"), aciklamaK = ekran.indexOf("ACIKLAMA");
        for (int c = 0; c < ekran.columnCount(); ++c) {
            const int t = tam.indexOf(ekran.columns().at(c).name);
            ASSERT_GE(t, 0) << ekran.columns().at(c).name.toStdString();
            for (int r = 0; r < tam.rowCount(); ++r) {
                if (c == aciklamaK && isaretli != 0 && tam.value(r, idK).toInt64() == isaretli) {
                    EXPECT_EQ(ekran.value(r, c).toString() == Isaret, isaretKaldi)
                        << "the marked row " << (isaretKaldi ? "stays" : "is read again");
                    continue;
                }
                EXPECT_TRUE(ekran.value(r, c) == tam.value(r, t))
                    << "row " << r << " column " << tam.columns().at(t).name.toStdString() << ": "
                    << ekran.value(r, c).toString().toStdString() << " against "
                    << tam.value(r, t).toString().toStdString();
            }
        }
    }
    static inline const QString Isaret = QStringLiteral("-- okunmadı --");
};

TEST_F(HareketListesiTest, EachPageShowsItsLedgerWithTheKindsTexts)
{
    const QDate gun(QDate::currentDate().year(), 3, 10);
    const qint64 ali = kart("ALİ ÇİFTÇİ");
    cariHareketi(ali, "BD", 100, 0, gun);
    cariHareketi(ali, "XYZ", 0, 40, gun.addDays(1)); // a code the list does not know
    const qint64 k = kasa("ŞUBE");
    kasaHareketi(k, ali, "KT", 250, 0, gun);
    kasaHareketi(k, 0, "KC", 0, 30, gun); // no account: left join
    const qint64 h = hesap("ZİRAAT");
    hesapHareketi(h, ali, "SI", 70, 0, gun);
    hesapHareketi(h, ali, "CI", 0, 20, gun);
    const qint64 s = stok("ÇAY", "CAY1");
    const qint64 satis = fatura(ali, "SF", gun, "SF001");
    satir(satis, s, "C", 2, 10);
    satir(satis, s, "C", 3, 12);
    satir(satis, s, "C", 1, 11);
    fatura(ali, "AF", gun, "AF-SATIRSIZ"); // a document without lines shows nothing
    const qint64 alis = fatura(ali, "AF", gun.addDays(2), "AF001");
    satir(alis, s, "G", 5, 8);

    TfrmHareketListesi *l = ac("niCariHareket");
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->windowTitle(), "Hareket Listesi");
    EXPECT_EQ(l->cxPageControl1->currentIndex(), 0);
    EXPECT_EQ(kolon(l->grCariDBTableView1, "ISLEMTIPI"), (QStringList{"Borç", ""}));
    EXPECT_EQ(kolon(l->grCariDBTableView1, "UNVANSIRKET"), (QStringList{"ALİ ÇİFTÇİ", "ALİ ÇİFTÇİ"}));
    EXPECT_EQ(veri(l->grCariDBTableView1).rowSet().indexOf("GCKOD"), -1) << "a column no grid shows is not read";
    // Only the page shown is read.
    EXPECT_EQ(l->grStokDBTableView1->view()->rowCount(), 0);
    EXPECT_TRUE(l->grCariDBTableView1->isFindPanelVisible());

    // The menu brings the same window to the front on its page; the page change reads it and moves the find panel.
    EXPECT_EQ(ac("niKasaHareket"), l);
    EXPECT_EQ(l->cxPageControl1->currentIndex(), 1);
    EXPECT_EQ(kolon(l->grKasaDBTableView1, "ISLEMTIPI"), (QStringList{"Tahsilat", "Kasa Çıkış"}));
    EXPECT_EQ(kolon(l->grKasaDBTableView1, "UNVANSIRKET"), (QStringList{"ALİ ÇİFTÇİ", ""}));
    EXPECT_EQ(kolon(l->grKasaDBTableView1, "KASAADI"), (QStringList{"ŞUBE", "ŞUBE"}));
    EXPECT_TRUE(l->grKasaDBTableView1->isFindPanelVisible());
    EXPECT_FALSE(l->grCariDBTableView1->isFindPanelVisible());

    ac("niHesapHareket");
    EXPECT_EQ(kolon(l->grHesapDBTableView1, "ISLEMTIPI"), (QStringList{"Senet İade", "Çek İade"}));
    EXPECT_EQ(kolon(l->grHesapDBTableView1, "BANKAADI"), (QStringList{"ZİRAAT", "ZİRAAT"}));

    ac("niStokHareket");
    ui::DataGrid *sg = l->grStokDBTableView1;
    EXPECT_EQ(kolon(sg, "FATKOD"), (QStringList{"SF001", "SF001", "SF001", "AF001"}));
    EXPECT_EQ(kolon(sg, "ISLEMTIPI"), (QStringList{"Satış Fatura", "Satış Fatura", "Satış Fatura", "Alış Fatura"}));
    EXPECT_EQ(kolon(sg, "STOKCINSI").first(), "ÇAY");
    ui::GridView *v = sg->view();
    // Sales and purchases added together, as the footer does.
    EXPECT_EQ(v->summaryValue(v->summaryIndex("MIKTAR"))->toDouble(), 11.0);
    EXPECT_EQ(v->summaryValue(v->summaryIndex("BRUTTUTAR"))->toDouble(), 20.0 + 36 + 11 + 40);
    EXPECT_FALSE(v->column(v->columnIndex("FATKOD")).canSort()) << "nobody sorts the stock page";

    // F3 toggles the panel of the page shown.
    l->barKayitBulClick();
    EXPECT_FALSE(sg->isFindPanelVisible());
    l->barKayitBulClick();
    EXPECT_TRUE(sg->isFindPanelVisible());
}

TEST_F(HareketListesiTest, TheDateFilterBelongsToThePageItWasSetOn)
{
    const int y = QDate::currentDate().year();
    const qint64 c = kart("TARİHLİ");
    for (int ay : {1, 2, 3})
        cariHareketi(c, "BD", ay * 10, 0, QDate(y, ay, 15));
    const qint64 k = kasa("KASA1");
    for (int ay : {1, 2, 3})
        kasaHareketi(k, c, "KG", ay, 0, QDate(y, ay, 15));

    TfrmHareketListesi *l = ac("niCariHareket");
    ui::GridView *cari = l->grCariDBTableView1->view(), *kasaV = l->grKasaDBTableView1->view();
    filtrele(l, [&](core::TfrmTarihFilter &f) {
        EXPECT_EQ(f.txtBasTarih->date(), QDate::currentDate()) << "no dates yet: today";
        aralik(f, QDate(y, 2, 1), QDate(y, 3, 15));
    });
    EXPECT_TRUE(cari->filterActive());
    EXPECT_EQ(cari->rowCount(), 2) << "both ends included";

    ac("niKasaHareket");
    EXPECT_FALSE(kasaV->filterActive()) << "the other pages keep theirs";
    EXPECT_EQ(kasaV->rowCount(), 3);
    // Closing the dialog without a choice applies the dates already set, here to this page.
    filtrele(l, [&](core::TfrmTarihFilter &f) {
        EXPECT_EQ(f.txtBasTarih->date(), QDate(y, 2, 1)) << "the list's dates come in";
        f.close();
    });
    EXPECT_TRUE(kasaV->filterActive());
    EXPECT_EQ(kasaV->rowCount(), 2);
    // "Filtre İptal" switches off the filter of the page shown only.
    filtrele(l, [](core::TfrmTarihFilter &f) { f.btnFiltreIptalClick(); });
    EXPECT_FALSE(kasaV->filterActive());
    EXPECT_EQ(kasaV->rowCount(), 3);
    EXPECT_TRUE(cari->filterActive());
    EXPECT_EQ(cari->rowCount(), 2);
    EXPECT_TRUE(l->txtBasTarih->text().isEmpty());
}

TEST_F(HareketListesiTest, RefreshReadsNewRowsAndExcelWritesThePageShown)
{
    const qint64 c = kart("YENİ");
    cariHareketi(c, "BD", 5, 0, QDate::currentDate());
    TfrmHareketListesi *l = ac("niCariHareket");
    EXPECT_EQ(l->grCariDBTableView1->view()->rowCount(), 1);
    cariHareketi(c, "AD", 0, 5, QDate::currentDate());
    l->barYenileClick();
    EXPECT_EQ(l->grCariDBTableView1->view()->rowCount(), 2);
    // A save into the page's ledger re-reads it; one into another ledger leaves it as it is.
    cariHareketi(c, "AD", 0, 1, QDate::currentDate());
    core::ListRefresh::instance().announce({"TBLKASAHAR"});
    EXPECT_EQ(l->grCariDBTableView1->view()->rowCount(), 2);
    core::ListRefresh::instance().announce({"TBLCARIHAR"});
    EXPECT_EQ(l->grCariDBTableView1->view()->rowCount(), 3);

    const QString dosya = core::session().MasaustuKlasoru + "/Cari Hareket.xlsx";
    QFile::remove(dosya);
    l->barExcelClick();
    EXPECT_TRUE(QFile::exists(dosya));
    ac("niStokHareket");
    l->barExcelClick();
    EXPECT_TRUE(QFile::exists(core::session().MasaustuKlasoru + "/Stok Hareket.xlsx"));
}

// A page is read when it is first shown and kept while it is hidden; a save into what it shows makes it stale,
// and a stale page is read again when it is shown, never before.
TEST_F(HareketListesiTest, HiddenPagesGoStaleAndAreReadWhenShown)
{
    const QDate gun = QDate::currentDate();
    const qint64 c = kart("SAYFALI");
    cariHareketi(c, "BD", 10, 0, gun);
    const qint64 k = kasa("KASA1");
    kasaHareketi(k, c, "KG", 5, 0, gun);
    const auto satir = [](ui::DataGrid *g) { return g->view()->rowCount(); };

    TfrmHareketListesi *l = ac("niCariHareket");
    EXPECT_EQ(satir(l->grCariDBTableView1), 1);
    for (int s : {TfrmHareketListesi::SayfaKasa, TfrmHareketListesi::SayfaHesap, TfrmHareketListesi::SayfaStok})
        EXPECT_TRUE(l->sayfaEski(s)) << "page " << s << " not read yet";
    EXPECT_EQ(satir(l->grKasaDBTableView1), 0);

    ac("niKasaHareket");
    EXPECT_EQ(satir(l->grKasaDBTableView1), 1);
    EXPECT_FALSE(l->sayfaEski(TfrmHareketListesi::SayfaKasa));
    // Written behind the list's back: going to another page and back keeps the rows read.
    kasaHareketi(k, c, "KC", 0, 2, gun);
    ac("niCariHareket");
    ac("niKasaHareket");
    EXPECT_EQ(satir(l->grKasaDBTableView1), 1) << "a page kept is not read again on every showing";

    // A save into the cash ledger while the account page is shown: the account page stays, the cash page goes stale
    // and is not read while hidden.
    ac("niCariHareket");
    cariHareketi(c, "AD", 0, 3, gun);
    core::ListRefresh::instance().announce({"TBLKASAHAR"});
    EXPECT_EQ(satir(l->grCariDBTableView1), 1);
    EXPECT_FALSE(l->sayfaEski(TfrmHareketListesi::SayfaCari));
    EXPECT_TRUE(l->sayfaEski(TfrmHareketListesi::SayfaKasa));
    EXPECT_EQ(satir(l->grKasaDBTableView1), 1);
    ac("niKasaHareket");
    EXPECT_EQ(satir(l->grKasaDBTableView1), 2) << "the stale page is read when shown";
    EXPECT_FALSE(l->sayfaEski(TfrmHareketListesi::SayfaKasa));

    // A card both pages show: the page shown is read at once, the hidden one when it comes back.
    core::ListRefresh::instance().announce({"TBLCARIKAYIT"});
    EXPECT_TRUE(l->sayfaEski(TfrmHareketListesi::SayfaCari));
    EXPECT_FALSE(l->sayfaEski(TfrmHareketListesi::SayfaKasa));
    EXPECT_EQ(satir(l->grCariDBTableView1), 1);
    ac("niCariHareket");
    EXPECT_EQ(satir(l->grCariDBTableView1), 2);
}

// A save naming the accounts it wrote re-reads the account page's rows of those accounts only: new, changed and
// deleted rows of theirs come out as a whole re-read shows them, in the page's order; other accounts' rows stay
// as they were read.
TEST_F(HareketListesiTest, ASaveNamingItsAccountsReReadsTheirRowsOnly)
{
    const QDate gun(QDate::currentDate().year(), 5, 10);
    const qint64 a = kart("ALİ"), b = kart("BERK");
    const qint64 a1 = cariHareketi(a, "BD", 10, 0, gun);
    const qint64 b1 = cariHareketi(b, "BD", 20, 0, gun);
    const qint64 b2 = cariHareketi(b, "AD", 0, 40, gun.addDays(2));
    const qint64 a2 = cariHareketi(a, "BD", 30, 0, gun.addDays(2)); // same day, after B's
    const qint64 a3 = cariHareketi(a, "AD", 0, 50, gun.addDays(4));
    TfrmHareketListesi *l = ac("niCariHareket");
    ui::DataGrid *g = l->grCariDBTableView1;
    ASSERT_EQ(g->view()->rowCount(), 5);

    // Account A: one row added between the others, one changed, one deleted. B changed behind the list's back.
    const qint64 yeni = cariHareketi(a, "BD", 7, 0, gun.addDays(1), "TL", "araya");
    exec("UPDATE TBLCARIHAR SET BORC = 33, ACIKLAMA = 'değişti' WHERE ID = :I", {{"I", a2}});
    exec("DELETE FROM TBLCARIHAR WHERE ID = :I", {{"I", a3}});
    exec("UPDATE TBLCARIHAR SET ALACAK = 44 WHERE ID = :I", {{"I", b2}});
    core::ListRefresh::instance().announce({"TBLCARIHAR"}, {core::CardRef{"TBLCARIKAYIT", a}});

    const db::RowSet &sayfa = dynamic_cast<const ui::RowSetData &>(*g->view()->data()).rowSet();
    QStringList idler;
    for (int r = 0; r < sayfa.rowCount(); ++r)
        idler << sayfa.value(r, "ID").toString();
    EXPECT_EQ(idler, (QStringList{QString::number(a1), QString::number(b1), QString::number(yeni),
                                  QString::number(b2), QString::number(a2)}))
        << "in date and id order, the deleted row gone";
    EXPECT_EQ(kolon(g, "ACIKLAMA").at(4), "değişti");
    EXPECT_EQ(kolon(g, "ALACAK").at(3), "40") << "the other account's rows are not read again";
    ui::GridView *v = g->view();
    EXPECT_EQ(v->summaryValue(v->summaryIndex("BORC"))->toDouble(), 10 + 20 + 7 + 33);

    // The same rows as a whole read of the page, but for B's row that only a whole read sees.
    db::RowSet parca = sayfa;
    l->barYenileClick();
    const db::RowSet &hepsi = dynamic_cast<const ui::RowSetData &>(*g->view()->data()).rowSet();
    ASSERT_EQ(hepsi.rowCount(), parca.rowCount());
    for (int r : {0, 1, 2, 4})
        EXPECT_EQ(hepsi.row(r), parca.row(r)) << "row " << r;
    EXPECT_EQ(kolon(g, "ALACAK").at(3), "44");

    // A save naming no account of the page, or naming one while the page is hidden, falls back as before.
    cariHareketi(b, "BD", 1, 0, gun.addDays(5));
    core::ListRefresh::instance().announce({"TBLCARIHAR"}, {core::CardRef{"TBLKASAKAYIT", 1}});
    EXPECT_EQ(v->rowCount(), 6) << "no account named: the page is read whole";
}

// The ledger pages' rows in their order whatever the order they were written in: rows dated before the rows
// written first, rows without a date, several rows of a day: the same rows as their query with its ORDER BY.
TEST_F(HareketListesiTest, LedgerPagesShowTheRowsOfTheirOrderedQuery)
{
    const int y = QDate::currentDate().year();
    const qint64 c = kart("SIRALI"), d = kart("DİĞER");
    const qint64 k = kasa("KASA1");
    const qint64 h = hesap("VAKIF");
    // The kinds' codes as they may stand: known, padded, in lower case, unknown, empty.
    const char *kodlar[] = {"BD", " KT ", "bd", "XYZ", "", "SGP"};
    int i = 0;
    for (const QDate &t : {QDate(y, 5, 3), QDate(y, 1, 9), QDate(), QDate(y, 5, 3), QDate(y, 2, 1), QDate(y, 1, 9)}) {
        const QString kod = QString::fromLatin1(kodlar[i++]);
        cariHareketi(t.month() == 1 ? d : c, kod, 10, 0, t);
        kasaHareketi(k, c, kod == "BD" ? "KG" : kod, 3, 0, t);
        hesapHareketi(h, 0, kod == "BD" ? "GEH" : kod, 7, 0, t);
    }
    exec("INSERT INTO TBLCARIHAR (CARIID, DNMID, TARIH, BORC) VALUES (-5, 1, CURRENT_DATE, 1)"); // no such account
    exec("INSERT INTO TBLCARIHAR (CARIID, DNMID, TARIH, BORC) VALUES (NULL, 1, CURRENT_DATE, 1)"); // no account
    // The cash and bank pages keep rows of no box, bank account or account (outer joins).
    exec("INSERT INTO TBLKASAHAR (KASAID, CARIID, DNMID, TARIH, ALACAK) VALUES (-3, -4, 1, CURRENT_DATE, 1)");
    exec("INSERT INTO TBLBNKHESAPHAR (HESAPID, CARIID, DNMID, TARIH, ALACAK) VALUES (-2, :C, 1, CURRENT_DATE, 1)",
         {{"C", c}});
    // No kind, direction or due state; a due state padded, another unknown.
    exec("UPDATE TBLCARIHAR SET ISLEMTIPI = NULL, GCKOD = NULL, VADEDRM = 'T' WHERE TARIH IS NULL");
    exec("UPDATE TBLKASAHAR SET ISLEMTIPI = NULL, GCKOD = ' C', VADEDRM = 'D' WHERE TARIH IS NULL");
    exec("UPDATE TBLCARIHAR SET VADEDRM = ' D ', GCKOD = 'g' WHERE ISLEMTIPI = 'XYZ'");
    exec("UPDATE TBLBNKHESAPHAR SET VADEDRM = 'x', GCKOD = 'G ' WHERE ISLEMTIPI = 'XYZ'");

    TfrmHareketListesi *l = ac("niCariHareket");
    struct Sayfa { const char *komut; ui::DataGrid *grid; QString sql; };
    for (const Sayfa &s : {Sayfa{"niCariHareket", l->grCariDBTableView1, Sql::cariHareket()},
                           Sayfa{"niKasaHareket", l->grKasaDBTableView1, Sql::kasaHareket()},
                           Sayfa{"niHesapHareket", l->grHesapDBTableView1, Sql::hesapHareket()}}) {
        SCOPED_TRACE(s.komut);
        ac(s.komut);
        EXPECT_EQ(veri(s.grid).rowCount(), s.grid == l->grCariDBTableView1 ? 6 : 7);
        tamOkumayla(s.grid, s.sql);
        EXPECT_TRUE(kolon(s.grid, "ISLEMTIPI").contains("")) << "a kind without a text";
    }
}

// A save on the page shown: the rows it wrote are read again by their id and put at their place, whatever it
// did to them (a row dated before the others, a row moved to another day, changed in place, deleted); the other
// rows are not read again. The page is then what a full read gives.
TEST_F(HareketListesiTest, ASaveOnThePageShownReadsItsOwnRowsAgain)
{
    const int y = QDate::currentDate().year();
    const qint64 a = kart("ALİ"), b = kart("BERK");
    const qint64 a1 = cariHareketi(a, "BD", 10, 0, QDate(y, 3, 1));
    const qint64 a2 = cariHareketi(a, "AD", 0, 20, QDate(y, 3, 5));
    const qint64 b1 = cariHareketi(b, "BD", 30, 0, QDate(y, 3, 5));
    const qint64 a3 = cariHareketi(a, "BD", 40, 0, QDate(y, 3, 9));
    TfrmHareketListesi *l = ac("niCariHareket");
    ui::DataGrid *g = l->grCariDBTableView1;
    ui::GridView *v = g->view();
    isaretle(g, b1);
    v->setFocusedRow(v->viewRow(3));
    ASSERT_EQ(veri(g).rowSet().value(v->dataRow(v->focusedRow()), "ID").toInt64(), a3);

    const QString guncelle = "UPDATE TBLCARIHAR SET TARIH = :T, BORC = :B WHERE ID = :I";
    kaydet([&](core::SaveWriter &w) {
        w.insertLarge("TBLCARIHAR", "INSERT INTO TBLCARIHAR (CARIID, DNMID, TARIH, BORC, ISLEMTIPI) VALUES (:C, 1, "
                                    ":T, 5, 'KT') RETURNING ID",
                      {{"C", a}, {"T", QDate(y, 2, 20)}});
    });
    tamOkumayla(g, Sql::cariHareket(), b1);
    EXPECT_EQ(kolon(g, "ISLEMTIPI").first(), "Tahsilat") << "a row dated before the others comes first";
    EXPECT_EQ(veri(g).rowSet().value(v->dataRow(v->focusedRow()), "ID").toInt64(), a3) << "the focus stays on its row";

    kaydet([&](core::SaveWriter &w) { w.updateRow("TBLCARIHAR", a1, guncelle, {{"T", QDate(y, 3, 7)}, {"B", 11}, {"I", a1}}); });
    tamOkumayla(g, Sql::cariHareket(), b1);
    kaydet([&](core::SaveWriter &w) { w.updateRow("TBLCARIHAR", a2, guncelle, {{"T", QDate(y, 3, 5)}, {"B", 22}, {"I", a2}}); });
    tamOkumayla(g, Sql::cariHareket(), b1);
    kaydet([&](core::SaveWriter &w) { w.removeRow("TBLCARIHAR", a3, "DELETE FROM TBLCARIHAR WHERE ID = :I", {{"I", a3}}); });
    tamOkumayla(g, Sql::cariHareket(), b1);
    EXPECT_EQ(v->summaryValue(v->summaryIndex("BORC"))->toDouble(), 5 + 11 + 22 + 30);
    // Both of a save's rows, one of them on an account the page does not show (no such card: the inner join).
    kaydet([&](core::SaveWriter &w) {
        w.insertLarge("TBLCARIHAR", "INSERT INTO TBLCARIHAR (CARIID, DNMID, TARIH, BORC) VALUES (:C, 1, :T, 1) RETURNING ID",
                      {{"C", b}, {"T", QDate(y, 3, 5)}});
        w.insertLarge("TBLCARIHAR", "INSERT INTO TBLCARIHAR (CARIID, DNMID, TARIH, BORC) VALUES (-5, 1, :T, 1) RETURNING ID",
                      {{"T", QDate(y, 3, 5)}});
    });
    tamOkumayla(g, Sql::cariHareket(), b1);
    EXPECT_EQ(v->rowCount(), 5);

    // "Yenile" reads the page whole.
    l->barYenileClick();
    tamOkumayla(g, Sql::cariHareket(), b1, false);
}

// A save into a ledger whose page is hidden makes that page stale, without reading it; the page shown keeps its
// rows. The stale page is read when it is shown.
TEST_F(HareketListesiTest, ASaveOnAHiddenPageMakesItStaleUntilShown)
{
    const QDate gun(QDate::currentDate().year(), 4, 2);
    const qint64 c = kart("GİZLİ");
    const qint64 c1 = cariHareketi(c, "BD", 10, 0, gun);
    const qint64 k = kasa("KASA1");
    const qint64 k1 = kasaHareketi(k, c, "KG", 5, 0, gun);
    TfrmHareketListesi *l = ac("niKasaHareket");
    isaretle(l->grKasaDBTableView1, k1);
    ac("niCariHareket");
    isaretle(l->grCariDBTableView1, c1);

    kaydet([&](core::SaveWriter &w) {
        w.insertLarge("TBLKASAHAR", "INSERT INTO TBLKASAHAR (KASAID, CARIID, DNMID, TARIH, ALACAK, ISLEMTIPI) VALUES (:K, "
                                    ":C, 1, :T, 9, 'KG') RETURNING ID",
                      {{"K", k}, {"C", c}, {"T", gun.addDays(-1)}});
    });
    EXPECT_TRUE(l->sayfaEski(TfrmHareketListesi::SayfaKasa));
    EXPECT_EQ(l->grKasaDBTableView1->view()->rowCount(), 1) << "a hidden page is not read";
    EXPECT_FALSE(l->sayfaEski(TfrmHareketListesi::SayfaCari));
    tamOkumayla(l->grCariDBTableView1, Sql::cariHareket(), c1);

    ac("niKasaHareket");
    EXPECT_FALSE(l->sayfaEski(TfrmHareketListesi::SayfaKasa));
    tamOkumayla(l->grKasaDBTableView1, Sql::kasaHareket(), k1, false);
}

// A save of an account card shown on the account page (its title changed): that account's rows are read again
// and show the new title, the other accounts' rows stay as they were read.
TEST_F(HareketListesiTest, ASaveOfACardReadsItsRowsOnTheAccountPage)
{
    const QDate gun(QDate::currentDate().year(), 6, 1);
    const qint64 a = kart("ESKİ ÜNVAN"), b = kart("BAŞKA");
    cariHareketi(a, "BD", 10, 0, gun);
    const qint64 b1 = cariHareketi(b, "BD", 20, 0, gun);
    cariHareketi(a, "AD", 0, 5, gun.addDays(3));
    TfrmHareketListesi *l = ac("niCariHareket");
    ui::DataGrid *g = l->grCariDBTableView1;
    isaretle(g, b1);

    kaydet([&](core::SaveWriter &w) {
        w.updateRecord(core::CardRef{"TBLCARIKAYIT", a}, "UPDATE TBLCARIKAYIT SET UNVANSIRKET = 'YENİ ÜNVAN' WHERE ID = :I",
                       {{"I", a}});
    });
    tamOkumayla(g, Sql::cariHareket(), b1);
    EXPECT_EQ(kolon(g, "UNVANSIRKET"), (QStringList{"YENİ ÜNVAN", "BAŞKA", "YENİ ÜNVAN"}));
}

// The account page over every kind the ledger knows, each as stored and padded or in lower case, twice over and
// with rows of no account and of an unknown one: the rows, their order and texts are those of the ordered query,
// and the footers are the ledger's sums over the rows shown.
TEST_F(HareketListesiTest, TheAccountPageOfEveryKindIsItsOrderedQueryWithItsSums)
{
    const int y = QDate::currentDate().year();
    const qint64 a = kart("ÇOK TÜRLÜ"), b = kart("İKİNCİ");
    QStringList kodlar;
    for (const ledgers::cari::HareketTuru &t : ledgers::cari::hareketTurleri())
        kodlar << t.kod << QStringLiteral(" ") + t.kod + QStringLiteral(" ") << t.kod.toLower();
    ASSERT_GT(kodlar.size(), 64) << "more codes than a read remembers";
    int i = 0;
    for (int tur = 0; tur < 2; ++tur)
        for (const QString &kod : std::as_const(kodlar)) {
            const QDate gun = i % 7 == 0 ? QDate() : QDate(y, 1 + i % 12, 1 + i % 28);
            cariHareketi(i % 3 ? a : b, kod, i % 2 ? 0 : 10.25 + i, i % 2 ? 3.5 + i : 0, gun, i % 5 ? "TL" : "DOLAR");
            ++i;
        }
    exec("INSERT INTO TBLCARIHAR (CARIID, DNMID, TARIH, BORC, ISLEMTIPI) VALUES (-7, 1, CURRENT_DATE, 1000, 'BD')");
    exec("INSERT INTO TBLCARIHAR (CARIID, DNMID, TARIH, ALACAK, ISLEMTIPI) VALUES (NULL, 1, CURRENT_DATE, 1000, 'AD')");

    TfrmHareketListesi *l = ac("niCariHareket");
    ui::DataGrid *g = l->grCariDBTableView1;
    EXPECT_EQ(veri(g).rowCount(), i) << "rows of no account are not on the page";
    tamOkumayla(g, Sql::cariHareket());
    const db::RowSet toplam = rows("select SUM(CAST(h.BORC AS NUMERIC(18,2))), SUM(CAST(h.ALACAK AS NUMERIC(18,2))) "
                                   "from TBLCARIHAR h join TBLCARIKAYIT k on k.ID = h.CARIID");
    ui::GridView *v = g->view();
    EXPECT_EQ(v->summaryValue(v->summaryIndex("BORC"))->toDouble(), toplam.value(0, 0).toDouble());
    EXPECT_EQ(v->summaryValue(v->summaryIndex("ALACAK"))->toDouble(), toplam.value(0, 1).toDouble());
}

} // namespace
