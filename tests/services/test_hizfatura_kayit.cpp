// The service invoice's save and delete without a window: the header and lines as stored, each kind's postings
// with their sides and links, what an edit keeps and moves, and the checks that read the database.

#include "core/session.h"
#include "database/ledgers/banka.h"
#include "database/ledgers/cari.h"
#include "database/ledgers/kasa.h"
#include "tests/services/hizfatura_fixture.h"

#include <gtest/gtest.h>

using namespace services;
using test::HizFaturaTest;

namespace {

using HizFaturaKayit = HizFaturaTest;

// Saves one invoice for each combination of sale or purchase, open or closed, cash or card, and
// with or without an account, as far as listed. The rows are then read back from the three ledgers
// and compared twice: with the expected text, and with the ledger's own table of kinds.
TEST_F(HizFaturaKayit, EachKindPostsToItsLedgersWithTheSidesOfItsKinds)
{
    // Each expected posting reads: module name, kind, side code, debit, credit, with "-" for an
    // amount that is NULL. An empty list means that the ledger must hold no row for the invoice.
    struct Durum
    {
        const char *ad;
        const char *tur;
        bool hesapli, kapali;
        OdemeSekli odeme;
        QStringList cari, kasa, banka;
        const char *kesOran, *kesTutar; // of the bank posting; "-" for NULL
    };
    // The line is always 1 x 1000 without VAT. With an account, a closed invoice posts 1000 on one
    // side and its payment 1000 on the other, so the account's balance does not move. In the card
    // sale the bank receives 1000 - 20 = 980, while the account is still credited with the full
    // 1000.
    const std::vector<Durum> durumlar = {
        {"open sale", "HSF", true, false, OdemeSekli::Nakit, {"HizFatura HSF G 1000.00 -"}, {}, {}, "", ""},
        {"closed sale in cash", "HSF", true, true, OdemeSekli::Nakit,
         {"HizFatura HSF G 1000.00 -", "HizFaturaTh HFT G - 1000.00"}, {"HizFaturaTh HFT G - 1000.00"}, {}, "", ""},
        // The card sale carries the bank account's commission of 2 %.
        {"closed sale by card", "HSF", true, true, OdemeSekli::Kart,
         {"HizFatura HSF G 1000.00 -", "HizFaturaTh HFT G - 1000.00"}, {}, {"HizFaturaTh HFT G - 980.00"}, "2.00",
         "20.00"},
        {"open purchase", "HAF", true, false, OdemeSekli::Kart, {"HizFatura HAF C - 1000.00"}, {}, {}, "", ""},
        {"closed purchase in cash", "HAF", true, true, OdemeSekli::Nakit,
         {"HizFatura HAF C - 1000.00", "HizFaturaTh HFO C 1000.00 -"}, {"HizFaturaTh HFO C 1000.00 -"}, {}, "", ""},
        // An outgoing payment moves the full amount and records no commission.
        {"closed purchase by card", "HAF", true, true, OdemeSekli::Kart,
         {"HizFatura HAF C - 1000.00", "HizFaturaTh HFO C 1000.00 -"}, {}, {"HizFaturaTh HFO C 1000.00 -"}, "-",
         "-"},
        {"closed sale without account in cash", "HSF", false, true, OdemeSekli::Nakit, {}, {"HizFaturaTh HFT G - 1000.00"},
         {}, "", ""},
        {"closed purchase without account by card", "HAF", false, true, OdemeSekli::Kart, {}, {},
         {"HizFaturaTh HFO C 1000.00 -"}, "-", "-"},
        {"open sale without account", "HSF", false, false, OdemeSekli::Yok, {}, {}, {}, "", ""},
    };
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(d.ad);
        HizFatura f = yeni(QString::fromLatin1(d.tur), d.hesapli ? cari : 0);
        // The cases would otherwise all carry the same number from the fixture.
        f.faturaNo.clear();
        f.kapali = d.kapali;
        f.odeme = d.odeme;
        // A box or bank account is given for a closed invoice of the matching payment kind only.
        // The open cases keep a payment kind selected, to show that it alone posts nothing.
        f.kasaId = d.odeme == OdemeSekli::Nakit && d.kapali ? kasa : 0;
        f.hesapId = d.odeme == OdemeSekli::Kart && d.kapali ? hesap : 0;
        // The rate is also set for purchases by card. Their rows expect "-" all the same, because
        // an outgoing payment records no commission.
        f.kesOran = f.hesapId ? decimal::Decimal::fromInteger(2) : decimal::Decimal();
        yaz(f, *satirlar({{1, 1000, 0}}));
        // The save writes the new id back into `f`, and all the queries below depend on it.
        ASSERT_NE(f.id, 0);
        EXPECT_EQ(kayitlar("TBLCARIHAR", f.id), d.cari);
        EXPECT_EQ(kayitlar("TBLKASAHAR", f.id), d.kasa);
        EXPECT_EQ(kayitlar("TBLBNKHESAPHAR", f.id), d.banka);
        if (!d.banka.isEmpty()) {
            const db::RowSet b = rows("select KESORAN, KESTUTAR, HESAPID, CARIID from TBLBNKHESAPHAR where MODULID=:M "
                                      "and MODULADI='HizFaturaTh'",
                                      {{"M", f.id}});
            // Keeps NULL apart from a commission of 0, which would read "0.00".
            auto metin = [](const db::Value &v) {
                return v.isNull() ? QStringLiteral("-") : QString::number(v.toDouble(), 'f', 2);
            };
            EXPECT_EQ(metin(b.value(0, 0)), QString::fromLatin1(d.kesOran));
            EXPECT_EQ(metin(b.value(0, 1)), QString::fromLatin1(d.kesTutar));
            EXPECT_EQ(b.value(0, 2).toInt64(), hesap);
            // A payment without an account is still posted to the bank, with the account column
            // left NULL.
            EXPECT_EQ(b.value(0, 3).isNull(), !d.hesapli);
        }
        if (!d.kasa.isEmpty()) {
            const db::RowSet k =
                rows("select KASAID, CARIID from TBLKASAHAR where MODULID=:M and MODULADI='HizFaturaTh'", {{"M", f.id}});
            EXPECT_EQ(k.value(0, 0).toInt64(), kasa);
            EXPECT_EQ(k.value(0, 1).isNull(), !d.hesapli);
        }
        // Every posting stands on its kind's side in the ledger's table of kinds, under a link the kind names.
        const db::RowSet cr = rows("select ISLEMTIPI, MODULADI, BORC, ALACAK, GCKOD from TBLCARIHAR where MODULID=:M",
                                   {{"M", f.id}});
        // An invoice without an account has no rows here, so the loop body does not run and the
        // emptiness was already checked above.
        for (int i = 0; i < cr.rowCount(); ++i) {
            // The kind is trimmed before the lookup, so that trailing blanks of the column do not
            // prevent a match.
            const ledgers::cari::HareketTuru *t = ledgers::cari::hareketTuru(cr.value(i, 0).toString().trimmed());
            ASSERT_TRUE(t);
            // A kind of the account ledger may allow several module names, while the cash and bank
            // kinds below have exactly one.
            EXPECT_TRUE(t->modulAdlari.contains(cr.value(i, 1).toString()));
            // Together the two lines demand that exactly the column of the kind's side is filled
            // and the other one is NULL.
            EXPECT_EQ(!cr.value(i, 2).isNull(), t->taraf == ledgers::cari::Taraf::Borc);
            EXPECT_EQ(!cr.value(i, 3).isNull(), t->taraf == ledgers::cari::Taraf::Alacak);
            EXPECT_EQ(cr.value(i, 4).toString().trimmed(), ledgers::cari::gcKodu(*t, t->taraf));
        }
        const db::RowSet kr = rows("select ISLEMTIPI, MODULADI, ALACAK, GCKOD from TBLKASAHAR where MODULID=:M",
                                   {{"M", f.id}});
        for (int i = 0; i < kr.rowCount(); ++i) {
            const ledgers::kasa::HareketTuru *t = ledgers::kasa::hareketTuru(kr.value(i, 0).toString().trimmed());
            ASSERT_TRUE(t);
            EXPECT_EQ(kr.value(i, 1).toString(), t->modulAdi);
            // Here the credit column alone is tested: filled for a kind on the credit side, NULL
            // for one on the debit side.
            EXPECT_EQ(!kr.value(i, 2).isNull(), t->taraf == ledgers::kasa::Taraf::Alacak);
            EXPECT_EQ(kr.value(i, 3).toString().trimmed(), ledgers::kasa::gcKodu(t->taraf));
        }
        const db::RowSet br = rows("select ISLEMTIPI, MODULADI, ALACAK, GCKOD, KESORAN from TBLBNKHESAPHAR where "
                                   "MODULID=:M",
                                   {{"M", f.id}});
        for (int i = 0; i < br.rowCount(); ++i) {
            const ledgers::banka::HareketTuru *t = ledgers::banka::hareketTuru(br.value(i, 0).toString().trimmed());
            ASSERT_TRUE(t);
            EXPECT_EQ(br.value(i, 1).toString(), t->modulAdi);
            EXPECT_EQ(!br.value(i, 2).isNull(), t->taraf == ledgers::banka::Taraf::Alacak);
            EXPECT_EQ(br.value(i, 3).toString().trimmed(), ledgers::banka::gcKodu(t->taraf));
            EXPECT_EQ(!br.value(i, 4).isNull(), t->kartKesintisi) << "the commission on a card sale only";
        }
        // The header names the box of its payment only, and the account only when it has one.
        const db::RowSet h = rows("select CARIID, KASAID, HSPID, VADEDRM, FATURATURU, GCKOD, ISLEMTIPI from "
                                  "TBLHIZFATURA where ID=:I",
                                  {{"I", f.id}});
        EXPECT_EQ(h.value(0, 0).isNull(), !d.hesapli);
        EXPECT_EQ(h.value(0, 1).isNull(), d.kasa.isEmpty());
        EXPECT_EQ(h.value(0, 2).isNull(), d.banka.isEmpty());
        // VADEDRM is "T" on a closed invoice and "D" on an open one. The same state appears again
        // as text in FATURATURU.
        EXPECT_EQ(h.value(0, 3).toString().trimmed(), d.kapali ? "T" : "D");
        EXPECT_EQ(h.value(0, 4).toString(), d.kapali ? FaturaTuruKapali : FaturaTuruAcik);
        // The header's side follows the invoice and not its payment: "G" for a sale, "C" for a
        // purchase.
        EXPECT_EQ(h.value(0, 5).toString().trimmed(), QString::fromLatin1(d.tur) == "HSF" ? "G" : "C");
    }
}

// Saves one sale that has withholding, a discount and two VAT rates, and compares the stored
// columns with values worked out by hand. A second invoice without lines then shows what stays
// NULL.
TEST_F(HizFaturaKayit, TheHeaderAndLinesAreStoredAsTheDatabaseComputesThem)
{
    HizFatura f = yeni(IslemSatis, cari);
    f.tevkifat = {true, decimal::Decimal::fromInteger(9), decimal::Decimal::fromInteger(10)};
    f.saat = QTime(0, 0);
    f.il = "İSTANBUL";
    f.aciklama1 = "  EK  ";
    auto t = satirlar({{2, 100, 20, 10}, {1, 50, 1}});
    t->setValue(1, "TNMID", 0);
    yaz(f, *t);
    // The first code of an empty table. The second invoice below continues the count although it
    // is a purchase, so both kinds share one series.
    EXPECT_EQ(f.fatKod, "HF0000000000001");
    // S2 = 36 + 0.5; withheld 9/10 leaves 3.65; 180 + 50 + 3.65.
    const db::RowSet h = rows("select FATKOD, FATTUTAR, FATINDIRIM, FATNETTUTAR, KDVTUTAR, TEVDURUM, TEVKIFATPAY, "
                              "TEVKIFATPAYDA, TEVKIFATTUT, TAHEDILENKDV, SAAT, FATURASAAT, DOVIZ, IL, ACIKLAMA1, "
                              "ILGILINOT, SAVEUSER, EDITUSER from TBLHIZFATURA where ID=:I",
                              {{"I", f.id}});
    // The first line is 200 - 20 = 180 with 36 VAT, the second 50 with 0.5 VAT. Of the 36.5 VAT,
    // 9/10 is withheld.
    EXPECT_DOUBLE_EQ(h.value(0, 1).toDouble(), 233.65);
    // The discount of 20 belongs to the line and is already taken off in the total. It does not
    // appear again in this header column.
    EXPECT_DOUBLE_EQ(h.value(0, 2).toDouble(), 0);
    EXPECT_DOUBLE_EQ(h.value(0, 3).toDouble(), 233.65);
    EXPECT_DOUBLE_EQ(h.value(0, 4).toDouble(), 36.5);
    EXPECT_EQ(h.value(0, 5).toString(), "Tevkifatlı");
    EXPECT_DOUBLE_EQ(h.value(0, 6).toDouble(), 9);
    EXPECT_DOUBLE_EQ(h.value(0, 7).toDouble(), 10);
    // The withheld part is 36.5 x 9 / 10 = 32.85, and the rest is 36.5 - 32.85 = 3.65. Neither has
    // an exact double, hence the small tolerance.
    EXPECT_NEAR(h.value(0, 8).toDouble(), 32.85, 1e-9);
    EXPECT_NEAR(h.value(0, 9).toDouble(), 3.65, 1e-9);
    EXPECT_TRUE(h.value(0, 10).isNull()) << "00:00 is no time";
    EXPECT_TRUE(h.value(0, 11).isNull());
    EXPECT_EQ(h.value(0, 12).toString().trimmed(), "TL");
    // The two spaces on each side of "  EK  " are cut off before the text is stored.
    EXPECT_EQ(h.value(0, 14).toString(), "EK");
    EXPECT_EQ(h.value(0, 15).toString(), "") << "the placeholder is no note";
    // The editing user stays NULL after the first save. It is filled by a later one.
    EXPECT_TRUE(h.value(0, 17).isNull());

    const db::RowSet l = rows("select TNMID, CINS, BIRIM, GCKOD, DOVIZ, BRUTTUTAR, ISKTUTAR, KDVTUTAR, NETTUTAR, "
                              "GIRISFIYAT, NETTUTARGIRIS from TBLHIZFATURAHAR where FATID=:I order by ID",
                              {{"I", f.id}});
    // Ordering by ID returns the lines in the order they were inserted, so row 0 is the discounted
    // line.
    ASSERT_EQ(l.rowCount(), 2);
    EXPECT_EQ(l.value(0, 0).toInt64(), 0) << "a free line";
    EXPECT_EQ(l.value(0, 3).toString().trimmed(), "G");
    EXPECT_DOUBLE_EQ(l.value(0, 5).toDouble(), 200);
    EXPECT_DOUBLE_EQ(l.value(0, 6).toDouble(), 20);
    EXPECT_DOUBLE_EQ(l.value(0, 7).toDouble(), 36);
    EXPECT_DOUBLE_EQ(l.value(0, 8).toDouble(), 216);
    // The entry columns repeat the line's unit price of 100 and its net of 216.
    EXPECT_DOUBLE_EQ(l.value(0, 9).toDouble(), 100);
    EXPECT_DOUBLE_EQ(l.value(0, 10).toDouble(), 216);

    // The posting carries the stored total; its text: date, number, code, then the note (none).
    const db::RowSet p = rows("select BORC, ACIKLAMA, SAAT, VADEDRM, VADESI from TBLCARIHAR where MODULID=:I and "
                              "MODULADI='HizFatura'",
                              {{"I", f.id}});
    // The posting takes the total after the withholding, the same 233.65 as the header, and not
    // the 266.5 that the line nets add up to.
    EXPECT_DOUBLE_EQ(p.value(0, 0).toDouble(), 233.65);
    // The text ends in ", " because the separator is written even when there is no note behind it.
    EXPECT_EQ(p.value(0, 1).toString(),
              QDate::currentDate().toString("dd.MM.yyyy") + " H-1 HF0000000000001, ");
    EXPECT_TRUE(p.value(0, 2).isNull());
    EXPECT_TRUE(p.value(0, 3).isNull()) << "open without a due date";

    HizFatura ikinci = yeni(IslemAlis, 0);
    yaz(ikinci, *satirlar({}));
    EXPECT_EQ(ikinci.fatKod, "HF0000000000002");
    const db::RowSet b = rows("select FATTUTAR, KDVTUTAR, FATNETTUTAR from TBLHIZFATURA where ID=:I", {{"I", ikinci.id}});
    // NULL and not 0, which keeps an invoice without lines apart from one whose lines add up to
    // nothing.
    EXPECT_TRUE(b.value(0, 0).isNull()) << "no lines, no totals";
    EXPECT_TRUE(b.value(0, 1).isNull());
}

TEST_F(HizFaturaKayit, PostingsCarryTheStoredTwoDecimalTotalNotTheThreeDecimalNet)
{
    HizFatura f = yeni(IslemSatis, cari);
    f.kapali = true;
    f.odeme = OdemeSekli::Kart;
    f.hesapId = hesap;
    f.kesOran = decimal::Decimal::fromInteger(2);
    // 10.005 lies exactly between two cents and is stored as 10.01. The nearest double is slightly
    // below 10.005, so the tie goes up only when the rounding works on the decimal digits.
    yaz(f, *satirlar({{1, 10.005, 0}}));
    EXPECT_DOUBLE_EQ(scalar("select FATTUTAR from TBLHIZFATURA where ID=:I", {{"I", f.id}}).toDouble(), 10.01);
    const db::RowSet c = rows("select BORC, ALACAK from TBLCARIHAR where MODULID=:I order by ID", {{"I", f.id}});
    // Ordered by ID, the invoice's debit comes first and the payment's credit second. Both use the
    // stored 10.01. With 10.005 in one of them the account would keep a remainder of half a cent.
    EXPECT_DOUBLE_EQ(c.value(0, 0).toDouble(), 10.01);
    EXPECT_DOUBLE_EQ(c.value(1, 1).toDouble(), 10.01);
    // 10.01 less 2 %: 9.8098 kept at four decimals; the commission 0.2002.
    const db::RowSet b = rows("select ALACAK, KESTUTAR from TBLBNKHESAPHAR where MODULID=:I", {{"I", f.id}});
    // 10.01 x 2 / 100 = 0.2002, and 10.01 - 0.2002 = 9.8098. The two bank columns add up to the
    // stored total again.
    EXPECT_DOUBLE_EQ(b.value(0, 0).toDouble(), 9.8098);
    EXPECT_DOUBLE_EQ(b.value(0, 1).toDouble(), 0.2002);
}

// One invoice goes through seven further saves, and each starts from the state the one before left
// behind. The steps therefore cannot be reordered on their own. From the second save on `f`
// carries an id, so the save is an edit.
TEST_F(HizFaturaKayit, AnEditMovesThePaymentBetweenLedgersAndKeepsCodesOfRowsUpdatedInPlace)
{
    HizFatura f = yeni(IslemSatis, 0);
    f.kapali = true;
    f.odeme = OdemeSekli::Nakit;
    f.kasaId = kasa;
    // Sixty letters are ten more than a posting's text takes of the note, while the header keeps
    // the full note.
    f.ilgiliNot = QString(60, QLatin1Char('N'));
    yaz(f, *satirlar({{1, 500, 0}}));
    // Kept for comparison: the edit below has to leave the row's ID, its code and its first user
    // as they are here.
    const db::RowSet once = rows("select ID, HRKKOD, SAVEUSER, EDITUSER, ACIKLAMA from TBLKASAHAR where MODULID=:I",
                                 {{"I", f.id}});
    ASSERT_EQ(once.rowCount(), 1);
    EXPECT_TRUE(once.value(0, 3).isNull());
    EXPECT_TRUE(once.value(0, 4).toString().endsWith(", ÖRNEK HİZMET")) << "the box text ends with the firm";
    EXPECT_EQ(scalar("select ILGILINOT from TBLHIZFATURA where ID=:I", {{"I", f.id}}).toString().size(), 60);

    // Edited in cash: the same row, its code and first user kept, the editor set.
    core::session().KullaniciAdi = "DÜZENLEYEN";
    // The same box and payment kind with a new amount, so the posting can be updated in place. A
    // delete and a new insert would show up as a different ID below.
    yaz(f, *satirlar({{1, 600, 0}}));
    const db::RowSet sonra = rows("select ID, HRKKOD, SAVEUSER, EDITUSER, ALACAK from TBLKASAHAR where MODULID=:I",
                                  {{"I", f.id}});
    ASSERT_EQ(sonra.rowCount(), 1);
    // A stable ID shows that the row was updated, and the code checked next stays with it.
    EXPECT_EQ(sonra.value(0, 0).toInt64(), once.value(0, 0).toInt64());
    EXPECT_EQ(sonra.value(0, 1).toString(), once.value(0, 1).toString());
    EXPECT_EQ(sonra.value(0, 2).toString(), once.value(0, 2).toString());
    EXPECT_EQ(sonra.value(0, 3).toString(), "DÜZENLEYEN");
    EXPECT_DOUBLE_EQ(sonra.value(0, 4).toDouble(), 600);
    EXPECT_TRUE(kayitlar("TBLCARIHAR", f.id).isEmpty());

    // To card and back.
    f.odeme = OdemeSekli::Kart;
    // The box is cleared together with the change to card, so that the invoice names one payment
    // target at a time.
    f.kasaId = 0;
    f.hesapId = hesap;
    f.kesOran = decimal::Decimal::fromInteger(2);
    yaz(f, *satirlar({{1, 600, 0}}));
    EXPECT_TRUE(kayitlar("TBLKASAHAR", f.id).isEmpty());
    // 2 % of 600 is 12, which leaves 588 for the bank.
    EXPECT_EQ(kayitlar("TBLBNKHESAPHAR", f.id), QStringList{"HizFaturaTh HFT G - 588.00"});
    f.odeme = OdemeSekli::Nakit;
    f.kasaId = kasa;
    f.hesapId = 0;
    yaz(f, *satirlar({{1, 600, 0}}));
    // The full 600 goes into the box although `f` still holds the 2 % rate from the card step. The
    // commission applies to card sales alone.
    EXPECT_EQ(kayitlar("TBLKASAHAR", f.id), QStringList{"HizFaturaTh HFT G - 600.00"});
    EXPECT_TRUE(kayitlar("TBLBNKHESAPHAR", f.id).isEmpty());

    // Given an account, then opened: only the invoice posting stays, whatever payment kind is still selected.
    f.cariId = cari;
    // The account id and this flag describe the same choice and are changed together.
    f.carisiz = false;
    yaz(f, *satirlar({{1, 600, 0}}));
    // The payment existed before without an account. Once one is named, the account receives the
    // invoice and the payment.
    EXPECT_EQ(kayitlar("TBLCARIHAR", f.id),
              (QStringList{"HizFatura HSF G 600.00 -", "HizFaturaTh HFT G - 600.00"}));
    const QString aciklama = scalar("select ACIKLAMA from TBLCARIHAR where MODULID=:I and MODULADI='HizFatura'",
                                    {{"I", f.id}})
                                 .toString();
    // The separator is part of the comparison, so exactly 50 letters must follow it. A note of 51
    // or more would put another letter in that place.
    EXPECT_TRUE(aciklama.endsWith(", " + QString(50, QLatin1Char('N')))) << "the note cut to 50";
    // The payment kind and the box stay set on purpose, so it is the open state alone that has to
    // remove the payment from the account and the cash box.
    f.kapali = false;
    // With a due date the posting's VADEDRM becomes "D". The open sale without one, tested
    // earlier, leaves it NULL.
    f.vade = QDate::currentDate().addDays(30);
    yaz(f, *satirlar({{2, 600, 0}}));
    // 2 x 600 = 1200. The single entry shows that the payment posting is gone and the invoice
    // posting carries the new total.
    EXPECT_EQ(kayitlar("TBLCARIHAR", f.id), QStringList{"HizFatura HSF G 1200.00 -"});
    EXPECT_TRUE(kayitlar("TBLKASAHAR", f.id).isEmpty());
    EXPECT_TRUE(kayitlar("TBLBNKHESAPHAR", f.id).isEmpty());
    EXPECT_EQ(scalar("select VADEDRM from TBLCARIHAR where MODULID=:I", {{"I", f.id}}).toString().trimmed(), "D");
    // Each of the saves above wrote one line, and one line is left: an edit replaces the stored
    // lines and does not add to them.
    EXPECT_EQ(count("select count(*) from TBLHIZFATURAHAR where FATID=" + QString::number(f.id)), 1);

    // Without the account again: its postings go.
    f.cariId = 0;
    f.carisiz = true;
    yaz(f, *satirlar({{2, 600, 0}}));
    // Nothing is posted to the account ledger any more, and the header's account column is back to
    // NULL, not 0.
    EXPECT_TRUE(kayitlar("TBLCARIHAR", f.id).isEmpty());
    EXPECT_TRUE(scalar("select CARIID from TBLHIZFATURA where ID=:I", {{"I", f.id}}).isNull());
}

// A closed card purchase with an account and two lines has rows in the header, line, account and
// bank tables. A second invoice on the same account shows that the delete stops at its own rows.
TEST_F(HizFaturaKayit, TheDeleteLeavesNoRowOfTheInvoiceBehind)
{
    HizFatura f = yeni(IslemAlis, cari);
    f.kapali = true;
    f.odeme = OdemeSekli::Kart;
    f.hesapId = hesap;
    // Two lines, so that a delete which removes just one of them is noticed.
    yaz(f, *satirlar({{1, 100, 20}, {2, 5, 10}}));
    HizFatura baska = yeni(IslemAlis, cari);
    baska.faturaNo = "H-2";
    yaz(baska, *satirlar({{1, 7, 0}}));
    sil(f.id);
    // "starting with" covers both 'HizFatura' and 'HizFaturaTh', the invoice's posting and that of
    // its payment. Each statement is filled with the id of the deleted invoice.
    for (const char *sql : {"select count(*) from TBLHIZFATURA where ID=%1",
                            "select count(*) from TBLHIZFATURAHAR where FATID=%1",
                            "select count(*) from TBLCARIHAR where MODULID=%1 and MODULADI starting with 'HizFatura'",
                            "select count(*) from TBLKASAHAR where MODULID=%1", "select count(*) from TBLBNKHESAPHAR "
                                                                               "where MODULID=%1"})
        EXPECT_EQ(count(QString::fromLatin1(sql).arg(f.id)), 0) << sql;
    EXPECT_EQ(kayitlar("TBLCARIHAR", baska.id), QStringList{"HizFatura HAF C - 7.00"}) << "another invoice stays";
    EXPECT_EQ(count("select count(*) from TBLHIZFATURAHAR where FATID=" + QString::number(baska.id)), 1);
}

TEST_F(HizFaturaKayit, ADocumentNumberInUseIsRefusedOnANewInvoiceOnly)
{
    HizFatura alis = yeni(IslemAlis, cari);
    alis.faturaNo = "NO-7";
    yaz(alis, *satirlar({{1, 1, 0}}));
    HizFatura satis = yeni(IslemSatis, cari);
    satis.faturaNo = " NO-7 ";
    // The number was taken by a purchase and is asked for by a sale, with blanks around it. It is
    // refused, so the check compares trimmed numbers across both kinds.
    const auto red = hizFaturaNoKontrol(*dm, satis);
    ASSERT_TRUE(red);
    EXPECT_EQ(red->mesaj, FaturaNoKayitliMesaji);
    EXPECT_EQ(red->odak, HizFaturaRed::Odak::FaturaNo);
    // A number nobody uses passes, and so does an empty one. Invoices without a number do not
    // collide with each other.
    satis.faturaNo = "NO-8";
    EXPECT_FALSE(hizFaturaNoKontrol(*dm, satis));
    satis.faturaNo.clear();
    EXPECT_FALSE(hizFaturaNoKontrol(*dm, satis));
    HizFatura duzenlenen = yeni(IslemSatis, cari);
    duzenlenen.faturaNo = "NO-9";
    // This save gives the invoice its id, which is what makes the check below treat it as an edit.
    yaz(duzenlenen, *satirlar({}));
    duzenlenen.faturaNo = "NO-7";
    EXPECT_FALSE(hizFaturaNoKontrol(*dm, duzenlenen)) << "an edit may take any number";
}

// Reads a stored invoice back in two parts, the header through hizFaturaYukle and the lines
// through hizSatirlariDoldur. It then deletes the account and loads the invoice once more.
TEST_F(HizFaturaKayit, AStoredInvoiceLoadsAsSavedAndWithoutItsDeletedAccount)
{
    HizFatura f = yeni(IslemSatis, cari);
    f.kapali = true;
    f.odeme = OdemeSekli::Kart;
    f.hesapId = hesap;
    f.kesOran = decimal::Decimal::fromInteger(2);
    f.tevkifat = {true, decimal::Decimal::fromInteger(5), decimal::Decimal::fromInteger(10)};
    f.irsaliyeNo = "İRS-1";
    f.irsTarih = QDate(2020, 2, 3);
    yaz(f, *satirlar({{1, 100, 20}}));
    std::optional<HizFaturaKaydi> k = hizFaturaYukle(*dm, f.id);
    ASSERT_TRUE(k);
    EXPECT_EQ(k->fatura.cariId, cari);
    EXPECT_FALSE(k->fatura.carisiz);
    EXPECT_EQ(k->cariUnvan, "ÖRNEK HİZMET");
    EXPECT_EQ(k->fatura.odeme, OdemeSekli::Kart);
    EXPECT_EQ(k->fatura.hesapId, hesap);
    EXPECT_EQ(k->fatura.kesOran, decimal::Decimal::fromInteger(2));
    EXPECT_TRUE(k->fatura.kapali);
    EXPECT_TRUE(k->fatura.tevkifat.var);
    EXPECT_EQ(k->fatura.tevkifat.pay, decimal::Decimal::fromInteger(5));
    EXPECT_EQ(k->fatura.fatKod, f.fatKod);
    EXPECT_EQ(k->fatura.irsaliyeNo, "İRS-1");
    EXPECT_EQ(k->fatura.irsTarih, QDate(2020, 2, 3));
    // The VAT is 20, of which 5/10 is withheld.
    EXPECT_EQ(k->fatNetTutar, decimal::Decimal::fromInteger(110)) << "100 + 20 - 10 withheld";
    // The stamp has to come with the invoice, because a later save compares it with the stored
    // record to notice a change.
    EXPECT_TRUE(k->damga.known);

    ui::MemTable t(hizFaturaSatirAlanlari());
    // The line table recalculates its amounts from the loaded values. The line's net is 120 and
    // not 110, since the withholding is applied to the invoice and not to its lines.
    hizSatirlariDoldur(t, dm->okuHepsi(Sorgu::QryHizFaturaHar2, {{"HFID", f.id}}));
    ASSERT_EQ(t.rowCount(), 1);
    EXPECT_DOUBLE_EQ(t.value(0, "NETTUTAR").toDouble(), 120);
    EXPECT_EQ(t.value(0, "CINS").toString(), "İŞÇİLİK");

    // The account deleted meanwhile: the invoice opens without one, so that its next save is not refused.
    exec("delete from TBLCARIHAR where CARIID=" + QString::number(cari));
    exec("delete from TBLCARIKAYIT where ID=" + QString::number(cari));
    k = hizFaturaYukle(*dm, f.id);
    ASSERT_TRUE(k);
    // The account is reported as 0 and the flag is set, in place of an id that no longer leads to
    // a record.
    EXPECT_EQ(k->fatura.cariId, 0);
    EXPECT_TRUE(k->fatura.carisiz);
    ui::MemTable tanimli(hizFaturaSatirAlanlari());
    // Two lines name the same definition and a third names none. No definition 77 has to exist, as
    // the cards are just listed here and not looked up.
    tanimli.setValue(tanimli.appendRow(), "TNMID", qint64(77));
    tanimli.setValue(tanimli.appendRow(), "TNMID", qint64(77));
    tanimli.appendRow();
    // The card list holds each record once, and neither the missing account nor the blank line
    // adds an entry with the id 0.
    EXPECT_EQ(hizFaturaKartlari(k->fatura, tanimli),
              (QList<core::CardRef>{{"TBLBNKHESAPKAYIT", hesap}, {"TBLHIZFATTNM", 77}}))
        << "the bank account and the definition once; no account";
    // An id that is not stored gives an empty result, which the caller has to test before using
    // it.
    EXPECT_FALSE(hizFaturaYukle(*dm, f.id + 1000));
}

// The preset for a payment kind is the box or bank account stored with the invoice. Where the
// invoice has none of that kind, or is new, the session's default is used.
TEST_F(HizFaturaKayit, ThePaymentIsPresetFromThisInvoiceOrTheDefaults)
{
    // The second box and the second bank account are not the defaults, so a preset that ignored
    // the invoice would return the wrong one.
    const qint64 kasa2 = insertId("INSERT INTO TBLKASAKAYIT (KASAKOD, KASAADI, KAYITDURUM) VALUES ('KS00002', "
                                  "'ŞUBE', 'Diğer') RETURNING ID");
    const qint64 hesap2 = insertId("INSERT INTO TBLBNKHESAPKAYIT (HSPKOD, BANKAADI, HESAPADI, KESORAN, KAYITDURUM) "
                                   "VALUES ('HK000002', 'HALK', 'POS2', 3.5, 'Diğer') RETURNING ID");
    // The defaults are the fixture's first box and first bank account.
    core::session().VarsayilanKasaID = kasa;
    core::session().VarsayilanHesapID = hesap;
    HizFatura nakit = yeni(IslemSatis, cari);
    nakit.kapali = true;
    nakit.odeme = OdemeSekli::Nakit;
    nakit.kasaId = kasa2;
    yaz(nakit, *satirlar({{1, 1, 0}}));
    HizFatura kart = yeni(IslemSatis, cari);
    kart.faturaNo = "H-2";
    kart.kapali = true;
    kart.odeme = OdemeSekli::Kart;
    kart.hesapId = hesap2;
    yaz(kart, *satirlar({{1, 1, 0}}));

    // Each invoice its own box, whichever was opened last.
    EXPECT_EQ(odemeOnayari(*dm, nakit.id, OdemeSekli::Nakit).kasaId, kasa2);
    const OdemeOnayari k = odemeOnayari(*dm, kart.id, OdemeSekli::Kart);
    EXPECT_EQ(k.hesapId, hesap2);
    // The invoice itself was saved without a commission rate, so the 3.5 comes from the record of
    // its bank account.
    EXPECT_EQ(k.kesOran, *decimal::Decimal::parse(u"3.5", decimal::NumberStyle::C));
    EXPECT_EQ(odemeOnayari(*dm, nakit.id, OdemeSekli::Kart).hesapId, hesap) << "no bank account stored: the default";
    // The reverse case: a card invoice stores no cash box, so the default box is offered.
    EXPECT_EQ(odemeOnayari(*dm, kart.id, OdemeSekli::Nakit).kasaId, kasa);
    // The id 0 stands for an invoice that is not saved yet. It gets the default account together
    // with that account's rate of 2.
    const OdemeOnayari y = odemeOnayari(*dm, 0, OdemeSekli::Kart);
    EXPECT_EQ(y.hesapId, hesap);
    EXPECT_EQ(y.kesOran, decimal::Decimal::fromInteger(2));
}

// Sets a limit of 500 on the account and asks for a warning at several totals. The function
// returns a text to show or nothing at all.
TEST_F(HizFaturaKayit, TheBalanceLimitWarnsOnASaleWithAnAccountOnly)
{
    exec("update TBLCARIKAYIT set BAKIYELIMITTL=500 where ID=" + QString::number(cari));
    HizFatura f = yeni(IslemSatis, cari);
    // The account has no postings yet, so 600 is compared with the limit of 500 and 400 further
    // down stays below it.
    const auto uyari = hizBakiyeLimitiUyarisi(*dm, f, decimal::Decimal::fromInteger(600));
    ASSERT_TRUE(uyari);
    EXPECT_EQ(*uyari, "!!! DİKKAT !!! Cari İçin Belirlenen TL Bakiye Limiti Aşılmıştır.");
    EXPECT_FALSE(hizBakiyeLimitiUyarisi(*dm, f, decimal::Decimal::fromInteger(400)));
    // Saved for 400, then edited to 450: its own posting is not counted twice.
    yaz(f, *satirlar({{1, 400, 0}}));
    // The saved 400 is already in the balance. Added to 450 it would give 850 and a warning. With
    // the invoice's own posting left out, 450 stays under 500.
    EXPECT_FALSE(hizBakiyeLimitiUyarisi(*dm, f, decimal::Decimal::fromInteger(450)));
    HizFatura alis = yeni(IslemAlis, cari);
    // Ten times the limit, and still no warning, because the invoice is a purchase.
    EXPECT_FALSE(hizBakiyeLimitiUyarisi(*dm, alis, decimal::Decimal::fromInteger(5000)));
}

} // namespace
