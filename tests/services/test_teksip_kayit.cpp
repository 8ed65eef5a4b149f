// Quotations, orders and production slips saved, changed and deleted through the save protocol: the header and
// line columns each kind writes, the shared code series, the lines that are left out, an emptied grid, the
// refusals before anything is written, the totals' rounding and a stored slip loaded back.

#include "core/session.h"
#include "platform/ui/message.h"
#include "services/teksip.h"
#include "tests/services/teksip_fixture.h"

#include <gtest/gtest.h>

using namespace services;
using decimal::Decimal;

namespace {

// Drives the slip service without any window: slips are built in memory, saved through the
// fixture's kaydet, and compared with the header and line columns read from the tables. A second
// save or a delete of the same slip needs the stamp of a fresh tekSipYukle, which is why the tests
// load between the steps. Refusals are told apart by outcome: Refused comes from the check before
// writing, Failed from within the save, and both must leave the header table empty. Totals are
// tested on the table alone, since they need no stored slip.
class TekSipKayit : public test::TekSipTest
{
};

TEST_F(TekSipKayit, EachKindIsSavedChangedAndDeletedWithItsOwnCodes)
{
    struct Durum
    {
        const char *tur, *tipi, *gc;
    };
    for (const Durum d : {Durum{"TF", "T", "C"}, Durum{"SF", "S", "G"}, Durum{"UF", "U", "U"}}) {
        SCOPED_TRACE(d.tur);
        TekSip f = yeni(d.tur);
        f.doviz = 1;
        // A line is given as card, quantity, price, VAT rate, discount rate and colour, where the
        // trailing ones may be left out.
        auto t = satirlar({{kalem, 3, 12.5, 20, 10, "MAVİ"}, {vida, 2, 0.3335, 18}});
        ASSERT_EQ(kaydet(f, *t), core::SaveOutcome::Done) << messages->lastText().toStdString();
        ASSERT_NE(f.id, 0);
        EXPECT_EQ(baslikDegeri(f.id, "TALEPTURU"), d.tur);
        EXPECT_EQ(baslikDegeri(f.id, "TALEPTIPI"), d.tipi);
        EXPECT_EQ(baslikDegeri(f.id, "KOD"), f.kod);
        EXPECT_EQ(baslikDegeri(f.id, "DOVIZ"), "DOLAR");
        EXPECT_EQ(baslikDegeri(f.id, "TARIH"), baslikDegeri(f.id, "TEKLIFTARIHI"));
        EXPECT_EQ(baslikDegeri(f.id, "MUSTERIADI"), "ÖRNEK MÜŞTERİ");
        EXPECT_EQ(baslikDegeri(f.id, "SAVEUSER"), core::session().KullaniciAdi);
        // 37.5 - 3.75 + 6.75 and 0.667 + 0.12006: the net box to three decimals.
        EXPECT_EQ(baslikDegeri(f.id, "TUTAR"), "41.2870");
        // A line saved without discount or colour reads back as a dash, whereas a VAT rate of 0,
        // as in the changed slip below, is stored as 0.0000.
        EXPECT_EQ(kayitliSatirlar(f.id),
                  satirlarMetni(QStringList{QString("%1 ADET 3.0000 12.5000 10.0000 20.0000 DOLAR %2 MAVİ").arg(kalem).arg(d.gc),
                               QString("%1 ADET 2.0000 0.3335 - 18.0000 DOLAR %2 -").arg(vida).arg(d.gc)}));

        // Changed: the same row, the lines as the table holds them now.
        const qint64 id = f.id;
        // Id and code are kept aside because kaydet takes f by reference and could replace them;
        // the update must keep both.
        const QString kod = f.kod;
        const std::optional<TekSipKaydi> k = tekSipYukle(*dm, id);
        ASSERT_TRUE(k);
        f.firmaAdi = "YENİ ÜNVAN";
        // One line replaces two, so leftovers of the first save would show in the line text, and
        // the total becomes 5 x 2 = 10.
        auto t2 = satirlar({{vida, 5, 2, 0}});
        ASSERT_EQ(kaydet(f, *t2, k->damga), core::SaveOutcome::Done) << sebep().toStdString();
        EXPECT_EQ(f.id, id);
        EXPECT_EQ(baslikDegeri(id, "KOD"), kod);
        EXPECT_EQ(baslikDegeri(id, "MUSTERIADI"), "YENİ ÜNVAN");
        EXPECT_EQ(baslikDegeri(id, "TUTAR"), "10.0000");
        EXPECT_EQ(kayitliSatirlar(id), satirlarMetni(QStringList{QString("%1 ADET 5.0000 2.0000 - 0.0000 DOLAR %2 -").arg(vida).arg(d.gc)}));

        // The stamp in k is older than the save just made, so the delete loads a new one.
        ASSERT_EQ(sil(id, tekSipYukle(*dm, id)->damga), core::SaveOutcome::Done) << sebep().toStdString();
        EXPECT_EQ(baslikDegeri(id, "ID"), "<yok>");
        EXPECT_TRUE(kayitliSatirlar(id).empty());
    }
}

TEST_F(TekSipKayit, OneCodeSeriesRunsAcrossTheKindsAndASecondSaveUpdates)
{
    TekSip siparis = yeni(TurSiparis);
    auto t = satirlar({{kalem, 1, 1, 0}});
    ASSERT_EQ(kaydet(siparis, *t), core::SaveOutcome::Done);
    // The exact code relies on the test starting with no slip stored; the order takes number 1,
    // and the quotation continues with 2 instead of starting its own series.
    EXPECT_EQ(siparis.kod, "ST0000000000001");
    TekSip teklif = yeni(TurTeklif);
    ASSERT_EQ(kaydet(teklif, *t), core::SaveOutcome::Done);
    EXPECT_EQ(teklif.kod, "ST0000000000002");

    const qint64 id = teklif.id;
    ASSERT_EQ(kaydet(teklif, *t, tekSipYukle(*dm, id)->damga), core::SaveOutcome::Done);
    EXPECT_EQ(teklif.id, id);
    EXPECT_EQ(teklif.kod, "ST0000000000002");
    // Three saves but two rows: the third one updated the quotation.
    EXPECT_EQ(rows("select count(*) from TBLSPRSTEKLIF").value(0, 0).toInt64(), 2);
}

TEST_F(TekSipKayit, LinesWithoutAStockCardAreLeftOutAndAnEmptiedTableLeavesNoLines)
{
    TekSip f = yeni(TurTeklif);
    // Card id 0 stands for a line typed by hand. It counts towards the total, 2 x 10 + 1 x 99 =
    // 119, but gets no row in the line table.
    auto t = satirlar({{kalem, 2, 10, 0}, {0, 1, 99, 0, 0, "ELLE YAZILAN"}});
    ASSERT_EQ(kaydet(f, *t), core::SaveOutcome::Done);
    // Stored lines are joined with " | ", so the missing separator means at most one line, and the
    // next check excludes none at all.
    EXPECT_EQ(kayitliSatirlar(f.id).find(" | "), std::string::npos);
    EXPECT_FALSE(kayitliSatirlar(f.id).empty());
    // The header carries the table's total, the line without a card included, as the boxes show it.
    EXPECT_EQ(baslikDegeri(f.id, "TUTAR"), "119.0000");

    // Every line deleted in the grid, then saved: the slip keeps no line under its total of 0.
    auto bos = satirlar({});
    ASSERT_EQ(kaydet(f, *bos, tekSipYukle(*dm, f.id)->damga), core::SaveOutcome::Done) << sebep().toStdString();
    EXPECT_TRUE(kayitliSatirlar(f.id).empty());
    EXPECT_EQ(baslikDegeri(f.id, "TUTAR"), "0.0000");
}

TEST_F(TekSipKayit, ABlankFirmOrADateOutsideThePeriodWritesNothing)
{
    auto t = satirlar({{kalem, 1, 1, 0}});
    // A name of spaces only counts as blank.
    TekSip f = yeni(TurTeklif, "   ");
    EXPECT_EQ(kaydet(f, *t), core::SaveOutcome::Refused);
    EXPECT_EQ(messages->lastText(), FirmaAdiYokMesaji);
    EXPECT_EQ(messages->lastTitle(), "Eksik Bilgi");
    // The check also names the field to focus, so a form can put the cursor where the entry is
    // missing.
    EXPECT_EQ(tekSipKontrol(f)->odak, TekSipRed::Odak::FirmaAdi);

    TekSip g = yeni(TurSiparis);
    g.tarih = core::session().DonemBitis.addDays(1);
    EXPECT_EQ(tekSipKontrol(g)->baslik, "Hatalı Dönem");
    // The period's own ends are inside it.
    g.tarih = core::session().DonemBitis;
    // An empty result means the slip may be saved, so the last day of the period passes while the
    // day after it was turned down above.
    EXPECT_FALSE(tekSipKontrol(g));
    EXPECT_EQ(rows("select count(*) from TBLSPRSTEKLIF").value(0, 0).toInt64(), 0);
}

TEST_F(TekSipKayit, AStockCardDeletedBeforeTheSaveRefusesIt)
{
    // A card of its own is used because the test deletes it.
    const qint64 gecici = kart("SİLİNECEK");
    TekSip f = yeni(TurTeklif);
    auto t = satirlar({{gecici, 1, 5, 0}});
    // The deletion falls between filling the table and saving, so the line still holds an id that
    // no longer has a card.
    exec("delete from TBLSTOKKAYIT where ID=:I", {{"I", gecici}});
    EXPECT_EQ(kaydet(f, *t), core::SaveOutcome::Failed);
    EXPECT_EQ(sebep(), core::KartSilinmisMesaji);
    // The header must not remain when one of its lines is refused.
    EXPECT_EQ(rows("select count(*) from TBLSPRSTEKLIF").value(0, 0).toInt64(), 0);
}

TEST_F(TekSipKayit, TheTotalsRoundEachSumToThreeDecimalsTiesToEven)
{
    struct Durum
    {
        std::vector<Satir> satir;
        double brut, isk, kdv, net;
    };
    // Ties go to the even digit: 0.0125 becomes 0.012 and 0.0135 becomes 0.014. Each sum is
    // rounded from its exact value, not from the other rounded sums: for 0.0145 with 10 percent
    // VAT the net is 0.01595, so 0.016, although the rounded gross 0.014 and VAT 0.001 add up to
    // 0.015.
    const Durum durumlar[] = {
        {{}, 0, 0, 0, 0},
        {{{kalem, 1, 0.0125, 0}}, 0.012, 0, 0, 0.012},
        {{{kalem, 1, 0.0135, 0}}, 0.014, 0, 0, 0.014},
        {{{kalem, 1, 0.0145, 10}}, 0.014, 0, 0.001, 0.016},
        {{{kalem, 3, 12.5, 20, 10}, {vida, 2, 0.3335, 18}}, 38.167, 3.75, 6.87, 41.287},
        {{{kalem, 0, 10, 20}}, 0, 0, 0, 0},
    };
    for (const Durum &d : durumlar) {
        auto t = satirlar(d.satir);
        const TekSipToplami top = tekSipToplami(*t);
        EXPECT_DOUBLE_EQ(top.brut.toDouble(), d.brut);
        EXPECT_DOUBLE_EQ(top.iskonto.toDouble(), d.isk);
        EXPECT_DOUBLE_EQ(top.kdv.toDouble(), d.kdv);
        EXPECT_DOUBLE_EQ(top.net.toDouble(), d.net);
    }
}

TEST_F(TekSipKayit, AStoredSlipLoadsBackWithItsLinesAndALineOfADeletedCardKeepsNoName)
{
    const qint64 gecici = kart("ESKİ ÜRÜN");
    TekSip f = yeni(TurUretim);
    f.doviz = 2;
    f.aciklama = "ACİL";
    auto t = satirlar({{kalem, 2, 10, 8}, {gecici, 1, 3, 0}});
    ASSERT_EQ(kaydet(f, *t), core::SaveOutcome::Done);
    // Deleting the card after the save is allowed to leave the stored line behind; the rest of the
    // test reads that state.
    exec("delete from TBLSTOKKAYIT where ID=:I", {{"I", gecici}});

    const std::optional<TekSipKaydi> k = tekSipYukle(*dm, f.id);
    ASSERT_TRUE(k);
    EXPECT_TRUE(k->damga.known);
    EXPECT_EQ(k->fis.kod, f.kod);
    EXPECT_EQ(k->fis.talepTuru, "UF");
    EXPECT_EQ(k->fis.gcKod, "U");
    EXPECT_EQ(k->fis.doviz, 2);
    EXPECT_EQ(k->fis.firmaAdi, f.firmaAdi);
    EXPECT_EQ(k->fis.yetkili, f.yetkili);
    EXPECT_EQ(k->fis.saat, QTime(10, 30));
    EXPECT_EQ(k->fis.teslimTarihi, f.teslimTarihi);
    EXPECT_EQ(k->fis.aciklama, "ACİL");

    ui::MemTable yuklu(tekSipSatirAlanlari());
    tekSipSatirlariniYukle(*dm, f.id, yuklu);
    ASSERT_EQ(yuklu.rowCount(), 2);
    EXPECT_EQ(yuklu.value(0, "STOKCINSI").toString(), QString::number(kalem));
    // The net amount is 2 x 10 plus 8 percent VAT, 21.6.
    EXPECT_DOUBLE_EQ(yuklu.value(0, "NETTUTAR").toDouble(), 21.6);
    EXPECT_EQ(yuklu.value(1, "STOKCINSI").toString(), QString::number(gecici));
    // The list's line query looks the name up from the card, so the line of the deleted card still
    // appears but its name is NULL.
    const db::RowSet har = dm->okuHepsi(Sorgu::QryTekSipListeHar, {{"SPID", f.id}});
    EXPECT_EQ(har.value(0, "STOKADI").toString().trimmed(), "KURŞUN KALEM");
    EXPECT_TRUE(har.value(1, "STOKADI").isNull());
    // An id that was never stored gives an empty result, not a blank slip.
    EXPECT_FALSE(tekSipYukle(*dm, f.id + 1000));
}

TEST_F(TekSipKayit, AUnitTooLongForALineIsRefusedNamingTheItem)
{
    EXPECT_FALSE(tekSipBirimKontrol("KALEM", "ADET"));
    // Ten characters is the longest unit that passes; the eleven below are refused.
    EXPECT_FALSE(tekSipBirimKontrol("KALEM", "1234567890"));
    const std::optional<QString> m = tekSipBirimKontrol("KOLİ BANDI", "12345678901");
    ASSERT_TRUE(m);
    EXPECT_TRUE(m->contains("KOLİ BANDI")) << m->toStdString();
}

} // namespace
