/*
 * Checks the data module against a real test database and the calculated fields without one. The
 * database tests share the fixture's module and session: they insert rows with plain SQL, call the
 * module and compare its answer with the tables. They cover the helper queries, the defaults,
 * inserts that return an id, the next code of a series, named queries and the life of the global
 * module. The later tests call the arithmetic functions directly and then run the handlers that
 * add a calculated column to a row set.
 */
#include "tests/coreprotocol/protocol_fixture.h"

#include <cmath>

using namespace core;
using test::DataModuleTest;

namespace {

using DataModule = DataModuleTest;

TEST_F(DataModule, HelperQueriesRunWithTheirDefinitionSqlAndNameTheirFields)
{
    // Pairs a query of the module with the column names it must deliver, separated by single
    // spaces.
    struct Case
    {
        db::Query *q;
        const char *fields;
    };
    const Case cases[] = {
        {&dm->QryKodArt, "ID KOD"},
        {&dm->QryKayKont, "KAYKONT"},
        {&dm->QryKayitCount, "KAYSAY"},
        {&dm->QryVirmanDegArt, "ID MODULID MODULADI"},
        {&dm->QryKasaVarSay, "ID KASAKOD KASAADI ACIKLAMA KAYITDURUM SAVEUSER SAVEDATE EDITUSER EDITDATE"},
        {&dm->QryHesapVarSay, "ID HSPKOD BANKAADI SUBEADI SUBEKODU HESAPADI HESAPNO IBANNO SWIFTKODU KESORAN "
                              "ILGILINOT KAYITDURUM SAVEUSER SAVEDATE EDITUSER EDITDATE"},
        {&dm->QryStokDepoVarSay, "ID DEPOADI DEPOYERI KAYITDURUM SAVEUSER SAVEDATE EDITUSER EDITDATE"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.q->sql().toStdString());
        // Some of these queries take an ID and others do not, so it is set only where the
        // parameter exists. Whether a row has that id does not matter.
        if (c.q->hasParam(QStringLiteral("ID")))
            c.q->setParam(QStringLiteral("ID"), qint64(1));
        ASSERT_NO_THROW(c.q->open());
        // The result is ignored on purpose: the table may be empty, and the check is about the
        // columns, not the rows.
        c.q->next();
        for (const QString &f : QString::fromLatin1(c.fields).split(u' '))
            EXPECT_GE(db::columnIndex(c.q->columns(), f, false), 0) << f.toStdString();
        c.q->close();
    }
}

TEST_F(DataModule, DefaultsComeFromTheRowsMarkedVarsayilanAndAreZeroWithoutOne)
{
    // Without a marked row the ids must be 0 and the depot name empty.
    dm->varsayilanlariOku();
    EXPECT_EQ(session().VarsayilanKasaID, 0);
    EXPECT_EQ(session().VarsayilanHesapID, 0);
    EXPECT_TRUE(session().VarsayilanDepoAdi.isEmpty());

    // The unmarked cash desk comes first, so taking simply the first row would give the wrong id.
    exec(QStringLiteral("INSERT INTO TBLKASAKAYIT (KASAKOD, KASAADI, KAYITDURUM) VALUES ('KS00001', 'YAN', '')"));
    exec(QStringLiteral("INSERT INTO TBLKASAKAYIT (KASAKOD, KASAADI, KAYITDURUM) VALUES ('KS00002', 'MERKEZ', "
                        "'Varsayılan')"));
    exec(QStringLiteral("INSERT INTO TBLBNKHESAPKAYIT (HSPKOD, BANKAADI, KAYITDURUM) VALUES ('HK000001', 'BANKA', "
                        "'Varsayılan')"));
    exec(QStringLiteral("INSERT INTO TBLSTOKDEPO (DEPOADI, KAYITDURUM) VALUES ('MERKEZ', 'Varsayılan')"));
    // The session holds values read earlier, so the new rows count only after another read.
    dm->varsayilanlariOku();
    EXPECT_EQ(session().VarsayilanKasaID,
              count(QStringLiteral("select ID from TBLKASAKAYIT where KASAKOD='KS00002'")));
    EXPECT_EQ(session().VarsayilanHesapID, count(QStringLiteral("select ID from TBLBNKHESAPKAYIT")));
    EXPECT_EQ(session().VarsayilanDepoAdi, QStringLiteral("MERKEZ"));
}

TEST_F(DataModule, InsertReturnsTheNewIdAndTheSmallQueryRefusesAnIdBeyond32Bits)
{
    const QString sql = QStringLiteral("INSERT INTO TBLKASAKAYIT (KASAKOD, KASAADI) VALUES (:K, :A) RETURNING ID");
    // This variant hands the id back as a 32-bit number, while insertLarge returns 64 bits.
    const qint32 small = dm->insert(sql, {{QStringLiteral("K"), "KS00001"}, {QStringLiteral("A"), "A"}});
    EXPECT_GT(small, 0);
    dm->FDTransSORGU.commitRetaining();

    // The largest 32-bit value is 2147483647, so the next id no longer fits. The small variant
    // must throw instead of returning a truncated id, and the large one must return the full
    // number.
    exec(QStringLiteral("SET GENERATOR GEN_TBLKASAKAYIT_ID TO 2147483650"));
    EXPECT_THROW(dm->insert(sql, {{QStringLiteral("K"), "KS00002"}, {QStringLiteral("A"), "B"}}), db::Error);
    const qint64 large = dm->insertLarge(sql, {{QStringLiteral("K"), "KS00003"}, {QStringLiteral("A"), "C"}});
    EXPECT_GT(large, qint64(2147483650));
    dm->FDTransSORGU.commitRetaining();
    EXPECT_EQ(count(QStringLiteral("select count(*) from TBLKASAKAYIT where ID=:I"), {{QStringLiteral("I"), large}}),
              1);
}

TEST_F(DataModule, ReusingAGenericQueryForgetsTheParametersOfTheLastRun)
{
    const QString sql = QStringLiteral("INSERT INTO TBLKASAKAYIT (KASAKOD, KASAADI, ACIKLAMA) VALUES (:K, :A, :C) "
                                       "RETURNING ID");
    dm->insertLarge(sql, {{QStringLiteral("K"), "KS00001"}, {QStringLiteral("A"), "A"}, {QStringLiteral("C"), "not"}});
    // C is left out this time. If the value of the first run were still bound, the second row
    // would be stored with the text "not" instead of null.
    const qint64 second = dm->insertLarge(sql, {{QStringLiteral("K"), "KS00002"}, {QStringLiteral("A"), "B"}});
    dm->FDTransSORGU.commitRetaining();
    EXPECT_TRUE(scalar(QStringLiteral("select ACIKLAMA from TBLKASAKAYIT where ID=:I"), {{QStringLiteral("I"), second}})
                    .isNull());
}

TEST_F(DataModule, LastCodeIsTheCodeOfTheHighestIdWhateverTheCodesSay)
{
    const KodSerisi *cariHar = TfrmDmDac::seriBul(QStringLiteral("TBLCARIHAR"));
    ASSERT_NE(cariHar, nullptr);
    // With an empty table there is no last code, and the series starts at number 1.
    EXPECT_EQ(dm->sonKod(*cariHar), QString());
    EXPECT_EQ(dm->sonrakiKod(*cariHar), QStringLiteral("CH0000000000001"));

    exec(QStringLiteral("INSERT INTO TBLCARIHAR (ID, HRKKOD) VALUES (5, 'CH0000000000090')"));
    exec(QStringLiteral("INSERT INTO TBLCARIHAR (ID, HRKKOD) VALUES (7, 'CH0000000000009')"));
    exec(QStringLiteral("INSERT INTO TBLCARIHAR (ID, HRKKOD) VALUES (6, 'CH0000000000500')"));
    // The rows went in as ids 5, 7 and 6. Id 7 is the highest and carries number 9, so the next is
    // 10, although 90 and 500 exist as codes.
    EXPECT_EQ(dm->sonrakiKod(*cariHar), QStringLiteral("CH0000000000010"));
    // The generator ahead of every row (the newest rows were deleted), or behind a row given its own id.
    exec(QStringLiteral("SET GENERATOR GEN_TBLCARIHAR_ID TO 100"));
    // No row has id 100, so the answer must still come from row 7. Looking up the generator's
    // value directly would find nothing.
    EXPECT_EQ(dm->sonrakiKod(*cariHar), QStringLiteral("CH0000000000010"));
    exec(QStringLiteral("INSERT INTO TBLCARIHAR (ID, HRKKOD) VALUES (500, 'CH0000000000041')"));
    // Row 500 lies beyond the generator and is now the highest, so its 41 leads to 42.
    EXPECT_EQ(dm->sonrakiKod(*cariHar), QStringLiteral("CH0000000000042"));
    exec(QStringLiteral("INSERT INTO TBLCARIHAR (HRKKOD) VALUES ('CH0000000000003')")); // gets ID 101
    // Id 101 is the latest insert but lies below 500, so its code 3 is not used.
    EXPECT_EQ(dm->sonrakiKod(*cariHar), QStringLiteral("CH0000000000042"));
    // An empty code on the newest row restarts the series.
    exec(QStringLiteral("INSERT INTO TBLCARIHAR (ID, HRKKOD) VALUES (501, NULL)"));
    EXPECT_EQ(dm->sonrakiKod(*cariHar), QStringLiteral("CH0000000000001"));

    // Each series carries the function that makes its codes. The invoice table is looked up by
    // table and column, and an unknown table gives null.
    EXPECT_EQ(TfrmDmDac::seriBul(QStringLiteral("TBLKASAHAR"))->uret, &KasaHarKodUret);
    EXPECT_EQ(TfrmDmDac::seriBul(QStringLiteral("TBLBNKHESAPHAR"))->uret, &HesapHarKodUret);
    EXPECT_EQ(TfrmDmDac::seriBul(QStringLiteral("TBLFATURABAS"), QStringLiteral("FATKOD"))->uret, &FaturaKodUret);
    EXPECT_EQ(TfrmDmDac::seriBul(QStringLiteral("TBLNOSUCH")), nullptr);
}

TEST_F(DataModule, NamedQueriesAreMadeFromTheCatalogueInTheirTransaction)
{
    // With no transaction named, the query belongs to FDTransSORGU, as checked below; the menu
    // query asks for the update transaction instead.
    registerNamedQuery(QStringLiteral("QryTestDonem"),
                       QStringLiteral("select * from TBLCKZPVSFDNM Where DURUM='Aktif' Order By ID"));
    registerNamedQuery(QStringLiteral("QryTestMenu"), QStringLiteral("select * from TBLMENUKULLANICI"),
                       QueryTransaction::Update);
    // The same definition twice is harmless; another SQL under the same name is a programming error.
    EXPECT_NO_THROW(registerNamedQuery(QStringLiteral("QryTestDonem"),
                                       QStringLiteral("select * from TBLCKZPVSFDNM Where DURUM='Aktif' Order By ID")));
    EXPECT_THROW(registerNamedQuery(QStringLiteral("QryTestDonem"), QStringLiteral("select 1 from RDB$DATABASE")),
                 std::logic_error);

    db::Query &donem = dm->query(QStringLiteral("QryTestDonem"));
    // The second request returns the same object, so callers using one name share one query and
    // its state.
    EXPECT_EQ(&donem, &dm->query(QStringLiteral("QryTestDonem")));
    EXPECT_EQ(&donem.transaction(), &dm->FDTransSORGU);
    EXPECT_EQ(&dm->query(QStringLiteral("QryTestMenu")).transaction(), &dm->FDTransUPDATE);
    EXPECT_NO_THROW(donem.openAll());
    // An unregistered name throws instead of giving back an empty query.
    EXPECT_THROW(dm->query(QStringLiteral("QryYok")), std::out_of_range);
}

TEST_F(DataModule, TheFirstModuleIsTheGlobalOneAndIsMadeOnlyOnce)
{
    EXPECT_EQ(frmDmDac, dm);
    EXPECT_EQ(TfrmDmDac::olustur(), dm);
    {
        // The inner scope ends the second module while the first lives on. Neither its
        // construction nor its destruction may change the global pointer.
        TfrmDmDac second; // a module of its own does not take the global over
        EXPECT_EQ(frmDmDac, dm);
    }
    EXPECT_EQ(frmDmDac, dm);
    // Deleting the global module must reset the pointer, otherwise the next olustur would hand out
    // a dead object. A new module is then stored in dm, so the fixture holds a live one again.
    delete dm;
    dm = nullptr;
    EXPECT_EQ(frmDmDac, nullptr);
    dm = TfrmDmDac::olustur();
    EXPECT_EQ(frmDmDac, dm);
}

// ---- calculated fields --------------------------------------------------------------------------

db::Value dec(const char *text)
{
    // The text must be a valid decimal, because the parse result is dereferenced directly. Parsing
    // from text keeps ties such as 2.00005 exact, which a double could not.
    return *decimal::Decimal::parseExact(QString::fromLatin1(text));
}

TEST(CalculatedFields, FourDecimalCurrencyArithmetic)
{
    // Operands are taken as currency (four decimals, ties to even) before anything is multiplied.
    EXPECT_EQ(paraOku(db::Value(1.00005)), decimal::Decimal::fromRaw(10000));
    // Raw values count ten-thousandths. 1.00015 lies halfway between 10001 and 10002 and goes to
    // the even 10002, while 2.123456 is no tie and rounds up to 21235.
    EXPECT_EQ(paraOku(db::Value(1.00015)), decimal::Decimal::fromRaw(10002));
    EXPECT_EQ(paraOku(dec("2.123456")), decimal::Decimal::fromRaw(21235));
    EXPECT_EQ(paraOku(db::Value()), decimal::Decimal());

    // This one returns a double, not a currency value. An empty operand counts as zero, so nothing
    // in and 2 out leaves -2.
    EXPECT_DOUBLE_EQ(QryStokGCTopKalan(db::Value(10.5), db::Value(3.25)), 7.25);
    EXPECT_DOUBLE_EQ(QryStokGCTopKalan(db::Value(), db::Value(2.0)), -2.0);

    // KALAN 2.00005 is 2.0000 as currency, so the product is 6 and not 6.0002.
    EXPECT_EQ(QryStokKarZararGnlKalanMalTutar(dec("2.00005"), db::Value(3.0)), decimal::Decimal::fromInteger(6));
    EXPECT_EQ(QryStokKarZararGnlKalanMalTutar(dec("0.5"), dec("0.0001")), decimal::Decimal()); // 0.00005 -> 0
    EXPECT_EQ(QryStokKarZararGnlKalanMalTutar(dec("1.5"), dec("0.0001")), decimal::Decimal::fromRaw(2)); // 0.00015 -> 0.0002

    // KarZarar = NETSATIS x ORTSATISFIYAT - NETSATIS x ORTALISFIYAT, one rounding at the end.
    EXPECT_EQ(QryStokKarZararGnlKarZarar(db::Value(10.0), db::Value(12.5), db::Value(10.0)),
              decimal::Decimal::fromInteger(25));
    // 0.00015 - 0.0001 = 0.00005 -> 0; rounding each product first would give 0.0001.
    EXPECT_EQ(QryStokKarZararGnlKarZarar(dec("0.5"), dec("0.0003"), dec("0.0002")), decimal::Decimal());
    // 2 x 1 - 2 x 3 = -4: a loss stays negative and is not cut off at zero.
    EXPECT_EQ(QryStokKarZararGnlKarZarar(dec("2"), db::Value(1.0), db::Value(3.0)), decimal::Decimal::fromInteger(-4));
}

TEST(CalculatedFields, OrtalamaKarFallsBackToTheWholePeriodPurchasePrice)
{
    struct Case
    {
        db::Value netSatis, satisAy, alisAy, alisGnl;
        decimal::Decimal expected;
    };
    // The month's purchase price gives 4 x (15 - 11) = 16. When it is zero or empty, the price of
    // the whole period takes over: 4 x (15 - 9) = 24. The value 0.00004 counts as zero because it
    // is rounded to four decimals before the test. An empty sales quantity makes the result zero.
    const Case cases[] = {
        {db::Value(4.0), db::Value(15.0), db::Value(11.0), db::Value(9.0), decimal::Decimal::fromInteger(16)}, // the month
        {db::Value(4.0), db::Value(15.0), db::Value(0.0), db::Value(9.0), decimal::Decimal::fromInteger(24)},  // no purchase
        {db::Value(4.0), db::Value(15.0), db::Value(), db::Value(9.0), decimal::Decimal::fromInteger(24)},     // empty
        {db::Value(4.0), db::Value(15.0), db::Value(0.00004), db::Value(9.0), decimal::Decimal::fromInteger(24)}, // 0 as currency
        {db::Value(), db::Value(15.0), db::Value(11.0), db::Value(9.0), decimal::Decimal()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(QryStokKarZararAyOrtalamaKar(c.netSatis, c.satisAy, c.alisAy, c.alisGnl), c.expected)
            << c.alisAy.toString().toStdString();
}

TEST(CalculatedFields, HandlersAppendTheirColumnsToEveryRow)
{
    db::RowSet rows;
    // Rows hold their values by position, so the values below must follow the order of these
    // names.
    for (const char *n : {"STOKID", "NETSATIS", "ORTSATISFIYATAY", "ORTALISFIYATAY", "ORTALISFIYATGNL"}) {
        db::Column c;
        c.name = QString::fromLatin1(n);
        rows.m_columns.append(c);
    }
    rows.m_rows.append({db::Value(qint64(1)), db::Value(2.0), db::Value(5.0), db::Value(4.0), db::Value(3.0)});
    rows.m_rows.append({db::Value(qint64(2)), db::Value(2.0), db::Value(5.0), db::Value(), db::Value(3.0)});
    // The handler works on the row set in place: it adds a column and fills it for each row.
    QryStokKarZararAyCalcFields(rows);
    const int col = rows.indexOf(QStringLiteral("OrtalamaKar"));
    // Five columns have the indexes 0 to 4, so the new one must be appended at 5 and leave the
    // others where they were.
    ASSERT_EQ(col, 5);
    // Row 0 has a monthly purchase price: 2 x (5 - 4) = 2. In row 1 it is empty, so the general
    // price is used: 2 x (5 - 3) = 4.
    EXPECT_EQ(rows.value(0, col).toDecimal(), dec("2"));
    EXPECT_EQ(rows.value(1, col).toDecimal(), dec("4"));

    db::RowSet missing;
    // Only STOKID and NETSATIS are kept. A handler whose price columns are absent must throw, even
    // with no rows to calculate, instead of treating them as zero.
    missing.m_columns = rows.m_columns.mid(0, 2);
    EXPECT_THROW(QryStokKarZararGnlCalcFields(missing), db::Error);
}

} // namespace
