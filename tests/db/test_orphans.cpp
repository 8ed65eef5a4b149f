// The orphan check the station, kill and import tests run on what they leave: it finds every kind of row whose
// source is gone, and nothing in a database whose links are whole.

#include "tests/support/db_fixture.h"
#include "tests/support/file_util.h" // PrintTo(QString)
#include "tests/support/orphans.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

// Holds one database and two helpers that each work in a transaction of their own. exec() commits
// before it returns and orphans() starts afterwards, so the check reads stored rows, not pending
// ones.
class OrphanCheck : public ::testing::Test
{
protected:
    // Runs one statement and commits it by itself. When the statement throws, commit() is not
    // reached and the exception ends the test, so a case never goes on with only half its rows
    // unnoticed.
    void exec(const QString &sql)
    {
        db::Transaction tr(tdb.connection());
        tr.start();
        db::Query(tr, sql).execute();
        tr.commit();
    }
    // Makes a new transaction for each call, so the report reflects what exec() has committed up
    // to then.
    QStringList orphans()
    {
        db::Transaction tr(tdb.connection());
        return test::orphanRows(tr);
    }
    // googletest builds a new fixture object for each test, so rows cannot pass from one test to
    // another. The cases inside one test do share it and have to clear up after themselves.
    test::TempDatabase tdb;
};

// The baseline for the cases below: they compare the whole report, so an orphan already in the
// copy would appear in each of them.
TEST_F(OrphanCheck, ATemplateCopyHasNone)
{
    EXPECT_EQ(orphans(), QStringList());
    EXPECT_EQ(test::orphanRows(tdb), QStringList()) << "the same through a connection of its own";
}

// Each case: rows whose links are whole (the check finds nothing), then the source taken away (it names the row
// left behind).
TEST_F(OrphanCheck, EveryPostingWithoutItsSourceAndEveryLineWithoutItsHeaderIsNamed)
{
    // One case, used in the order of its fields: insert the rows, expect an empty report, run the
    // statement that breaks the link, expect exactly one line.
    struct Durum
    {
        const char *ad;
        QStringList satirlar;  // the rows, their links whole
        const char *kaldir;    // what takes the source away
        const char *beklenen;  // the report's line
    };
    // In most cases MODULADI selects a table and MODULID is the ID of the row there: posting 801
    // with 'Kasa' and 701 needs TBLKASAHAR 701. The two VİRMAN rows are instead a pair joined by
    // their common MODULID 9, so 704 is reported once 705 is gone. Two cases break the link by an
    // UPDATE, with no row deleted. Inserted IDs start above 700, which the cleanup relies on.
    const Durum durumlar[] = {
        {"account posting of a cash movement",
         {"INSERT INTO TBLKASAHAR (ID,KASAID,ISLEMTIPI) VALUES (701,1,'KT')",
          "INSERT INTO TBLCARIHAR (ID,CARIID,ISLEMTIPI,MODULID,MODULADI) VALUES (801,1,'KT',701,'Kasa')"},
         "DELETE FROM TBLKASAHAR WHERE ID=701", "TBLCARIHAR 801: Kasa 701: TBLKASAHAR satırı yok"},
        {"account posting of a bank movement",
         {"INSERT INTO TBLBNKHESAPHAR (ID,HESAPID,ISLEMTIPI) VALUES (702,1,'GEH')",
          "INSERT INTO TBLCARIHAR (ID,CARIID,ISLEMTIPI,MODULID,MODULADI) VALUES (802,1,'GEH',702,'Banka Hesap')"},
         "DELETE FROM TBLBNKHESAPHAR WHERE ID=702", "TBLCARIHAR 802: Banka Hesap 702: TBLBNKHESAPHAR satırı yok"},
        {"account posting of a goods document",
         {"INSERT INTO TBLFATURABAS (ID,ISLEMTIPI) VALUES (703,'SF')",
          "INSERT INTO TBLCARIHAR (ID,CARIID,ISLEMTIPI,MODULID,MODULADI) VALUES (803,1,'SF',703,'Fatura')"},
         "DELETE FROM TBLFATURABAS WHERE ID=703", "TBLCARIHAR 803: Fatura 703: TBLFATURABAS satırı yok"},
        {"one side of a cash transfer",
         {"INSERT INTO TBLKASAHAR (ID,KASAID,ISLEMTIPI,MODULID,MODULADI) VALUES (704,1,'KVC',9,'VİRMAN')",
          "INSERT INTO TBLKASAHAR (ID,KASAID,ISLEMTIPI,MODULID,MODULADI) VALUES (705,1,'KVG',9,'VİRMAN')"},
         "DELETE FROM TBLKASAHAR WHERE ID=705", "TBLKASAHAR 704: VİRMAN 9: eşi yok"},
        {"cash side of a transfer into a bank account",
         {"INSERT INTO TBLBNKHESAPHAR (ID,HESAPID,ISLEMTIPI,MODULID,MODULADI) VALUES (706,1,'VKH',707,'VİRKASADANHESABA')",
          "INSERT INTO TBLKASAHAR (ID,KASAID,ISLEMTIPI,MODULID,MODULADI) VALUES (707,1,'VKH',706,'VİRKASADANHESABA')"},
         "DELETE FROM TBLBNKHESAPHAR WHERE ID=706", "TBLKASAHAR 707: VİRKASADANHESABA 706: TBLBNKHESAPHAR satırı yok"},
        {"a link without its id",
         {"INSERT INTO TBLKASAHAR (ID,KASAID,ISLEMTIPI) VALUES (708,1,'KT')",
          "INSERT INTO TBLCARIHAR (ID,CARIID,ISLEMTIPI,MODULID,MODULADI) VALUES (808,1,'KT',708,'Kasa')"},
         "UPDATE TBLCARIHAR SET MODULID=NULL WHERE ID=808", "TBLCARIHAR 808: Kasa (boş): TBLKASAHAR satırı yok"},
        {"a module name no writer uses",
         {"INSERT INTO TBLBNKHESAPHAR (ID,HESAPID,ISLEMTIPI) VALUES (709,1,'HG')"},
         "UPDATE TBLBNKHESAPHAR SET MODULID=1, MODULADI='Eski Modül' WHERE ID=709",
         "TBLBNKHESAPHAR 709: bilinmeyen modül adı Eski Modül"},
        {"a goods document line",
         {"INSERT INTO TBLFATURABAS (ID,ISLEMTIPI) VALUES (710,'SF')",
          "INSERT INTO TBLFATURAHAR (ID,FATID,MIKTAR) VALUES (910,710,1)"},
         "DELETE FROM TBLFATURABAS WHERE ID=710", "TBLFATURAHAR 910: TBLFATURABAS başlığı 710 yok"},
        {"a service invoice line",
         {"INSERT INTO TBLHIZFATURA (ID) VALUES (711)", "INSERT INTO TBLHIZFATURAHAR (ID,FATID,MIKTAR) VALUES (911,711,1)"},
         "DELETE FROM TBLHIZFATURA WHERE ID=711", "TBLHIZFATURAHAR 911: TBLHIZFATURA başlığı 711 yok"},
        {"a quotation line",
         {"INSERT INTO TBLSPRSTEKLIF (ID) VALUES (712)", "INSERT INTO TBLSPRSTEKLIFHAR (ID,SPTKID,MIKTAR) VALUES (912,712,1)"},
         "DELETE FROM TBLSPRSTEKLIF WHERE ID=712", "TBLSPRSTEKLIFHAR 912: TBLSPRSTEKLIF başlığı 712 yok"},
    };
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(d.ad);
        for (const QString &sql : d.satirlar)
            exec(sql);
        // Without this check a row reported from the start would look like the result of the
        // removal.
        ASSERT_EQ(orphans(), QStringList()) << "links whole";
        exec(QString::fromUtf8(d.kaldir));
        // Compares the full list, so an extra line fails the case as much as a missing one.
        EXPECT_EQ(orphans(), QStringList{QString::fromUtf8(d.beklenen)});
        // Cleared again, so the next case's report is its own.
        for (const char *t : {"TBLCARIHAR", "TBLKASAHAR", "TBLBNKHESAPHAR", "TBLFATURAHAR", "TBLHIZFATURAHAR",
                              "TBLSPRSTEKLIFHAR", "TBLFATURABAS", "TBLHIZFATURA", "TBLSPRSTEKLIF"})
            exec(QStringLiteral("DELETE FROM %1 WHERE ID>=700").arg(QLatin1String(t)));
        // Stops the whole test here, because a row left over would add its line to every later
        // report. The limit of 700 keeps the template's own lower IDs out of the cleanup.
        ASSERT_EQ(orphans(), QStringList());
    }
}

} // namespace
