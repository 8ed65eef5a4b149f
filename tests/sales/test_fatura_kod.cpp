// The one document code series: a hand-typed code on the last document leaves every kind's next code within
// the column, continuing from the highest code of the series.

#include "core/saveprotocol.h"
#include "database/src/numberseries.h"
#include "stock/stokfisi.h"
#include "stock/stokkart.h"
#include "tests/sales/fatura_fixture.h"

namespace test {
namespace {

TEST(FaturaKodu, ANextCodeThatWouldNotFitContinuesFromTheHighestCodeOfTheSeries)
{
    struct Durum
    {
        const char *son, *enYuksek, *sonraki;
    };
    const Durum durumlar[] = {
        {"", "", "FK0000000000001"},
        {"FK0000000000041", "", "FK0000000000042"},
        {"FK0000000000041A", "FK0000000000041", "FK0000000000042"}, // a letter at the end
        {"ÖZEL-99999999999999", "FK0000000000007", "FK0000000000008"}, // 19 characters all nines: a carry
        {"ABCDEFGHIJ12345678", "FK0000000000007", "ABCDEFGHIJ12345679"}, // long but fits
        {"ÖZEL KOD", "", "FK0000000000001"}, // nothing of the series yet
        {"ABC", "", "ABCFK0000000000001"},
    };
    for (const Durum &d : durumlar) {
        int okundu = 0;
        const QString kod = database::SonrakiFaturaKodu(QString::fromUtf8(d.son), [&] {
            ++okundu;
            return QString::fromLatin1(d.enYuksek);
        });
        EXPECT_EQ(kod, QString::fromLatin1(d.sonraki)) << d.son;
        EXPECT_LE(kod.size(), database::FaturaKodGenisligi) << d.son;
        EXPECT_EQ(okundu > 0, database::FaturaKodUret(QString::fromUtf8(d.son)).size() > 20)
            << d.son << ": the highest code is read only when needed";
    }
}

class FaturaKodTest : public FaturaTest
{
};

TEST_F(FaturaKodTest, EveryWriterOfTheSeriesGoesOnAfterAHandTypedCode)
{
    auto t = satirlar({{elma, 1, 10, 18}});
    sales::Fatura a = belgeYeni("SF", cari);
    yaz(a, *t);
    EXPECT_EQ(a.fatKod, "FK0000000000001");
    sales::Fatura b = belgeYeni("AF", cari);
    b.fatKod = "FK0000000000001ÖZEL"; // typed into the code dialog; it ends in a letter
    yaz(b, *t);
    EXPECT_EQ(scalar("select FATKOD from TBLFATURABAS where ID=:I", {{"I", b.id}}).toString(), "FK0000000000001ÖZEL");

    // The next invoice, a stock slip and a card's opening slip each get a code of the series.
    sales::Fatura c = belgeYeni("SF", 0);
    yaz(c, *t);
    EXPECT_EQ(c.fatKod, "FK0000000000002");

    stock::StokFisi fis;
    fis.islemTipi = "SGF";
    fis.gcKod = "G";
    fis.firmaAdi = "SAYIM";
    fis.tarih = QDate::currentDate();
    b.fatKod = "99999999999999999999"; // the longest typed code, all nines
    yaz(b, *t);
    exec("delete from TBLFATURABAS where ID=:I", {{"I", c.id}}); // b is the last row again
    db::Transaction &tr = dm->FDTransSORGU;
    if (!tr.isActive())
        tr.start();
    {
        core::SaveWriter w(*dm, false);
        ASSERT_NO_THROW(stock::stokFisiYaz(w, fis, *satirlar({{elma, 1, 10, 18}})));
    }
    tr.commitRetaining();
    EXPECT_EQ(fis.fatKod, "FK0000000000002") << "continues from the highest code that fits";

    b.fatKod = "FK0000000000009X";
    exec("delete from TBLFATURABAS where ID=:I", {{"I", fis.id}});
    yaz(b, *t);
    stock::StokKarti k;
    k.stokCinsi = "KALEM";
    k.firmaKod = "K1";
    k.birim = "ADET";
    k.kdvId = 1;
    k.acilisFisi = true;
    k.acilisMiktar = decimal::Decimal::fromInteger(5);
    if (!tr.isActive())
        tr.start();
    {
        core::SaveWriter w(*dm, false);
        ASSERT_NO_THROW(stock::stokKartiYaz(w, k));
    }
    tr.commitRetaining();
    EXPECT_EQ(scalar("select FATKOD from TBLFATURABAS where ID=:I", {{"I", k.acilisFisId}}).toString(),
              "FK0000000000002");
}

} // namespace
} // namespace test
