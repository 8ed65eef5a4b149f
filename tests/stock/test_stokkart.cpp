// The stock card driven as a user would: codes, price rows across edits, the opening slip, uniqueness and
// delete refusals, the label preview and the picture.

#include "core/saveprotocol.h"
#include "core/session.h"
#include "platform/report/engine.h"
#include "platform/ui/amountedit.h"
#include "platform/ui/combos.h"
#include "platform/ui/textedits.h"
#include "stock/stokkart.h"
#include "stock/stoksorgu.h"
#include "stock/uStokFisi.h"
#include "stock/uStokKayit.h"
#include "tests/stock/stock_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>

using namespace stock;

namespace {

// Fixture for the tests that drive the card form. yeniKart gives an empty form and kayitliKart one
// loaded from a stored card. Both return a raw pointer to a form already shown, so a test that
// needs the form gone before it goes on deletes or closes it itself. Expected results are mostly
// read back from the tables, not from the form.
class StokKartTest : public test::StockTest
{
protected:
    TfrmStokKayit *yeniKart()
    {
        auto *f = new TfrmStokKayit;
        f->show();
        return f;
    }
    // EXPECT and not ASSERT, because ASSERT_* needs a function returning void. A failed load is
    // therefore reported, but the caller still gets the form and runs on with it.
    TfrmStokKayit *kayitliKart(qint64 id)
    {
        auto *f = new TfrmStokKayit;
        EXPECT_TRUE(f->kartiYukle(id));
        f->show();
        return f;
    }
    // The arguments go purchase, wholesale, retail. txtSatisFiyat is the wholesale box: its value
    // ends up in the row named Toptan, while txtPerakendeFiyat feeds the row named Perakende.
    static void fiyatlar(TfrmStokKayit *f, double alis, double toptan, double perakende)
    {
        f->txtAlisFiyat->setValue(alis);
        f->txtSatisFiyat->setValue(toptan);
        f->txtPerakendeFiyat->setValue(perakende);
    }
    using Satir = FiyatSatiri;
};

TEST_F(StokKartTest, FirstAndNextCardsTakeTheSeriesAndASecondSaveUpdates)
{
    TfrmStokKayit *f = yeniKart();
    // Typing changes the text to upper case by Turkish rules: ç becomes Ç and the dotless ı
    // becomes I.
    test::yaz(f->txtStokCinsi, "çay bardağı");
    EXPECT_EQ(f->txtStokCinsi->text(), "ÇAY BARDAĞI");
    f->barKaydet->trigger();
    EXPECT_EQ(f->txtStokKod->text(), "SK0000000000001");
    EXPECT_EQ(f->txtStokFirmaKod->text(), "SKF000000000001");
    const QString id = f->EditStokKayitID->text();
    ASSERT_FALSE(id.isEmpty());
    EXPECT_EQ(scalar("select BIRIM from TBLSTOKKAYIT").toString(), "ADET");
    EXPECT_EQ(scalar("select KDVID from TBLSTOKKAYIT").toInt64(), 1);

    // The form took the new card's ID from the first save, so this one has to update. An insert
    // here would show as a second card or as four price rows. The two price rows exist although no
    // price was typed.
    f->barKaydet->trigger();
    EXPECT_EQ(count("select count(*) from TBLSTOKKAYIT"), 1);
    EXPECT_EQ(count("select count(*) from TBLSTOKFIYAT"), 2);
    EXPECT_EQ(f->EditStokKayitID->text(), id);

    // Starting a new card drops the stored ID. Without this step the next save would rename the
    // first card instead of drawing the next number of both series.
    f->barYeni->trigger();
    test::yaz(f->txtStokCinsi, "kaşık");
    f->barKaydet->trigger();
    EXPECT_EQ(f->txtStokKod->text(), "SK0000000000002");
    EXPECT_EQ(f->txtStokFirmaKod->text(), "SKF000000000002");
}

TEST_F(StokKartTest, ACardChangedElsewhereAfterItWasOpenedIsNotSavedOver)
{
    TfrmStokKayit *yeni = yeniKart();
    test::yaz(yeni->txtStokCinsi, "tabak");
    yeni->barKaydet->trigger();
    const qint64 id = yeni->EditStokKayitID->text().toLongLong();
    ASSERT_NE(id, 0);
    yeni->close();

    // The card has to be loaded before the update below, so that the form holds the old state. The
    // update moves EDITDATE five seconds past the last stamp, falling back to SAVEDATE and then to
    // the current time, so the new stamp differs from the loaded one even when everything runs
    // within one second.
    TfrmStokKayit *f = kayitliKart(id);
    // Another station (an import, another card form) renames it meanwhile.
    exec("update TBLSTOKKAYIT set STOKCINSI='TABAK BÜYÜK', EDITDATE=dateadd(5 second to coalesce(EDITDATE, SAVEDATE, "
         "current_timestamp)) where ID=:I",
         {{"I", id}});
    // Clears what earlier steps left behind, so that the refusal reason read below comes from this
    // save.
    messages->clear();
    test::yaz(f->txtStokCinsi, "tabak küçük");
    f->barKaydet->trigger();
    EXPECT_EQ(scalar("select STOKCINSI from TBLSTOKKAYIT where ID=:I", {{"I", id}}).toString(), "TABAK BÜYÜK");
    EXPECT_EQ(kaydedilmemeSebebi(), core::KayitDegistiMesaji) << messages->lastText().toStdString();

    // Opened again it saves, and goes on saving its own changes.
    TfrmStokKayit *g = kayitliKart(id);
    test::yaz(g->txtStokCinsi, "tabak küçük");
    g->barKaydet->trigger();
    g->barKaydet->trigger();
    EXPECT_EQ(scalar("select STOKCINSI from TBLSTOKKAYIT where ID=:I", {{"I", id}}).toString(), "TABAK KÜÇÜK");
}

TEST_F(StokKartTest, GeneratedProductCodesContinueTheLastCardsCode)
{
    // son is the code of the last stored card and sonraki the code expected to follow it. A
    // numeric tail is raised within its width: 12 gives 13, and 09 gives 10. KLM has no digits, so
    // the seed is appended. In X9 the tail would grow from one digit to two, so the seed goes in
    // and carries the 10. The last code has 26 characters and would pass the column's 30 with the
    // seed added.
    struct Durum
    {
        const char *son, *sonraki;
    };
    // A code too long for its column after the seed goes in falls back to the plain series (no card there yet).
    const Durum durumlar[] = {{"KLM-12", "KLM-13"},
                              {"KLM", "KLMSKF000000000001"},
                              {"X9", "XSKF0000000000010"},
                              {"AB09", "AB10"},
                              {"UZUN-URUN-KODU-ABCDEFGHIJK", "SKF000000000001"}};
    for (const Durum &d : durumlar) {
        // The table is emptied in each round so that the card inserted next is the last one, and
        // the only one, the generator can continue from.
        exec("delete from TBLSTOKKAYIT");
        kart("ÜRÜN", d.son);
        EXPECT_EQ(sonrakiFirmaKodu(*dm), d.sonraki) << d.son;
    }
    // With generated codes stored, the fallback continues their series; every code fits the column.
    exec("delete from TBLSTOKKAYIT");
    // Two cards, the long code being the last. It cannot be extended, so the plain series is used,
    // and that series goes on from the stored 7 to 8 instead of starting again at 1, which would
    // sooner or later meet a code already in use.
    kart("BİR", "SKF000000000007");
    kart("İKİ", "UZUN-URUN-KODU-ABCDEFGHIJK");
    EXPECT_EQ(sonrakiFirmaKodu(*dm), "SKF000000000008");

    // The same rule through the form: the code field is left alone, and the save fills in what
    // sonrakiFirmaKodu returned above.
    TfrmStokKayit *f = yeniKart();
    test::yaz(f->txtStokCinsi, "üç");
    f->barKaydet->trigger();
    EXPECT_EQ(f->txtStokFirmaKod->text(), "SKF000000000008");
    // A single space is enough to make the form count as edited, so starting a new card asks
    // first. The queued Yes answers that question, and the check for no pending answers proves
    // that it was really asked.
    test::yaz(f->txtStokCinsi, " ");
    messages->queueAnswer(QMessageBox::Yes); // the typed space is thrown away
    f->barYeni->trigger();
    EXPECT_EQ(messages->pendingAnswers(), 0);
    // The last card now carries the generated 8, so its own tail is raised to 9 and the fallback
    // is not needed.
    test::yaz(f->txtStokCinsi, "dört");
    f->barKaydet->trigger();
    EXPECT_EQ(f->txtStokFirmaKod->text(), "SKF000000000009");
    EXPECT_EQ(count("select count(*) from TBLSTOKKAYIT where CHAR_LENGTH(FIRMAKOD) > 30"), 0);
}

TEST_F(StokKartTest, PriceRowsKeepTheirNamesStatesAndGrossPricesAcrossEdits)
{
    TfrmStokKayit *f = yeniKart();
    test::yaz(f->txtStokCinsi, "defter");
    fiyatlar(f, 10, 15, 20);
    f->txtParaAdi->setCurrentIndex(2); // €
    f->barKaydet->trigger();
    const qint64 id = f->EditStokKayitID->text().toLongLong();
    // A new card writes two rows in the chosen currency: the wholesale row in force (V) and the
    // retail row set aside (D). The checks below go by position, wholesale first.
    QList<Satir> s = fiyatSatirlari(id);
    ASSERT_EQ(s.size(), 2);
    EXPECT_EQ(s[0].ad, "Toptan");
    EXPECT_EQ(s[0].durum, "V");
    EXPECT_EQ(s[0].doviz, "EURO");
    EXPECT_DOUBLE_EQ(s[0].satis, 15);
    EXPECT_EQ(s[1].ad, "Perakende");
    EXPECT_EQ(s[1].durum, "D");
    EXPECT_DOUBLE_EQ(s[1].satis, 20);
    delete f;

    // The price rows form moves the valid mark to the retail row, sets discounts and adds a TL row.
    exec("update TBLSTOKFIYAT set DURUM='D', SATISINDIRIM=10, ALISINDIRIM=5 where FIYATADI='Toptan'");
    exec("update TBLSTOKFIYAT set DURUM='V', SATISINDIRIM=50 where FIYATADI='Perakende'");
    // An unnamed row in another currency belongs to neither price box of the card. It has to come
    // through the saves untouched, and is found below as the third row with its sale price of 2.
    fiyat(id, "", "D", 1, 2, "TL");

    // Two rounds, because the second loads what the first one wrote. A save that stored net prices
    // as gross, moved the V mark back or added rows would show its damage here at the latest.
    for (int tur = 0; tur < 2; ++tur) {
        TfrmStokKayit *e = kayitliKart(id);
        EXPECT_EQ(e->txtParaAdi->currentIndex(), 2);
        // The boxes show gross prices. With the discounts set above, net values would be 9.5, 13.5
        // and 10 instead of 10, 15 and 20.
        EXPECT_DOUBLE_EQ(e->txtAlisFiyat->value(), 10);
        EXPECT_DOUBLE_EQ(e->txtSatisFiyat->value(), 15);
        EXPECT_DOUBLE_EQ(e->txtPerakendeFiyat->value(), 20);
        e->barKaydet->trigger();
        delete e;
        s = fiyatSatirlari(id);
        ASSERT_EQ(s.size(), 3) << tur;
        EXPECT_EQ(s[0].ad, "Toptan");
        EXPECT_EQ(s[0].durum, "D");
        EXPECT_DOUBLE_EQ(s[0].satis, 15);
        EXPECT_DOUBLE_EQ(s[0].alis, 10);
        EXPECT_EQ(s[1].ad, "Perakende");
        EXPECT_EQ(s[1].durum, "V");
        EXPECT_DOUBLE_EQ(s[1].satis, 20);
        EXPECT_DOUBLE_EQ(s[2].satis, 2);
    }
    // 15 less the 10 % discount is 13.5, so the discount set outside the card has outlived both
    // saves while SATISFIYAT kept the gross 15.
    EXPECT_DOUBLE_EQ(scalar("select SATISFIYATNET from TBLSTOKFIYAT where FIYATADI='Toptan'").toDouble(), 13.5);
}

// Another currency chosen on a stored card: a name without a row in that currency takes its loaded row along,
// a name with one writes the screen's prices into it; the rows of other currencies stay.
TEST_F(StokKartTest, ACurrencyChangedOnTheCardMovesOrFillsItsRowsOfThatCurrency)
{
    // The card starts with both names in TL, only the wholesale name in EURO and nothing in DOLAR.
    // This lets the two currency changes below meet both cases: a name with a row in the target
    // currency and a name without one.
    const qint64 a = kart("A MALI");
    fiyat(a, "Toptan", "V", 2, 3);
    fiyat(a, "Perakende", "D", 2, 4);
    fiyat(a, "Toptan", "D", 7, 8, "EURO");
    TfrmStokKayit *f = kayitliKart(a);
    f->txtParaAdi->setCurrentIndex(1);
    f->barKaydet->trigger();
    EXPECT_EQ(fiyatSatirlari(a), (QList<Satir>{{"Toptan", "V", "DOLAR", 2, 3},
                                               {"Perakende", "D", "DOLAR", 2, 4},
                                               {"Toptan", "D", "EURO", 7, 8}}));
    // The same form goes on: its rows are now the DOLAR ones.
    f->txtParaAdi->setCurrentIndex(2);
    // In EURO the wholesale name already has a row, which takes the screen's 2 and 5 in place of 7
    // and 8 and keeps its state D. The retail name has none, so its DOLAR row moves over with 2
    // and 4. The DOLAR wholesale row stays behind with its old price of 3, still in force.
    f->txtSatisFiyat->setValue(5);
    f->barKaydet->trigger();
    EXPECT_EQ(fiyatSatirlari(a), (QList<Satir>{{"Toptan", "V", "DOLAR", 2, 3},
                                               {"Perakende", "D", "EURO", 2, 4},
                                               {"Toptan", "D", "EURO", 2, 5}}));
}

TEST_F(StokKartTest, NewCardWritesItsOpeningSlipOnlyForAQuantity)
{
    TfrmStokKayit *f = yeniKart();
    test::yaz(f->txtStokCinsi, "kalem");
    fiyatlar(f, 2.5, 4, 5);
    f->chkAcilisFisi->setChecked(true);
    EXPECT_EQ(f->txtDepoAdi->text(), "MERKEZ");
    // The quantity is what makes the save write a slip. 5 x 2.5 is 12.5, and with 20 % VAT the
    // slip's total becomes 15.
    f->txtStokAcilisMiktar->setValue(5);
    f->barKaydet->trigger();
    EXPECT_EQ(count("select count(*) from TBLFATURABAS"), 1);
    // The slip form's total: the line's net, its VAT (20 % of the first group) included.
    EXPECT_DOUBLE_EQ(scalar("select FATTUTAR from TBLFATURABAS").toDouble(), 15);
    EXPECT_EQ(scalar("select ISLEMTIPI || '/' || TIPI || '/' || GCKOD || '/' || FIRMAADI from TBLFATURABAS").toString(),
              "SAF/SF/G/STOK AÇILIŞ FİŞİ");
    EXPECT_EQ(scalar("select FATKOD from TBLFATURABAS").toString(), "FK0000000000001");
    // The first 15 characters are the warehouse and the quantity, so the VAT group's text is left
    // open. The group still has to be there: joining a null in SQL makes the whole string null,
    // and the comparison would fail.
    EXPECT_EQ(scalar("select DEPOADI || '/' || MIKTAR || '/' || KDVGRUP from TBLFATURAHAR").toString().left(15),
              "MERKEZ/5.000000");
    EXPECT_DOUBLE_EQ(scalar("select GIRISMIKTAR from TBLFATURAHAR").toDouble(), 5);
    EXPECT_FALSE(f->EditStokFisID->text().isEmpty());

    f->barYeni->trigger();
    test::yaz(f->txtStokCinsi, "silgi");
    // The box is ticked but no quantity is given, so the card is saved without a slip and the
    // count stays at the first card's one.
    f->chkAcilisFisi->setChecked(true);
    f->barKaydet->trigger();
    EXPECT_EQ(count("select count(*) from TBLFATURABAS"), 1);
}

TEST_F(StokKartTest, RewritingAnOpeningSlipChangesOnlyThisItemsLine)
{
    const qint64 a = kart("A MALI"), b = kart("B MALI");
    fiyat(a, "Toptan", "V", 2, 3);
    fiyat(a, "Perakende", "D", 2, 4);
    const QDate eski = QDate::currentDate().addDays(-20);
    // An older date than today, so that the rewrite can be seen to keep the slip's own date and
    // not stamp the current one.
    const qint64 fis = belge("SF", "SAF", eski);
    satir(fis, a, "G", 5, 2);
    satir(fis, b, "G", 10, 1);
    const QString kod = scalar("select FATKOD from TBLFATURABAS").toString();

    TfrmStokKayit *f = kayitliKart(a);
    // Loading the card finds the item's opening line and takes over its slip ID and quantity. The
    // save then rewrites that slip instead of creating a second one.
    EXPECT_EQ(f->EditStokFisID->text().toLongLong(), fis);
    EXPECT_DOUBLE_EQ(f->txtStokAcilisMiktar->value(), 5);
    f->chkAcilisFisi->setChecked(true);
    f->txtStokAcilisMiktar->setValue(7);
    f->barKaydet->trigger();
    EXPECT_EQ(count("select count(*) from TBLFATURABAS"), 1);
    EXPECT_DOUBLE_EQ(scalar("select MIKTAR from TBLFATURAHAR where STOKID=:S", {{"S", b}}).toDouble(), 10);
    EXPECT_DOUBLE_EQ(scalar("select MIKTAR from TBLFATURAHAR where STOKID=:S", {{"S", a}}).toDouble(), 7);
    // The rewritten line carries the card's 20 % VAT: 7 x 2 x 1.2 is 16.8. The other item's line
    // was stored without VAT and counts as 10, which makes 26.8. The total is therefore taken over
    // all the lines of the slip, although only one was written.
    EXPECT_DOUBLE_EQ(scalar("select FATTUTAR from TBLFATURABAS").toDouble(), 7 * 2 * 1.2 + 10 * 1);
    EXPECT_EQ(scalar("select FATKOD from TBLFATURABAS").toString(), kod);
    EXPECT_EQ(scalar("select TARIH from TBLFATURABAS").toDate(), eski);
    EXPECT_EQ(scalar("select FIRMAADI from TBLFATURABAS").toString(), "STOK AÇILIŞ FİŞİ");
}

TEST_F(StokKartTest, AnOpeningSlipOutsideThePeriodOrUnderTheLockIsNotRewritten)
{
    const qint64 a = kart("A MALI");
    fiyat(a, "Toptan", "V", 2, 3);
    // Three years back lies outside the session's period. The check on a stored slip goes by the
    // slip's own date, not by today's.
    const qint64 fis = belge("SF", "SAF", QDate(QDate::currentDate().year() - 3, 1, 1));
    satir(fis, a, "G", 5, 2);
    TfrmStokKayit *f = kayitliKart(a);
    f->chkAcilisFisi->setChecked(true);
    f->txtStokAcilisMiktar->setValue(9);
    f->txtSatisFiyat->setValue(8);
    f->barKaydet->trigger();
    EXPECT_EQ(messages->lastText(), "DÖNEM HATASI!!!, Kayıt için uygun dönem aralığında değilsiniz. ");
    // The price typed on the card is held back together with the slip: the sale price stays 3 and
    // not 8. A refused slip refuses the whole save.
    EXPECT_DOUBLE_EQ(scalar("select MIKTAR from TBLFATURAHAR").toDouble(), 5);
    EXPECT_DOUBLE_EQ(scalar("select SATISFIYAT from TBLSTOKFIYAT").toDouble(), 3);

    // The slip moves to yesterday, which the lock ending today covers. The form is not loaded
    // again, so the change from the period's message to the lock's shows that the save goes by the
    // slip's present date in the table.
    exec("update TBLFATURABAS set TARIH=CURRENT_DATE - 1");
    core::session().KesinDurum = "Aktif";
    core::session().KesinBitis = QDate::currentDate();
    f->barKaydet->trigger();
    EXPECT_EQ(messages->lastText(), "Kesinleştirilen tarih aralığında EKLEME, DÜZENLEME ve SİLME yapılamaz...");
    EXPECT_DOUBLE_EQ(scalar("select MIKTAR from TBLFATURAHAR").toDouble(), 5);

    // Two opening lines of the item: the slip is left alone, the card is saved.
    core::session().KesinDurum = "Pasif";
    // With two lines of the same item there is no telling which one the card's single quantity
    // stands for, so neither may become 9.
    satir(fis, a, "G", 1, 2);
    f->barKaydet->trigger();
    EXPECT_DOUBLE_EQ(scalar("select SATISFIYAT from TBLSTOKFIYAT where FIYATADI='Toptan'").toDouble(), 8);
    EXPECT_EQ(count("select count(*) from TBLFATURAHAR where MIKTAR=9"), 0);
}

// An opening slip of two items, the other line with discounts and VAT: the card's rewrite of its own line
// stores the total the slip form shows for the slip, and the slip keeps one currency.
TEST_F(StokKartTest, TheCardsRewriteOfAnOpeningSlipStoresTheSlipFormsTotalAndCurrency)
{
    const qint64 a = kart("A MALI"), b = kart("B MALI");
    fiyat(a, "Toptan", "V", 2, 3);
    fiyat(a, "Perakende", "D", 2, 4);
    const qint64 fis = belge("SF", "SAF", QDate::currentDate().addDays(-5));
    // The header gets a currency too, since the refusal further down has to name the slip's
    // currency against the card's.
    exec("update TBLFATURABAS set DOVIZ='TL'");
    satir(fis, a, "G", 5, 2);
    exec("INSERT INTO TBLFATURAHAR (FATID, STOKID, GCKOD, MIKTAR, FIYAT, ISK1, ISK2, KDV, DOVIZ, DEPOADI) VALUES "
         "(:F, :S, 'G', 3, 9.99, 10, 5, 8, 'TL', 'MERKEZ')",
         {{"F", fis}, {"S", b}});

    TfrmStokKayit *f = kayitliKart(a);
    f->chkAcilisFisi->setChecked(true);
    f->txtStokAcilisMiktar->setValue(7);
    f->barKaydet->trigger();
    // The second line step by step: 3 x 9.99 is 29.97, less 10 % is 26.973, less 5 % of that is
    // 25.62435, and with 8 % VAT 27.674. The discounts follow one another; a single 15 % would
    // give about 27.512.
    const double tutar = scalar("select FATTUTAR from TBLFATURABAS").toDouble();
    // 7 x 2 with 20 % VAT, and 3 x 9.99 less 10 % and 5 % with 8 % VAT, to three decimals.
    EXPECT_NEAR(tutar, 16.8 + 27.674, 0.0005);
    // The slip form works out its total by itself when it opens. It has to agree with the total
    // the card stored, or the same slip would show one amount and hold another.
    TfrmStokFisi *fisFormu = stokFisiAc(nullptr, fis, false);
    ASSERT_NE(fisFormu, nullptr);
    EXPECT_DOUBLE_EQ(fisFormu->txtNetTutar->value(), tutar);
    fisFormu->close();

    // The card in another currency cannot join the other item's TL line: nothing is written.
    f->txtParaAdi->setCurrentIndex(1);
    f->txtStokAcilisMiktar->setValue(8);
    // Cleared so that the reason checked next belongs to this save. Its two arguments are the
    // slip's currency first and the card's second.
    messages->clear();
    f->barKaydet->trigger();
    EXPECT_EQ(kaydedilmemeSebebi(), AcilisFisiDovizMesaji.arg("TL", "DOLAR"));
    EXPECT_DOUBLE_EQ(scalar("select MIKTAR from TBLFATURAHAR where STOKID=:S", {{"S", a}}).toDouble(), 7);
    EXPECT_EQ(count("select count(*) from TBLSTOKFIYAT where DOVIZ='DOLAR'"), 0);

    // Alone on the slip, its line and the header move to the card's currency together.
    exec("delete from TBLFATURAHAR where STOKID=:S", {{"S", b}});
    // The form still holds DOLAR and the quantity 8 from the refused save, so saving again is
    // enough now that no TL line is left beside it. The total becomes 8 x 2 x 1.2 = 19.2.
    f->barKaydet->trigger();
    EXPECT_EQ(scalar("select DOVIZ from TBLFATURABAS").toString(), "DOLAR");
    EXPECT_EQ(scalar("select DOVIZ from TBLFATURAHAR").toString(), "DOLAR");
    EXPECT_NEAR(scalar("select FATTUTAR from TBLFATURABAS").toDouble(), 8 * 2 * 1.2, 1e-9);
}

// A new opening slip is dated today: today must lie in the period and outside the record lock, for a new card
// as for a stored card without a slip; a refused save writes nothing.
TEST_F(StokKartTest, ANewOpeningSlipPassesThePeriodAndLockChecksOfToday)
{
    const qint64 var = kart("VAR OLAN");
    fiyat(var, "Toptan", "V", 2, 3);
    const QDate bugun = QDate::currentDate();
    // neden labels the case in failure messages. An invalid kesinBitis means that the case has no
    // lock, and the loop then sets the lock state to Pasif.
    struct Durum
    {
        const char *neden;
        QDate donemBitis, kesinBitis;
        QString mesaj;
    };
    // Each case breaks one rule and keeps the other: the period ended yesterday with no lock, or
    // the period runs on for 30 days while the lock reaches today. The message then tells which
    // check refused.
    const Durum durumlar[] = {
        {"period", bugun.addDays(-1), {}, "DÖNEM HATASI!!!, Kayıt için uygun dönem aralığında değilsiniz. "},
        {"lock", bugun.addDays(30), bugun, "Kesinleştirilen tarih aralığında EKLEME, DÜZENLEME ve SİLME yapılamaz..."},
    };
    for (const Durum &d : durumlar) {
        core::session().DonemBitis = d.donemBitis;
        core::session().KesinDurum = d.kesinBitis.isValid() ? "Aktif" : "Pasif";
        core::session().KesinBitis = d.kesinBitis;
        // Both forms are created before the loop body first runs, so they are open side by side.
        // An empty ID tells the new card from the stored one, which already has its name.
        for (TfrmStokKayit *f : {yeniKart(), kayitliKart(var)}) {
            if (f->EditStokKayitID->text().isEmpty())
                test::yaz(f->txtStokCinsi, "yeni mal");
            f->chkAcilisFisi->setChecked(true);
            f->txtStokAcilisMiktar->setValue(4);
            messages->clear();
            f->barKaydet->trigger();
            EXPECT_EQ(messages->lastText(), d.mesaj) << d.neden;
            delete f;
        }
        // The one card counted is the stored one from the start, so the refused save of the new
        // card left neither a slip nor the card itself.
        EXPECT_EQ(count("select count(*) from TBLFATURABAS"), 0) << d.neden;
        EXPECT_EQ(count("select count(*) from TBLSTOKKAYIT"), 1) << d.neden;
    }
    // KesinBitis still holds today from the last case, so it is the Pasif state alone that lifts
    // the lock here.
    core::session().DonemBitis = bugun.addDays(30);
    core::session().KesinDurum = "Pasif";
    TfrmStokKayit *f = kayitliKart(var);
    f->chkAcilisFisi->setChecked(true);
    f->txtStokAcilisMiktar->setValue(4);
    f->barKaydet->trigger();
    EXPECT_EQ(count("select count(*) from TBLFATURABAS where TARIH=CURRENT_DATE"), 1);
}

TEST_F(StokKartTest, UsedProductCodesNamesAndBarcodesAreRefused)
{
    const qint64 var = kart("VAR OLAN", "KOD-1", "869000");
    struct Durum
    {
        const char *ad, *kod, *barkod;
        bool ayniAd;
        const char *mesaj;
    };
    // Each entry clashes with the stored card in one field, so the message shows which check
    // fired. The name is typed in lower case and matches after the change to upper case. The
    // barcode has blanks around it and still matches, so it is trimmed before the comparison and
    // not just before storing.
    const Durum yeni[] = {
        {"başka", "KOD-1", "", false, "ÜRÜN KODU kullanılmıştır. farklı bir STOK ÜRÜN KODU Yazılmalıdır."},
        {"var olan", "KOD-2", "", false, "STOK ADI kullanılmıştır. farklı bir STOK ADI Yazılmalıdır."},
        {"başka", "KOD-2", " 869000 ", false, "STOK için BARKOD kullanılmıştır. farklı bir BARKOD Yazılmalıdır."},
    };
    for (const Durum &d : yeni) {
        TfrmStokKayit *f = yeniKart();
        test::yaz(f->txtStokCinsi, d.ad);
        f->txtStokFirmaKod->setText(d.kod);
        f->txtBarKod1->setText(d.barkod);
        f->chkStokAyniAd->setChecked(d.ayniAd);
        f->barKaydet->trigger();
        EXPECT_EQ(messages->lastText(), d.mesaj);
        EXPECT_EQ(count("select count(*) from TBLSTOKKAYIT"), 1) << d.mesaj;
        delete f;
    }
    // The same name is allowed when asked for; the barcode is stored trimmed.
    TfrmStokKayit *f = yeniKart();
    test::yaz(f->txtStokCinsi, "var olan");
    f->chkStokAyniAd->setChecked(true);
    f->txtBarKod1->setText("  123  ");
    f->barKaydet->trigger();
    EXPECT_EQ(count("select count(*) from TBLSTOKKAYIT"), 2);
    EXPECT_EQ(scalar("select BARKOD from TBLSTOKKAYIT where ID<>:I", {{"I", var}}).toString(), "123");

    // Editing: its own values pass, another card's are refused.
    f->chkStokAyniAd->setChecked(false);
    // The card shares its name with the first one, which was accepted because the box was ticked.
    // With the tick removed even this stored card is refused, in the wording used for an edit.
    f->barKaydet->trigger();
    EXPECT_EQ(messages->lastText(), "STOK ADI kullanılmıştır. Bu ürün için farklı bir STOK ADI Yazılmalıdır.");
    // From here each correction lets the save get as far as the next clash: name, then barcode,
    // then product code, then an empty code. The order of these steps follows the order of the
    // form's checks.
    f->txtStokCinsi->setText("YENİ AD");
    f->txtBarKod1->setText("869000");
    f->barKaydet->trigger();
    EXPECT_EQ(messages->lastText(), "BARKOD kullanılmıştır. Bu ürün için farklı bir BARKOD Yazılmalıdır.");
    f->txtBarKod1->setText("123");
    f->txtStokFirmaKod->setText("KOD-1");
    f->barKaydet->trigger();
    EXPECT_EQ(messages->lastText(), "ÜRÜN KODU kullanılmıştır. Bu ürün için farklı bir ÜRÜN KODU Yazılmalıdır.");
    f->txtStokFirmaKod->clear();
    f->barKaydet->trigger();
    EXPECT_EQ(messages->lastText(), "ÜRÜN KOD Bilgisi Olmalıdır.");
    f->txtStokFirmaKod->setText("KOD-9");
    f->barKaydet->trigger();
    EXPECT_EQ(scalar("select STOKCINSI from TBLSTOKKAYIT where FIRMAKOD='KOD-9'").toString(), "YENİ AD");
}

TEST_F(StokKartTest, ACardInUseIsNotDeletedAndADeleteTakesEveryPriceRow)
{
    const qint64 a = kart("HAREKETLİ"), b = kart("BOŞ");
    satir(belge("SF", "SAF"), a, "G", 1);
    fiyat(b, "Toptan", "V", 1, 2);
    fiyat(b, "Perakende", "D", 1, 3);
    // Besides the two rows the card itself shows, an unnamed one in another currency. The delete
    // has to take it along, or it would be left pointing to an item that is gone.
    fiyat(b, "", "D", 1, 4, "EURO");

    TfrmStokKayit *f = kayitliKart(a);
    // Triggering a disabled QAction does nothing, so the action is enabled by hand to make sure
    // the delete code runs and the refusal comes from there.
    f->barSil->setEnabled(true);
    f->barSil->trigger();
    EXPECT_EQ(messages->lastText(), "Hareketi olan STOK KAYDI silinemez.");
    EXPECT_EQ(count("select count(*) from TBLSTOKKAYIT where ID=:I", {{"I", a}}), 1);
    delete f;

    f = kayitliKart(b);
    // The delete of an unused card asks first. The answer has to be queued before the trigger,
    // because the question comes up inside that call.
    messages->queueAnswer(QMessageBox::Yes);
    f->barSil->setEnabled(true);
    f->barSil->trigger();
    EXPECT_EQ(count("select count(*) from TBLSTOKKAYIT where ID=:I", {{"I", b}}), 0);
    EXPECT_EQ(count("select count(*) from TBLSTOKFIYAT where STOKID=:I", {{"I", b}}), 0);
}

TEST_F(StokKartTest, TheLabelPreviewShowsTheSavedCardAndNothingForARefusedSave)
{
    int gosterilen = 0;
    QString barkod;
    // raporGoster is a static hook shared by all card forms. The replacement captures this test's
    // local variables by reference, so the old one must be put back before the test returns; a
    // later preview would otherwise use variables that no longer exist.
    auto eski = TfrmStokKayit::raporGoster;
    TfrmStokKayit::raporGoster = [&](report::Report &r, QWidget *) {
        ++gosterilen;
        report::DataSetPtr d = r.dataSet("dbBarkodTermal");
        ASSERT_TRUE(d);
        ASSERT_EQ(d->rowCount(), 1);
        barkod = d->value(0, d->fieldIndex("BARKOD")).toString();
        const QString pdf = tdb->programDir() + "/etiket.pdf";
        ASSERT_TRUE(r.exportPdf(pdf));
        EXPECT_TRUE(test::pdfText(pdf).contains("ETİKETLİ"));
    };
    TfrmStokKayit *f = yeniKart();
    // The preview saves the card first. An empty name refuses that save, so the hook is not
    // reached and the counter stays 0.
    f->bntBarkodYazdir->click();
    EXPECT_EQ(messages->lastText(), "STOK CİNSİ Bilgisi Yazılmalıdır.");
    EXPECT_EQ(gosterilen, 0);

    test::yaz(f->txtStokCinsi, "etiketli");
    f->txtBarKod1->setText("8690000000011");
    // This click stores the card and shows it in one go: the report's single row carries the typed
    // barcode, and the table has one card without the save button having been used.
    f->bntBarkodYazdir->click();
    EXPECT_EQ(gosterilen, 1);
    EXPECT_EQ(barkod, "8690000000011");
    EXPECT_EQ(count("select count(*) from TBLSTOKKAYIT"), 1);
    TfrmStokKayit::raporGoster = eski;
}

TEST_F(StokKartTest, APictureIsStoredAs80By80)
{
    TfrmStokKayit *f = yeniKart();
    test::yaz(f->txtStokCinsi, "resimli");
    // Wide and far larger than the target, so a picture stored as it came, or scaled with its
    // proportions kept and nothing added, would not measure 80 by 80.
    QImage img(640, 200, QImage::Format_RGB888);
    img.fill(Qt::red);
    f->resimAta(img);
    f->barKaydet->trigger();
    QImage geri;
    ASSERT_TRUE(geri.loadFromData(scalar("select RESIM from TBLSTOKKAYIT").toBytes()));
    EXPECT_EQ(geri.size(), QSize(80, 80));
    // Removing the picture takes effect with the next save, which has to leave a null in the
    // column and not an empty picture.
    f->btnResimSil->click();
    f->barKaydet->trigger();
    EXPECT_TRUE(scalar("select RESIM from TBLSTOKKAYIT").isNull());
}

} // namespace

namespace {

// Every stock query of the data module runs against the template's tables, the stock list in each of its forms
// with the quantities on hand of one item: in 5, out 2, purchase return 1, sales return 1 gives 3.
TEST_F(StokKartTest, TheStockQueriesRunAndCountTheQuantityOnHand)
{
    const qint64 id = kart("SAYILAN");
    fiyat(id, "Toptan", "V", 2, 3);
    const qint64 fis = belge("CF", "SF");
    for (const auto &[gc, m] : {std::pair{"G", 5.0}, std::pair{"C", 2.0}, std::pair{"AI", 1.0}, std::pair{"SI", 1.0}})
        satir(fis, id, gc, m);
    // These queries are run without parameters and just have to execute. A failing one is reported
    // by its name and the rest still run.
    for (const QString &ad : {Sorgu::QryStokLookup, Sorgu::QryStokBirim, Sorgu::QryStokGrup, Sorgu::QryStokDepo,
                              Sorgu::QryDepoBul, Sorgu::QryStokKdv, Sorgu::QryStokKdvBul, Sorgu::QryStokFiyat,
                              Sorgu::QryStokFiyatBul, Sorgu::QryStokKayitBul, Sorgu::QryStokKayitBulFK,
                              Sorgu::QryBarkodBul, Sorgu::QryPerFiyatBul, Sorgu::QryStokDznFiyatBul,
                              Sorgu::QryStokAcilisFisBul, Sorgu::QryFatStokSonFiyat})
        EXPECT_NO_THROW(sorguOku(ad)) << ad.toStdString();
    // All four forms of the list have to give the same figures for the one item. The warehouse
    // parameter is passed just for the forms that filter by it.
    for (bool depo : {false, true})
        for (bool aktif : {false, true}) {
            const db::RowSet rs = sorguOku(Sorgu::QryStokList, depo ? core::Params{{"DADI", "MERKEZ"}} : core::Params{},
                                           Sql::stokListe(depo, aktif));
            ASSERT_EQ(rs.rowCount(), 1);
            // 5 - 2 - 1 + 1 leaves 3 on hand. Net purchases are 5 - 1 = 4, net sales 2 - 1 = 1,
            // and the stock value is 3 at the purchase price of 2, which is 6.
            EXPECT_DOUBLE_EQ(rs.value(0, "KALAN").toDouble(), 3);
            EXPECT_DOUBLE_EQ(rs.value(0, "NETALIS").toDouble(), 4);
            EXPECT_DOUBLE_EQ(rs.value(0, "NETSATIS").toDouble(), 1);
            EXPECT_DOUBLE_EQ(rs.value(0, "ALISTUTAR").toDouble(), 6);
        }
    const db::RowSet modal = sorguOku(Sorgu::QryStokListeModal, {}, Sql::stokListeModal(FiyatGecerli, true));
    ASSERT_EQ(modal.rowCount(), 1);
    EXPECT_DOUBLE_EQ(modal.value(0, "KALAN").toDouble(), 3);
}

// The card shows its prices by its currency's mask, the VAT rate as the import shows it and its quantities
// whole, also after a save that leaves the focus in a price box.
TEST_F(StokKartTest, PricesAndTheVatRateShowTheirMasks)
{
    exec("update TBLSTOKKDV set KDVORAN=20 where ID=1");
    // yazilan is what gets typed into the wholesale box, and kaydedilen is what the box shows once
    // the save is done.
    struct Durum
    {
        const char *doviz;
        double koli;
        const char *koliMetni, *alis, *toptan, *perakende, *yazilan, *kaydedilen;
    };
    // The texts follow Turkish notation, with a dot for thousands and a comma for decimals. The
    // box quantity keeps two decimals even for a whole number, while prices drop the ones they
    // don't need: 10.5 is shown as 10,5 and 15 without a comma.
    const Durum durumlar[] = {
        {"TL", 1000, "1.000,00", "10,5 ₺", "15 ₺", "0 ₺", "1250", "1.250 ₺"},
        {"EURO", 12.5, "12,50", "10,5 €", "15 €", "0 €", "12,75", "12,75 €"},
    };
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(d.doviz);
        const qint64 id = kart(QStringLiteral("KALEM %1").arg(d.doviz), {}, {}, d.koli);
        // Just a wholesale row is stored, so the retail box has nothing to load and has to show 0
        // with the currency's sign instead of staying empty.
        fiyat(id, "Toptan", "V", 10.5, 15, d.doviz);
        TfrmStokKayit *f = kayitliKart(id);
        EXPECT_EQ(f->txtSatisKdvOran->text(), "20,0 %");
        EXPECT_EQ(f->txtKoliIciMiktar->text(), QString::fromUtf8(d.koliMetni)) << "shown whole, longer than typed";
        EXPECT_EQ(f->txtAlisFiyat->text(), QString::fromUtf8(d.alis));
        EXPECT_EQ(f->txtSatisFiyat->text(), QString::fromUtf8(d.toptan));
        EXPECT_EQ(f->txtPerakendeFiyat->text(), QString::fromUtf8(d.perakende));

        test::yaz(f->txtSatisFiyat, QString::fromUtf8(d.yazilan));
        EXPECT_EQ(f->txtSatisFiyat->text(), QString::fromUtf8(d.yazilan)) << "typed, the plain number";
        f->barKaydet->trigger();
        // Triggering the action does not move the focus as a click elsewhere would. The checks
        // after it mean something just while the box still has the focus: the mask has to come
        // back without the focus leaving, and with no text selected.
        ASSERT_TRUE(f->txtSatisFiyat->hasFocus());
        EXPECT_EQ(f->txtSatisFiyat->text(), QString::fromUtf8(d.kaydedilen)) << "after the save";
        EXPECT_EQ(f->txtSatisFiyat->selectedText(), QString());
        delete f;
    }
}

} // namespace
