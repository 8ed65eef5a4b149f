// Computed columns give the documented values, count missing operands as 0 where a number is expected, and never
// fail on a zero denominator.

#include "tests/schema/schema_db.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

using schematest::SchemaDb;

namespace {

using Num = std::optional<double>;  // std::nullopt = NULL
// Short name for the case tables, where null marks an omitted operand or a column expected to be
// NULL.
constexpr std::nullopt_t null = std::nullopt;

// An empty Num becomes a default-constructed db::Value, which the inserts below use as NULL.
db::Value v(Num n) { return n ? db::Value(*n) : db::Value(); }

// Keeps NULL and 0 apart: a want of null accepts NULL only, and a number rejects NULL before the
// comparison. The ASSERT returns from this helper, not from the test, so the caller goes on with
// its next column.
void expectNum(const db::Value& got, Num want, const char* what) {
    if (!want) {
        EXPECT_TRUE(got.isNull()) << what << " should be NULL, is " << got.toDouble();
        return;
    }
    ASSERT_FALSE(got.isNull()) << what << " is NULL, should be " << *want;
    // The tolerance is absolute. For amounts around 1e14 neighbouring doubles lie about 0.016
    // apart, so there it demands exact equality.
    EXPECT_NEAR(got.toDouble(), *want, 1e-9) << what;
}

}  // namespace

// Inserts each case as an invoice line, reads the computed columns back by the returned ID and
// compares them by position in the SELECT list. A column added in the middle of that list shifts
// the indexes after it.
TEST(SchemaComputed, GoodsLineAmountsAndDirections) {
    struct Case {
        const char* name;
        Num miktar, fiyat, isk1, isk2, kdv;
        const char* gc;
        Num brut, isk1t, isk2t, kdvt, net;
        // Plain doubles, since these are expected to be 0 and not NULL, even for a line without a
        // quantity.
        double giris, cikis, alisIade, satisIade;  // quantity per direction
        // Null outside the line's own direction, so that AVG skips the line. Both are null for
        // returns.
        Num girisFiyat, cikisFiyat;
    };
    // First case: 2 x 100 = 200, less 10 % (20) leaves 180, less 5 % of that (9) leaves 171; 20 %
    // VAT on 171 is 34.2, so the net is 205.2. Missing discounts and VAT count as 0, but a missing
    // price or quantity makes all five amounts NULL.
    const Case cases[] = {
        // 2 x 100, 10 % then 5 % off the rest, 20 % VAT on what is left.
        {"purchase with two discounts", 2, 100, 10, 5, 20, "G", 200, 20, 9, 34.2, 205.2, 2, 0, 0, 0, 100, null},
        {"sale, no discount or VAT given", 3, 10, null, null, null, "C", 30, 0, 0, 0, 30, 0, 3, 0, 0, null, 10},
        {"sales return", 1, 50, 0, 0, 20, "SI", 50, 0, 0, 10, 60, 0, 0, 0, 1, null, null},
        {"purchase return", 4, 2.5, 0, 0, 10, "AI", 10, 0, 0, 1, 11, 0, 0, 4, 0, null, null},
        {"zero quantity", 0, 100, 10, 0, 20, "C", 0, 0, 0, 0, 0, 0, 0, 0, 0, null, 100},
        // Floating columns: no scale growth, no overflow where a NUMERIC(18,4) product would fail.
        {"large amounts", 1e6, 1e8, 0, 0, 20, "C", 1e14, 0, 0, 2e13, 1.2e14, 0, 1e6, 0, 0, null, 1e8},
        // As in the invoice form: a line without price or quantity has no amounts, but still no quantity NULL.
        {"no price", 5, null, 10, 0, 20, "G", null, null, null, null, null, 5, 0, 0, 0, null, null},
        {"no quantity", null, 10, 0, 0, 20, "C", null, null, null, null, null, 0, 0, 0, 0, null, 10},
    };
    OPEN_TEMPLATE(db);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 id = db.scalar(QStringLiteral("INSERT INTO TBLFATURAHAR (FATID, MIKTAR, FIYAT, ISK1, ISK2, KDV, GCKOD) "
                                                   "VALUES (1, :M, :F, :I1, :I2, :K, :GC) RETURNING ID"),
                                    {{"M", v(c.miktar)}, {"F", v(c.fiyat)}, {"I1", v(c.isk1)}, {"I2", v(c.isk2)},
                                     {"K", v(c.kdv)}, {"GC", db::Value(c.gc)}})
                               .toInt64();
        const db::RowSet r = db.select(
            QStringLiteral("SELECT BRUTTUTAR, ISK1TUTAR, ISK2TUTAR, KDVTUTAR, NETTUTAR, GIRISMIKTAR, CIKISMIKTAR, "
                           "ALISIADEMIKTAR, SATISIADEMIKTAR, NETTUTARGIRIS, NETTUTARCIKIS, NETTUTARALISIADE, "
                           "NETTUTARSATISIADE, GIRISFIYAT, CIKISFIYAT FROM TBLFATURAHAR WHERE ID = :ID"),
            {{"ID", db::Value(id)}});
        ASSERT_EQ(r.rowCount(), 1);
        expectNum(r.value(0, 0), c.brut, "BRUTTUTAR");
        expectNum(r.value(0, 1), c.isk1t, "ISK1TUTAR");
        expectNum(r.value(0, 2), c.isk2t, "ISK2TUTAR");
        expectNum(r.value(0, 3), c.kdvt, "KDVTUTAR");
        expectNum(r.value(0, 4), c.net, "NETTUTAR");
        expectNum(r.value(0, 5), c.giris, "GIRISMIKTAR");
        expectNum(r.value(0, 6), c.cikis, "CIKISMIKTAR");
        expectNum(r.value(0, 7), c.alisIade, "ALISIADEMIKTAR");
        expectNum(r.value(0, 8), c.satisIade, "SATISIADEMIKTAR");
        // The net split by direction is 0 even where NETTUTAR itself is NULL: the line without a
        // price expects null for NETTUTAR and 0 for NETTUTARGIRIS.
        const double net = c.net.value_or(0);
        // gc is a char pointer, so == on it alone would compare addresses; std::string makes it
        // compare text.
        expectNum(r.value(0, 9), std::string(c.gc) == "G" ? net : 0, "NETTUTARGIRIS");
        expectNum(r.value(0, 10), std::string(c.gc) == "C" ? net : 0, "NETTUTARCIKIS");
        expectNum(r.value(0, 11), std::string(c.gc) == "AI" ? net : 0, "NETTUTARALISIADE");
        expectNum(r.value(0, 12), std::string(c.gc) == "SI" ? net : 0, "NETTUTARSATISIADE");
        expectNum(r.value(0, 13), c.girisFiyat, "GIRISFIYAT");
        expectNum(r.value(0, 14), c.cikisFiyat, "CIKISFIYAT");
    }
}

// The readers' own sums: on hand and average prices over lines of all directions of one item.
TEST(SchemaComputed, OnHandAndAveragePricesOverMixedLines) {
    OPEN_TEMPLATE(db);
    // Quantity, price and direction, kept as text because they are put into the SQL as literals.
    const char* lines[][3] = {{"10", "4", "G"}, {"2", "4", "AI"}, {"3", "9", "C"}, {"1", "9", "SI"},
                              {"5", "6", "G"},  {"2", "7", "C"}};
    for (const auto& l : lines)
        db.exec(QStringLiteral("INSERT INTO TBLFATURAHAR (FATID, STOKID, MIKTAR, FIYAT, GCKOD) VALUES (1, 42, %1, %2, '%3')")
                    .arg(QLatin1String(l[0]), QLatin1String(l[1]), QLatin1String(l[2])));
    // AVG leaves out NULL, so only the two G lines count for GIRISFIYAT: (4 + 6) / 2 = 5, not
    // weighted by quantity. With 0 in place of NULL it would be 10 / 6. The same goes for
    // CIKISFIYAT, where the SI line at 9 is left out.
    const db::RowSet r = db.select(QStringLiteral(
        "SELECT COALESCE(SUM(GIRISMIKTAR)-SUM(ALISIADEMIKTAR)-SUM(CIKISMIKTAR)+SUM(SATISIADEMIKTAR),0), "
        "       COALESCE(AVG(GIRISFIYAT),0), COALESCE(AVG(CIKISFIYAT),0), "
        "       COALESCE(SUM(NETTUTARGIRIS)-SUM(NETTUTARALISIADE),0) "
        "FROM TBLFATURAHAR WHERE STOKID = 42"));
    expectNum(r.value(0, 0), 10 - 2 - 3 + 1 + 5 - 2, "on hand");
    expectNum(r.value(0, 1), (4 + 6) / 2.0, "average purchase price");  // the out-lines do not drag it down
    expectNum(r.value(0, 2), (9 + 7) / 2.0, "average sales price");
    // Without discounts or VAT the net is quantity times price: 10 x 4 and 5 x 6 bought, 2 x 4
    // returned, 62 in all.
    expectNum(r.value(0, 3), 40 + 30 - 8, "net purchases");
}

TEST(SchemaComputed, WithholdingAndNetOfGoodsAndServiceInvoices) {
    struct Case {
        const char* name;
        Num fattutar, kdvtutar, indirim;
        const char* tevdurum;
        Num pay, payda;
        // tevkifat and tahedilen hold for both tables; goodsNet is for TBLFATURABAS only.
        double tevkifat, tahedilen, goodsNet;
    };
    // Withheld VAT is KDVTUTAR x pay / payda: 200 x 9 / 10 = 180, which leaves 20 to collect and a
    // goods net of 1200 - 180 - 5 = 1015. Nothing is withheld unless TEVDURUM holds the marker and
    // the denominator is neither 0 nor NULL; otherwise the full 200 stays.
    const Case cases[] = {
        {"withholding 9/10", 1200, 200, 5, "Tevkifatlı", 9, 10, 180, 20, 1200 - 180 - 5},
        {"no withholding", 1200, 200, 5, nullptr, null, null, 0, 200, 1195},
        {"ratio given but not marked", 1200, 200, null, "", 9, 10, 0, 200, 1200},
        {"zero denominator", 1200, 200, 0, "Tevkifatlı", 9, 0, 0, 200, 1200},
        {"no denominator", 1200, 200, 0, "Tevkifatlı", 9, null, 0, 200, 1200},
        {"empty document", null, null, null, nullptr, null, null, 0, 0, 0},
    };
    OPEN_TEMPLATE(db);
    for (const char* table : {"TBLFATURABAS", "TBLHIZFATURA"}) {
        const bool goods = std::string(table) == "TBLFATURABAS";
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(table) + ": " + c.name);
            // Only the table name goes in through arg, since identifiers cannot be bound; the
            // values are parameters. A nullptr tevdurum is bound as NULL, so the cases cover both
            // a NULL and an empty TEVDURUM.
            const qint64 id =
                db.scalar(QStringLiteral("INSERT INTO %1 (FATTUTAR, KDVTUTAR, FATINDIRIM, TEVDURUM, TEVKIFATPAY, "
                                         "TEVKIFATPAYDA) VALUES (:T, :K, :I, :D, :P, :PD) RETURNING ID")
                              .arg(QLatin1String(table)),
                          {{"T", v(c.fattutar)}, {"K", v(c.kdvtutar)}, {"I", v(c.indirim)},
                           {"D", c.tevdurum ? db::Value(c.tevdurum) : db::Value()}, {"P", v(c.pay)}, {"PD", v(c.payda)}})
                    .toInt64();
            const db::RowSet r = db.select(
                QStringLiteral("SELECT TEVKIFATTUT, TAHEDILENKDV, FATNETTUTAR FROM %1 WHERE ID = :ID").arg(QLatin1String(table)),
                {{"ID", db::Value(id)}});
            expectNum(r.value(0, 0), c.tevkifat, "TEVKIFATTUT");
            expectNum(r.value(0, 1), c.tahedilen, "TAHEDILENKDV");
            // A service invoice's FATTUTAR already is its payable total; a goods invoice nets the withheld VAT.
            const double serviceNet = c.fattutar.value_or(0) - c.indirim.value_or(0);
            // For the first case goods give 1015 and services 1200 - 5 = 1195.
            expectNum(r.value(0, 2), goods ? c.goodsNet : serviceNet, "FATNETTUTAR");
        }
    }
}

TEST(SchemaComputed, ServiceAndSlipLineAmounts) {
    struct Case {
        const char* name;
        Num miktar, fiyat, iskonto, kdv;
        const char* gc;
        // Plain doubles: unlike on goods lines, a missing price gives 0 here and not NULL.
        double brut, isk, kdvt, net;
        Num girisFiyat, cikisFiyat;
    };
    // First case: 200 less 10 % (20) leaves 180, 20 % VAT on it is 36, net 216. The direction
    // codes run the other way from goods lines: G is a sale here and fills GIRISFIYAT, C a
    // purchase and fills CIKISFIYAT; U fills neither. With no price given, the price column of the
    // line's direction is 0, not NULL.
    const Case cases[] = {
        {"2 x 100, 10 % off, 20 % VAT, sale", 2, 100, 10, 20, "G", 200, 20, 36, 216, 100, null},
        {"purchase", 1, 50, 0, 10, "C", 50, 0, 5, 55, null, 50},
        {"nothing but a quantity", 3, null, null, null, "C", 0, 0, 0, 0, null, 0},
        {"zero quantity", 0, 100, 10, 20, "G", 0, 0, 0, 0, 100, null},
        {"production slip line", 2, 5, null, 20, "U", 10, 0, 2, 12, null, null},
    };
    OPEN_TEMPLATE(db);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same values go into a service line and then a slip line. The service line is checked
        // against the case and afterwards serves as the reference for the slip.
        const qint64 hiz = db.scalar(QStringLiteral("INSERT INTO TBLHIZFATURAHAR (FATID, MIKTAR, FIYAT, ISKONTO, KDV, GCKOD) "
                                                    "VALUES (1, :M, :F, :I, :K, :GC) RETURNING ID"),
                                     {{"M", v(c.miktar)}, {"F", v(c.fiyat)}, {"I", v(c.iskonto)}, {"K", v(c.kdv)},
                                      {"GC", db::Value(c.gc)}})
                                .toInt64();
        const db::RowSet h = db.select(QStringLiteral("SELECT BRUTTUTAR, ISKTUTAR, KDVTUTAR, NETTUTAR, GIRISFIYAT, "
                                                      "CIKISFIYAT, NETTUTARGIRIS, NETTUTARCIKIS FROM TBLHIZFATURAHAR "
                                                      "WHERE ID = :ID"),
                                       {{"ID", db::Value(hiz)}});
        expectNum(h.value(0, 0), c.brut, "BRUTTUTAR");
        expectNum(h.value(0, 1), c.isk, "ISKTUTAR");
        expectNum(h.value(0, 2), c.kdvt, "KDVTUTAR");
        expectNum(h.value(0, 3), c.net, "NETTUTAR");
        expectNum(h.value(0, 4), c.girisFiyat, "GIRISFIYAT");
        expectNum(h.value(0, 5), c.cikisFiyat, "CIKISFIYAT");
        expectNum(h.value(0, 6), std::string(c.gc) == "G" ? c.net : 0, "NETTUTARGIRIS");
        expectNum(h.value(0, 7), std::string(c.gc) == "C" ? c.net : 0, "NETTUTARCIKIS");

        const qint64 slip = db.scalar(QStringLiteral("INSERT INTO TBLSPRSTEKLIFHAR (SPTKID, STOKCINSI, MIKTAR, FIYAT, "
                                                     "ISKONTO, KDV, GCKOD) VALUES (1, '42', :M, :F, :I, :K, :GC) "
                                                     "RETURNING ID"),
                                      {{"M", v(c.miktar)}, {"F", v(c.fiyat)}, {"I", v(c.iskonto)}, {"K", v(c.kdv)},
                                       {"GC", db::Value(c.gc)}})
                                 .toInt64();
        const db::RowSet s = db.select(QStringLiteral("SELECT BRUTTUTAR, ISKTUTAR, KDVTUTAR, NETTUTAR, GIRISFIYAT, "
                                                      "CIKISFIYAT FROM TBLSPRSTEKLIFHAR WHERE ID = :ID"),
                                       {{"ID", db::Value(slip)}});
        // Both SELECT lists start with the same six columns in the same order, so one index serves
        // both. NULL is compared first, so that it is not mistaken for a number; the next loop
        // skips the NULL columns.
        for (int col = 0; col < 6; ++col)
            EXPECT_EQ(s.value(0, col).isNull(), h.value(0, col).isNull()) << "slip column " << col;
        for (int col = 0; col < 6; ++col) {
            if (!h.value(0, col).isNull()) {
                EXPECT_NEAR(s.value(0, col).toDouble(), h.value(0, col).toDouble(), 1e-9) << "slip column " << col;
            }
        }
    }
    // The slip header's net: total less the (never written) discount.
    const qint64 head = db.scalar(QStringLiteral("INSERT INTO TBLSPRSTEKLIF (TUTAR) VALUES (216) RETURNING ID")).toInt64();
    expectNum(db.scalar(QStringLiteral("SELECT NETTUTAR FROM TBLSPRSTEKLIF WHERE ID = :ID"), {{"ID", db::Value(head)}}),
              216, "TBLSPRSTEKLIF.NETTUTAR");
    // With neither a total nor a discount the net must be 0, not NULL.
    const qint64 empty = db.scalar(QStringLiteral("INSERT INTO TBLSPRSTEKLIF (KOD) VALUES ('ST1') RETURNING ID")).toInt64();
    expectNum(db.scalar(QStringLiteral("SELECT NETTUTAR FROM TBLSPRSTEKLIF WHERE ID = :ID"), {{"ID", db::Value(empty)}}),
              0, "empty TBLSPRSTEKLIF.NETTUTAR");
}

TEST(SchemaComputed, NetPricesOfPriceRows) {
    struct Case {
        const char* name;
        Num alis, alisInd, satis, satisInd;
        double alisNet, satisNet;
    };
    // The discounts are percentages: 100 less 10 % is 90, 250 less 20 % is 200. A missing discount
    // or price counts as 0, so a discount without a price gives 0 and not NULL.
    const Case cases[] = {
        {"discounts given", 100, 10, 250, 20, 90, 200},
        // The stock card writes no discounts: the nets are the prices.
        {"no discounts written", 100, null, 250, null, 100, 250},
        {"no prices written", null, 10, null, null, 0, 0},
        {"full discount", 80, 100, 0, 50, 0, 0},
    };
    OPEN_TEMPLATE(db);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 id = db.scalar(QStringLiteral("INSERT INTO TBLSTOKFIYAT (STOKID, ALISFIYAT, ALISINDIRIM, SATISFIYAT, "
                                                   "SATISINDIRIM) VALUES (1, :A, :AI, :S, :SI) RETURNING ID"),
                                    {{"A", v(c.alis)}, {"AI", v(c.alisInd)}, {"S", v(c.satis)}, {"SI", v(c.satisInd)}})
                               .toInt64();
        const db::RowSet r = db.select(QStringLiteral("SELECT ALISFIYATNET, SATISFIYATNET FROM TBLSTOKFIYAT WHERE ID = :ID"),
                                       {{"ID", db::Value(id)}});
        expectNum(r.value(0, 0), c.alisNet, "ALISFIYATNET");
        expectNum(r.value(0, 1), c.satisNet, "SATISFIYATNET");
    }
}

TEST(SchemaComputed, NameAndProductCodeJoined) {
    struct Case {
        const char* name;
        const char* stokcinsi;
        const char* firmakod;
        // Both parts trimmed, with one blank between them. The blank stays when a part is missing,
        // so a name alone ends in a blank and a code alone starts with one.
        const char* joined;
    };
    const Case cases[] = {
        {"both, blanks trimmed", "  İNCE KALEM ", " KLM-12 ", "İNCE KALEM KLM-12"},
        {"no product code", "SİLGİ", nullptr, "SİLGİ "},
        {"no name", nullptr, "SKF000000000001", " SKF000000000001"},
        // 100 + 1 + 30 characters fit the column.
        {"longest", "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAŞ",
         "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBĞ",
         "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAŞ "
         "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBĞ"},
    };
    OPEN_TEMPLATE(db);
    // The rows of all cases are still in the table at the count that ends the test, which expects
    // one match. A further case that joins to the same text would raise it to 2.
    for (const char* table : {"TBLSTOKKAYIT", "TBLSPRSTEKLIFHAR"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(table) + ": " + c.name);
            const auto text = [](const char* s) { return s ? db::Value(s) : db::Value(); };
            const qint64 id = db.scalar(QStringLiteral("INSERT INTO %1 (STOKCINSI, FIRMAKOD) VALUES (:S, :F) RETURNING ID")
                                            .arg(QLatin1String(table)),
                                        {{"S", text(c.stokcinsi)}, {"F", text(c.firmakod)}})
                                   .toInt64();
            // QString compares exactly, so the leading and trailing blanks of the joined text are
            // checked too.
            EXPECT_EQ(db.scalar(QStringLiteral("SELECT STOKCINSIFKOD FROM %1 WHERE ID = :ID").arg(QLatin1String(table)),
                                {{"ID", db::Value(id)}})
                          .toString(),
                      QString::fromUtf8(c.joined));
        }
    }
    // The Excel import finds a card by the joined text it builds from a worksheet row.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM TBLSTOKKAYIT WHERE STOKCINSIFKOD = :SCFKOD"),
                        {{"SCFKOD", db::Value("İNCE KALEM KLM-12")}})
                  .toInt64(),
              1);
}

TEST(SchemaComputed, OpenAmountOfNotes) {
    struct Case {
        const char* name;
        Num tutar, odenen, kalan;
    };
    // KALAN is TUTAR less ODENEN, and the two treat NULL differently: without ODENEN the result is
    // NULL, while a missing TUTAR counts as 0, so 0 - 50 = -50. Paid in full gives 0, which keeps
    // it apart from a note with no payment yet.
    const Case cases[] = {
        {"nothing paid yet: empty, as the lists show it", 1000, null, null},
        {"paid in parts", 1000, 600, 400},
        {"paid in full", 1000, 1000, 0},
        {"no face amount", null, 50, -50},
    };
    OPEN_TEMPLATE(db);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 id = db.scalar(QStringLiteral("INSERT INTO TBLSENETKAYIT (TUTAR, ODENEN) VALUES (:T, :O) RETURNING ID"),
                                    {{"T", v(c.tutar)}, {"O", v(c.odenen)}})
                               .toInt64();
        expectNum(db.scalar(QStringLiteral("SELECT KALAN FROM TBLSENETKAYIT WHERE ID = :ID"), {{"ID", db::Value(id)}}),
                  c.kalan, "KALAN");
    }
}
