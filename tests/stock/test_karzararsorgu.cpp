// Profit and loss summed per item and currency before the cards are joined, against the joined form (lines,
// documents and cards grouped by every card column, the range as sub-selects per row): the same rows, column by
// column, on lines in two currencies and none, lines without a document or a card, documents out of the range,
// an item with returns only and an item whose quantities cancel out.

#include "tests/stock/stock_fixture.h"

#include "stock/analizsorgu.h"

#include <QDate>
#include <QRandomGenerator>

#include <gtest/gtest.h>

using namespace stock;

namespace {

class KarZararSorguTest : public test::StockTest
{
protected:
    QStringList oku(const QString &sql, const core::Params &p = {})
    {
        const db::RowSet rs = rows(sql, p);
        QStringList out;
        for (int r = 0; r < rs.rowCount(); ++r) {
            QStringList satir;
            for (int c = 0; c < rs.columnCount(); ++c)
                satir << rs.columns().at(c).name + QLatin1Char('=') + rs.value(r, c).toString();
            out << satir.join(u'|');
        }
        return out;
    }
};

TEST_F(KarZararSorguTest, LinesSummedFirstGiveTheJoinedFormsRows)
{
    QRandomGenerator rng(20261227);
    QList<qint64> kartlar;
    for (int i = 0; i < 6; ++i)
        kartlar << kart(QStringLiteral("ÜRÜN %1").arg(i), {}, QStringLiteral("869%1").arg(i));
    const char *yonler[] = {"G", "C", "AI", "SI"};
    const char *dovizler[] = {"TL", "DOLAR", nullptr};
    for (int b = 0; b < 12; ++b) {
        const qint64 fat = insertId(QStringLiteral("INSERT INTO TBLFATURABAS (DNMID, FATKOD, TARIH, FATURATARIH, "
                                                   "ISLEMTIPI, TIPI) VALUES (1, 'FK', CURRENT_DATE, :T, 'SF', 'CF') "
                                                   "RETURNING ID"),
                                    {{QStringLiteral("T"), QDate(2026, 1, 15).addMonths(b)}});
        for (int s = 0; s < 5; ++s) {
            const char *doviz = dovizler[rng.bounded(3)];
            exec(QStringLiteral("INSERT INTO TBLFATURAHAR (FATID, STOKID, GCKOD, MIKTAR, FIYAT, KDV, DOVIZ) VALUES "
                                "(:F, :S, :G, :M, :FY, 20, :D)"),
                 {{QStringLiteral("F"), fat},
                  {QStringLiteral("S"), kartlar.at(int(rng.bounded(5)))},
                  {QStringLiteral("G"), QString::fromLatin1(yonler[rng.bounded(4)])},
                  {QStringLiteral("M"), double(rng.bounded(1, 30)) / 3.0},
                  {QStringLiteral("FY"), double(rng.bounded(100, 99999)) / 100.0},
                  {QStringLiteral("D"), doviz ? db::Value(QString::fromLatin1(doviz)) : db::Value()}});
        }
    }
    // A line with no document (only the range-free averages of "Aylık" count it), one whose card is gone, an
    // item with a sales return only and one whose sales cancel their returns.
    const qint64 fat = insertId(QStringLiteral("INSERT INTO TBLFATURABAS (DNMID, FATKOD, FATURATARIH, ISLEMTIPI) "
                                               "VALUES (1, 'FK', DATE '2026-03-03', 'SF') RETURNING ID"));
    const char *ozel[] = {
        "INSERT INTO TBLFATURAHAR (FATID, STOKID, GCKOD, MIKTAR, FIYAT, DOVIZ) VALUES (999999, :S0, 'C', 4, 10, 'TL')",
        "INSERT INTO TBLFATURAHAR (FATID, STOKID, GCKOD, MIKTAR, FIYAT, DOVIZ) VALUES (:F, 999999, 'C', 4, 10, 'TL')",
        "INSERT INTO TBLFATURAHAR (FATID, STOKID, GCKOD, MIKTAR, FIYAT, DOVIZ) VALUES (:F, :S5, 'SI', 2, 7.5, 'TL')",
        "INSERT INTO TBLFATURAHAR (FATID, STOKID, GCKOD, MIKTAR, FIYAT, DOVIZ) VALUES (:F, :S4, 'C', 3, 9, 'EURO')",
        "INSERT INTO TBLFATURAHAR (FATID, STOKID, GCKOD, MIKTAR, FIYAT, DOVIZ) VALUES (:F, :S4, 'SI', 3, 9, 'EURO')",
    };
    for (const char *sql : ozel) {
        const QString s = QString::fromLatin1(sql);
        core::Params p;
        if (s.contains(QLatin1String(":F")))
            p.emplace_back(QStringLiteral("F"), fat);
        for (int i : {0, 4, 5})
            if (s.contains(QStringLiteral(":S%1").arg(i)))
                p.emplace_back(QStringLiteral("S%1").arg(i), kartlar.at(i));
        exec(s, p);
    }

    const QStringList genel = oku(Sql::stokKarZararGnl());
    EXPECT_GE(genel.size(), 10);
    EXPECT_EQ(genel, oku(Sql::stokKarZararGnlBirlesik() + QStringLiteral(" order by 1, 12")));
    struct Aralik
    {
        QDate bas, bit;
    };
    // Part of the year, one day that has documents, and a range with none.
    for (const Aralik &a : {Aralik{QDate(2026, 1, 1), QDate(2026, 6, 30)}, Aralik{QDate(2026, 3, 3), QDate(2026, 3, 3)},
                            Aralik{QDate(2030, 1, 1), QDate(2030, 2, 1)}}) {
        const core::Params p = {{QStringLiteral("Tarih1"), a.bas}, {QStringLiteral("Tarih2"), a.bit}};
        const QStringList ay = oku(Sql::stokKarZararAy(), p);
        EXPECT_GE(ay.size(), 10);
        EXPECT_EQ(ay, oku(Sql::stokKarZararAyBirlesik() + QStringLiteral(" order by 1, 5"), p))
            << a.bas.toString(Qt::ISODate).toStdString();
    }
}

} // namespace
