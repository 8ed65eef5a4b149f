// The account totals the ledger's trigger keeps (TBLCARIBAKIYE) against the full sum of the ledger, after every
// kind of write, and the account list read from them against the list summed from the ledger.

#include "accounts/caribakiye.h"
#include "accounts/ledger.h"
#include "core/commandcatalog.h"
#include "database/src/indexbuild.h"
#include "tests/accounts/accounts_fixture.h"

#include <gtest/gtest.h>

using namespace accounts;

namespace test {

class CariBakiyeTest : public AccountsTest
{
protected:
    // Every row of `sql`, its columns joined.
    QStringList oku(const QString &sql)
    {
        const db::RowSet rs = rows(sql);
        QStringList out;
        for (int r = 0; r < rs.rowCount(); ++r) {
            QStringList satir;
            for (int c = 0; c < rs.columnCount(); ++c)
                satir << rs.value(r, c).toString();
            out << satir.join(u'|');
        }
        return out;
    }
    // Per account and currency: debit, credit and the movement count, exact, from the totals and from the ledger.
    QStringList toplamlar()
    {
        return oku(QStringLiteral("select CARIID, DOVIZ, SUM(BORC), SUM(ALACAK), SUM(ADET) from TBLCARIBAKIYE group by "
                                  "CARIID, DOVIZ having SUM(ADET) > 0 order by CARIID, DOVIZ"));
    }
    QStringList tamToplam()
    {
        return oku(QStringLiteral("select CARIID, DOVIZ, SUM(CAST(COALESCE(BORC,0) AS NUMERIC(18,4))), "
                                  "SUM(CAST(COALESCE(ALACAK,0) AS NUMERIC(18,4))), COUNT(*) from TBLCARIHAR group by "
                                  "CARIID, DOVIZ order by CARIID, DOVIZ"));
    }
    // The list's rows against the cards joined with the whole ledger, exact sums.
    void listeTamToplamla()
    {
        EXPECT_EQ(oku(Sql::cariListe(QStringLiteral("ORDER BY Cari.ID, Har.DOVIZ"))),
                  oku(Sql::cariListeBirlesik(QStringLiteral("ORDER BY Cari.ID, TBLCARIHAR.DOVIZ"), true)));
    }
};

TEST_F(CariBakiyeTest, TotalsFollowInsertsEditsDeletesAndBulkWritesAndTheListMatchesTheFullSum)
{
    const qint64 a = kart("BAKİYE A"), b = kart("BAKİYE B");
    kart("HAREKETSİZ");
    const qint64 h1 = hareket(a, "BD", 100.25, 0);
    const qint64 h2 = hareket(a, "AD", 0, 40.005); // a fraction of a cent the exact sum keeps
    hareket(a, "BD", 7, 0, "DOLAR");
    const qint64 h4 = hareket(b, "AD", 0, 12.5, "EURO");
    exec(QStringLiteral("INSERT INTO TBLCARIHAR (CARIID, DOVIZ) VALUES (:C, 'TL')"), {{"C", b}}); // no amount at all
    ASSERT_EQ(toplamlar(), tamToplam());
    listeTamToplamla();

    struct Adim
    {
        const char *ne, *sql;
    };
    const Adim adimlar[] = {
        {"amount changed", "UPDATE TBLCARIHAR SET BORC=250.75 WHERE ID=:H1"},
        {"side changed", "UPDATE TBLCARIHAR SET BORC=ALACAK, ALACAK=NULL WHERE ID=:H2"},
        {"currency changed", "UPDATE TBLCARIHAR SET DOVIZ='DOLAR' WHERE ID=:H1"},
        {"account changed", "UPDATE TBLCARIHAR SET CARIID=:A WHERE ID=:H4"},
        {"untouched amounts", "UPDATE TBLCARIHAR SET ACIKLAMA='yalnız açıklama' WHERE ID=:H2"},
        {"deleted", "DELETE FROM TBLCARIHAR WHERE ID=:H2"},
        // A tool's bulk copy and edit: one statement, the trigger per row.
        {"bulk insert", "INSERT INTO TBLCARIHAR (CARIID, DOVIZ, BORC, ALACAK) SELECT CARIID, DOVIZ, ALACAK, BORC "
                        "FROM TBLCARIHAR"},
        {"bulk update", "UPDATE TBLCARIHAR SET ALACAK=COALESCE(ALACAK,0)+0.0001 WHERE CARIID=:A"},
        // Every EURO movement gone: no EURO row is left in the list.
        {"currency emptied", "DELETE FROM TBLCARIHAR WHERE DOVIZ='EURO'"},
    };
    for (const Adim &adim : adimlar) {
        const QString sql = QString::fromLatin1(adim.sql);
        core::Params p;
        const std::pair<const char *, qint64> degerler[] = {{"H1", h1}, {"H2", h2}, {"H4", h4}, {"A", a}};
        for (const auto &[ad, deger] : degerler)
            if (sql.contains(QLatin1Char(':') + QLatin1String(ad)))
                p.emplace_back(QString::fromLatin1(ad), deger);
        exec(sql, p);
        EXPECT_EQ(toplamlar(), tamToplam()) << adim.ne;
        listeTamToplamla();
    }
    EXPECT_EQ(count(QStringLiteral("select count(*) from TBLCARIHAR where DOVIZ='EURO'")), 0);
    // The list shows each card once per currency it still has (A only DOLAR now, B its TL row without amounts)
    // and the card without movements once.
    EXPECT_EQ(count(QStringLiteral("select count(*) from (") + Sql::cariListe() + QStringLiteral(")")), 3);
}

TEST_F(CariBakiyeTest, TheToolsCommandRecountsWrongTotalsIntoOneRowEach)
{
    const qint64 a = kart("SAYIM");
    hareket(a, "BD", 10, 0);
    hareket(a, "AD", 0, 3);
    hareket(a, "BD", 5, 0, "DOLAR");
    const QStringList dogru = tamToplam();
    // As a tool without the trigger or a crash between two stations might leave them: wrong and split.
    exec(QStringLiteral("UPDATE TBLCARIBAKIYE SET BORC=BORC+99"));
    exec(QStringLiteral("INSERT INTO TBLCARIBAKIYE (CARIID, DOVIZ, BORC, ALACAK, ADET) VALUES (:C, 'TL', 1, 0, 0)"),
         {{"C", a}});
    ASSERT_NE(toplamlar(), dogru);

    cariBakiyeKomutunuKaydet();
    ASSERT_TRUE(core::komutAcicisiVar(QStringLiteral("niCariBakiyeHesapla")));
    ASSERT_TRUE(core::komutCalistir(QStringLiteral("niCariBakiyeHesapla")));
    EXPECT_EQ(messages->lastText(), QStringLiteral("Cari bakiyeleri hareketlerden yeniden hesaplandı."));
    EXPECT_EQ(toplamlar(), dogru);
    EXPECT_EQ(count(QStringLiteral("select count(*) from TBLCARIBAKIYE")), 2);
    listeTamToplamla();
}

TEST_F(CariBakiyeTest, ADatabaseMadeWithoutTheTotalsGetsThemCountedWhenOpened)
{
    const qint64 a = kart("ESKİ DOSYA");
    hareket(a, "BD", 10.5, 0);
    hareket(a, "AD", 0, 2.25, "DOLAR");
    const QStringList dogru = tamToplam();
    for (const char *sql : {"DROP TRIGGER TBLCARIHAR_BAKIYE", "DROP PROCEDURE CARIBAKIYE_EKLE", "DROP TABLE TBLCARIBAKIYE",
                            "DROP GENERATOR GEN_TBLCARIBAKIYE_ID"})
        exec(QString::fromLatin1(sql));
    delete dm;
    dm = nullptr;
    db::Connection c(tdb->params());
    EXPECT_GE(database::bringUpToDate(c), 1);
    EXPECT_EQ(database::bringUpToDate(c), 0) << "a second opening makes nothing";
    EXPECT_EQ(toplamlar(), dogru);
    // The trigger is back: the next write is counted.
    hareket(a, "BD", 1, 0);
    EXPECT_EQ(toplamlar(), tamToplam());
}

} // namespace test
