// The goods invoice's writes: each kind's header and line directions and its postings (open, closed by cash or
// card, with and without an account), the header's columns, an edit bringing the postings in line as the kind
// or payment changes, the delete, the cash collection of a new sales document and the receipt-number check.

#include "database/ledgers/banka.h"
#include "database/ledgers/cari.h"
#include "database/ledgers/fatura.h"
#include "database/ledgers/kasa.h"
#include "stock/stokfisi.h"
#include "tests/sales/fatura_fixture.h"

using namespace sales;
using decimal::Decimal;

namespace test {
namespace {

// Gives header amounts and expected balances as exact decimals. The text must be a valid number,
// as the parse result is used unchecked.
Decimal c(const char *s)
{
    return *Decimal::parse(QString::fromLatin1(s), decimal::NumberStyle::C);
}

// The tests save through the base fixture and then read the tables back. Ledger rows are compared
// as short texts such as "Fatura SF G 118.00 -": module name, movement kind, direction and two
// amounts, with "-" where there is none.
class FaturaKayitTest : public FaturaTest
{
protected:
    // One line of 100 at 18 % VAT: 118 net.
    std::unique_ptr<ui::MemTable> tek() { return satirlar({{elma, 1, 100, 18}}); }
    // Sets all the payment fields together, so a switch from cash to card also clears the box, and
    // a return to open clears the bank account and the rate. It changes the object only; the
    // caller must save it. Card payments get a deduction rate of 2 %.
    void odemeAyarla(Fatura &f, OdemeSekli o)
    {
        f.kapali = o != OdemeSekli::Yok;
        f.odeme = o;
        f.kasaId = o == OdemeSekli::Nakit ? kasa : 0;
        f.hesapId = o == OdemeSekli::Kart ? hesap : 0;
        f.kesOran = o == OdemeSekli::Kart ? c("2") : Decimal();
    }
};

// Runs each kind open, by cash and by card, with and without an account: 4 x 3 x 2 = 24 documents.
// The payment row goes the opposite way to the invoice row, so a closed document's two account
// rows cancel out.
TEST_F(FaturaKayitTest, EachKindWritesItsDirectionsAndPostingsOpenAndClosedByCashAndCard)
{
    // The expected rows for one kind. The bank text differs from the cash text where money comes
    // in: a card payment of 118 loses 2 %, 2.36, and posts 115.64. Money going out is posted
    // whole.
    struct Durum
    {
        const char *tur, *gc;
        // Account rows: "Fatura", then "FaturaTh" when closed; the payment row in the cash or bank ledger.
        const char *fatura, *cariOdeme, *kasaOdeme, *bankaOdeme;
    };
    const Durum durumlar[] = {
        {"SF", "C", "Fatura SF G 118.00 -", "FaturaTh FT G - 118.00", "FaturaTh FT G - 118.00",
         "FaturaTh FT G - 115.64"},
        {"AIF", "AI", "Fatura AIF G 118.00 -", "FaturaTh FT G - 118.00", "FaturaTh FT G - 118.00",
         "FaturaTh FT G - 115.64"},
        {"AF", "G", "Fatura AF C - 118.00", "FaturaTh FO C 118.00 -", "FaturaTh FO C 118.00 -",
         "FaturaTh FO C 118.00 -"},
        {"SIF", "SI", "Fatura SIF C - 118.00", "FaturaTh FO C 118.00 -", "FaturaTh FO C 118.00 -",
         "FaturaTh FO C 118.00 -"},
    };
    for (const Durum &d : durumlar) {
        // The kinds' table says the same as the rows written.
        const ledgers::FaturaBaglantisi *b = ledgers::faturaBaglantisi(d.tur);
        ASSERT_NE(b, nullptr) << d.tur;
        EXPECT_EQ(ledgers::faturaTuru(d.tur)->satirGcKod, d.gc);
        // Takes the kind and direction out of the expected text, here "SF G", and compares them
        // with the ledger's own definitions, so this table can't drift from the one the program
        // uses.
        EXPECT_EQ(QString(d.fatura).section(' ', 1, 2),
                  b->cariTuru + " " + ledgers::cari::gcKodu(*ledgers::cari::hareketTuru(b->cariTuru), {}));
        EXPECT_EQ(QString(d.kasaOdeme).section(' ', 1, 1), b->odemeTuru);

        for (OdemeSekli o : {OdemeSekli::Yok, OdemeSekli::Nakit, OdemeSekli::Kart}) {
            const std::string ad = std::string(d.tur) + " payment " + std::to_string(int(o));
            for (qint64 hesapli : {cari, qint64(0)}) {
                // 60 + 2 x 20 = 100, and 18 % VAT makes 118. Two lines are used so that the
                // direction is checked on more than the first.
                auto t = satirlar({{elma, 1, 60, 18}, {armut, 2, 20, 18}});
                Fatura f = belgeYeni(d.tur, hesapli);
                odemeAyarla(f, o);
                yaz(f, *t);
                ASSERT_NE(f.id, 0) << ad;
                // Joins the header's codes into one text, for an open sale "C/CF/SF/SF/Açık/D".
                // TIPI is CF for these documents whatever their kind, while the kind itself stands
                // in ISLEMTIPI. An open document is due, "D", and a closed one settled, "T".
                EXPECT_EQ(scalar("select TRIM(GCKOD) || '/' || TIPI || '/' || ISLEMTIPI || '/' || ISLEMADI || '/' || "
                                 "FATURATURU || '/' || VADEDRM from TBLFATURABAS where ID=:I",
                                 {{"I", f.id}})
                              .toString(),
                          QString("%1/CF/%2/%2/%3/%4").arg(d.gc, d.tur, o == OdemeSekli::Yok ? "Açık" : "Kapalı",
                                                            o == OdemeSekli::Yok ? "D" : "T"))
                    << ad;
                EXPECT_EQ(count("select count(*) from TBLFATURAHAR where FATID=:I and GCKOD=:G", {{"I", f.id}, {"G", d.gc}}),
                          2)
                    << ad;
                QStringList cariBek, kasaBek, bankaBek;
                // Without an account nothing may reach the account ledger, not even for a closed
                // document. The cash or bank row is expected all the same.
                if (hesapli) {
                    cariBek << d.fatura;
                    if (o != OdemeSekli::Yok)
                        cariBek << d.cariOdeme;
                }
                if (o == OdemeSekli::Nakit)
                    kasaBek << d.kasaOdeme;
                if (o == OdemeSekli::Kart)
                    bankaBek << d.bankaOdeme;
                EXPECT_EQ(kayitlar("TBLCARIHAR", f.id), cariBek) << ad << " account " << hesapli;
                EXPECT_EQ(kayitlar("TBLKASAHAR", f.id), kasaBek) << ad << " account " << hesapli;
                EXPECT_EQ(kayitlar("TBLBNKHESAPHAR", f.id), bankaBek) << ad << " account " << hesapli;
                if (o != OdemeSekli::Yok) {
                    const QString tablo = o == OdemeSekli::Nakit ? "TBLKASAHAR" : "TBLBNKHESAPHAR";
                    // The payment row must hold NULL, not 0, when there is no account.
                    const db::Value cid = scalar(QString("select CARIID from %1 where MODULID=:I").arg(tablo), {{"I", f.id}});
                    EXPECT_EQ(cid.isNull(), hesapli == 0) << ad << " the payment row names the account";
                }
                if (o == OdemeSekli::Kart) {
                    const db::RowSet k = rows("select KESORAN, KESTUTAR, HESAPID from TBLBNKHESAPHAR where MODULID=:I",
                                              {{"I", f.id}});
                    // FT is the incoming payment, the only one with a card deduction. For outgoing
                    // payments the rate column must stay NULL even though the document carries 2
                    // %.
                    const bool gelen = b->odemeTuru == "FT";
                    EXPECT_EQ(k.value(0, "KESORAN").isNull(), !gelen) << ad;
                    if (gelen) {
                        EXPECT_DOUBLE_EQ(k.value(0, "KESORAN").toDouble(), 2) << ad;
                        EXPECT_DOUBLE_EQ(k.value(0, "KESTUTAR").toDouble(), 2.36) << ad;
                    }
                    EXPECT_EQ(k.value(0, "HESAPID").toInt64(), hesap);
                }
            }
        }
    }
}

TEST_F(FaturaKayitTest, TheHeaderCarriesTheFormsValuesAndTheLinesWithAnItemOnly)
{
    auto t = satirlar({{elma, 2, 10, 20, 10, 5}, {0, 0, 0, 0}, {armut, 1, 5, 8}});
    // More decimals than the column keeps, and below it a text padded with spaces: the stored line
    // must show 1.2346 and the trimmed word.
    t->setValue(0, "ADETMIKTAR", 1.23456);
    t->setValue(0, "DIGERADI", "  kırmızı  ");
    // Set on one row only, so that the first line shows the fallback to the default warehouse and
    // the last one keeps its own.
    t->setValue(2, "DEPOADI", "DEPO2");
    Fatura f = belgeYeni("SF", 0);
    f.saat = QTime(0, 0);
    f.il = "İZMİR";
    f.vade = QDate::currentDate().addDays(30);
    f.tevkifat.var = true;
    f.indirim = c("1");
    // Sixty letters from outside ASCII exceed the 50 kept in the account rows, and show that the
    // cut counts characters, not bytes.
    const QString not60 = QString(60, QChar(u'ş'));
    f.ilgiliNot = not60;
    yaz(f, *t);
    // The save hands out the code and writes it back into the object. The documents saved further
    // down depend on this count, so a save put in between would shift the expected numbers.
    EXPECT_EQ(f.fatKod, "FK0000000000001");
    const db::RowSet b = rows("select * from TBLFATURABAS where ID=:I", {{"I", f.id}});
    auto v = [&b](const char *k) { return b.value(0, k); };
    EXPECT_TRUE(v("CARIID").isNull()) << "no account: CARIID NULL";
    EXPECT_TRUE(v("SAAT").isNull()) << "00:00 is no time";
    EXPECT_TRUE(v("FATURASAAT").isNull());
    EXPECT_EQ(v("IL").toString(), "İZMİR");
    EXPECT_EQ(v("ILGILINOT").toString(), not60) << "the whole note on the header";
    EXPECT_EQ(v("VADESI").toDate(), f.vade);
    // Lines: 20 - 2 - 0.9 = 17.1 + 3.42 = 20.52, and 5 + 0.4 = 5.4; the row without an item counts nothing.
    EXPECT_DOUBLE_EQ(v("FATTUTAR").toDouble(), 25.92);
    // VAT is stored in full, 3.42 + 0.4 = 3.82, and the withheld part apart from it: 3.82 x 9 / 10
    // = 3.438. Neither the withholding nor the document discount of 1 lowers FATTUTAR, which stays
    // 20.52 + 5.4 = 25.92.
    EXPECT_DOUBLE_EQ(v("KDVTUTAR").toDouble(), 3.82);
    EXPECT_DOUBLE_EQ(v("FATINDIRIM").toDouble(), 1);
    EXPECT_EQ(v("TEVDURUM").toString(), "Tevkifatlı");
    EXPECT_DOUBLE_EQ(v("TEVKIFATPAY").toDouble(), 9);
    EXPECT_DOUBLE_EQ(v("TEVKIFATPAYDA").toDouble(), 10);
    EXPECT_NEAR(v("TEVKIFATTUT").toDouble(), 3.438, 1e-6);

    const db::RowSet h = rows("select * from TBLFATURAHAR where FATID=:I order by ID", {{"I", f.id}});
    ASSERT_EQ(h.rowCount(), 2) << "the row without an item is not stored";
    EXPECT_DOUBLE_EQ(h.value(0, "ADETMIKTAR").toDouble(), 1.2346);
    EXPECT_TRUE(h.value(0, "EN").isNull());
    EXPECT_EQ(h.value(0, "DIGERADI").toString(), "kırmızı");
    EXPECT_EQ(h.value(0, "DEPOADI").toString(), "MERKEZ") << "the default warehouse";
    EXPECT_EQ(h.value(1, "DEPOADI").toString(), "DEPO2");
    EXPECT_TRUE(h.value(1, "ISK1").isNull()) << "an empty discount stays NULL";
    EXPECT_DOUBLE_EQ(h.value(0, "NETTUTAR").toDouble(), 20.52);

    // An account document: the note cut to 50 in the account rows' ACIKLAMA, whole in ILGILINOT; "Fiş Notu" none.
    Fatura g = belgeYeni("SF", cari);
    g.ilgiliNot = not60;
    yaz(g, *tek());
    EXPECT_EQ(scalar("select ACIKLAMA from TBLCARIHAR where MODULID=:I", {{"I", g.id}}).toString(),
              g.fatKod + ", A-1 " + not60.left(50));
    EXPECT_EQ(scalar("select ILGILINOT from TBLCARIHAR where MODULID=:I", {{"I", g.id}}).toString(), not60);
    EXPECT_EQ(g.fatKod, "FK0000000000002");
    // A document with neither a note nor a time nor a due date: the header's note may be NULL or
    // empty, while the time must be NULL in the account row too.
    Fatura n = belgeYeni("AF", cari);
    n.saat = QTime(0, 0);
    yaz(n, *tek());
    EXPECT_EQ(scalar("select COALESCE(ILGILINOT, '') from TBLFATURABAS where ID=:I", {{"I", n.id}}).toString(), "");
    EXPECT_TRUE(scalar("select SAAT from TBLCARIHAR where MODULID=:I", {{"I", n.id}}).isNull());
    // An open document with a due date: the account row carries it with "D"; without one, neither.
    EXPECT_TRUE(scalar("select VADEDRM from TBLCARIHAR where MODULID=:I", {{"I", n.id}}).isNull());

    // A document without lines stores no totals and posts the net shown.
    ui::MemTable bos(faturaSatirAlanlari());
    // With no line to add up, the header's totals must be NULL rather than 0, and the posting
    // takes its 50 from the net set on the object.
    Fatura e = belgeYeni("SF", cari);
    e.netTutar = c("50");
    e.brutTutar = c("50");
    yaz(e, bos);
    EXPECT_TRUE(scalar("select FATTUTAR from TBLFATURABAS where ID=:I", {{"I", e.id}}).isNull());
    EXPECT_TRUE(scalar("select KDVTUTAR from TBLFATURABAS where ID=:I", {{"I", e.id}}).isNull());
    EXPECT_TRUE(scalar("select FATINDIRIM from TBLFATURABAS where ID=:I", {{"I", e.id}}).isNull());
    EXPECT_EQ(kayitlar("TBLCARIHAR", e.id), QStringList{"Fatura SF G 50.00 -"});
}

TEST_F(FaturaKayitTest, AnEditUpdatesInsertsAndDeletesThePostingsAsThePaymentOrKindChanges)
{
    // The same object is saved again and again. The first save gives it its ID, so each later one
    // is an edit of that document, and every step starts from the rows the step before it left.
    Fatura f = belgeYeni("SF", cari);
    f.vade = QDate::currentDate().addDays(10);
    yaz(f, *tek());
    const db::RowSet ilk = rows("select ID, HRKKOD, VADEDRM, VADESI from TBLCARIHAR where MODULID=:I", {{"I", f.id}});
    ASSERT_EQ(ilk.rowCount(), 1);
    EXPECT_EQ(ilk.value(0, "VADEDRM").toString(), "D");
    // The row's ID and movement code are kept to prove later that edits update this row; deleting
    // and inserting it anew would give the same amounts but another ID.
    const qint64 faturaSatiri = ilk.value(0, "ID").toInt64();
    const QString kod = ilk.value(0, "HRKKOD").toString();
    // Settled elsewhere meanwhile: an open re-save marks it due again.
    exec("update TBLCARIHAR set VADEDRM='T' where ID=:I", {{"I", faturaSatiri}});
    yaz(f, *tek());
    EXPECT_EQ(scalar("select VADEDRM from TBLCARIHAR where ID=:I", {{"I", faturaSatiri}}).toString(), "D");

    // Closed by cash: the "Fatura" row is updated in place, its code kept; the payment rows come.
    odemeAyarla(f, OdemeSekli::Nakit);
    // Two lines of 100 with 18 % VAT make 236, so the edit changes the amount as well as the
    // payment.
    auto iki = satirlar({{elma, 1, 100, 18}, {armut, 1, 100, 18}});
    yaz(f, *iki);
    EXPECT_EQ(kayitlar("TBLCARIHAR", f.id), (QStringList{"Fatura SF G 236.00 -", "FaturaTh FT G - 236.00"}));
    EXPECT_EQ(kayitlar("TBLKASAHAR", f.id), QStringList{"FaturaTh FT G - 236.00"});
    // One comparison covers ID, code and state: the row is the old one, and closing the document
    // has turned it from "D" to "T".
    EXPECT_EQ(scalar("select ID || HRKKOD || VADEDRM from TBLCARIHAR where MODULADI='Fatura' and MODULID=:I",
                     {{"I", f.id}})
                  .toString(),
              QString::number(faturaSatiri) + kod + "T");
    // The object still has its due date, but a closed document's account row must not carry one.
    EXPECT_TRUE(scalar("select VADESI from TBLCARIHAR where ID=:I", {{"I", faturaSatiri}}).isNull());
    EXPECT_EQ(count("select count(*) from TBLFATURAHAR where FATID=:I", {{"I", f.id}}), 2) << "lines rewritten";

    // Switched to card: the cash row goes, a bank row comes.
    odemeAyarla(f, OdemeSekli::Kart);
    yaz(f, *iki);
    EXPECT_TRUE(kayitlar("TBLKASAHAR", f.id).isEmpty());
    // 2 % of 236 is 4.72, which leaves 231.28 for the bank. The account is still credited with the
    // whole 236.
    EXPECT_EQ(kayitlar("TBLBNKHESAPHAR", f.id), QStringList{"FaturaTh FT G - 231.28"});
    EXPECT_EQ(kayitlar("TBLCARIHAR", f.id).size(), 2);

    // The kind changes (a purchase): the account rows turn with it.
    f.islemTipi = "AF";
    f.gcKod = "G";
    yaz(f, *iki);
    EXPECT_EQ(kayitlar("TBLCARIHAR", f.id), (QStringList{"Fatura AF C - 236.00", "FaturaTh FO C 236.00 -"}));
    EXPECT_EQ(kayitlar("TBLBNKHESAPHAR", f.id), QStringList{"FaturaTh FO C 236.00 -"});
    EXPECT_EQ(count("select count(*) from TBLFATURAHAR where FATID=:I and GCKOD='G'", {{"I", f.id}}), 2);
    // After the changes of payment and kind the invoice row is still the one from the first save.
    EXPECT_EQ(scalar("select ID from TBLCARIHAR where MODULADI='Fatura' and MODULID=:I", {{"I", f.id}}).toInt64(),
              faturaSatiri);

    // Open again: both payment rows go, the account keeps its "Fatura" row only.
    odemeAyarla(f, OdemeSekli::Yok);
    yaz(f, *iki);
    EXPECT_EQ(kayitlar("TBLCARIHAR", f.id), QStringList{"Fatura AF C - 236.00"});
    EXPECT_TRUE(kayitlar("TBLKASAHAR", f.id).isEmpty());
    EXPECT_TRUE(kayitlar("TBLBNKHESAPHAR", f.id).isEmpty());

    // The account taken off: its rows go.
    f.cariId = 0;
    f.carisiz = true;
    yaz(f, *iki);
    EXPECT_TRUE(kayitlar("TBLCARIHAR", f.id).isEmpty());

    // Without an account a cash row is kept (same ID and code) while the payment stays cash.
    Fatura g = belgeYeni("SF", 0);
    odemeAyarla(g, OdemeSekli::Nakit);
    yaz(g, *tek());
    // ID and code are joined so that one comparison shows the row was kept, while the amount must
    // move from 118 to 236.
    const QString kasaSatiri = scalar("select ID || HRKKOD from TBLKASAHAR where MODULID=:I", {{"I", g.id}}).toString();
    yaz(g, *iki);
    EXPECT_EQ(scalar("select ID || HRKKOD from TBLKASAHAR where MODULID=:I", {{"I", g.id}}).toString(), kasaSatiri);
    EXPECT_EQ(kayitlar("TBLKASAHAR", g.id), QStringList{"FaturaTh FT G - 236.00"});
}

TEST_F(FaturaKayitTest, ACashCollectionOfANewSalesDocumentStandsOnItsOwnAndOutlivesTheDelete)
{
    Fatura f = belgeYeni("SF", cari);
    f.tahsilatPaneli = true;
    f.nakitTahsilat = c("50");
    f.nakitKasaId = kasa;
    yaz(f, *tek());
    // The save reports the collection's cash row through this field. It is needed to find the row,
    // which has no link back to the document.
    ASSERT_NE(f.nakitKasaHarId, 0);
    const db::RowSet k = rows("select * from TBLKASAHAR where ID=:I", {{"I", f.nakitKasaHarId}});
    ASSERT_EQ(k.rowCount(), 1);
    EXPECT_TRUE(k.value(0, "MODULID").isNull()) << "no link to the document";
    EXPECT_EQ(k.value(0, "KASAID").toInt64(), kasa);
    EXPECT_EQ(k.value(0, "CARIID").toInt64(), cari);
    EXPECT_EQ(k.value(0, "ISLEMTIPI").toString(), "KT");
    EXPECT_EQ(k.value(0, "GCKOD").toString(), "G");
    EXPECT_DOUBLE_EQ(k.value(0, "ALACAK").toDouble(), 50);
    EXPECT_EQ(k.value(0, "ISLEMADI").toString(), "Fiş Nakit Tahsilat");
    EXPECT_EQ(k.value(0, "ACIKLAMA").toString(), f.fatKod + ", A-1 Fiş Nakit Tahsilat");
    // The account row of the collection points to the cash row, not to the document: MODULADI is
    // "Kasa" and MODULID the cash row's ID. That is why a delete by the document's ID does not
    // reach it.
    const db::RowSet ch =
        rows("select * from TBLCARIHAR where MODULADI='Kasa' and MODULID=:I", {{"I", f.nakitKasaHarId}});
    ASSERT_EQ(ch.rowCount(), 1);
    EXPECT_EQ(ch.value(0, "ISLEMTIPI").toString(), "KT");
    EXPECT_DOUBLE_EQ(ch.value(0, "ALACAK").toDouble(), 50);
    // The collection is a movement of its own, so it must not share the invoice row's code.
    EXPECT_NE(ch.value(0, "HRKKOD").toString(),
              scalar("select HRKKOD from TBLCARIHAR where MODULADI='Fatura' and MODULID=:I", {{"I", f.id}}).toString());

    // A later save leaves the collection alone; the delete removes the document, its lines and postings only.
    yaz(f, *tek());
    EXPECT_EQ(count("select count(*) from TBLKASAHAR where ISLEMTIPI='KT'"), 1);
    // Closing by cash first gives the delete payment rows to remove in the cash and account
    // ledgers, next to the collection rows it must spare.
    odemeAyarla(f, OdemeSekli::Nakit);
    yaz(f, *tek());
    sil(f.id);
    // These counts cover whole tables, so they hold only while this test's document is the only
    // one stored.
    EXPECT_EQ(count("select count(*) from TBLFATURABAS"), 0);
    EXPECT_EQ(count("select count(*) from TBLFATURAHAR"), 0);
    EXPECT_EQ(count("select count(*) from TBLCARIHAR where MODULADI in ('Fatura','FaturaTh')"), 0);
    EXPECT_EQ(count("select count(*) from TBLKASAHAR where MODULADI='FaturaTh'"), 0);
    EXPECT_EQ(count("select count(*) from TBLKASAHAR where ISLEMTIPI='KT'"), 1);
    EXPECT_EQ(count("select count(*) from TBLCARIHAR where MODULADI='Kasa'"), 1);
}

TEST_F(FaturaKayitTest, TheDeleteOfADocumentWithoutAnAccountLeavesRowsThatCarrySourceIdZero)
{
    // Rows of other records whose link reads 0 (written by hand or by an old writer).
    for (const char *t : {"TBLCARIHAR", "TBLKASAHAR", "TBLBNKHESAPHAR"})
        for (const char *m : {"Fatura", "FaturaTh"})
            exec(QString("insert into %1 (MODULID, MODULADI, ALACAK, DOVIZ) values (0, '%2', 5, 'TL')").arg(t, m));
    // A document whose ID really is 0, with a line of its own below. The returned ID is checked
    // because the rest of the test means nothing if the database assigned another.
    const qint64 yabanci = insertId("INSERT INTO TBLFATURABAS (ID, DNMID, FATKOD, TARIH, ISLEMTIPI, TIPI) VALUES "
                                    "(0, 1, 'X', CURRENT_DATE, 'SGF', 'SF') RETURNING ID");
    ASSERT_EQ(yabanci, 0);
    exec("insert into TBLFATURAHAR (FATID, STOKID, MIKTAR) values (0, :S, 1)", {{"S", elma}});

    // With no account and a card payment there is neither an account row nor a cash row to remove.
    // A delete that treated such an absent link as 0 would take the rows above with it.
    Fatura f = belgeYeni("SF", 0);
    odemeAyarla(f, OdemeSekli::Kart);
    yaz(f, *tek());
    sil(f.id);
    EXPECT_EQ(count("select count(*) from TBLFATURABAS where ID=:I", {{"I", f.id}}), 0);
    EXPECT_EQ(count("select count(*) from TBLBNKHESAPHAR where MODULID=:I", {{"I", f.id}}), 0);
    EXPECT_EQ(count("select count(*) from TBLCARIHAR where MODULID=0"), 2);
    EXPECT_EQ(count("select count(*) from TBLKASAHAR where MODULID=0"), 2);
    EXPECT_EQ(count("select count(*) from TBLBNKHESAPHAR where MODULID=0"), 2);
    EXPECT_EQ(count("select count(*) from TBLFATURABAS where ID=0"), 1);
    EXPECT_EQ(count("select count(*) from TBLFATURAHAR where FATID=0"), 1);
}

TEST_F(FaturaKayitTest, TheReceiptNumberIsFoundAmongGoodsInvoicesOnlyAndLoadsBack)
{
    Fatura f = belgeYeni("AF", cari);
    // The spaces are there to be trimmed: the number is looked up, and later loaded, as "A-77".
    f.faturaNo = "  A-77 ";
    odemeAyarla(f, OdemeSekli::Kart);
    f.tevkifat.var = true;
    // Differs from the 9 that the header test gets without setting it, so the load below must have
    // read the stored value.
    f.tevkifat.pay = c("5");
    yaz(f, *tek());
    EXPECT_TRUE(faturaNoKayitli(*dm, "A-77"));
    EXPECT_FALSE(faturaNoKayitli(*dm, "A-78"));
    EXPECT_FALSE(faturaNoKayitli(*dm, "")) << "an empty number is never checked";
    // This document is never saved. The check tells new from stored by the ID alone, so setting
    // one below is enough to lift the refusal.
    Fatura ayni = belgeYeni("SF", cari);
    ayni.faturaNo = "A-77";
    const auto red = faturaNoKontrol(*dm, ayni);
    ASSERT_TRUE(red.has_value()) << "a new document with a number in use";
    EXPECT_EQ(red->mesaj, "FİŞ NO KAYITLIDIR. FARKLI BİR FİŞ NO YAZILMALIDIR.");
    EXPECT_EQ(red->odak, FaturaRed::Odak::FaturaNo);
    ayni.id = 12345;
    EXPECT_FALSE(faturaNoKontrol(*dm, ayni).has_value()) << "a stored document may take a number in use";
    // A stock slip's number is no goods invoice's.
    const qint64 fis = belge("SF", "SGF");
    exec("update TBLFATURABAS set FATURANO='S-1' where ID=:I", {{"I", fis}});
    EXPECT_FALSE(faturaNoKayitli(*dm, "S-1"));
    // The two counts are compared with each other instead of with 1, so the check holds both where
    // the indexes were created and where they were not.
    EXPECT_EQ(count("select count(*) from RDB$INDICES where RDB$INDEX_NAME='IND_FATFATURANO'"),
              count("select count(*) from RDB$INDICES where RDB$INDEX_NAME='IND_FHARFATID'"))
        << "the number's index comes with the others";

    // Reads the document back from the tables. Payment, bank account and rate must return as they
    // were saved, so that opening and saving a document again does not alter its postings.
    const auto y = faturaYukle(*dm, f.id);
    ASSERT_TRUE(y.has_value());
    EXPECT_EQ(y->islemTipi, "AF");
    EXPECT_EQ(y->gcKod, "G");
    EXPECT_EQ(y->cariId, cari);
    EXPECT_EQ(y->faturaNo, "A-77");
    EXPECT_TRUE(y->kapali);
    EXPECT_EQ(y->odeme, OdemeSekli::Kart);
    EXPECT_EQ(y->hesapId, hesap);
    EXPECT_EQ(y->kesOran, c("2"));
    EXPECT_TRUE(y->tevkifat.var);
    EXPECT_EQ(y->tevkifat.pay, c("5"));
    EXPECT_EQ(y->fatKod, f.fatKod);
    EXPECT_FALSE(faturaYukle(*dm, f.id + 100).has_value());

    // Called before the named queries below are read; keep this order.
    faturaSorgulariniKaydet();
    ui::MemTable t(faturaSatirAlanlari());
    satirlariDoldur(t, dm->okuHepsi(stock::Sorgu::QryFaturaHar2, {{"FATHARID", f.id}}));
    ASSERT_EQ(t.rowCount(), 1);
    EXPECT_EQ(t.value(0, "STOKID").toLongLong(), elma);
    EXPECT_EQ(t.value(0, "STOKCINSI").toString(), "ELMA");
    EXPECT_DOUBLE_EQ(t.value(0, "NETTUTAR").toDouble(), 118);
    const qint64 satirId = t.value(0, "ID").toLongLong();
    // Reads one line by its own ID. It must give the same columns in the same order as the query
    // for the whole document, which the loop below checks name by name, so a row from either can
    // be handled alike.
    const db::RowSet bir = dm->okuHepsi(Sorgu::QryFaturaHar2Bul, {{"FHID", satirId}});
    ASSERT_EQ(bir.rowCount(), 1);
    EXPECT_EQ(bir.value(0, "STOKCINSI").toString(), "ELMA");
    const db::RowSet hepsi = dm->okuHepsi(stock::Sorgu::QryFaturaHar2, {{"FATHARID", f.id}});
    ASSERT_EQ(bir.columnCount(), hepsi.columnCount());
    for (int k = 0; k < bir.columnCount(); ++k)
        EXPECT_EQ(bir.columns()[k].name, hepsi.columns()[k].name);
    // The one document stored by a save so far is a purchase with an account, so the list is empty
    // until the sale without an account below is saved.
    EXPECT_EQ(dm->okuHepsi(Sorgu::QryCarisizFatList).rowCount(), 0) << "sales documents only";
    Fatura s = belgeYeni("SF", 0);
    s.firmaAdres = "Kordon 1";
    yaz(s, *tek());
    const db::RowSet carisiz = dm->okuHepsi(Sorgu::QryCarisizFatList);
    ASSERT_EQ(carisiz.rowCount(), 1);
    EXPECT_EQ(carisiz.value(0, "FIRMAADRES").toString(), "Kordon 1");
    // The list shows the kind as a readable name, not as the stored code SF, and its gross is the
    // 100 before VAT.
    EXPECT_EQ(carisiz.value(0, "ISLEMTIPI").toString(), "Satış Fişi");
    EXPECT_DOUBLE_EQ(carisiz.value(0, "BRUTTUTAR").toDouble(), 100);
}

TEST_F(FaturaKayitTest, TheBalanceLimitWarnsOnSalesWithAnAccountAndTheOldBalanceIsRead)
{
    Fatura f = belgeYeni("SF", cari);
    f.netTutar = c("118");
    EXPECT_FALSE(bakiyeLimitiUyarisi(*dm, f).has_value()) << "no limit set";
    // A DOLAR limit alone makes the TL limit of 0 count as a limit.
    exec("update TBLCARIKAYIT set BAKIYELIMITTL=0, BAKIYELIMITDOLAR=1000, BAKIYELIMITEURO=0 where ID=:I", {{"I", cari}});
    EXPECT_EQ(bakiyeLimitiUyarisi(*dm, f).value_or(QString()),
              "!!! DİKKAT !!! Cari İçin Belirlenen TL Bakiye Limiti Aşılmıştır.");
    // The document's currency picks the limit it is measured against; the same 118 is within 1000
    // here.
    f.doviz = "DOLAR";
    EXPECT_FALSE(bakiyeLimitiUyarisi(*dm, f).has_value()) << "118 within the DOLAR limit";
    f.doviz = "TL";
    Fatura a = belgeYeni("AF", cari);
    a.netTutar = c("118");
    EXPECT_FALSE(bakiyeLimitiUyarisi(*dm, a).has_value()) << "purchases are not checked";

    yaz(f, *tek());
    // The balance is kept per currency: the saved sale counts in TL, while EURO stays at zero.
    // Account 0 gives zero too, so documents without an account can ask as well.
    EXPECT_EQ(eskiBakiye(*dm, cari, "TL"), c("118"));
    EXPECT_EQ(eskiBakiye(*dm, cari, "EURO"), Decimal());
    EXPECT_EQ(eskiBakiye(*dm, 0, "TL"), Decimal());
    // A stored document's own posting is not counted twice: with a TL limit of 200 a re-save of 118 passes.
    exec("update TBLCARIKAYIT set BAKIYELIMITTL=200 where ID=:I", {{"I", cari}});
    // f is stored by now, so its own 118 is left out of the old balance and 118 is compared with
    // 200. Counted twice it would be 236 and would warn.
    EXPECT_FALSE(bakiyeLimitiUyarisi(*dm, f).has_value());
    // The same amount on a new document does come on top of the saved one, and 236 is above the
    // limit.
    Fatura yeni = belgeYeni("SF", cari);
    yeni.netTutar = c("118");
    EXPECT_TRUE(bakiyeLimitiUyarisi(*dm, yeni).has_value()) << "118 + 118 above 200";
}

} // namespace
} // namespace test
