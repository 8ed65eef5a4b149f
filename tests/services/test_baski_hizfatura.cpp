// The four prints of a stored service invoice read back from their PDF: the lines, one VAT row for every rate the
// lines carry, the totals and the stored total in words; the account balance on the internal copy.

#include "core/saveprotocol.h"
#include "platform/report/engine.h"
#include "platform/ui/message.h"
#include "services/hizfaturabaski.h"
#include "tests/services/hizfatura_fixture.h"

#include <gtest/gtest.h>

using namespace services;

namespace {

// Reads the prints of a service invoice back as text and checks them against what was stored. A
// test fills an invoice with yeni, stores it through yaz and hands its id to the report, so the
// print is built from the database rows and not from the object in memory. Most checks go through
// pdf, which exports the report and extracts its text; the check on rounding reads single report
// fields. The order matters: number, waybill number and withholding are set before yaz, because a
// later change would not reach the print.
class HizBaskiTest : public test::HizFaturaTest
{
protected:
    // A missing report is recorded as a failure and gives an empty text, so the caller's remaining
    // checks still run without touching a null pointer. Each call writes the same file name and
    // reads it back at once, before another call can replace it.
    QString pdf(const HizBaskiIstegi &istek)
    {
        report::Report *rep = hizFaturaBaskisi(*dm, istek);
        if (!rep) {
            ADD_FAILURE() << "no report";
            return {};
        }
        const QString yol = tdb->programDir() + QStringLiteral("/baski.pdf");
        EXPECT_TRUE(rep->exportPdf(yol));
        return test::pdfText(yol);
    }
    // Four rates on one sale: 1 %, 8 %, 10 %, 20 %. Gross 433.335, VAT 1 + 2.6668 + 10 + 40, net 487.0018, stored
    // as 487.00.
    HizFatura dortOranli()
    {
        HizFatura f = yeni(IslemSatis, cari);
        f.faturaNo = "RS-1";
        f.irsaliyeNo = "İRS-9";
        // The first three values of a line are quantity, price and VAT rate. The last line brings
        // the fractions of a cent: 33.335 at 8 % gives 2.6668, printed as 2,67.
        yaz(f, *satirlar({{1, 100, 1, 0, "DANIŞMANLIK"},
                          {2, 50, 10, 0, "NAKLİYE"},
                          {1, 200, 20, 0, "KURULUM"},
                          {1, 33.335, 8, 0, "EĞİTİM"}}));
        return f;
    }
};

TEST_F(HizBaskiTest, TheOfficialInvoiceListsEveryVatRateOfItsLinesAndSpellsTheStoredTotal)
{
    const HizFatura f = dortOranli();
    const QString metin = pdf({HizBaski::Resmi, f.id, QString(), "TL"});
    // The space after each rate keeps "KDV %1 " from matching the "KDV %10 " row. The printed
    // figures are rounded one by one: 433.335 shows as 433,34 and 53.6668 as 53,67, which add up
    // to 487,01, while the total is the stored 487,00.
    for (const char *parca : {"HİZMET FATURASI", "ÖRNEK HİZMET", "RS-1", "DANIŞMANLIK", "EĞİTİM", "KDV %1 ",
                              "KDV %8 ", "KDV %10 ", "KDV %20 ", "2,67", "10,00", "40,00", "433,34 ₺", "53,67 ₺",
                              "0,00 ₺", "487,00 ₺", "DörtYüzSeksenYedi TL Sıfır Kr"})
        EXPECT_TRUE(metin.contains(QString::fromUtf8(parca))) << parca << "\n" << metin.toStdString();
    // One row per rate: four rates, four rows.
    EXPECT_EQ(metin.count(QStringLiteral("KDV %")), 4) << metin.toStdString();
}

TEST_F(HizBaskiTest, TheWithholdingInvoicePrintsTheRatioTheWithheldVatAndWhatIsPaid)
{
    HizFatura f = yeni(IslemSatis, cari);
    // The ratio is 5 over 10 and is set before the save, since the print takes it from the stored
    // invoice: 30 x 5 / 10 = 15 withheld.
    f.tevkifat = {true, decimal::Decimal::fromInteger(5), decimal::Decimal::fromInteger(10)};
    // VAT 20 + 10 = 30, half withheld: 200 + 15 = 215.
    yaz(f, *satirlar({{1, 100, 20}, {1, 100, 10}}));
    const QString metin = pdf({HizBaski::Tevkifatli, f.id, QString(), "TL"});
    for (const char *parca : {"TEVKİFATLI HİZMET FATURASI", "KDV %10 ", "KDV %20 ", "Tevkifat Oranı 5/10", "15,00",
                              "30,00", "200,00 ₺", "15,00 ₺", "215,00 ₺", "İkiYüzOnBeş TL Sıfır Kr"})
        EXPECT_TRUE(metin.contains(QString::fromUtf8(parca))) << parca << "\n" << metin.toStdString();
}

TEST_F(HizBaskiTest, TheInternalCopyCarriesTheCaptionTheVatRowsAndTheBalanceInWords)
{
    // An earlier debit of 13 makes the balance differ from the invoice total: 13 + 487 = 500, so
    // "BeşYüz" can come from the balance alone and "DörtYüzSeksenYedi" from the total.
    exec("INSERT INTO TBLCARIHAR (CARIID, DNMID, TARIH, BORC, DOVIZ, ISLEMTIPI, GCKOD) VALUES (:C, 1, CURRENT_DATE, "
         "13, 'TL', 'BD', 'C')",
         {{"C", cari}});
    const HizFatura f = dortOranli();
    const QString metin = pdf({HizBaski::Fatura, f.id, "HİZMET SATIŞ FİŞİ - ÖRNEK HİZMET - ", "TL"});
    for (const char *parca : {"HİZMET SATIŞ FİŞİ - ÖRNEK HİZMET -", "KURULUM", "KDV %1 ", "KDV %8 ", "KDV %10 ",
                              "KDV %20 ", "487,00", "DörtYüzSeksenYedi TL Sıfır Kr", "BeşYüz TL Sıfır Kr"})
        EXPECT_TRUE(metin.contains(QString::fromUtf8(parca))) << parca << "\n" << metin.toStdString();

    // Without an account the balance is zero.
    HizFatura carisiz = yeni(IslemAlis, 0);
    // This invoice totals 5, so the zero in words cannot be its total and must be the balance.
    carisiz.faturaNo = "RS-2";
    yaz(carisiz, *satirlar({{1, 5, 0}}));
    EXPECT_TRUE(pdf({HizBaski::Fatura, carisiz.id, "HİZMET ALIŞ FİŞİ - CARİSİZ -", "TL"})
                    .contains(QStringLiteral("Sıfır TL Sıfır Kr")));
}

TEST_F(HizBaskiTest, TheWaybillListsTheLinesAndSpellsTheTotal)
{
    const HizFatura f = dortOranli();
    const QString metin = pdf({HizBaski::Irsaliye, f.id, QString(), "TL"});
    for (const char *parca : {"SEVK İRSALİYESİ", "İRS-9", "NAKLİYE", "KURULUM", "DörtYüzSeksenYedi TL Sıfır Kr"})
        EXPECT_TRUE(metin.contains(QString::fromUtf8(parca))) << parca << "\n" << metin.toStdString();
    EXPECT_FALSE(metin.contains(QStringLiteral("KDV %"))) << "no prices on the waybill";
}

TEST_F(HizBaskiTest, ThePrintsSpellTheTotalStoredInCentsNotTheThreeDecimalNet)
{
    // The lines' net is 10.005; the header stores 10.01, and that is what posts and what is spelt.
    HizFatura f = yeni(IslemSatis, cari);
    yaz(f, *satirlar({{1, 10.005, 0}}));
    for (HizBaski tur : {HizBaski::Fatura, HizBaski::Resmi, HizBaski::Irsaliye}) {
        // Reads the named field from the report itself, so the amount in words is checked for each
        // template without searching a page.
        report::Report *rep = hizFaturaBaskisi(*dm, {tur, f.id, QString(), "TL"});
        ASSERT_TRUE(rep);
        EXPECT_EQ(rep->text("YaziylaTutar"), "On TL Bir Kr") << baskiSablonu(tur).toStdString();
    }
    EXPECT_EQ(hizFaturaBaskisi(*dm, {HizBaski::Resmi, f.id, QString(), "TL"})->text("NetTutar"), "10,01 ₺");
}

TEST_F(HizBaskiTest, ANeverSavedInvoicePrintsNothingAndAGoneOneSaysSo)
{
    // An id of 0 means never saved: no report and no message. A deleted invoice still has an id
    // but no row, and that case does tell the user.
    EXPECT_FALSE(hizFaturaBaskisi(*dm, {HizBaski::Resmi, 0, QString(), "TL"}));
    EXPECT_TRUE(messages->texts().isEmpty());

    HizFatura f = yeni(IslemSatis, cari);
    yaz(f, *satirlar({{1, 1, 0}}));
    sil(f.id);
    int gosterilen = 0;
    // Counts the prints that reach the display step instead of showing them.
    baskiGoster = [&](report::Report &, QWidget *) { ++gosterilen; };
    hizFaturaYazdir(*dm, {HizBaski::Fatura, f.id, QString(), "TL"});
    EXPECT_EQ(gosterilen, 0);
    EXPECT_EQ(messages->lastText(), BaskiKayitYokMesaji);
    EXPECT_EQ(messages->lastTitle(), "Eksik Bilgi");

    HizFatura g = yeni(IslemSatis, cari);
    yaz(g, *satirlar({{1, 1, 0}}));
    // The counterpart of the refusal above: a stored invoice does reach the replaced display step,
    // so the earlier count of 0 was due to the deleted record.
    hizFaturaYazdir(*dm, {HizBaski::Irsaliye, g.id, QString(), "TL"});
    EXPECT_EQ(gosterilen, 1);
}

} // namespace
