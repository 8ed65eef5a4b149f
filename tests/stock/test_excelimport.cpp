// The Excel import of accounts and stock cards: workbooks written here, read row by row and written in one
// transaction; the matching keys, the price rows of the chosen currency, uniqueness, rights, bad rows, damaged
// workbooks and a failure part-way; and the import window driven as a user would.

#include "core/commandcatalog.h"
#include "core/session.h"
#include "platform/db/db.h"
#include "platform/office/xlsx.h"
#include "platform/ui/combos.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/griddata.h"
#include "platform/ui/groups.h"
#include "platform/ui/message.h"
#include "stock/excelimport.h"
#include "stock/uExcelImport.h"
#include "tests/stock/stock_fixture.h"
#include "tests/support/file_util.h"
#include "tests/support/zip_util.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>


using namespace stock;

namespace {

using Hucre = QVariant; // QString: text, double: number, QDate: date, invalid: empty

// The position in this list is the column number in the sheet: 0 is the product code, 5 the
// barcode, 6 and 7 the prices. The rows of the tests follow this order, and the template the
// window writes must carry the same headings.
const QStringList StokBasliklari = {"Ürün Kodu", "Stok Adı", "Birim", "Grup", "Özel (oem) Kod", "Barkod",
                                    "Alış Fiyat", "Satış Fiyat"};
const QStringList CariBasliklari = {"Ünvan / Şirket", "Cari Tipi", "Grubu", "İş Telefon", "Cep Telefon"};

// Each test writes a workbook with kitap, imports it through stokAl or cariAktar, and then
// compares the stored cards, the price rows and the counts and notes in AktarimSonucu. The import
// gets its rows from a callback, not from a file name, so the same code also takes rows built by
// hand.
class ExcelImportTest : public test::StockTest
{
protected:
    void SetUp() override
    {
        StockTest::SetUp();
        checkOrphansAtEnd = true;
    }

    // GoogleTest makes a new fixture object for each test, so every test has its own folder, and
    // it goes with the object.
    QTemporaryDir dir;

    // Headings go to row 0 and satirlar[r] to row r + 1. Notes count sheet rows from 1, so
    // satirlar[0] is reported as row 2. An invalid cell writes nothing, while an empty string is
    // still written as text; rows may be shorter than the headings.
    QString kitap(const QString &ad, const QStringList &basliklar, const QList<QList<Hucre>> &satirlar)
    {
        const QString yol = dir.filePath(ad);
        office::XlsxWriter w(yol);
        w.writeHeaderRow(0, basliklar);
        for (int r = 0; r < satirlar.size(); ++r)
            for (int c = 0; c < satirlar[r].size(); ++c) {
                const Hucre &h = satirlar[r][c];
                // The type of the variant decides the kind of cell. A test can therefore give the
                // same price as the number 12.5 or as the text "15,75" and cover both ways of
                // reading it.
                if (h.typeId() == QMetaType::Double || h.typeId() == QMetaType::Int)
                    w.writeNumber(r + 1, c, h.toDouble());
                else if (h.typeId() == QMetaType::QDate)
                    w.writeDate(r + 1, c, h.toDate());
                else if (h.isValid())
                    w.writeText(r + 1, c, h.toString());
            }
        // Closed before the path is returned, because the caller opens the workbook for reading
        // straight away.
        w.close();
        return yol;
    }

    // Wraps the reader as a row source: the file is opened when the import calls the source, not
    // here. A workbook that proves unreadable therefore fails inside stokAktar, after rows before
    // the damage may already have been passed on. The path is captured by value because the source
    // outlives this call.
    static SatirKaynagi<StokSatiri> dosyadanStok(const QString &yol)
    {
        return [yol](const std::function<void(const StokSatiri &)> &yaz) { stokSatirlariniOku(yol, yaz); };
    }
    static SatirKaynagi<CariSatiri> dosyadanCari(const QString &yol)
    {
        return [yol](const std::function<void(const CariSatiri &)> &yaz) { cariSatirlariniOku(yol, yaz); };
    }

    // Runs one import with VAT group 1, the group that kart also gives its cards. The outcome
    // tells whether the import as a whole went through; rows left out show up in sonuc, even when
    // the outcome is Done.
    core::SaveOutcome stokAl(const QString &yol, StokAnahtari anahtar, AktarimSonucu &sonuc,
                             const QString &doviz = QStringLiteral("TL"))
    {
        StokAktarimAyari a;
        a.anahtar = anahtar;
        a.kdvId = 1;
        a.doviz = doviz;
        return stokAktar(nullptr, a, dosyadanStok(yol), sonuc);
    }

    using Fiyat = FiyatSatiri;
    QList<Fiyat> fiyatlar(qint64 stokId) { return fiyatSatirlari(stokId); }
    // Returns 0 when no card has the name, which the tests use to show that a row was not written.
    // With several cards of one name it takes the lowest ID.
    qint64 kartId(const QString &ad)
    {
        const db::Value v = scalar("select first 1 ID from TBLSTOKKAYIT where STOKCINSI=:A order by ID", {{"A", ad}});
        return v.isNull() ? 0 : v.toInt64();
    }
    QString kolon(qint64 id, const char *k)
    {
        // A column name cannot be bound as a parameter, so it is put into the text; the callers
        // pass literals. The ID is bound as usual.
        return scalar(QStringLiteral("select %1 from TBLSTOKKAYIT where ID=:I").arg(QLatin1String(k)), {{"I", id}})
            .toString();
    }
    qint64 kartSayisi() { return count("select count(*) from TBLSTOKKAYIT"); }
    qint64 fiyatSayisi() { return count("select count(*) from TBLSTOKFIYAT"); }
    // Joins the notes as "row:text|row:text", so that a failed expectation shows why rows were
    // refused.
    static QString notlar(const AktarimSonucu &s)
    {
        QStringList l;
        for (const SatirNotu &n : s.notlar)
            l << QStringLiteral("%1:%2").arg(n.satirNo).arg(n.metin);
        return l.join(QLatin1Char('|'));
    }
};

TEST_F(ExcelImportTest, NewCardsGetCodesAndTwoPriceRowsInTheChosenCurrency)
{
    const qint64 once = kart(QStringLiteral("ESKİ MAL"), QStringLiteral("FK-9"));
    // Gives the numbering a known starting point: with 7 as the last stock code, the two new cards
    // must get 8 and 9.
    exec("update TBLSTOKKAYIT set STOKKODU='SK0000000000007' where ID=:I", {{"I", once}});
    // The name has blanks around it, and the sale price is text with a decimal comma while the
    // purchase price is a number. The second row leaves out everything but name, unit and sale
    // price.
    const QString yol = kitap("yeni.xlsx", StokBasliklari,
                              {{"K-1", " ŞEKER 1 KG ", "ADET", "GIDA", "OEM1", "8690000000017", 12.5, "15,75"},
                               {Hucre(), "ÇAY", "PAKET", Hucre(), Hucre(), Hucre(), Hucre(), 3.0}});
    AktarimSonucu s;
    ASSERT_EQ(stokAl(yol, StokAnahtari::KodVeAd, s, QStringLiteral("DOLAR")), core::SaveOutcome::Done);
    EXPECT_EQ(s.eklenen, 2);
    EXPECT_TRUE(s.notlar.isEmpty()) << notlar(s).toStdString();

    const qint64 seker = kartId(QStringLiteral("ŞEKER 1 KG"));
    ASSERT_NE(seker, 0) << "the name is stored trimmed";
    EXPECT_EQ(kolon(seker, "STOKKODU"), QStringLiteral("SK0000000000008"));
    EXPECT_EQ(kolon(seker, "FIRMAKOD"), QStringLiteral("K-1"));
    EXPECT_EQ(kolon(seker, "BARKOD"), QStringLiteral("8690000000017"));
    EXPECT_EQ(kolon(seker, "OZELKOD1"), QStringLiteral("OEM1"));
    EXPECT_EQ(kolon(seker, "KDVID"), QStringLiteral("1"));
    EXPECT_EQ(kolon(seker, "KAYITDURUM"), QStringLiteral("Aktif"));
    // A new card gets two rows with the same prices: "Toptan" with DURUM V, the one in force, and
    // "Perakende" with D, set aside.
    EXPECT_EQ(fiyatlar(seker), (QList<Fiyat>{{"Toptan", "V", "DOLAR", 12.5, 15.75}, {"Perakende", "D", "DOLAR", 12.5, 15.75}}));

    // Without a product code the card gets the next one after the last card's; an empty price is 0.
    const qint64 cay = kartId(QStringLiteral("ÇAY"));
    EXPECT_EQ(kolon(cay, "STOKKODU"), QStringLiteral("SK0000000000009"));
    // K-2 follows K-1 of the row written just before in the same import, not FK-9 of the card that
    // was there earlier.
    EXPECT_EQ(kolon(cay, "FIRMAKOD"), QStringLiteral("K-2"));
    EXPECT_EQ(fiyatlar(cay), (QList<Fiyat>{{"Toptan", "V", "DOLAR", 0, 3}, {"Perakende", "D", "DOLAR", 0, 3}}));
}

// Each key finds the card by its own columns; what the row brings replaces the card's texts, the stock code stays.
TEST_F(ExcelImportTest, UpdatesTheCardTheKeyFinds)
{
    struct Case
    {
        StokAnahtari anahtar;
        QList<Hucre> satir;
    };
    // In each case the cells outside the key differ from the stored card. With KodVeAd code and
    // name must agree, with Kod the name may change, and with Barkod both code and name change
    // while the barcode finds the card.
    const QList<Case> cases = {
        {StokAnahtari::KodVeAd, {"K-1", "ŞEKER", "KOLİ", "YENİ GRUP", "X", "111", 1.0, 2.0}},
        {StokAnahtari::Kod, {"K-1", "TOZ ŞEKER", "KOLİ", "YENİ GRUP", "X", "111", 1.0, 2.0}},
        {StokAnahtari::Barkod, {"K-7", "KÜP ŞEKER", "KOLİ", "YENİ GRUP", "X", "8690000000017", 1.0, 2.0}},
    };
    for (const Case &c : cases) {
        // Every pass starts from one card, otherwise the count of 1 below would not show that the
        // row updated it. The price rows go first because they refer to the card by STOKID.
        exec("delete from TBLSTOKFIYAT");
        exec("delete from TBLSTOKKAYIT");
        const qint64 id = kart(QStringLiteral("ŞEKER"), QStringLiteral("K-1"), QStringLiteral("8690000000017"));
        // kart leaves the stock code empty, so a value is set here; without it the check that an
        // update keeps the code would prove nothing.
        exec("update TBLSTOKKAYIT set STOKKODU='SK0000000000005' where ID=:I", {{"I", id}});
        fiyat(id, QStringLiteral("Toptan"), QStringLiteral("V"), 10, 12);
        fiyat(id, QStringLiteral("Perakende"), QStringLiteral("D"), 10, 14);
        AktarimSonucu s;
        ASSERT_EQ(stokAl(kitap("g.xlsx", StokBasliklari, {c.satir}), c.anahtar, s), core::SaveOutcome::Done);
        EXPECT_EQ(s.guncellenen, 1) << int(c.anahtar) << " " << notlar(s).toStdString();
        EXPECT_EQ(kartSayisi(), 1) << int(c.anahtar);
        // The expected name and code come from the row itself, so one check serves all three keys,
        // whether the value changed or stayed the same.
        EXPECT_EQ(kolon(id, "STOKCINSI"), c.satir[1].toString()) << int(c.anahtar);
        EXPECT_EQ(kolon(id, "FIRMAKOD"), c.satir[0].toString()) << int(c.anahtar);
        EXPECT_EQ(kolon(id, "BIRIM"), QStringLiteral("KOLİ"));
        EXPECT_EQ(kolon(id, "STOKKODU"), QStringLiteral("SK0000000000005"));
        EXPECT_EQ(kolon(id, "EDITUSER"), QStringLiteral("Admin"));
        // Only the card's TL row in force takes the prices; the retail row keeps its own.
        EXPECT_EQ(fiyatlar(id), (QList<Fiyat>{{"Toptan", "V", "TL", 1, 2}, {"Perakende", "D", "TL", 10, 14}}));
    }
}

// Both cards hold barcode 555, so the key does not say which one is meant. The row is counted in
// atlanan and neither updates a card nor becomes a third one.
TEST_F(ExcelImportTest, ARowMatchingSeveralCardsIsSkipped)
{
    kart(QStringLiteral("UN"), QStringLiteral("A1"), QStringLiteral("555"));
    kart(QStringLiteral("UN"), QStringLiteral("A2"), QStringLiteral("555"));
    AktarimSonucu s;
    ASSERT_EQ(stokAl(kitap("iki.xlsx", StokBasliklari, {{"A3", "UN", "", "", "", "555", 1.0, 1.0}}),
                     StokAnahtari::Barkod, s),
              core::SaveOutcome::Done);
    EXPECT_EQ(s.atlanan, 1);
    EXPECT_EQ(s.eklenen + s.guncellenen, 0);
    EXPECT_EQ(count("select count(*) from TBLSTOKKAYIT where FIRMAKOD='A3'"), 0);
}

// An update writes the prices into the rows of the chosen currency; the TL prices are never overwritten.
TEST_F(ExcelImportTest, AnUpdateInAnotherCurrencyKeepsTheTlPrices)
{
    const qint64 id = kart(QStringLiteral("KAHVE"), QStringLiteral("KH"));
    fiyat(id, QStringLiteral("Toptan"), QStringLiteral("V"), 10, 12);
    fiyat(id, QStringLiteral("Perakende"), QStringLiteral("D"), 10, 14);
    const QString yol = kitap("d.xlsx", StokBasliklari, {{"KH", "KAHVE", "", "", "", "", 1.5, 2.5}});
    AktarimSonucu s;
    ASSERT_EQ(stokAl(yol, StokAnahtari::Kod, s, QStringLiteral("DOLAR")), core::SaveOutcome::Done);
    // The card had no DOLAR row at all, so the first import adds the same pair a new card gets,
    // after the TL rows in ID order.
    EXPECT_EQ(fiyatlar(id), (QList<Fiyat>{{"Toptan", "V", "TL", 10, 12},
                                          {"Perakende", "D", "TL", 10, 14},
                                          {"Toptan", "V", "DOLAR", 1.5, 2.5},
                                          {"Perakende", "D", "DOLAR", 1.5, 2.5}}));
    const QString yol2 = kitap("d2.xlsx", StokBasliklari, {{"KH", "KAHVE", "", "", "", "", 3.0, 4.0}});
    ASSERT_EQ(stokAl(yol2, StokAnahtari::Kod, s, QStringLiteral("DOLAR")), core::SaveOutcome::Done);
    // Now a DOLAR row is in force, and just that one takes 3 and 4. The set-aside "Perakende" row
    // keeps 1.5 and 2.5 from the first import.
    EXPECT_EQ(fiyatlar(id), (QList<Fiyat>{{"Toptan", "V", "TL", 10, 12},
                                          {"Perakende", "D", "TL", 10, 14},
                                          {"Toptan", "V", "DOLAR", 3, 4},
                                          {"Perakende", "D", "DOLAR", 1.5, 2.5}}));
}

// An update's prices go into the row in force of the chosen currency, the row the lists show, whatever its
// name; a card with none in that currency gets a "Toptan" row in force; rows set aside stay as they are.
TEST_F(ExcelImportTest, AnUpdateWritesTheRowInForceOfTheCurrency)
{
    // once is stored before the import and sonra expected after it, both in ID order. An empty
    // name stands for a row whose FIYATADI is NULL.
    struct Durum
    {
        const char *neden;
        QList<Fiyat> once, sonra;
    };
    // The same row with prices 1 and 2 is imported in TL each time. In the last case TL has rows,
    // but both have DURUM D, so a new "Toptan" row appears at the end and the EURO row in force is
    // not touched.
    const QList<Durum> durumlar = {
        {"a row of the price rows form is in force, the wholesale row set aside",
         {{"Toptan", "D", "TL", 10, 12}, {"", "V", "TL", 5, 6}, {"Perakende", "D", "TL", 10, 14}},
         {{"Toptan", "D", "TL", 10, 12}, {"", "V", "TL", 1, 2}, {"Perakende", "D", "TL", 10, 14}}},
        {"the retail row is in force",
         {{"Toptan", "D", "TL", 10, 12}, {"Perakende", "V", "TL", 10, 14}},
         {{"Toptan", "D", "TL", 10, 12}, {"Perakende", "V", "TL", 1, 2}}},
        {"no row in force in TL, one in EURO",
         {{"Toptan", "D", "TL", 10, 12}, {"Perakende", "D", "TL", 10, 14}, {"Toptan", "V", "EURO", 3, 4}},
         {{"Toptan", "D", "TL", 10, 12}, {"Perakende", "D", "TL", 10, 14}, {"Toptan", "V", "EURO", 3, 4},
          {"Toptan", "V", "TL", 1, 2}}},
    };
    for (const Durum &d : durumlar) {
        exec("delete from TBLSTOKFIYAT");
        exec("delete from TBLSTOKKAYIT");
        const qint64 id = kart(QStringLiteral("KAHVE"), QStringLiteral("KH"));
        // Inserted in list order, so that the order by ID in fiyatlar matches the order written in
        // the case.
        for (const Fiyat &f : d.once)
            fiyat(id, f.ad, f.durum, f.alis, f.satis, f.doviz);
        AktarimSonucu s;
        ASSERT_EQ(stokAl(kitap("v.xlsx", StokBasliklari, {{"KH", "KAHVE", "", "", "", "", 1.0, 2.0}}),
                         StokAnahtari::Kod, s),
                  core::SaveOutcome::Done)
            << d.neden;
        EXPECT_EQ(s.guncellenen, 1) << d.neden;
        EXPECT_EQ(fiyatlar(id), d.sonra) << d.neden;
    }
}

// An empty key matches nothing: a row without a barcode is a new card, never a card that has no barcode either.
TEST_F(ExcelImportTest, AnEmptyKeyNeverMatches)
{
    const qint64 barkodsuz = kart(QStringLiteral("BARKODSUZ MAL"), QStringLiteral("B0"));
    const qint64 kodsuz = kart(QStringLiteral("KODSUZ MAL"), QStringLiteral("X"));
    // kart replaces an empty product code with the name, so the code has to be emptied by a direct
    // update to get a card without one.
    exec("update TBLSTOKKAYIT set FIRMAKOD='' where ID=:I", {{"I", kodsuz}});
    struct Case
    {
        StokAnahtari anahtar;
        QList<Hucre> satir;
    };
    // Each row leaves the cell of its own key empty, and a stored card has the same column empty.
    // Comparing the two as equal texts would overwrite that card instead of adding a new one.
    for (const Case &c : QList<Case>{{StokAnahtari::Barkod, {"YENİ-1", "YENİ MAL", "", "", "", "", 1.0, 1.0}},
                                     {StokAnahtari::Kod, {"", "YENİ MAL 2", "", "", "", "", 1.0, 1.0}}}) {
        AktarimSonucu s;
        ASSERT_EQ(stokAl(kitap("e.xlsx", StokBasliklari, {c.satir}), c.anahtar, s), core::SaveOutcome::Done);
        EXPECT_EQ(s.eklenen, 1) << int(c.anahtar) << notlar(s).toStdString();
        EXPECT_EQ(s.guncellenen, 0) << int(c.anahtar);
    }
    EXPECT_EQ(kolon(barkodsuz, "STOKCINSI"), QStringLiteral("BARKODSUZ MAL"));
    EXPECT_EQ(kolon(kodsuz, "STOKCINSI"), QStringLiteral("KODSUZ MAL"));
    // Two cards from the start and one new card from each pass.
    EXPECT_EQ(kartSayisi(), 4);
}

// Product codes and barcodes stay unique: against the stored cards and within the file; the offending rows are
// reported with their sheet row and the others written.
TEST_F(ExcelImportTest, CodesAndBarcodesInUseAreReportedNotWritten)
{
    kart(QStringLiteral("VAR OLAN"), QStringLiteral("P-1"), QStringLiteral("8690000000011"));
    // Rows 2 and 3 clash with the stored card, rows 5 and 6 with row 4 of the same file. The check
    // therefore has to see what this import has already written, not just the cards that were
    // there before it.
    const QString yol = kitap("u.xlsx", StokBasliklari,
                              {{"P-1", "BAŞKA MAL", "", "", "", "", 1.0, 1.0},           // row 2: code stored
                               {"P-2", "İKİNCİ MAL", "", "", "", "8690000000011", 1.0, 1.0}, // row 3: barcode stored
                               {"P-3", "ÜÇÜNCÜ MAL", "", "", "", "8690000000028", 1.0, 1.0}, // row 4: written
                               {"P-4", "DÖRDÜNCÜ MAL", "", "", "", "8690000000028", 1.0, 1.0}, // row 5: barcode of row 4
                               {"P-3", "BEŞİNCİ MAL", "", "", "", "", 1.0, 1.0}});        // row 6: code of row 4
    AktarimSonucu s;
    ASSERT_EQ(stokAl(yol, StokAnahtari::KodVeAd, s), core::SaveOutcome::Done);
    EXPECT_EQ(s.eklenen, 1);
    ASSERT_EQ(s.notlar.size(), 4) << notlar(s).toStdString();
    // Row 4 is absent from the notes because it was written. The order of the notes is the order
    // of the sheet.
    EXPECT_EQ((QList<int>{s.notlar[0].satirNo, s.notlar[1].satirNo, s.notlar[2].satirNo, s.notlar[3].satirNo}),
              (QList<int>{2, 3, 5, 6}));
    EXPECT_TRUE(s.notlar[0].metin.contains(QStringLiteral("ÜRÜN KODU")));
    EXPECT_TRUE(s.notlar[1].metin.contains(QStringLiteral("BARKOD")));
    // The stored card and the one from row 4.
    EXPECT_EQ(kartSayisi(), 2);
    EXPECT_NE(kartId(QStringLiteral("ÜÇÜNCÜ MAL")), 0);
}

// An update needs the edit right: without it matched rows are reported and only new cards are written. Without
// the add right nothing is written at all.
TEST_F(ExcelImportTest, RightsDecideWhatIsWritten)
{
    const qint64 id = kart(QStringLiteral("MEVCUT"), QStringLiteral("M-1"));
    const QString yol = kitap("r.xlsx", StokBasliklari,
                              {{"M-1", "DEĞİŞMİŞ AD", "", "", "", "", 1.0, 1.0}, {"M-2", "YENİ", "", "", "", "", 1.0, 1.0}});
    core::session().YetkiDuzenle = 0;
    AktarimSonucu s;
    // A missing edit right does not refuse the import: the outcome is Done, M-1 in row 2 becomes a
    // note and M-2 in row 3 is added.
    ASSERT_EQ(stokAl(yol, StokAnahtari::Kod, s), core::SaveOutcome::Done);
    EXPECT_EQ(s.eklenen, 1);
    EXPECT_EQ(s.guncellenen, 0);
    ASSERT_EQ(s.notlar.size(), 1);
    EXPECT_EQ(s.notlar[0].satirNo, 2);
    EXPECT_TRUE(s.notlar[0].metin.contains(QStringLiteral("DÜZENLEME")));
    EXPECT_EQ(kolon(id, "STOKCINSI"), QStringLiteral("MEVCUT"));

    core::session().YetkiDuzenle = 1;
    core::session().YetkiEkle = 0;
    // Emptied so that the refusal text looked for below can come from nothing but the next import.
    messages->clear();
    const qint64 once = kartSayisi();
    // Without the add right the outcome is Refused, which differs from Failed: the import was not
    // allowed, rather than broken off by an error.
    EXPECT_EQ(stokAl(kitap("r2.xlsx", StokBasliklari, {{"M-3", "BAŞKA", "", "", "", "", 1.0, 1.0}}),
                     StokAnahtari::Kod, s),
              core::SaveOutcome::Refused);
    EXPECT_EQ(kartSayisi(), once);
    EXPECT_TRUE(messages->texts().contains(QStringLiteral("Kayıt EKLEME Yetkisine Sahip Değilsiniz..")));
}

TEST_F(ExcelImportTest, BadRowsAreReportedWithTheirSheetRow)
{
    // One character more than the 30 the note must name. A product code that is too long is
    // refused rather than cut, since a shortened code would be a different one.
    const QString uzun = QString(31, QLatin1Char('K'));
    const QString yol = kitap("b.xlsx", StokBasliklari,
                              {{"A", "İYİ MAL", "", "", "", "", 1.0, 2.0},
                               {},                                            // row 3 empty: left out, not reported
                               {"B", "FİYATI BOZUK", "", "", "", "", "on iki", 2.0}, // row 4
                               {"C", Hucre(), "ADET", "", "", "", 1.0, 2.0},          // row 5: no name
                               {uzun, "UZUN KODLU", "", "", "", "", 1.0, 2.0}});       // row 6: code too long
    AktarimSonucu s;
    ASSERT_EQ(stokAl(yol, StokAnahtari::KodVeAd, s), core::SaveOutcome::Done);
    EXPECT_EQ(s.eklenen, 1);
    // Three notes for five rows: row 2 is written and the empty row 3 passes silently. It still
    // counts in the numbering, so the bad price is reported as row 4, where the user finds it in
    // the sheet.
    ASSERT_EQ(s.notlar.size(), 3);
    EXPECT_EQ(s.notlar[0].satirNo, 4);
    EXPECT_TRUE(s.notlar[0].metin.contains(QStringLiteral("Alış fiyatı sayı değil"))) << s.notlar[0].metin.toStdString();
    EXPECT_EQ(s.notlar[1].satirNo, 5);
    EXPECT_EQ(s.notlar[2].satirNo, 6);
    EXPECT_TRUE(s.notlar[2].metin.contains(QStringLiteral("30"))) << s.notlar[2].metin.toStdString();
    EXPECT_EQ(kartSayisi(), 1);
    // The report for the user is made from the same notes and row numbers.
    EXPECT_TRUE(aktarimRaporu(s).contains(QStringLiteral("Satır 4: ")));
}

// Texts longer than their columns are written cut, and each such row is reported with what was cut; a row
// refused for another reason is reported as refused, not as cut.
TEST_F(ExcelImportTest, TextsCutToTheirColumnsAreWrittenAndReported)
{
    const QString ad = QString(120, QLatin1Char('A'));
    // The first row is too long in four columns: name 120 for 100, unit 25 for 20, group 35 for 30
    // and special code 25 for 20. The third has the same long name but also a price that is no
    // number, so it must appear among the notes and not among the warnings.
    const QString yol = kitap("kes.xlsx", StokBasliklari,
                              {{"C-1", ad, QString(25, 'B'), QString(35, 'G'), QString(25, 'O'), "", 1.0, 2.0},
                               {"C-2", "SIĞAN", "ADET", "GIDA", "OEM", "", 1.0, 2.0},
                               {"C-3", ad, "", "", "", "", "bozuk", 2.0}});
    AktarimSonucu s;
    ASSERT_EQ(stokAl(yol, StokAnahtari::Kod, s), core::SaveOutcome::Done);
    EXPECT_EQ(s.eklenen, 2);
    const qint64 id = scalar("select ID from TBLSTOKKAYIT where FIRMAKOD='C-1'").toInt64();
    EXPECT_EQ(kolon(id, "STOKCINSI"), ad.left(100));
    EXPECT_EQ(kolon(id, "BIRIM"), QString(20, 'B'));
    EXPECT_EQ(kolon(id, "GRUP"), QString(30, 'G'));
    EXPECT_EQ(kolon(id, "OZELKOD1"), QString(20, 'O'));
    // uyarilar holds rows that were written with cut texts, notlar rows that were not written. One
    // row with four cut columns gives a single warning that lists all four.
    ASSERT_EQ(s.uyarilar.size(), 1);
    EXPECT_EQ(s.uyarilar[0].satirNo, 2);
    for (const char *alan : {"Stok adı 100", "Birim 20", "Grup 30", "Özel kod 20"})
        EXPECT_TRUE(s.uyarilar[0].metin.contains(QString::fromUtf8(alan))) << s.uyarilar[0].metin.toStdString();
    ASSERT_EQ(s.notlar.size(), 1);
    EXPECT_EQ(s.notlar[0].satirNo, 4);
    const QString rapor = aktarimRaporu(s);
    EXPECT_TRUE(rapor.contains(QStringLiteral("Kısaltılarak yazılan satırlar:\nSatır 2: Stok adı 100 karaktere kısaltıldı")))
        << rapor.toStdString();

    // The accounts the same way.
    const QString cari = kitap("kesc.xlsx", CariBasliklari,
                               {{QString(105, QLatin1Char('U')), "MÜŞTERİ", QString(21, 'G'), "2165550000", ""},
                                {Hucre(), "SATICI", "TOPTAN"}});
    // s still holds the result of the stock import. The counts below are right only if the import
    // starts its result afresh instead of adding to it.
    ASSERT_EQ(cariAktar(nullptr, dosyadanCari(cari), s), core::SaveOutcome::Done);
    EXPECT_EQ(s.eklenen, 1);
    EXPECT_EQ(scalar("select UNVANSIRKET from TBLCARIKAYIT").toString(), QString(100, 'U'));
    ASSERT_EQ(s.uyarilar.size(), 1);
    EXPECT_EQ(s.uyarilar[0].satirNo, 2);
    EXPECT_TRUE(s.uyarilar[0].metin.contains(QStringLiteral("Ünvan 100")) &&
                s.uyarilar[0].metin.contains(QStringLiteral("Grubu 20")))
        << s.uyarilar[0].metin.toStdString();
    ASSERT_EQ(s.notlar.size(), 1);
    EXPECT_EQ(s.notlar[0].satirNo, 3);
}

// Values the import would store other than the sheet shows them: a negative price, a code or barcode that
// Excel held as a number past its 15 digits (the text would be an invented code) are refused; a time of day and
// a percentage go in as the sheet shows them.
TEST_F(ExcelImportTest, ValuesTheImportWouldAlterAreRefusedOrKeptAsShown)
{
    // Written with XlsxWriter directly, because kitap has no way to give a number a cell format
    // such as "0%" or "hh:mm".
    const QString yol = dir.filePath("degerler.xlsx");
    {
        office::XlsxWriter w(yol);
        w.writeHeaderRow(0, StokBasliklari);
        // Fills a row that would be accepted, with prices 1 and 2. The lines after each call then
        // write over the one cell being tested, so they have to come after it. r counts from 0, so
        // satir(1, ...) is sheet row 2.
        auto satir = [&](int r, const QString &kod, const QString &ad) {
            w.writeText(r, 0, kod);
            w.writeText(r, 1, ad);
            w.writeNumber(r, 6, 1.0);
            w.writeNumber(r, 7, 2.0);
        };
        satir(1, "D-1", "EKSİ ALIŞ");
        w.writeNumber(1, 6, -5.0);
        satir(2, "D-2", "EKSİ SATIŞ METİN");
        w.writeText(2, 7, "-3,50");
        satir(3, "D-3", "UZUN BARKOD");
        // Excel keeps 15 significant digits. This barcode has 20 digits and the code in the next
        // row 16, so their last digits cannot be relied on.
        w.writeNumber(3, 5, 12345678901234567890.0);
        satir(4, "", "UZUN KOD");
        w.writeNumber(4, 0, 1234567890123456.0);
        satir(5, "D-5", "SAYI BARKOD");
        w.writeNumber(5, 5, 8690000000017.0); // 13 digits: Excel holds it whole
        satir(6, "D-6", "SAAT VE YÜZDE");
        w.writeNumber(6, 3, 0.15, "0%");
        w.writeNumber(6, 4, 0.5208333333333334, "hh:mm");
        w.close();
    }
    core::session().YetkiOkuma = 1;
    AktarimSonucu s;
    ASSERT_EQ(stokAl(yol, StokAnahtari::Kod, s), core::SaveOutcome::Done);
    // The two accepted rows are the 13-digit barcode and the row with the time and the percentage.
    EXPECT_EQ(s.eklenen, 2) << notlar(s).toStdString();
    struct Red
    {
        int satir;
        const char *neden;
    };
    const QList<Red> redler = {{2, "Alış fiyatı eksi olamaz"},
                               {3, "Satış fiyatı eksi olamaz"},
                               {4, "Barkod 15 haneden uzun bir sayı"},
                               {5, "Ürün kodu 15 haneden uzun bir sayı"}};
    ASSERT_EQ(s.notlar.size(), redler.size()) << notlar(s).toStdString();
    for (int i = 0; i < redler.size(); ++i) {
        EXPECT_EQ(s.notlar[i].satirNo, redler[i].satir);
        EXPECT_TRUE(s.notlar[i].metin.contains(QString::fromUtf8(redler[i].neden))) << s.notlar[i].metin.toStdString();
    }
    EXPECT_EQ(kartId(QStringLiteral("UZUN BARKOD")), 0);
    EXPECT_EQ(kolon(kartId(QStringLiteral("SAYI BARKOD")), "BARKOD"), QStringLiteral("8690000000017"));
    const qint64 saat = kartId(QStringLiteral("SAAT VE YÜZDE"));
    // The cell holds 0.15 with the format "0%". The text follows the Turkish way of writing it,
    // with the sign in front.
    EXPECT_EQ(kolon(saat, "GRUP"), QStringLiteral("%15"));
    // 0.5208333333333334 of a day is 12.5 hours, so the text is 12:30:00 and not the fraction.
    EXPECT_EQ(kolon(saat, "OZELKOD1"), QStringLiteral("12:30:00"));

    // A negative price typed into the preview is refused as one read from the file.
    StokSatiri elle;
    elle.satirNo = 9;
    elle.firmaKod = QStringLiteral("D-9");
    elle.stokCinsi = QStringLiteral("ELLE EKSİ");
    elle.satisFiyat = decimal::Decimal::fromDouble(-1);
    StokAktarimAyari a;
    a.kdvId = 1;
    // This source passes on one finished row without opening a file, so the refusal has to come
    // from stokAktar itself and not from the workbook reader.
    ASSERT_EQ(stokAktar(nullptr, a, [&](const std::function<void(const StokSatiri &)> &yaz) { yaz(elle); }, s),
              core::SaveOutcome::Done);
    EXPECT_EQ(s.eklenen, 0);
    ASSERT_EQ(s.notlar.size(), 1);
    EXPECT_TRUE(s.notlar[0].metin.contains(QStringLiteral("Satış fiyatı eksi olamaz")));
}

// A row refused because a stored card holds its code or barcode names that value only to a user who may read
// the cards.
TEST_F(ExcelImportTest, ANoteNamesAStoredCodeOnlyToAUserWithTheReadRight)
{
    kart(QStringLiteral("GİZLİ"), QStringLiteral("GZ-1"), QStringLiteral("8690000000035"));
    // The first row clashes by code and the second by barcode, so both kinds of note are checked.
    const QString yol = kitap("gizli.xlsx", StokBasliklari,
                              {{"GZ-1", "BAŞKA", "", "", "", "", 1.0, 1.0}, {"GZ-2", "DİĞER", "", "", "", "8690000000035", 1.0, 1.0}});
    // Both rows are refused in both passes, so the stored cards do not change and the second pass
    // starts from the same state as the first.
    for (const int okuma : {0, 1}) {
        core::session().YetkiOkuma = int16_t(okuma);
        AktarimSonucu s;
        ASSERT_EQ(stokAl(yol, StokAnahtari::KodVeAd, s), core::SaveOutcome::Done);
        ASSERT_EQ(s.notlar.size(), 2) << okuma;
        EXPECT_EQ(s.notlar[0].metin.contains(QStringLiteral("GZ-1")), okuma == 1) << s.notlar[0].metin.toStdString();
        EXPECT_EQ(s.notlar[1].metin.contains(QStringLiteral("8690000000035")), okuma == 1)
            << s.notlar[1].metin.toStdString();
        // The reason is given with or without the read right; just the value itself depends on it.
        EXPECT_TRUE(s.notlar[0].metin.contains(QStringLiteral("ÜRÜN KODU başka bir stok kartında kullanılmış")));
    }
}

using test::makeZip;

// The smallest workbook part a reader needs: one sheet, whose rId1 is resolved through WbRels to
// worksheets/sheet1.xml. An XML declaration must be the very first thing in a document, so the
// text starts right after the opening bracket of the raw string.
const QByteArray WbXml = R"(<?xml version="1.0" encoding="UTF-8"?>
<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet name="Sayfa1" sheetId="1" r:id="rId1"/></sheets></workbook>)";
// Shared by two tests. It also names the shared strings and the styles, which just the foreign
// workbook below supplies; the damaged one manages with inline strings.
const QByteArray WbRels = R"(<?xml version="1.0" encoding="UTF-8"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/><Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/><Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/></Relationships>)";

// A workbook that is damaged after its first rows: the rows before the damage were written in the
// transaction and go again with it; and a file that is no workbook at all writes nothing either.
TEST_F(ExcelImportTest, ADamagedWorkbookWritesNothing)
{
    // Rows 2 to 39 are complete and acceptable, so there are 38 good rows before the break. arg
    // replaces every %1 in the text, so the row number goes into the cell references, the code and
    // the name alike.
    QByteArray sheet = "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>";
    for (int r = 2; r < 40; ++r)
        sheet += QStringLiteral("<row r=\"%1\"><c r=\"A%1\" t=\"inlineStr\"><is><t>KOD%1</t></is></c>"
                                "<c r=\"B%1\" t=\"inlineStr\"><is><t>MAL %1</t></is></c></row>")
                     .arg(r)
                     .toUtf8();
    // The text ends in the middle of a cell, with its elements left open, so the XML parser meets
    // the error after the good rows have been read.
    sheet += "<row r=\"40\"><c r=\"A40\" t=\"inlineStr\"><is><t>KOD40"; // cut off
    makeZip(dir.filePath("yarim.xlsx"), {{"xl/workbook.xml", WbXml}, {"xl/_rels/workbook.xml.rels", WbRels},
                                        {"xl/worksheets/sheet1.xml", sheet}});
    // Plain text under the extension of a workbook: the content has to be judged, not the file
    // name.
    QFile duz(dir.filePath("metin.xlsx"));
    ASSERT_TRUE(duz.open(QIODevice::WriteOnly));
    duz.write("Ürün Kodu;Stok Adı\r\nK1;MAL\r\n");
    duz.close();

    for (const char *ad : {"yarim.xlsx", "metin.xlsx"}) {
        messages->clear();
        AktarimSonucu s;
        EXPECT_EQ(stokAl(dir.filePath(ad), StokAnahtari::KodVeAd, s), core::SaveOutcome::Failed) << ad;
        // There were no cards before, so 0 shows that the good rows did not stay behind either.
        EXPECT_EQ(kartSayisi(), 0) << ad;
        EXPECT_EQ(fiyatSayisi(), 0) << ad;
        ASSERT_FALSE(messages->messages().isEmpty());
        EXPECT_TRUE(messages->messages().last().detail.contains(QStringLiteral("Excel dosyası okunamadı")))
            << ad << ": " << messages->messages().last().detail.toStdString();
    }
}

// A row the database refuses (a letter WIN1254 cannot hold) fails the whole import: the rows before it go too,
// and the reason names the sheet row.
TEST_F(ExcelImportTest, AFailurePartWayLeavesTheDatabaseAsItWas)
{
    const qint64 id = kart(QStringLiteral("DEĞİŞECEK"), QStringLiteral("D-1"));
    // Row 2 updates the stored card, row 3 adds a new one and row 4 fails on the letter Ω. That
    // way both an update and an insert have to be undone.
    const QString yol = kitap("f.xlsx", StokBasliklari,
                              {{"D-1", "DEĞİŞECEK", "KOLİ", "", "", "", 5.0, 6.0},
                               {"N-1", "YENİ 1", "", "", "", "", 1.0, 1.0},
                               {"N-2", QStringLiteral("YUNANCA Ω"), "", "", "", "", 1.0, 1.0}});
    AktarimSonucu s;
    EXPECT_EQ(stokAl(yol, StokAnahtari::KodVeAd, s), core::SaveOutcome::Failed);
    EXPECT_EQ(kartSayisi(), 1);
    // kart adds no price rows, so any row found here would be left over from the import.
    EXPECT_EQ(fiyatSayisi(), 0);
    // The unit kart gave the card; KOLİ here would mean that the update of row 2 had stayed.
    EXPECT_EQ(kolon(id, "BIRIM"), QStringLiteral("ADET"));
    EXPECT_TRUE(messages->messages().last().detail.contains(QStringLiteral("Excel satırı 4")))
        << messages->messages().last().detail.toStdString();
}

// Another station holds an uncommitted change of a card the import updates: the import fails whole, and goes
// through once that station is done.
TEST_F(ExcelImportTest, ACardAnotherStationIsWritingFailsTheImportWhole)
{
    const qint64 id = kart(QStringLiteral("ORTAK MAL"), QStringLiteral("O-1"));
    // A second connection to the same database plays the other station. Its transaction stays open
    // during the first import, which keeps the changed card locked.
    db::Connection diger;
    diger.attach(tdb->params());
    db::Transaction tr(diger);
    db::Query q(tr, QStringLiteral("update TBLSTOKKAYIT set BIRIM='KUTU' where ID=:I"));
    q.setParam(QStringLiteral("I"), id);
    q.execute();

    // The new card comes before the locked one, so something has already been written when the
    // import reaches the conflict; the count of 1 below shows that it was rolled back.
    const QString yol = kitap("o.xlsx", StokBasliklari,
                              {{"Y-1", "ÖNCE YAZILAN", "", "", "", "", 1.0, 1.0}, {"O-1", "ORTAK MAL", "PAKET", "", "", "", 1.0, 1.0}});
    AktarimSonucu s;
    EXPECT_EQ(stokAl(yol, StokAnahtari::Kod, s), core::SaveOutcome::Failed);
    EXPECT_EQ(kartSayisi(), 1);
    // Ends the lock. The same workbook then goes through unchanged and puts PAKET in place of the
    // other station's KUTU.
    tr.commit();
    ASSERT_EQ(stokAl(yol, StokAnahtari::Kod, s), core::SaveOutcome::Done);
    EXPECT_EQ(kolon(id, "BIRIM"), QStringLiteral("PAKET"));
    EXPECT_EQ(kartSayisi(), 2);
}

TEST_F(ExcelImportTest, AccountsAreInsertedOnceByTitle)
{
    insertId("INSERT INTO TBLCARIKAYIT (CARIKOD, UNVANSIRKET) VALUES ('CR0000000000041', 'VAR OLAN LTD') RETURNING ID");
    // Row 2 has blanks around its title and no account type, and its mobile number is a numeric
    // cell. Row 4 repeats that title without the blanks, so it is a duplicate only if titles are
    // trimmed before they are compared.
    const QString yol = kitap("c.xlsx", CariBasliklari,
                              {{" YENİ TİCARET ", Hucre(), "TOPTANCI", "2125550000", 5321234567.0},
                               {"VAR OLAN LTD", "SATICI", "", "", ""},
                               {"YENİ TİCARET", "SATICI", "", "", ""},
                               {"İKİNCİ AŞ", "SATICI", "", "", ""}});
    AktarimSonucu s;
    ASSERT_EQ(cariAktar(nullptr, dosyadanCari(yol), s), core::SaveOutcome::Done);
    EXPECT_EQ(s.eklenen, 2);
    EXPECT_EQ(s.atlanan, 2);
    // value gives a default entry when the list is too short, so a wrong number of notes fails the
    // comparison instead of reading past the end.
    EXPECT_EQ((QList<int>{s.notlar.value(0).satirNo, s.notlar.value(1).satirNo}), (QList<int>{3, 4}));
    const db::RowSet rs = rows("select CARIKOD, UNVANSIRKET, CARITIPI, GRUBU, ISTELEFON, CEPTEL1, CALISMADRM, "
                               "KAYITDURUMU, SAVEUSER from TBLCARIKAYIT order by ID");
    ASSERT_EQ(rs.rowCount(), 3);
    // Row 0 is the account stored beforehand, so the first imported one is row 1. The empty type
    // has become MÜŞTERİ, and the number reads as plain digits without decimals or an exponent.
    const QStringList ilk = {"CR0000000000042", "YENİ TİCARET", "MÜŞTERİ", "TOPTANCI", "2125550000", "5321234567",
                             "İyi", "Aktif", "Admin"};
    for (int c = 0; c < ilk.size(); ++c)
        EXPECT_EQ(rs.value(1, c).toString(), ilk[c]) << c;
    // 43 follows 42 directly: the two skipped rows between the new accounts use up no number.
    EXPECT_EQ(rs.value(2, 0).toString(), QStringLiteral("CR0000000000043"));
    EXPECT_EQ(rs.value(2, 2).toString(), QStringLiteral("SATICI"));
}

// What LibreOffice-style writers save (shared strings, inline strings, numbers, a date as a serial number)
// reads as the same rows as our own writer's workbook.
TEST_F(ExcelImportTest, AForeignWriterWorkbookReadsTheSame)
{
    const QString bizim = kitap("bizim.xlsx", StokBasliklari,
                                {{"LO-1", "ÇİÇEK YAĞI", "LT", "YAĞ", QDate(2026, 12, 22), "8690000000035", 12.25, 14.0},
                                 {"LO-2", "UN", Hucre(), Hucre(), Hucre(), Hucre(), 3.0, "4,5"}});
    // Entry 3 is split into two runs, one of them bold, and has to be joined to "ÇİÇEK YAĞI".
    // Cells refer to the entries by position from 0, so inserting or removing one shifts every
    // index in the sheet below.
    const QByteArray strings = R"(<?xml version="1.0" encoding="UTF-8"?>
<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" count="9" uniqueCount="9"><si><t>Ürün Kodu</t></si><si><t>Stok Adı</t></si><si><t>LO-1</t></si><si><r><t>ÇİÇEK </t></r><r><rPr><b/></rPr><t>YAĞI</t></r></si><si><t>LT</t></si><si><t>YAĞ</t></si><si><t>8690000000035</t></si><si><t>UN</t></si><si><t>4,5</t></si></sst>)";
    // Cell style 1 points to the custom format 164. That format is the one thing that marks the
    // number in E2 as a date.
    const QByteArray styles = R"(<?xml version="1.0" encoding="UTF-8"?>
<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><numFmts count="1"><numFmt numFmtId="164" formatCode="DD.MM.YYYY"/></numFmts><cellXfs count="2"><xf numFmtId="0"/><xf numFmtId="164"/></cellXfs></styleSheet>)";
    // 46378 is the serial number of 22.12.2026. Row 3 leaves out C to F altogether, so cells have
    // to be placed by their reference; counted by position, the purchase price in G3 would land in
    // the unit column.
    const QByteArray sheet = R"(<?xml version="1.0" encoding="UTF-8"?>
<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><dimension ref="A1:H3"/><sheetData>
<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c></row>
<row r="2"><c r="A2" t="s"><v>2</v></c><c r="B2" t="s"><v>3</v></c><c r="C2" t="inlineStr"><is><t>LT</t></is></c><c r="D2" t="s"><v>5</v></c><c r="E2" s="1"><v>46378</v></c><c r="F2" t="s"><v>6</v></c><c r="G2"><v>12.25</v></c><c r="H2"><v>14</v></c></row>
<row r="3"><c r="A3" t="inlineStr"><is><t>LO-2</t></is></c><c r="B3" t="s"><v>7</v></c><c r="G3"><v>3</v></c><c r="H3" t="s"><v>8</v></c></row>
</sheetData></worksheet>)";
    makeZip(dir.filePath("lo.xlsx"), {{"xl/workbook.xml", WbXml}, {"xl/_rels/workbook.xml.rels", WbRels},
                                     {"xl/sharedStrings.xml", strings}, {"xl/styles.xml", styles},
                                     {"xl/worksheets/sheet1.xml", sheet}});
    // Flattens each row into one text with the sheet row first and the error texts last, so a line
    // that ends in "/" was read without an error. Prices appear as raw ten-thousandths: 12.25 is
    // 122500.
    auto oku = [](const QString &yol) {
        QStringList l;
        stokSatirlariniOku(yol, [&](const StokSatiri &s) {
            l << QStringList{QString::number(s.satirNo), s.firmaKod, s.stokCinsi, s.birim, s.grup, s.ozelKod1,
                             s.barkod, QString::number(s.alisFiyat.raw()), QString::number(s.satisFiyat.raw()),
                             s.hata + s.alisHata + s.satisHata}
                     .join(QLatin1Char('/'));
        });
        return l;
    };
    // Both workbooks are held against this list, not just against each other, so an error common
    // to both readings would still show.
    const QStringList beklenen = {"2/LO-1/ÇİÇEK YAĞI/LT/YAĞ/22.12.2026/8690000000035/122500/140000/",
                                  "3/LO-2/UN/////30000/45000/"};
    EXPECT_EQ(oku(bizim), beklenen);
    EXPECT_EQ(oku(dir.filePath("lo.xlsx")), beklenen);
}

// The window as a user drives it: opened by its command, a workbook read into the stock preview, a price
// edited and a row deleted there, saved after the question; the template written to the desktop.
TEST_F(ExcelImportTest, TheWindowImportsWhatThePreviewShows)
{
    // Goes through the command name instead of calling excelImportAc, so this also covers the
    // registration done in the fixture's SetUp.
    ASSERT_TRUE(core::komutCalistir(QStringLiteral("niExcelKayitCagirma")));
    TfrmExcelImport *f = frmExcelImport;
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
    EXPECT_EQ(f->windowTitle(), QStringLiteral("EXCELDEN CARİ VE STOK KAYITLARINI ÇAĞIRMA"));
    EXPECT_EQ(f->PageControl->currentIndex(), 0);
    EXPECT_EQ(f->stokAyari().kdvId, 1) << "the first VAT group is chosen";
    // The stock tab; loading, saving and the template work on the tab that is shown.
    f->PageControl->setCurrentIndex(1);

    // Nothing read yet: nothing to save.
    messages->clear();
    f->barKaydet->trigger();
    EXPECT_EQ(messages->lastText(), QStringLiteral("STOK KAYIT TABLOSUNA AKTARILACAK KAYIT BULUNAMADI."));

    const QString yol = kitap("pencere.xlsx", StokBasliklari,
                              {{"W-1", "BİRİNCİ", "ADET", "", "", "", 1.0, 2.0},
                               {"W-2", "SİLİNECEK", "ADET", "", "", "", 1.0, 2.0},
                               {"W-3", "ÜÇÜNCÜ", "ADET", "", "", "", "bozuk", 2.0}});
    // Stands in for the file dialog, which would otherwise wait for a user. The path is captured
    // by value because the window keeps the function.
    f->dosyaSec = [yol](QWidget *) { return yol; };
    int gosterilen = -1; // the rows the grid shows when the message comes
    // Declared before it is set because the lambda below refers to it: setMessageResponder hands
    // back the earlier responder, and the lambda passes each message on to it, so messages still
    // records them.
    ui::MessageResponder onceki;
    onceki = ui::setMessageResponder([&](const ui::MessageRequest &r) {
        if (r.text.startsWith(QStringLiteral("AKTARMA İŞLEMİ TAMAMLANDI.")))
            gosterilen = f->cxGrid2->view()->rowCount();
        return onceki(r);
    });
    f->barExceldenYukle->trigger();
    // Put back before the checks, since the lambda refers to local variables and must not outlive
    // this test.
    ui::setMessageResponder(onceki);
    // A value of -1 would mean that the message never came, and 0 that it came before the rows
    // were in the grid.
    EXPECT_EQ(gosterilen, 3);
    // The message comes once the rows are in the preview, and names the row it will not save.
    EXPECT_EQ(messages->lastText(),
              QStringLiteral("AKTARMA İŞLEMİ TAMAMLANDI.\n\n1 satırda hatalı değer var; bu satırlar kaydedilmeyecek:\n"
                             "Satır 4: Alış fiyatı sayı değil (\"bozuk\")"));
    ASSERT_EQ(f->dxMemStok().rowCount(), 3);
    ui::GridView *v = f->cxGrid2->view();
    EXPECT_EQ(v->displayText(2, v->columnIndex(QStringLiteral("NEDEN"))),
              QStringLiteral("KAYDEDİLMEYECEK: Alış fiyatı sayı değil (\"bozuk\")"));
    EXPECT_EQ(v->displayText(0, v->columnIndex(QStringLiteral("NEDEN"))), QString());
    // The price that was no number is typed in; the second row goes with Ctrl+Del.
    v->setValue(2, v->columnIndex(QStringLiteral("ALISFIYAT")), 7.5);
    f->cxGrid2->setFocusedRow(1);
    f->cxGrid2->table()->setFocus();
    QTest::keyClick(f->cxGrid2->table(), Qt::Key_Delete, Qt::ControlModifier);
    ASSERT_EQ(f->dxMemStok().rowCount(), 2);
    // The third currency, which the price rows further down show to be EURO.
    f->txtParaAdi->setItemIndex(2);

    messages->clear();
    // The answer has to be queued before the trigger, since the question is asked and answered
    // while the trigger runs.
    messages->queueAnswer(QMessageBox::No);
    f->barKaydet->trigger();
    EXPECT_EQ(messages->lastText(), QStringLiteral("STOK KAYIT TABLOSUNA KAYIT İŞLEMİ BAŞLAYACAKTIR. BAŞLASIN MI.?"));
    EXPECT_EQ(kartSayisi(), 0) << "No writes nothing";
    messages->queueAnswer(QMessageBox::Yes);
    f->barKaydet->trigger();
    // W-1 and W-3. The typed price has lifted the error from W-3, so the row marked as not to be
    // saved is now written, with 7.5.
    EXPECT_EQ(f->sonAktarim().eklenen, 2);
    EXPECT_EQ(kartSayisi(), 2);
    EXPECT_EQ(kartId(QStringLiteral("SİLİNECEK")), 0);
    EXPECT_EQ(fiyatlar(kartId(QStringLiteral("ÜÇÜNCÜ"))),
              (QList<Fiyat>{{"Toptan", "V", "EURO", 7.5, 2}, {"Perakende", "D", "EURO", 7.5, 2}}));

    // The template carries the preview's captions as headings; read back it is a heading row and its rows.
    f->dxMemStok().clear();
    // The desktop folder of the session need not exist on the machine running the test; mkpath
    // also succeeds when it does.
    ASSERT_TRUE(QDir().mkpath(core::session().MasaustuKlasoru));
    messages->clear();
    f->barSablonOlustur->trigger();
    EXPECT_FALSE(messages->texts().contains(QStringLiteral("Hata!Dosya oluşturulamadı.")));
    const QString sablon = QDir(core::session().MasaustuKlasoru).filePath(QStringLiteral("Stok Şablon.xlsx"));
    const office::Sheet sayfa = office::readFirstSheet(sablon);
    // Ends the test if the sheet is empty, because the loop below reads its first row.
    ASSERT_EQ(sayfa.rowCount(), 1);
    QStringList basliklar;
    for (const office::Cell &c : sayfa.rows[0])
        basliklar << c.textValue();
    EXPECT_EQ(basliklar, StokBasliklari);
    f->dosyaSec = [sablon](QWidget *) { return sablon; };
    messages->clear();
    f->barExceldenYukle->trigger();
    // The exact text matters: with no bad rows, nothing about rows left out may follow it.
    EXPECT_EQ(messages->lastText(), QStringLiteral("AKTARMA İŞLEMİ TAMAMLANDI."));
    EXPECT_EQ(f->dxMemStok().rowCount(), 0);

    // A file that is no workbook: the message says so and the preview stays empty.
    const QString bozuk = dir.filePath("bozuk.xlsx");
    QFile b(bozuk);
    ASSERT_TRUE(b.open(QIODevice::WriteOnly));
    b.write("bu bir excel dosyası değil");
    // Closed so that the text is on disk before the window reads the file.
    b.close();
    f->dosyaSec = [bozuk](QWidget *) { return bozuk; };
    messages->clear();
    f->barExceldenYukle->trigger();
    EXPECT_TRUE(messages->lastText().contains(QStringLiteral("Excel dosyası okunamadı")));
    EXPECT_EQ(f->dxMemStok().rowCount(), 0);
    f->barKapat->trigger();
}

// The accounts tab: the preview saved after the question, and the rows left out named in the report.
TEST_F(ExcelImportTest, TheAccountsTabSavesItsPreviewAndReportsWhatItLeftOut)
{
    // The account that the second row of the workbook repeats.
    insertId("INSERT INTO TBLCARIKAYIT (CARIKOD, UNVANSIRKET) VALUES ('CR0000000000001', 'ESKİ MÜŞTERİ') RETURNING ID");
    // The window opens on the accounts tab, so loading fills dxMemCari without a change of tab.
    TfrmExcelImport *f = excelImportAc();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
    const QString yol = kitap("cari.xlsx", CariBasliklari,
                              {{"YENİ MÜŞTERİ", "", "PERAKENDE", "2165550000", "5551112233"}, {"ESKİ MÜŞTERİ", "SATICI"}});
    f->dosyaSec = [yol](QWidget *) { return yol; };
    f->barExceldenYukle->trigger();
    ASSERT_EQ(f->dxMemCari().rowCount(), 2);
    EXPECT_EQ(f->cxGrid1->view()->displayText(0, f->cxGrid1->view()->columnIndex(QStringLiteral("GRUBU"))),
              QStringLiteral("PERAKENDE"));
    messages->clear();
    messages->queueAnswer(QMessageBox::Yes);
    f->barKaydet->trigger();
    // The stored account and one new one; the repeated title added nothing.
    EXPECT_EQ(count("select count(*) from TBLCARIKAYIT"), 2);
    EXPECT_EQ(scalar("select CARITIPI from TBLCARIKAYIT where UNVANSIRKET='YENİ MÜŞTERİ'").toString(),
              QStringLiteral("MÜŞTERİ"));
    ASSERT_FALSE(messages->messages().isEmpty());
    EXPECT_EQ(messages->lastTitle(), QStringLiteral("Aktarım Raporu"));
    // Sheet row 3 is the second account, whose title is already stored. It loads into the preview
    // like the other and is left out on saving.
    EXPECT_TRUE(messages->lastText().contains(QStringLiteral("Satır 3: "))) << messages->lastText().toStdString();
    f->barKapat->trigger();
}

} // namespace
