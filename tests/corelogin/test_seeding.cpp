/*
 * Checks the rows that a database gets at its first use: an active period, the Admin with the menu
 * rows, a depot and a cash box. Each test prepares a fresh temporary database, runs the seeding in
 * one transaction and then reads the tables back with new transactions. The steps are independent:
 * each adds its rows only where they are lacking, and one that fails is undone alone and named in
 * the result. Running the seeding again must therefore change nothing.
 */
#include "core/commandcatalog.h"
#include "core/seeding.h"
#include "platform/db/query.h"
#include "tests/corelogin/corelogin_util.h"

#include <gtest/gtest.h>

using namespace core;
using corelogin::count;
using corelogin::exec;
using corelogin::scalar;

namespace {

// The rows every new Admin gets, written out here so that a catalogue in another order or with another name
// fails: the menu editor lists the rows in this order.
const QStringList kMenuRows = {
    "nbCari", "niCariKayitListesi", "niCariEkstre", "niCariStokEkstre", "niCariHareket", "nbKasa", "niKasaListesi",
    "niKasaEkstre", "niKasaHareket", "nbBankaHesap", "niHesapListesi", "niHesapEkstre", "niHesapHareket",
    "nbCekSenet", "niCekListesi", "niSenetListesi", "nbStok", "niStokListesi", "niStokEkstresi",
    "niStokFisListesi", "niStokHareket", "niKarZararAnaliz", "niFiyatGuncelleme", "nbFatura", "niFaturaListesi",
    "niAylikToplamlar", "niHizmetFatura", "nbHizliSatis", "niHizliSatis", "niFisListesi", "niGunSonu",
    "nbTeklifSiparis", "niTeklifListesi", "niSiparisListesi", "nbGenelRapor", "niGelirGiderDurum",
    "niGunlukHareket", "nbAraclar", "niKullaniciTanim", "niHatirlatmalar", "niGelirTanim", "niGiderTanim",
    "niSirketAdresBil", "niNotTakip", "niRaporDizayn", "niExcelKayitCagirma", "niGridAyarlariniSil",
    "niCariBakiyeHesapla",
    "niGenelAyarlamalar", "niipNoGoster", "niDatabaseDegistir", "nbYardim", "niinternetSayfasi",
    "niProgramHakkinda", "niUyariBilgisi", "nbCikis", "niCikis",
};

// Every test gets its own temporary database, so constraints and rows added by one cannot reach
// another.
class Seeding : public ::testing::Test {
protected:
    db::Connection &c() { return tdb.connection(); }
    // The transaction is handed over without being started, as the seeding starts it itself. What
    // is still open afterwards is committed here, so the reads that follow in other transactions
    // see the rows.
    SeedResult seed()
    {
        db::Transaction tr(c());
        SeedResult r = seedFirstUse(tr, komutAdlari());
        if (tr.isActive())
            tr.commit();
        return r;
    }
    // Ordering by ID gives the rows in the order they were inserted, which is what makes the
    // comparison with the list above meaningful. Each row is also checked to be visible on the
    // way.
    QStringList menuOf(qint64 userId)
    {
        db::Transaction tr(c());
        tr.start(true);
        db::Query q(tr, QStringLiteral("select KOMUTADI, AKTIVE from TBLMENUKULLANICI where KULLANICIID=:K order by ID"));
        q.setParam(QStringLiteral("K"), db::Value(userId));
        q.open();
        QStringList names;
        while (q.next()) {
            EXPECT_EQ(q.value(1).toString(), QStringLiteral("Göster"));
            names << q.value(0).toString();
        }
        return names;
    }
    test::TempDatabase tdb;
};

// Run on an untouched template, where all four parts are missing, and then once more on the
// result.
TEST_F(Seeding, FreshTemplateGetsPeriodAdminMenuDepotAndCashBoxOnce)
{
    const SeedResult r = seed();
    EXPECT_TRUE(r.failedSteps.isEmpty()) << r.failedSteps.join(u',').toStdString();
    EXPECT_TRUE(r.periodAdded && r.adminAdded && r.depotAdded && r.cashBoxAdded);

    // Without dates from a caller the period covers the current calendar year, from 1 January to
    // 31 December.
    const int year = QDate::currentDate().year();
    db::Transaction tr(c());
    tr.start(true);
    {
        db::Query q(tr, QStringLiteral("select BASLAMA, BITIS, ACIKLAMA, DURUM from TBLCKZPVSFDNM"));
        const db::RowSet rs = q.openAll();
        ASSERT_EQ(rs.rowCount(), 1);
        EXPECT_EQ(rs.value(0, 0).toDate(), QDate(year, 1, 1));
        EXPECT_EQ(rs.value(0, 1).toDate(), QDate(year, 12, 31));
        EXPECT_EQ(rs.value(0, 2).toString(), QStringLiteral("1.Dönem"));
        EXPECT_EQ(rs.value(0, 3).toString(), QStringLiteral("Aktif"));
    }
    {
        db::Query q(tr, QStringLiteral("select ID, KULLANICIADI, TURU, EKLE, DUZENLE, SIL, OKUMA, SIFRE from TBLKULLKAYIT"));
        const db::RowSet rs = q.openAll();
        ASSERT_EQ(rs.rowCount(), 1);
        // The id in the result must be the stored one, because the menu rows are looked up by it
        // further down.
        EXPECT_EQ(rs.value(0, 0).toInt64(), r.adminId);
        EXPECT_EQ(rs.value(0, 1).toString(), QStringLiteral("Admin"));
        EXPECT_EQ(rs.value(0, 2).toString(), QStringLiteral("Yönetici"));
        // Columns 3 to 6 are the four rights EKLE, DUZENLE, SIL and OKUMA; the Admin has them all.
        for (int col = 3; col <= 6; ++col)
            EXPECT_EQ(rs.value(0, col).toInt(), 1);
        EXPECT_TRUE(rs.value(0, 7).toString().isEmpty()); // no password
    }
    {
        db::Query q(tr, QStringLiteral("select DEPOADI, DEPOYERI, KAYITDURUM from TBLSTOKDEPO"));
        const db::RowSet rs = q.openAll();
        ASSERT_EQ(rs.rowCount(), 1);
        EXPECT_EQ(rs.value(0, 0).toString(), QStringLiteral("MERKEZ"));
        EXPECT_EQ(rs.value(0, 1).toString(), QStringLiteral("MERKEZ"));
        EXPECT_EQ(rs.value(0, 2).toString(), QStringLiteral("Varsayılan"));
    }
    {
        db::Query q(tr, QStringLiteral("select KASAKOD, KASAADI, ACIKLAMA, KAYITDURUM from TBLKASAKAYIT"));
        const db::RowSet rs = q.openAll();
        ASSERT_EQ(rs.rowCount(), 1);
        EXPECT_EQ(rs.value(0, 0).toString(), QStringLiteral("KS00001"));
        EXPECT_EQ(rs.value(0, 1).toString(), QStringLiteral("MERKEZ"));
        EXPECT_EQ(rs.value(0, 3).toString(), QStringLiteral("Varsayılan"));
    }
    // The reading transaction is ended before the second seeding, so that run starts with no other
    // transaction open in this test.
    tr.commit();

    // One visible row per catalogue command, in catalogue order.
    const QStringList menu = menuOf(r.adminId);
    EXPECT_EQ(menu.size(), 57);
    // The size is checked first because a wrong count is easier to read than two differing lists;
    // this line then fixes names and order.
    EXPECT_EQ(menu, kMenuRows);
    EXPECT_EQ(menu.first(), QStringLiteral("nbCari"));
    EXPECT_EQ(menu.last(), QStringLiteral("niCikis"));

    // A second login finds everything and adds nothing.
    const SeedResult again = seed();
    EXPECT_FALSE(again.periodAdded || again.adminAdded || again.depotAdded || again.cashBoxAdded);
    // The flags alone could be wrong, so the row counts are taken again: 57 menu rows and not 114.
    EXPECT_EQ(count(c(), QStringLiteral("TBLCKZPVSFDNM")), 1);
    EXPECT_EQ(count(c(), QStringLiteral("TBLKULLKAYIT")), 1);
    EXPECT_EQ(count(c(), QStringLiteral("TBLMENUKULLANICI")), 57);
    EXPECT_EQ(count(c(), QStringLiteral("TBLSTOKDEPO")), 1);
    EXPECT_EQ(count(c(), QStringLiteral("TBLKASAKAYIT")), 1);
}

TEST_F(Seeding, RepairsMenuRowsWithoutUsersAndPeriodsWithoutAnActiveOne)
{
    // There is no user at all in this database, so both menu rows belong to nobody. They are also
    // hidden, so menuOf would report one that survived under the new Admin's id.
    exec(c(), QStringLiteral("insert into TBLMENUKULLANICI (KULLANICIID, KOMUTADI, AKTIVE) values (7, 'nbCari', 'Gizle')"));
    exec(c(), QStringLiteral("insert into TBLMENUKULLANICI (KULLANICIID, KOMUTADI, AKTIVE) values (1, 'niCikis', 'Gizle')"));
    // A period exists but is passive. The step looks for an active one, so it still adds its own
    // and leaves this row alone.
    exec(c(), QStringLiteral("insert into TBLCKZPVSFDNM (BASLAMA, BITIS, ACIKLAMA, DURUM) "
                             "values ('2020-01-01', '2020-12-31', 'Eski', 'Pasif')"));
    // Tables that hold rows are never touched, whatever the rows say.
    exec(c(), QStringLiteral("insert into TBLSTOKDEPO (DEPOADI, KAYITDURUM) values ('DEPO2', 'Pasif')"));
    exec(c(), QStringLiteral("insert into TBLKASAKAYIT (KASAKOD, KASAADI) values ('KS00009', 'ŞUBE')"));

    const SeedResult r = seed();
    EXPECT_TRUE(r.failedSteps.isEmpty());
    EXPECT_TRUE(r.periodAdded);
    EXPECT_TRUE(r.adminAdded);
    EXPECT_FALSE(r.depotAdded);
    EXPECT_FALSE(r.cashBoxAdded);

    // The old passive period plus the new active one.
    EXPECT_EQ(count(c(), QStringLiteral("TBLCKZPVSFDNM")), 2);
    EXPECT_EQ(scalar(c(), QStringLiteral("select ACIKLAMA from TBLCKZPVSFDNM where DURUM='Aktif'")).toString(),
              QStringLiteral("1.Dönem"));
    // The old rows are gone; only the Admin's 57 remain.
    EXPECT_EQ(count(c(), QStringLiteral("TBLMENUKULLANICI")), 57);
    EXPECT_EQ(menuOf(r.adminId), kMenuRows);
    EXPECT_EQ(scalar(c(), QStringLiteral("select DEPOADI from TBLSTOKDEPO")).toString(), QStringLiteral("DEPO2"));
    EXPECT_EQ(scalar(c(), QStringLiteral("select KASAKOD from TBLKASAKAYIT")).toString(), QStringLiteral("KS00009"));
}

TEST_F(Seeding, AFailedStepIsRolledBackAloneAndTheOthersStillRun)
{
    // The last menu row cannot be written: the Admin and the menu delete go back with it, as one step.
    exec(c(), QStringLiteral("insert into TBLMENUKULLANICI (KULLANICIID, KOMUTADI, AKTIVE) values (3, 'nbKasa', 'Gizle')"));
    // niCikis is the last of the 57 commands, so the step fails only after the Admin, the delete
    // and 56 inserts have been done. That makes it a real test of the rollback.
    exec(c(), QStringLiteral("alter table TBLMENUKULLANICI add constraint CHK_TEST check (KOMUTADI <> 'niCikis')"));
    // And the depot step fails outright.
    exec(c(), QStringLiteral("alter table TBLSTOKDEPO add constraint CHK_TEST2 check (DEPOADI <> 'MERKEZ')"));

    const SeedResult r = seed();
    // The failed steps are listed in the order they ran, with the admin before the depot.
    EXPECT_EQ(r.failedSteps, (QStringList{QStringLiteral("admin"), QStringLiteral("depot")}));
    EXPECT_TRUE(r.periodAdded);
    EXPECT_TRUE(r.cashBoxAdded);
    EXPECT_EQ(count(c(), QStringLiteral("TBLKULLKAYIT")), 0);
    EXPECT_EQ(count(c(), QStringLiteral("TBLMENUKULLANICI")), 1); // the old row is still there
    EXPECT_EQ(count(c(), QStringLiteral("TBLSTOKDEPO")), 0);
    // The period comes from a step that succeeded, and the cash box step was still reached after
    // both failures; neither is lost with the failed ones.
    EXPECT_EQ(count(c(), QStringLiteral("TBLCKZPVSFDNM")), 1);
    EXPECT_EQ(count(c(), QStringLiteral("TBLKASAKAYIT")), 1);
}

TEST_F(Seeding, FirstPeriodCanComeFromTheNewDatabaseDialog)
{
    // The helper of the fixture passes no dates, so the seeding is called directly here and
    // committed by hand before the values are read in other transactions.
    db::Transaction tr(c());
    const SeedResult r = seedFirstUse(tr, komutAdlari(), {QDate(2026, 4, 1), QDate(2027, 3, 31)});
    tr.commit();
    ASSERT_TRUE(r.periodAdded);
    // Both dates must be taken over as given, even though this period runs across the turn of a
    // year.
    EXPECT_EQ(scalar(c(), QStringLiteral("select BASLAMA from TBLCKZPVSFDNM")).toDate(), QDate(2026, 4, 1));
    EXPECT_EQ(scalar(c(), QStringLiteral("select BITIS from TBLCKZPVSFDNM")).toDate(), QDate(2027, 3, 31));
}

} // namespace
