/*
 * Checks how the next code of a series is made from the last one. SonrakiKod is tried with a table
 * of last codes and seeds, then the routines built for the series are run to tie each to its own
 * seed. The last test compares the selects as text, so no database is needed. The tests share no
 * state and can run in any order.
 */
#include "core/numberseries.h"

#include <gtest/gtest.h>

#include <set>

using namespace core;

namespace {

struct KodOrnegi
{
    const char16_t *son;
    const char16_t *tohum;
    const char16_t *sonraki;
};

// The carry walk and the seed rule, with the seeds the series really use.
TEST(NumberSeries, NextCodeWalksTrailingDigitsAndInsertsSeed)
{
    // The walk goes left from the last character: a 9 becomes 0 and carries, a lower digit goes up
    // by one and ends it. If a non-digit or the start of the text comes first, the seed is put in
    // there, before the zeros. So KS99999 leaves KS and 00000, and KS00001 goes between them:
    // KSKS0000100000.
    const KodOrnegi ornekler[] = {
        {u"", u"CH0000000000001", u"CH0000000000001"},
        {u"CH0000000000001", u"CH0000000000001", u"CH0000000000002"},
        {u"CH0000000000009", u"CH0000000000001", u"CH0000000000010"},
        {u"CH0000000000099", u"CH0000000000001", u"CH0000000000100"},
        {u"CH0000000009999", u"CH0000000000001", u"CH0000000010000"},
        {u"CH0000000019999", u"CH0000000000001", u"CH0000000020000"},
        {u"CH1000000000000", u"CH0000000000001", u"CH1000000000001"},
        {u"KS00001", u"KS00001", u"KS00002"},
        {u"KS99999", u"KS00001", u"KSKS0000100000"},
        {u"ABC", u"CR0000000000001", u"ABCCR0000000000001"},
        {u"CR0000000000001 ", u"CR0000000000001", u"CR0000000000001 CR0000000000001"},
        {u"CR12A", u"CR0000000000001", u"CR12ACR0000000000001"},
        {u"A9B9", u"X1", u"A9BX10"}, // the walk stops at the first non-digit from the end
        {u"9", u"CR0000000000001", u"CR00000000000010"},
        {u"Ş7", u"SNT0000000001", u"Ş8"}, // only ASCII digits count, other letters are kept
        {u"٣", u"1", u"٣1"},              // an Arabic-Indic digit is not a digit here
        {u"", u"1", u"1"},
        {u"0", u"1", u"1"},
        {u"9", u"1", u"10"},
        {u"41", u"1", u"42"},
        {u"999", u"1", u"1000"},
        {u"9223372036854775807", u"1", u"9223372036854775808"}, // text, so no 64-bit limit
    };
    for (const auto &o : ornekler) {
        const QString son = QString::fromUtf16(o.son);
        EXPECT_EQ(SonrakiKod(son, QString::fromUtf16(o.tohum)), QString::fromUtf16(o.sonraki)) << son.toStdString();
    }
}

TEST(NumberSeries, EachRoutineUsesItsSeed)
{
    // Seed on an empty table, the seed's successor, and a prefix that is all nines.
    struct Seri
    {
        QString (*uret)(const QString &);
        const char *tohum;
        const char *ikinci;
    };
    const Seri seriler[] = {
        {CariKodUret, "CR0000000000001", "CR0000000000002"},
        {CariHarKodUret, "CH0000000000001", "CH0000000000002"},
        {KasaKodUret, "KS00001", "KS00002"},
        {KasaHarKodUret, "KH0000000000001", "KH0000000000002"},
        {BankaKodUret, "BNK00001", "BNK00002"},
        {HesapKodUret, "HK000001", "HK000002"},
        {HesapHarKodUret, "HH0000000000001", "HH0000000000002"},
        {CekKodUret, "CEK0000000001", "CEK0000000002"},
        {CekBordroKodUret, "CEKBRD0000001", "CEKBRD0000002"},
        {SenetKodUret, "SNT0000000001", "SNT0000000002"},
        {SenetBordroKodUret, "SNTBRD0000001", "SNTBRD0000002"},
        {StokKodUret, "SK0000000000001", "SK0000000000002"},
        {StokFirmaKodUret, "SKF000000000001", "SKF000000000002"},
        {FaturaKodUret, "FK0000000000001", "FK0000000000002"},
        {HizFaturaKodUret, "HF0000000000001", "HF0000000000002"},
        {TekSipKodUret, "ST0000000000001", "ST0000000000002"},
        {SiraNoUret, "1", "2"},
    };
    // A null text gives the seed and the seed gives its successor. X has no digit at its end, so
    // the whole seed is appended, as in XKS00001.
    for (const auto &s : seriler) {
        const QString tohum = QString::fromLatin1(s.tohum);
        EXPECT_EQ(s.uret(QString()), tohum);
        EXPECT_EQ(s.uret(tohum), QString::fromLatin1(s.ikinci));
        EXPECT_EQ(s.uret(QStringLiteral("X")), QStringLiteral("X") + tohum);
    }
}

TEST(NumberSeries, TransferNumberCountsLikeADecimalCounter)
{
    QString no = QStringLiteral("0"); // no transfer row yet
    // Each result is the next input, and the run crosses 9, 99 and 999, where the seed 1 goes
    // before the zeros. ASSERT stops at the first wrong number, as the later ones build on it.
    for (int beklenen = 1; beklenen <= 1001; ++beklenen) {
        no = SiraNoUret(no);
        ASSERT_EQ(no, QString::number(beklenen));
    }
}

TEST(NumberSeries, SelectsReadTheSeriesColumnAsKodInIdOrder)
{
    // A routine name listed twice would leave this set smaller than the table.
    std::set<std::string> rutinler;
    for (const KodSerisi &s : KodSerileri) {
        rutinler.insert(s.rutin);
        const QString sql = QString::fromLatin1(s.sonKodSql);
        // Both sides are lowered and the real select also loses extra spaces, so case and layout
        // may differ, but not column, table, alias or order.
        const QString beklenen = QStringLiteral("select id, %1 as kod from %2 order by id")
                                     .arg(QLatin1String(s.kolon), QLatin1String(s.tablo))
                                     .toLower();
        EXPECT_EQ(sql.toLower().simplified(), beklenen) << s.rutin;
        EXPECT_EQ(s.uret(QString()), QString::fromLatin1(s.tohum)) << s.rutin;
    }
    EXPECT_EQ(rutinler.size(), KodSerileri.size());
    // Compared letter by letter, unlike the selects above; MAD stays a parameter for the caller to
    // bind.
    EXPECT_EQ(VirmanSiraNoSql(VirmanDefteri::Kasa),
              QStringLiteral("select ID, MODULID, MODULADI from TBLKASAHAR where (MODULADI=:MAD) ORDER BY ID"));
    EXPECT_EQ(VirmanSiraNoSql(VirmanDefteri::Banka),
              QStringLiteral("select ID, MODULID, MODULADI from TBLBNKHESAPHAR where (MODULADI=:MAD) ORDER BY ID"));
    EXPECT_EQ(VirmanSiraNoSql(VirmanDefteri::Cari),
              QStringLiteral("select ID, MODULID, MODULADI from TBLCARIHAR where (MODULADI=:MAD) ORDER BY ID"));
}

} // namespace
