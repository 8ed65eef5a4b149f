// The retail slip's prints read back from their PDF text: the stored slip on the roll with the screen's cash given
// and change, the automatic print in one or two copies, the WhatsApp copy of an account slip with its balance,
// and an unsaved slip or a short number refused before any file is written.

#include "core/session.h"
#include "platform/report/engine.h"
#include "platform/whatsapp/inject.h"
#include "sales/perakendebaski.h"
#include "sales/perakendeislem.h"
#include "tests/sales/fatura_fixture.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

using namespace sales;

namespace test {
namespace {

// SetUp swaps the two global output hooks: a preview becomes a PDF whose text lands in `metin`,
// and a print is just counted. Tests save a slip with `kayitli`, describe it to the print code
// with `kaynak`, then check the text or the counters.
class PerakendeBaskiTest : public FaturaTest
{
protected:
    QString pdf;
    QString metin;
    // `gosterim` counts previews and `basim` counts prints, so a test can tell which of the two
    // ways a call took.
    int gosterim = 0, basim = 0;

    void SetUp() override
    {
        FaturaTest::SetUp();
        exec("INSERT INTO TBLSIRADRESBIL (SIRKETADI, ADRES) VALUES ('ÖRNEK MARKET', 'ATATÜRK CAD. NO 1')");
        pdf = tdb->programDir() + "/perakende.pdf";
        perakendeRaporGoster = [this](report::Report &r, QWidget *) {
            ++gosterim;
            // A failed export leaves just this lambda, not the test; `metin` then stays as it was
            // and the text checks fail as well.
            ASSERT_TRUE(r.exportPdf(pdf));
            // The PDF's text as words: pdftotext does not keep runs of blanks.
            metin = pdfText(pdf).simplified();
        };
        // Counts the copy and reports success, since the count is above 0 from the first call on.
        perakendeRaporBas = [this](report::Report &) { return ++basim > 0; };
    }
    void TearDown() override
    {
        // The hooks outlive the test and the ones from SetUp hold `this`, so the real preview and
        // print must be put back before the fixture goes.
        perakendeRaporGoster = [](report::Report &r, QWidget *p) { r.showPreview(p); };
        perakendeRaporBas = [](report::Report &r) { return r.print(); };
        FaturaTest::TearDown();
    }
    // A saved slip: 1 x 10.00 at 20 % and 2 x 5.00 at 0 %, a slip discount of 2.00: 20.00 net, VAT 2.00.
    PerakendeFis kayitli(PerakendeSayfa sayfa)
    {
        // The lines come to 10.00 + 2.00 VAT = 12.00 and 2 x 5.00 = 10.00; 22.00 less the discount
        // of 2.00 gives the 20.00 net.
        auto t = std::make_unique<ui::MemTable>(perakendeSatirAlanlari());
        for (auto [stokId, miktar, fiyat, kdv] : {std::tuple{elma, 1.0, 10.0, 20.0}, std::tuple{armut, 2.0, 5.0, 0.0}}) {
            const int r = t->appendRow();
            t->setValue(r, "STOKID", stokId);
            t->setValue(r, "MIKTAR", miktar);
            t->setValue(r, "FIYAT", fiyat);
            t->setValue(r, "KDV", kdv);
        }
        PerakendeFis f;
        f.tarih = QDate::currentDate();
        f.sayfa = sayfa;
        f.kasaId = kasa;
        f.kasaAdi = "MERKEZ KASA";
        // Only an account slip carries an account id; a cash slip has 0 here although `unvan` is
        // filled in for both.
        f.cariId = sayfa == PerakendeSayfa::Cari ? cari : 0;
        f.unvan = "ÖRNEK TİCARET";
        f.indirim = decimal::Decimal::fromInteger(2);
        // The save also fills in `f.id` and `f.fatKod`, which the callers need for printing. A
        // failed save is reported but does not stop the test.
        EXPECT_EQ(perakendeKaydet(f, *t), core::SaveOutcome::Done);
        return f;
    }
    // Plays the part of the screen: the id comes from the saved slip, while the cash figures are
    // ready-made texts. The change fits the slip: 50,00 given less 20,00 net is 30,00.
    PerakendeBaskiKaynagi kaynak(const PerakendeFis &f) const
    {
        PerakendeBaskiKaynagi k;
        k.fisId = f.id;
        k.sayfa = f.sayfa;
        k.cariId = f.cariId;
        // The target is the account's title or the cash desk's name; it ends up in the PDF's file
        // name.
        k.hedefAdi = f.sayfa == PerakendeSayfa::Cari ? f.unvan : f.kasaAdi;
        k.verilenPara = "50,00";
        k.paraUstu = "30,00";
        k.telefon = "05321234567";
        return k;
    }
};

TEST_F(PerakendeBaskiTest, ThePreviewShowsTheStoredSlipWithTheCashGivenAndTheChange)
{
    const PerakendeFis f = kayitli(PerakendeSayfa::Kasa);
    ASSERT_NE(f.id, 0);
    // The stored rows print, not the screen: the header's net is what the slip says.
    exec("UPDATE TBLFATURABAS SET FATTUTAR=21.5 WHERE ID=:I", {{"I", f.id}});
    // The changed header shows in the output as 19,50, which is 21.5 less 2.00; no amount on the
    // saved slip has such a half, so a print made from anything but the stored row would miss it.
    ASSERT_TRUE(perakendeYazdir(kaynak(f)));
    EXPECT_EQ(gosterim, 1);
    for (const QString &s : {QString("ÖRNEK MARKET"), QString("ATATÜRK CAD. NO 1"), QString("Hesap"),
                             "FİŞ NO : " + f.fatKod, QString("Malzeme Adı"), QString("Miktar"), QString("Kdv"),
                             QString("ELMA"), QString("ARMUT"), QString("12,00"), QString("10,00"),
                             QString("Toplam Tutar :"), QString("19,50"), QString("Toplam Kdv :"), QString("2,00"),
                             QString("NAKİT"), QString("50,00"), QString("PARA ÜSTÜ"), QString("30,00"),
                             QString("KASİYER : Admin"), QString("MALİ DEĞERİ YOKTUR.")})
        EXPECT_TRUE(metin.contains(s)) << s.toStdString() << "\n" << metin.toStdString();
    EXPECT_TRUE(metin.contains(QRegularExpression("TL"))) << "DovizAdi";
    // The lookahead refuses a third part: "SAAT : 10:05" passes, "SAAT : 10:05:30" does not.
    EXPECT_TRUE(metin.contains(QRegularExpression("SAAT : \\d\\d:\\d\\d(?!:)"))) << metin.toStdString();
    EXPECT_TRUE(metin.contains("TARİH : " + QDate::currentDate().toString("dd.MM.yyyy")));
    EXPECT_FALSE(metin.contains("Kalan Son Bakiye")) << "the balance only on the WhatsApp copy";
    EXPECT_FALSE(metin.contains("YALNIZ")) << "no amount in words";
}

TEST_F(PerakendeBaskiTest, TheAutomaticPrintMakesOneOrTwoCopiesWithoutADialog)
{
    const PerakendeFis f = kayitli(PerakendeSayfa::Kasa);
    // The flag asks for the second copy, and the result is the number of copies printed: 1 + 2
    // makes the 3 in `basim`, with no preview on the way.
    EXPECT_EQ(perakendeOtomatikYazdir(kaynak(f), false), 1);
    EXPECT_EQ(perakendeOtomatikYazdir(kaynak(f), true), 2);
    EXPECT_EQ(basim, 3);
    EXPECT_EQ(gosterim, 0);
    EXPECT_EQ(perakendeOtomatikYazdir(PerakendeBaskiKaynagi{}, true), 0) << "an unsaved slip prints nothing";
}

TEST_F(PerakendeBaskiTest, TheWhatsAppCopyOfAnAccountSlipCarriesTheBalanceAndTheTargetsName)
{
    const PerakendeFis f = kayitli(PerakendeSayfa::Cari);
    QString hata;
    const QString yol = perakendePdfYaz(kaynak(f), &hata);
    ASSERT_FALSE(yol.isEmpty()) << hata.toStdString();
    // The file goes to the session's PDF folder, and its name is "Perakende Fiş" followed by the
    // target's name.
    EXPECT_EQ(yol, core::session().PdfKlasoru + "Perakende Fiş ÖRNEK TİCARET.pdf");
    const QString m = pdfText(yol);
    EXPECT_TRUE(m.contains("Kalan Son Bakiye :")) << m.toStdString();
    EXPECT_TRUE(m.contains("20,00"));
    // A cash slip's copy shows none.
    const PerakendeFis g = kayitli(PerakendeSayfa::Kasa);
    const QString kasaYolu = perakendePdfYaz(kaynak(g), &hata);
    ASSERT_FALSE(kasaYolu.isEmpty()) << hata.toStdString();
    EXPECT_TRUE(kasaYolu.endsWith("Perakende Fiş MERKEZ KASA.pdf"));
    EXPECT_FALSE(pdfText(kasaYolu).contains("Kalan Son Bakiye"));
}

TEST_F(PerakendeBaskiTest, AnUnsavedSlipOrAShortNumberIsRefusedBeforeAnyFileIsWritten)
{
    const QDir klasor(core::session().PdfKlasoru);
    auto pdfler = [&klasor] { return klasor.entryList({"*.pdf"}, QDir::Files); };
    // The name and a full number are given, so the missing slip id is the one reason left for the
    // refusals below.
    PerakendeBaskiKaynagi bos;
    bos.hedefAdi = "MERKEZ KASA";
    bos.telefon = "05321234567";

    messages->clear();
    EXPECT_FALSE(perakendeYazdir(bos));
    EXPECT_EQ(messages->lastText(), KaydedilmemisFisMesaji);
    EXPECT_EQ(gosterim, 0);
    QString hata;
    // The PDF writer hands its refusal back in `hata` with an empty path, whereas printing and
    // sending show theirs as a message.
    EXPECT_TRUE(perakendePdfYaz(bos, &hata).isEmpty());
    EXPECT_EQ(hata, KaydedilmemisFisMesaji);

    wa::Inject inject;
    messages->clear();
    EXPECT_FALSE(perakendeGonder(bos, inject));
    EXPECT_EQ(messages->lastText(), KaydedilmemisFisMesaji);
    const PerakendeFis f = kayitli(PerakendeSayfa::Kasa);
    PerakendeBaskiKaynagi k = kaynak(f);
    // The slip is saved now, so the number alone is at fault. The first is 10 digits, one short of
    // the 11 in `kaynak`. The second is 11 characters long with its blanks but has 7 digits, so
    // counting the raw length would let it through.
    for (const char *no : {"0532123456", "  0532123  ", ""}) {
        k.telefon = no;
        messages->clear();
        EXPECT_FALSE(perakendeGonder(k, inject)) << no;
        EXPECT_EQ(messages->lastText(), EksikTelefonMesaji) << no;
    }
    // Checked last, so it covers every refusal above, those of the saved slip included.
    EXPECT_TRUE(pdfler().isEmpty()) << pdfler().join(", ").toStdString();
}

} // namespace
} // namespace test
