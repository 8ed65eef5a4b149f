// The stock slip: line amounts and footer totals, the scan rules (scale labels, merging only into a line of
// the same item), each kind's stored lines and the stock on hand after them, the save and delete checks,
// the print; the opening-slip list and the stock statement over the slips.

#include "accounts/uCariListEkstre.h"
#include "accounts/uCariListe.h"
#include "core/formyardim.h"
#include "core/saveprotocol.h"
#include "core/secici.h"
#include "core/session.h"
#include "core/uTarihFilter.h"
#include "database/ledgers/stok.h"
#include "platform/report/engine.h"
#include "platform/ui/amountedit.h"
#include "platform/ui/combos.h"
#include "platform/ui/dateedits.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/griddata.h"
#include "platform/ui/grid/rowsetdata.h"
#include "platform/ui/textedits.h"
#include "stock/barkodbirlestir.h"
#include "stock/stokfisi.h"
#include "stock/uStokAcilisFisList.h"
#include "stock/uStokFisi.h"
#include "stock/uStokHareket.h"
#include "stock/uStokListeModal.h"
#include "tests/stock/stock_fixture.h"
#include "tests/support/app/layout_check.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QLabel>

#include <stdexcept>
#include <type_traits>
#include <QLocale>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

using namespace stock;
using decimal::Decimal;

namespace {

// The parsed result is dereferenced without a check, so the literal must be a valid C-style number
// with a dot as decimal mark. Expected amounts built this way are exact decimals, so a rounding
// tie in a test is a real tie and not a neighbouring binary fraction.
decimal::Decimal c(const char *s)
{
    return *decimal::Decimal::parse(QString::fromLatin1(s), decimal::NumberStyle::C);
}

TEST(StokFisiHesap, LineAmountsRoundEachStepToFourDecimalsTiesToEven)
{
    // Each amount builds on the one before: 3 x 10.5 = 31.5, 10 % of it is 3.15, 5 % of the
    // remaining 28.35 is 1.4175, and 18 % of the remaining 26.9325 is 4.84785. The net adds the
    // already rounded VAT: 26.9325 + 4.8478 = 31.7803.
    const SatirTutari t = satirTutari(c("3"), c("10.5"), c("10"), c("5"), c("18"));
    EXPECT_EQ(t.brut, c("31.5"));
    EXPECT_EQ(t.isk1, c("3.15"));
    EXPECT_EQ(t.isk2, c("1.4175"));
    EXPECT_EQ(t.kdv, c("4.8478")) << "4.84785 to even";
    EXPECT_EQ(t.net, c("31.7803"));
}

TEST(StokFisiHesap, FooterTotalsRoundToThreeDecimalsTiesToEvenAndStayWithoutLines)
{
    // The table has the slip's own line fields but no row, which is the one case here where
    // fisToplami returns an empty optional instead of zero totals.
    ui::MemTable t(stokFisiAlanlari());
    EXPECT_FALSE(fisToplami(t).has_value()) << "no line: the boxes keep what they show";
    struct Durum
    {
        const char *miktar, *fiyat, *net;
    };
    // Each product ends in an exact tie at the fourth decimal: 0.0625 falls to the even 0.062,
    // 0.1875 rises to the even 0.188, and 2 x 1.00025 = 2.0005 falls to 2.000. Rounding half up
    // would give 0.063 and 2.001 and fail the first and last case.
    for (const Durum &d : {Durum{"1", "0.0625", "0.062"}, Durum{"1", "0.1875", "0.188"}, Durum{"2", "1.00025", "2.0"}}) {
        t.clear();
        const int r = t.appendRow();
        // Discounts and VAT are left unset in these rows and must count as zero, which is why
        // gross and net are compared with the same number below.
        t.setValue(r, "MIKTAR", c(d.miktar).toDouble());
        t.setValue(r, "FIYAT", c(d.fiyat).toDouble());
        const auto top = fisToplami(t);
        ASSERT_TRUE(top.has_value());
        EXPECT_EQ(top->net, c(d.net)) << d.fiyat;
        EXPECT_EQ(top->brut, c(d.net)) << d.fiyat;
    }
    // Two discounts land in one box; VAT in its own.
    t.clear();
    const int r = t.appendRow();
    // These are the numbers of the line test above, now through the footer's three decimals: the
    // discounts add up to 4.5675, a tie that goes to the even 4.568, the VAT 4.8478 becomes 4.848
    // and the net 31.7803 becomes 31.78.
    for (auto [alan, deger] : {std::pair{"MIKTAR", 3.0}, {"FIYAT", 10.5}, {"ISK1", 10.0}, {"ISK2", 5.0}, {"KDV", 18.0}})
        t.setValue(r, alan, deger);
    const auto top = fisToplami(t);
    EXPECT_EQ(top->iskonto, c("4.568")) << "3.15 + 1.4175";
    EXPECT_EQ(top->kdv, c("4.848"));
    EXPECT_EQ(top->net, c("31.78"));
}

TEST(BarkodBirlestir, ScaleLabels)
{
    struct Durum
    {
        const char *okunan;
        TeraziEtiketi::Tur tur;
        const char *kod, *miktar;
    };
    // A 13-character code starting with "27" splits into five characters of item code, five of
    // weight in thousandths and one last character that is not part of the weight: 27 12345 00150
    // 5 gives item "12345" and 0.15. The item code stays text, so "00042" keeps its zeros, and a
    // weight of 0 still counts as a label. Without the "27" start, as with the lone "2", the text
    // is an ordinary barcode whatever its length.
    const Durum durumlar[] = {
        {"2712345001505", TeraziEtiketi::Etiket, "12345", "0.15"},
        {"2700042012349", TeraziEtiketi::Etiket, "00042", "1.234"},
        {"2712345000000", TeraziEtiketi::Etiket, "12345", "0"},
        {"271234500150", TeraziEtiketi::Gecersiz, "", "0"},   // 12 characters
        {"27123450015051", TeraziEtiketi::Gecersiz, "", "0"}, // 14 characters
        {"27123450A1505", TeraziEtiketi::Gecersiz, "", "0"},  // a weight that is no number
        {"8690000000017", TeraziEtiketi::Barkod, "", "0"},
        {"2", TeraziEtiketi::Barkod, "", "0"},
    };
    for (const Durum &d : durumlar) {
        const TeraziEtiketi e = teraziEtiketiCoz(QString::fromLatin1(d.okunan));
        // The kind, the code and the quantity are checked for every case, so a rejected label or a
        // plain barcode must also leave the code empty and the quantity 0.
        EXPECT_EQ(e.tur, d.tur) << d.okunan;
        EXPECT_EQ(e.stokKodu, QString::fromLatin1(d.kod)) << d.okunan;
        EXPECT_EQ(e.miktar, c(d.miktar)) << d.okunan;
    }
}

TEST(BarkodBirlestir, MergesOnlyIntoALineOfTheSameItem)
{
    ui::MemTable t({{"STOKID", ui::FieldType::Int64}, {"BARKOD"}, {"MIKTAR", ui::FieldType::Float}});
    // Appends a line without a quantity; the search below has to find its line from the item and
    // barcode alone.
    auto satir = [&t](QVariant id, const char *barkod) {
        const int r = t.appendRow();
        t.setValue(r, "STOKID", id);
        t.setValue(r, "BARKOD", QString::fromLatin1(barkod));
    };
    satir(QVariant(), "");   // an empty line
    satir(20, "8690001");    // begins with the other item's barcode "869"
    satir(10, "869");
    satir(10, "869");        // the same item again: the first one takes the scan
    satir(30, "555");
    struct Durum
    {
        qint64 stokId;
        int satir;
    };
    // The rows are numbered from 0 in the order added above, so item 10 must give row 2, the first
    // of its two lines. Id 0 must give -1: the empty line's null id would read as 0 if converted
    // to a number, and a scan must not merge into it.
    for (const Durum &d : {Durum{10, 2}, Durum{20, 1}, Durum{30, 4}, Durum{40, -1}, Durum{0, -1}})
        EXPECT_EQ(barkodSatiriBul(t, d.stokId), d.satir) << d.stokId;
}

// Sets up three cards whose barcodes are prefixes of one another ("123", "1234", "12345"), so a
// lookup or merge that compares beginnings instead of whole codes shows up as a wrong line in
// these tests.
class StokFisiTest : public test::StockTest
{
protected:
    void SetUp() override
    {
        StockTest::SetUp();
        // A second warehouse beside the default "MERKEZ" lets a test tell the warehouse chosen on
        // the slip from the default one.
        exec("INSERT INTO TBLSTOKDEPO (DEPOADI, DEPOYERI, KAYITDURUM) VALUES ('ŞUBE', 'ŞUBE', '')");
        // "123" is the start of the other item's barcode "1234".
        kasik = kart("KAŞIK", "KSK-1", "123", 0);
        // The last two numbers are the purchase and the sales price. The spoon has two price rows,
        // and the tests expect 10 and 15 from the row marked "V", so a line priced 11 or 18 has
        // taken the wrong row.
        fiyat(kasik, "Toptan", "V", 10, 15);
        fiyat(kasik, "Perakende", "D", 11, 18);
        // The last argument is the case quantity: one scan of this card adds 6, while a card with
        // 0 there adds 1.
        catal = kart("ÇATAL", "CTL-1", "1234", 6);
        fiyat(catal, "Toptan", "V", 4, 7);
        // The barcode equals the five-character item code inside the scale label 2712345001505,
        // which is how that label finds this card.
        peynir = kart("PEYNİR", "PYN-1", "12345", 0);
        fiyat(peynir, "Toptan", "V", 200, 260);
    }
    // Opens a new slip that is ready to save. Entry and exit slips are refused without a firm
    // name, so one is filled in; an opening slip keeps the text the form gave it.
    TfrmStokFisi *yeni(const QString &tur)
    {
        TfrmStokFisi *f = yeniStokFisi(nullptr, tur);
        f->txtFirmaAdi->setText(tur == "SAF" ? f->txtFirmaAdi->text() : QString("ÖRNEK TİCARET"));
        return f;
    }
    // Drives the scan box as a reader does, with the text followed by Return, so the form's own
    // key handling runs. Text left in the box by an earlier scan is replaced, not extended.
    static void okut(TfrmStokFisi *f, const QString &barkod)
    {
        f->txtBarkodOkut->setText(barkod);
        QTest::keyClick(f->txtBarkodOkut, Qt::Key_Return);
    }
    // Reads the lines on screen, not the stored ones; tests that check what was saved query
    // TBLFATURAHAR instead.
    static QVariant hucre(TfrmStokFisi *f, int r, const char *alan) { return f->stokSatirlari().value(r, QString(alan)); }
    // The stock on hand is worked out from the item's line rows with the ledger's own SQL
    // expression, so slips saved earlier in the same test count too.
    double kalan(qint64 stokId)
    {
        return scalar(QString("select %1 from TBLFATURAHAR Har where Har.STOKID=:S").arg(ledgers::kalanSql("Har")),
                      {{"S", stokId}})
            .toDouble();
    }
    // Answers the date-range dialog the next "Filtrele" opens.
    static void tarihSec(std::function<void(core::TfrmTarihFilter *)> cevap)
    {
        // Must be called before the click that opens the dialog: that call blocks in the dialog's
        // own event loop, and the zero timer fires inside it. The callback is copied into the
        // timer, but locals it captures by reference must live until the dialog closes. If another
        // window is active, the cast gives null and nothing is answered.
        QTimer::singleShot(0, [cevap] {
            if (auto *d = qobject_cast<core::TfrmTarihFilter *>(QApplication::activeModalWidget()))
                cevap(d);
        });
    }
    // An unsaved slip has an empty id box, which converts to 0, so a non-zero result means that
    // the save went through.
    qint64 fisId(TfrmStokFisi *f) { return f->EditStokFisID->text().toLongLong(); }
    // Net over gross of the cards' VAT group 1.
    double kdvCarpani() { return 1 + scalar("select KDVORAN from TBLSTOKKDV where ID=1").toDouble() / 100; }
    qint64 kasik = 0, catal = 0, peynir = 0;
};

TEST_F(StokFisiTest, EachKindStoresItsLinesWithItsDirectionAndPriceAndMovesTheStockOnHand)
{
    struct Durum
    {
        const char *tur, *gc, *baslik;
        double kasikFiyat, catalFiyat, kasikKalan, catalKalan;
    };
    // After each slip: opening 2 + 6, entry 2 + 6 more, exit 2 + 6 out again.
    const Durum durumlar[] = {
        {"SAF", "G", "STOK AÇILIŞ FİŞİ", 10, 4, 2, 6},
        {"SGF", "G", "STOK GİRİŞ FİŞİ", 10, 4, 4, 12},
        {"SCF", "C", "STOK ÇIKIŞ FİŞİ", 15, 7, 2, 6},
    };
    // The cases share one database and depend on their order, because each expected stock includes
    // the slips before it. For the fork: 6 after the opening slip, 6 + 6 = 12 after the entry, 12
    // - 6 = 6 after the exit.
    for (const Durum &d : durumlar) {
        TfrmStokFisi *f = yeni(d.tur);
        EXPECT_EQ(f->windowTitle(), QString(d.baslik));
        okut(f, "123");
        okut(f, "123");  // the same barcode again: one line of 2
        okut(f, "1234"); // another item whose barcode "123" begins: a line of its own, one case (6)
        ASSERT_EQ(f->stokSatirlari().rowCount(), 2) << d.tur;
        EXPECT_EQ(hucre(f, 0, "MIKTAR").toDouble(), 2);
        EXPECT_EQ(hucre(f, 1, "MIKTAR").toDouble(), 6);
        EXPECT_EQ(hucre(f, 0, "DEPOADI").toString(), "MERKEZ") << "scans take the default warehouse";
        f->barKaydetClick();
        ASSERT_NE(fisId(f), 0) << d.tur << messages->lastText().toStdString();
        const db::RowSet bas = rows("select TIPI, ISLEMTIPI, GCKOD, DOVIZ, FATTUTAR, DNMID from TBLFATURABAS where ID=:I",
                                    {{"I", fisId(f)}});
        EXPECT_EQ(bas.value(0, "TIPI").toString(), "SF");
        EXPECT_EQ(bas.value(0, "ISLEMTIPI").toString(), QString(d.tur));
        EXPECT_EQ(bas.value(0, "GCKOD").toString(), QString(d.gc));
        EXPECT_EQ(bas.value(0, "DOVIZ").toString(), "TL");
        // The header total includes VAT. The opening slip has 2 x 10 + 6 x 4 = 44 before VAT, the
        // exit slip 2 x 15 + 6 x 7 = 72 at sales prices.
        EXPECT_NEAR(bas.value(0, "FATTUTAR").toDouble(), (2 * d.kasikFiyat + 6 * d.catalFiyat) * kdvCarpani(), 1e-9);
        // Ordering by ID returns the lines in the order they were written, so row 0 is the spoon
        // and row 1 the fork, as on screen.
        const db::RowSet har = rows("select STOKID, GCKOD, MIKTAR, FIYAT, GIRISMIKTAR, CIKISMIKTAR, DEPOADI, KDVGRUP "
                                    "from TBLFATURAHAR where FATID=:I order by ID",
                                    {{"I", fisId(f)}});
        ASSERT_EQ(har.rowCount(), 2);
        EXPECT_EQ(har.value(0, "STOKID").toInt64(), kasik);
        EXPECT_EQ(har.value(0, "GCKOD").toString(), QString(d.gc));
        EXPECT_DOUBLE_EQ(har.value(0, "FIYAT").toDouble(), d.kasikFiyat);
        EXPECT_DOUBLE_EQ(har.value(1, "FIYAT").toDouble(), d.catalFiyat);
        // The quantity is repeated in the column of its direction. The first line is checked for
        // its 2 in that column, the second for a 0 in the opposite one.
        EXPECT_DOUBLE_EQ(har.value(0, QString(d.gc) == "G" ? "GIRISMIKTAR" : "CIKISMIKTAR").toDouble(), 2);
        EXPECT_DOUBLE_EQ(har.value(1, QString(d.gc) == "G" ? "CIKISMIKTAR" : "GIRISMIKTAR").toDouble(), 0);
        EXPECT_EQ(har.value(0, "KDVGRUP").toString(), "1.GRUP");
        EXPECT_DOUBLE_EQ(kalan(kasik), d.kasikKalan) << d.tur;
        EXPECT_DOUBLE_EQ(kalan(catal), d.catalKalan) << d.tur;
        f->close();
    }
}

// The form only leaves the time at "00:00" in the first minute after midnight, so the write is driven directly.
TEST_F(StokFisiTest, AtMidnightTheTimesStayEmptyButAnOpeningSlipKeepsItsSecondTime)
{
    struct Durum
    {
        const char *tur, *saat;
        bool saatBos, faturaSaatBos;
        const char *faturaSaat;
    };
    // With no time given, SAAT is stored as null for every kind, while FATURASAAT becomes 00:00:00
    // on an opening slip and null on the others. With 09:30 both columns are filled whatever the
    // kind.
    const Durum durumlar[] = {
        {"SAF", "", true, false, "00:00:00"},
        {"SGF", "", true, true, ""},
        {"SCF", "", true, true, ""},
        {"SAF", "09:30", false, false, "09:30:00"},
        {"SCF", "09:30", false, false, "09:30:00"},
    };
    for (const Durum &d : durumlar) {
        TfrmStokFisi *form = yeni(d.tur);
        okut(form, "123");
        StokFisi f;
        f.islemTipi = d.tur;
        f.gcKod = QString(d.tur) == "SCF" ? "C" : "G";
        f.firmaAdi = "ÖRNEK TİCARET";
        // An empty text parses to an invalid QTime, which is how this test passes a slip without a
        // time to the writer.
        f.saat = QTime::fromString(d.saat, "hh:mm");
        f.tarih = form->txtFisTarihi->date();
        // The request goes through the shared save routine with the form and its date box, but the
        // callback writes the header built here instead of one read from the boxes. It captures by
        // reference, so the slip must outlive the saveRecord call, and the id the writer assigns
        // is readable in f.id afterwards.
        core::SaveRequest r;
        r.form = form;
        r.dateEdit = form->txtFisTarihi;
        r.table = QStringLiteral("TBLFATURABAS");
        r.write = [&](core::SaveWriter &w) { stokFisiYaz(w, f, form->stokSatirlari()); };
        ASSERT_EQ(core::saveRecord(r), core::SaveOutcome::Done) << d.tur << messages->lastText().toStdString();
        ASSERT_NE(f.id, 0);
        const db::RowSet bas = rows("select SAAT, FATURASAAT from TBLFATURABAS where ID=:I", {{"I", f.id}});
        // Whether the column is null is checked apart from its value, since an empty time and
        // midnight are different things here.
        EXPECT_EQ(bas.value(0, "SAAT").isNull(), d.saatBos) << d.tur << " " << d.saat;
        EXPECT_EQ(bas.value(0, "FATURASAAT").isNull(), d.faturaSaatBos) << d.tur << " " << d.saat;
        if (!d.faturaSaatBos) {
            EXPECT_EQ(bas.value(0, "FATURASAAT").toTime().toString("hh:mm:ss"), QString(d.faturaSaat)) << d.tur;
        }
        form->close();
    }
}

// Nothing in the database keeps barcodes unique: a code two cards carry adds a line of neither and says so,
// while several price rows of one card are still that one card.
TEST_F(StokFisiTest, ABarcodeTwoCardsCarryAddsNoLine)
{
    TfrmStokFisi *f = yeni("SGF");
    // A second price row for the same card: a lookup that counts joined price rows instead of
    // distinct cards would take the next scan for an ambiguous barcode.
    fiyat(kasik, "Diğer", "V", 12, 16);
    okut(f, "123");
    EXPECT_EQ(messages->count(), 0);
    ASSERT_EQ(f->stokSatirlari().rowCount(), 1);
    // From here on two cards carry "123", while the slip already has a line of the first. The scan
    // must stop before merging, so that line stays at quantity 1.
    const qint64 ikinci = kart("KAŞIK 2", "KSK-2", "123", 0);
    fiyat(ikinci, "Toptan", "V", 1, 2);
    okut(f, "123");
    EXPECT_EQ(messages->lastText(), IkiKartBarkodMesaji);
    EXPECT_TRUE(f->txtBarkodOkut->text().isEmpty());
    ASSERT_EQ(f->stokSatirlari().rowCount(), 1);
    EXPECT_DOUBLE_EQ(hucre(f, 0, "MIKTAR").toDouble(), 1) << "nor merged into the first card's line";
}

TEST_F(StokFisiTest, ScaleLabelsAddTheirWeightAsANewLineEveryTime)
{
    TfrmStokFisi *f = yeni("SGF");
    okut(f, "2712345001505");
    okut(f, "2712345001505");
    ASSERT_EQ(f->stokSatirlari().rowCount(), 2) << "scale labels are never merged";
    for (int r = 0; r < 2; ++r) {
        EXPECT_EQ(hucre(f, r, "STOKID").toLongLong(), peynir);
        EXPECT_DOUBLE_EQ(hucre(f, r, "MIKTAR").toDouble(), 0.15);
        EXPECT_DOUBLE_EQ(hucre(f, r, "FIYAT").toDouble(), 200) << "entry slip: purchase price";
    }
    // Two lines of 0.15 x 200 make 60 before VAT.
    EXPECT_DOUBLE_EQ(f->txtBrutTutar->value(), 60);
    EXPECT_NEAR(f->txtNetTutar->value(), 60 * kdvCarpani(), 1e-9);

    // A "27" text of another length does nothing and stays in the box; an unknown label or barcode is told.
    okut(f, "27123450015");
    // The text has 11 characters and starts with "27", so it is neither a valid label nor looked
    // up as a barcode: no line, no message, and the box is not cleared.
    EXPECT_EQ(f->txtBarkodOkut->text(), "27123450015");
    EXPECT_EQ(messages->count(), 0);
    // The first text is a well-formed label whose item code 99999 belongs to no card, the second a
    // plain barcode nobody has. Both end in the same message and, unlike the text of wrong length,
    // both clear the box.
    for (const char *bilinmeyen : {"2799999001505", "999"}) {
        okut(f, bilinmeyen);
        EXPECT_EQ(messages->lastText(), "KAYIT BULUNAMADI STOK KAYITLARINIZI KONTROL EDİNİZ.");
        EXPECT_TRUE(f->txtBarkodOkut->text().isEmpty());
    }
    EXPECT_EQ(f->stokSatirlari().rowCount(), 2);
}

TEST_F(StokFisiTest, ChoosingAnItemInTheLineFillsItFromTheCardWithThePriceOfTheKind)
{
    TfrmStokFisi *f = yeni("SCF");
    // The warehouse is chosen before the line is added, so that a line filled with the default
    // "MERKEZ" would be noticed.
    f->txtDepoAdi->setCurrentIndex(f->txtDepoAdi->findText("ŞUBE"));
    f->barGrideEkleClick();
    ui::MemTable &t = f->stokSatirlari();
    t.setValue(0, "STOKID", catal); // what the "Stok Adı" drop-down posts
    EXPECT_EQ(hucre(f, 0, "BARKOD").toString(), "1234");
    EXPECT_EQ(hucre(f, 0, "FIRMAKOD").toString(), "CTL-1");
    EXPECT_DOUBLE_EQ(hucre(f, 0, "MIKTAR").toDouble(), 6) << "the case quantity";
    EXPECT_DOUBLE_EQ(hucre(f, 0, "FIYAT").toDouble(), 7) << "exit slip: sales price";
    EXPECT_EQ(hucre(f, 0, "DEPOADI").toString(), "ŞUBE") << "the depot box, not the default";
    EXPECT_EQ(hucre(f, 0, "GCKOD").toString(), "C");
    EXPECT_DOUBLE_EQ(f->txtBrutTutar->value(), 42);
    // Another item replaces every field, quantity and price included.
    t.setValue(0, "MIKTAR", 9.0);
    t.setValue(0, "STOKID", kasik);
    EXPECT_DOUBLE_EQ(hucre(f, 0, "MIKTAR").toDouble(), 1);
    EXPECT_DOUBLE_EQ(hucre(f, 0, "FIYAT").toDouble(), 15);
    EXPECT_EQ(hucre(f, 0, "BARKOD").toString(), "123");

    // The item picker appends its line to the slip it was opened for.
    auto *p = new TfrmStokListeModal(f);
    // This pointer names the slip that receives the line and has to be set before the pick is
    // confirmed.
    p->VeriAlStokFisi = f;
    p->show();
    ui::GridView *v = p->grStokModal->view();
    // The loop runs over displayed rows, which sorting or filtering may place differently from the
    // data, so dataRow translates each one before its ID is read. The focus is then set with the
    // displayed row number.
    for (int r = 0; r < v->rowCount(); ++r)
        if (v->data()->value(v->dataRow(r), QString("ID")).toLongLong() == peynir)
            p->grStokModal->setFocusedRow(r);
    p->barKaydiAlClick();
    ASSERT_EQ(t.rowCount(), 2);
    EXPECT_EQ(hucre(f, 1, "STOKID").toLongLong(), peynir);
    EXPECT_DOUBLE_EQ(hucre(f, 1, "FIYAT").toDouble(), 260);
    EXPECT_DOUBLE_EQ(hucre(f, 1, "MIKTAR").toDouble(), 1);
    EXPECT_EQ(hucre(f, 1, "DEPOADI").toString(), "ŞUBE");
}

// The slip reaches both pickers through core only: the account screens' picker and its own item picker, each
// registered by its subsystem; the caller gets the row taken.
TEST_F(StokFisiTest, ThePickersComeThroughCoreAndGiveTheRowTaken)
{
    const qint64 cari = insertId("INSERT INTO TBLCARIKAYIT (CARIKOD, UNVANSIRKET, FATURAADRESI, KAYITDURUMU) "
                                 "VALUES ('CR1', 'ALICI TİCARET', 'KONAK İZMİR', 'Aktif') RETURNING ID");
    TfrmStokFisi *f = yeni("SCF");
    // Registering an empty function takes the account picker out, so a registration made earlier
    // in the same program cannot open a modal window here that nothing would answer.
    core::seciciKaydet(core::Secici::Cari, {});
    f->barCariSecClick();
    EXPECT_EQ(f->txtFirmaAdi->text(), "ÖRNEK TİCARET") << "no account picker registered: nothing opens";

    // Registers the account screens' picker with core, after which the same button on the slip has
    // something to open.
    accounts::komutlariKaydet();
    ASSERT_TRUE(core::seciciVar(core::Secici::Cari));
    // Takes the row of `id` in the modal picker of type P as soon as it is shown.
    auto secilecek = [](auto *tur, qint64 id, auto grid) {
        using P = std::remove_pointer_t<decltype(tur)>;
        // The timer has to be queued before the call that opens the picker, because that call does
        // not return until the picker closes. The first argument of this helper is a null pointer
        // that serves only to name the picker's type and is never dereferenced. A failed assertion
        // in here leaves just this callback, not the test.
        QTimer::singleShot(0, [id, grid] {
            auto *p = qobject_cast<P *>(QApplication::activeModalWidget());
            ASSERT_NE(p, nullptr);
            ui::DataGrid *g = grid(p);
            ui::GridView *v = g->view();
            for (int r = 0; r < v->rowCount(); ++r)
                if (v->data()->value(v->dataRow(r), QString("ID")).toLongLong() == id)
                    g->setFocusedRow(r);
            p->barKaydiAlClick();
        });
    };
    auto cariGrid = [](accounts::TfrmCariListEkstre *p) { return p->cxGrid1; };
    secilecek(static_cast<accounts::TfrmCariListEkstre *>(nullptr), cari, cariGrid);
    // The name is emptied first, so the text found after the click can only come from the row
    // taken.
    f->txtFirmaAdi->clear();
    f->barCariSecClick();
    EXPECT_EQ(f->txtFirmaAdi->text(), "ALICI TİCARET");
    EXPECT_EQ(f->txtFirmaAdresi->text(), "KONAK İZMİR");

    secilecek(static_cast<accounts::TfrmCariListEkstre *>(nullptr), cari, cariGrid);
    // The same pick without the slip's button: the role string tells the picker who is asking, and
    // the chosen row comes back with its fields by name.
    const core::SecilenSatir cariSatiri = core::seciciAc(core::Secici::Cari, f, "CariAlStokFisi");
    EXPECT_EQ(cariSatiri.value("ID").toLongLong(), cari);
    EXPECT_EQ(cariSatiri.value("UNVANSIRKET").toString(), "ALICI TİCARET");

    secilecek(static_cast<TfrmStokListeModal *>(nullptr), peynir,
              [](TfrmStokListeModal *p) { return p->grStokModal; });
    // For this role the picker does two things: it returns the row and also appends the item to
    // the slip passed as owner, hence the one line checked below.
    const core::SecilenSatir stokSatiri = core::seciciAc(core::Secici::Stok, f, "VeriAlStokFisi");
    EXPECT_EQ(stokSatiri.value("ID").toLongLong(), peynir);
    EXPECT_EQ(stokSatiri.value("STOKCINSI").toString(), "PEYNİR");
    ASSERT_EQ(f->stokSatirlari().rowCount(), 1);
    EXPECT_EQ(hucre(f, 0, "STOKID").toLongLong(), peynir);

    // A picker closed without a pick gives nothing; a role the picker does not know is a programming error.
    QTimer::singleShot(0, [] {
        if (QWidget *p = QApplication::activeModalWidget())
            p->close();
    });
    EXPECT_TRUE(core::seciciAc(core::Secici::Stok, f, "VeriAlStokFisi").isEmpty());
    // No answer is queued for this call, so the unknown role has to be rejected before a modal
    // window opens; otherwise the test would wait for ever.
    EXPECT_THROW(core::seciciAc(core::Secici::Cari, f, "CariAlYok"), std::invalid_argument);
}

TEST_F(StokFisiTest, LinesWithoutAnItemAreNotSaved)
{
    TfrmStokFisi *f = yeni("SGF");
    // Empty lines are placed on both sides of the scanned one, so skipping them is tested before
    // and after a line that is stored.
    f->barGrideEkleClick();
    okut(f, "123");
    f->barGrideEkleClick();
    ASSERT_EQ(f->stokSatirlari().rowCount(), 3);
    f->barKaydetClick();
    ASSERT_NE(fisId(f), 0);
    EXPECT_EQ(count("select count(*) from TBLFATURAHAR where FATID=:I", {{"I", fisId(f)}}), 1);
    EXPECT_EQ(count("select count(*) from TBLFATURAHAR where (STOKID=0) or (STOKID is null)"), 0);

    // A stored slip whose on-screen lines carry no item keeps its stored line.
    auto *g = stokFisiAc(nullptr, fisId(f), false);
    ASSERT_NE(g, nullptr);
    // Only the lines on screen are removed here. The save then finds no line with an item, and it
    // must not take that as an order to delete the stored one.
    g->stokSatirlari().clear();
    g->barGrideEkleClick();
    g->barKaydetClick();
    EXPECT_EQ(count("select count(*) from TBLFATURAHAR where FATID=:I", {{"I", fisId(f)}}), 1);
}

TEST_F(StokFisiTest, SaveChecksAndASecondSaveUpdatesTheSameSlip)
{
    // Opened without the yeni helper, which would fill in the firm name and hide the first check.
    TfrmStokFisi *f = yeniStokFisi(nullptr, "SGF");
    okut(f, "123");
    f->barKaydetClick();
    EXPECT_EQ(messages->lastText(), "FIRMA ADI Bilgisi Yazılmalıdır.");
    EXPECT_EQ(messages->lastTitle(), "Uyarı");
    EXPECT_TRUE(f->EditStokFisID->text().isEmpty());

    f->txtFirmaAdi->setText("ÖRNEK");
    f->txtFisTarihi->setDate(core::session().DonemBitis.addDays(1));
    f->barKaydetClick();
    EXPECT_EQ(messages->lastTitle(), "Hatalı Dönem");
    EXPECT_TRUE(f->EditStokFisID->text().isEmpty());

    // The last day of the period still belongs to it: the day after was refused above, this one is
    // saved.
    f->txtFisTarihi->setDate(core::session().DonemBitis);
    f->barKaydetClick();
    const qint64 id = fisId(f);
    ASSERT_NE(id, 0);
    const QString kod = f->txtFaturaKodu->text();
    EXPECT_FALSE(kod.isEmpty());
    // The scan merges into the existing line, so the second save must store a quantity of 2 under
    // the same slip id and the same slip code.
    okut(f, "123");
    f->barKaydetClick();
    EXPECT_EQ(fisId(f), id);
    EXPECT_EQ(count("select count(*) from TBLFATURABAS where TIPI='SF'"), 1);
    EXPECT_EQ(scalar("select FATKOD from TBLFATURABAS where ID=:I", {{"I", id}}).toString(), kod);
    EXPECT_DOUBLE_EQ(scalar("select MIKTAR from TBLFATURAHAR where FATID=:I", {{"I", id}}).toDouble(), 2);

    // An opening slip with an empty description is stored under the count slip's name.
    TfrmStokFisi *a = yeniStokFisi(nullptr, "SAF");
    EXPECT_EQ(a->lblFirmaAdi->text(), "Açıklama");
    EXPECT_TRUE(a->txtFirmaAdresi->isHidden());
    a->txtFirmaAdi->clear();
    okut(a, "1234");
    a->barKaydetClick();
    ASSERT_NE(fisId(a), 0);
    EXPECT_EQ(scalar("select FIRMAADI from TBLFATURABAS where ID=:I", {{"I", fisId(a)}}).toString(),
              "STOK AÇILIŞ (SAYIM) FİŞİ");
    EXPECT_EQ(a->txtFirmaAdi->text(), "STOK AÇILIŞ (SAYIM) FİŞİ");
}

TEST_F(StokFisiTest, AFailedFirstSaveLeavesANewSlipThatTheNextSaveInserts)
{
    TfrmStokFisi *f = yeni("SGF");
    okut(f, "123");
    okut(f, "1234");
    // The card disappears after its line is on the slip, so the form still holds an id that no
    // longer exists when it saves.
    exec("delete from TBLSTOKFIYAT where STOKID=:S", {{"S", catal}});
    exec("delete from TBLSTOKKAYIT where ID=:S", {{"S", catal}}); // another station deletes the card
    f->barKaydetClick();
    // The reason is read from the message's detail, not from its main text.
    EXPECT_EQ(messages->messages().last().detail, core::KartSilinmisMesaji);
    EXPECT_TRUE(f->EditStokFisID->text().isEmpty()) << "back to a new slip";
    EXPECT_TRUE(f->txtFaturaKodu->text().isEmpty());
    // The header is checked as well as the form: nothing of the failed save may stay, although the
    // spoon's line was valid.
    EXPECT_EQ(count("select count(*) from TBLFATURABAS"), 0);

    // Row 1 is the line of the deleted card. With it gone the next save has to insert a header;
    // had the form kept an id from the failed attempt, it would try to update a slip that does not
    // exist.
    f->cxGrid1->setFocusedRow(1);
    f->barSatirSilClick();
    f->barKaydetClick();
    ASSERT_NE(fisId(f), 0);
    EXPECT_EQ(count("select count(*) from TBLFATURABAS"), 1);
    EXPECT_EQ(count("select count(*) from TBLFATURAHAR where FATID=:I", {{"I", fisId(f)}}), 1);
}

TEST_F(StokFisiTest, DeleteAsksRemovesHeaderAndLinesAndIsRefusedOutsideThePeriod)
{
    const QDate eski = core::session().DonemBaslama.addDays(-10);
    const qint64 kapali = belge("SF", "SGF", eski);
    satir(kapali, kasik, "G", 5);
    // The last argument chooses the purpose of the opened slip: true leaves delete enabled and
    // save disabled, false is used where a stored slip is opened for saving.
    TfrmStokFisi *f = stokFisiAc(nullptr, kapali, true);
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->barKaydet->isEnabled());
    EXPECT_TRUE(f->barSil->isEnabled());
    // No answer is queued, because the period check must come before the confirmation question.
    f->barSilClick();
    EXPECT_EQ(messages->lastTitle(), "Hatalı Dönem");
    EXPECT_EQ(messages->count(), 1) << "refused before the question";
    EXPECT_EQ(count("select count(*) from TBLFATURAHAR where FATID=:I", {{"I", kapali}}), 1);
    // Moving the date on screen into the period does not get round it: the stored date counts.
    f->txtFisTarihi->setDate(QDate::currentDate());
    f->barSilClick();
    EXPECT_EQ(messages->lastTitle(), "Hatalı Dönem");
    EXPECT_EQ(count("select count(*) from TBLFATURABAS where ID=:I", {{"I", kapali}}), 1);
    f->close();

    const qint64 acik = belge("SF", "SGF");
    satir(acik, kasik, "G", 5);
    // The form may be destroyed when it closes after the delete, so it is held in a QPointer,
    // which then turns null instead of dangling.
    QPointer<TfrmStokFisi> g = stokFisiAc(nullptr, acik, true);
    messages->clear();
    // The answer has to be waiting before the click, since the question is asked during it. The
    // messages were cleared just before, so the first text afterwards is that question.
    messages->queueAnswer(QMessageBox::Yes);
    g->barSilClick();
    EXPECT_EQ(messages->texts().value(0), "STOK FİŞİ HAREKETLERİYLE BİRLİKTE SİLİNECEKTİR. SİLİNSİN Mİ?");
    EXPECT_EQ(count("select count(*) from TBLFATURABAS where ID=:I", {{"I", acik}}), 0);
    EXPECT_EQ(count("select count(*) from TBLFATURAHAR where FATID=:I", {{"I", acik}}), 0);
    QCoreApplication::processEvents();
    EXPECT_TRUE(g.isNull() || !g->isVisible()) << "the slip closes after the delete";
}

TEST_F(StokFisiTest, PrintsTheStoredSlipWithItsCaptionLinesAndAmountInWords)
{
    TfrmStokFisi *f = yeni("SCF");
    int gosterilen = 0;
    const QString pdf = tdb->programDir() + "/stokfisi.pdf";
    // The display step is replaced by one that writes a PDF and counts successful exports, so the
    // test can read the printed text and also see that nothing was printed.
    TfrmStokFisi::raporGoster = [&](report::Report &r, QWidget *) { gosterilen += r.exportPdf(pdf); };
    f->barYazdirClick();
    EXPECT_EQ(gosterilen, 0) << "an unsaved slip prints nothing";
    okut(f, "123");
    okut(f, "123");
    f->txtIlgiliNot->setText("Depo sayımı farkı");
    f->barKaydetClick();
    ASSERT_NE(fisId(f), 0);
    f->barYazdirClick();
    // The hook is static and the replacement refers to locals of this test, so the preview is put
    // back before the results are checked; a later print through the old one would use variables
    // that no longer exist.
    TfrmStokFisi::raporGoster = [](report::Report &r, QWidget *p) { r.showPreview(p); };
    ASSERT_EQ(gosterilen, 1);
    const QString metin = test::pdfText(pdf);
    EXPECT_TRUE(metin.contains("STOK ÇIKIŞ FİŞİ")) << metin.toStdString();
    EXPECT_TRUE(metin.contains("KAŞIK"));
    EXPECT_TRUE(metin.contains("15,00")) << "the price";
    // The net is 2 x 15 = 30 plus VAT, written with two decimals and the Turkish decimal comma.
    EXPECT_TRUE(metin.contains(QLocale(QLocale::Turkish).toString(30 * kdvCarpani(), 'f', 2))) << "its net";
    EXPECT_TRUE(metin.contains(f->txtFaturaKodu->text()));
    EXPECT_TRUE(metin.contains("Depo sayımı farkı"));
    // Looks for "thirty" alone, because the rest of the wording depends on the VAT rate: at 18 %,
    // for example, the total is 35.40, which still begins with it.
    EXPECT_TRUE(metin.contains("OTUZ", Qt::CaseInsensitive)) << "the net total in words";
    EXPECT_TRUE(metin.contains("TL"));
}

TEST_F(StokFisiTest, OpeningSlipListShowsEveryLineAndOpensSlipsForEditingAndDeleting)
{
    const qint64 eski = belge("SF", "SAF", core::session().DonemBaslama.addYears(-1));
    satir(eski, kasik, "G", 1, 10);
    const qint64 yeniFis = belge("SF", "SAF");
    satir(yeniFis, kasik, "G", 2, 10);
    satir(yeniFis, catal, "G", 3, 4);
    satir(yeniFis, peynir, "G", 1, 200);
    satir(belge("SF", "SGF"), kasik, "G", 7); // an entry slip is not listed

    QPointer<TfrmStokAcilisFisList> l = stokAcilisFisListAc();
    ASSERT_TRUE(l);
    const auto &r = l->satirlar()->rowSet();
    ASSERT_EQ(r.rowCount(), 4) << "every line, earlier periods included";
    EXPECT_EQ(r.value(0, "ID").toInt64(), yeniFis) << "newest slip first";
    EXPECT_EQ(r.value(3, "ID").toInt64(), eski);
    EXPECT_EQ(r.value(0, "ISLEMTIPI").toString(), "Stok Açılış");
    const ui::GridView *v = l->grStokAcilisFisleri->view();
    // The footer sums the lines of both opening slips: 1 x 10 from the old one and 2 x 10 + 3 x 4
    // + 1 x 200 = 232 from the new one. The same 232 is the net of the three-line slip when it is
    // opened further down.
    EXPECT_DOUBLE_EQ(v->summaryValue(v->summaryIndex("NETTUTAR"))->toDouble(), 242);

    // "Yeni" twice: two independent opening slips; a save shows in the list at once.
    TfrmStokFisi *a = l->barYeniClick();
    TfrmStokFisi *b = l->barYeniClick();
    ASSERT_NE(a, b);
    EXPECT_EQ(a->EditIslemTipi->text(), "SAF");
    EXPECT_EQ(b->txtFisTarihi->date(), QDate::currentDate());
    okut(a, "1234");
    a->barKaydetClick();
    // One line more than the four before, without reloading the list by hand.
    EXPECT_EQ(l->satirlar()->rowSet().rowCount(), 5);

    // "Düzenle" and "Sil" on the focused row open the whole slip with their buttons.
    l->grStokAcilisFisleri->setFocusedRow(1); // a line of the three-line slip
    l->barDuzenleClick();
    // The global pointer gives the slip opened last, so it is copied before the next button
    // replaces it. The later comparison shows that "Sil" opens a form of its own and does not
    // reuse this one.
    TfrmStokFisi *d = frmStokFisi;
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->stokSatirlari().rowCount(), 3);
    EXPECT_EQ(d->EditIslemTipi->text(), "SAF");
    EXPECT_FALSE(d->barYeni->isEnabled());
    EXPECT_TRUE(d->barKaydet->isEnabled());
    EXPECT_FALSE(d->barSil->isEnabled());
    EXPECT_DOUBLE_EQ(d->txtNetTutar->value(), 232);
    l->barSilClick();
    TfrmStokFisi *s = frmStokFisi;
    ASSERT_NE(s, d);
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(s->barKaydet->isEnabled());
    EXPECT_TRUE(s->barSil->isEnabled());

    // Closing the list closes the slips opened from it.
    QPointer<TfrmStokFisi> pa = a, pd = d;
    delete l.data();
    EXPECT_TRUE(pa.isNull());
    EXPECT_TRUE(pd.isNull());
}

TEST_F(StokFisiTest, StatementListsTheItemsLinesPerCurrencyAndFiltersByDate)
{
    const int y = QDate::currentDate().year();
    // Writes a one-line document for the spoon and sets the currency on both header and line, so
    // the two agree. The direction follows the kind: "C" for an exit slip, "G" otherwise.
    auto fis = [this](const char *tur, const QDate &tarih, double miktar, double fiyat, const char *doviz = "TL") {
        const qint64 id = belge("SF", tur, tarih);
        exec("update TBLFATURABAS set DOVIZ=:D where ID=:I", {{"D", QString(doviz)}, {"I", id}});
        satir(id, kasik, QString(tur) == "SCF" ? "C" : "G", miktar, fiyat);
        exec("update TBLFATURAHAR set DOVIZ=:D where FATID=:I", {{"D", QString(doviz)}, {"I", id}});
        return id;
    };
    // The dates sit on and just outside the edges of March, the range filtered below: 1 and 31
    // March must stay in, 28 February and 1 April must drop out.
    fis("SGF", QDate(y, 2, 28), 10, 8);
    fis("SCF", QDate(y, 3, 1), 4, 12);
    fis("SGF", QDate(y, 3, 31), 1, 10);
    fis("SGF", QDate(y, 4, 1), 2, 10);
    fis("SGF", QDate(y, 3, 15), 5, 3, "DOLAR");
    satir(belge("SF", "SGF", QDate(y, 3, 10)), catal, "G", 50); // another item

    TfrmStokHareket *h = stokHareketAc();
    EXPECT_EQ(h->satirlar()->rowSet().rowCount(), 0) << "no item chosen";
    h->barStokSec->setValue(kasik);
    const auto &r = h->satirlar()->rowSet();
    // The four TL documents; the one in DOLAR and the fork's line are left out.
    ASSERT_EQ(r.rowCount(), 4);
    EXPECT_EQ(r.value(0, "TARIH").toDate(), QDate(y, 2, 28)) << "oldest first";
    EXPECT_EQ(r.value(1, "ISLEMTIPI").toString(), "Çıkış Fişi");
    EXPECT_EQ(r.value(0, "ISLEMTIPI").toString(), "Giriş Fişi");
    const ui::GridView *v = h->grStok->view();
    // 10 + 4 + 1 + 2 = 17, the exit of 4 being added and not subtracted.
    EXPECT_DOUBLE_EQ(v->summaryValue(v->summaryIndex("MIKTAR"))->toDouble(), 17)
        << "quantities add up whatever their direction";
    // A plain average of the prices, (8 + 12 + 10 + 10) / 4 = 10. Weighted by quantity it would be
    // 158 / 17, about 9.29.
    EXPECT_DOUBLE_EQ(v->summaryValue(v->summaryIndex("FIYAT"))->toDouble(), 10);

    // "Filtrele": both end days in, the day before and after out; the next "Filtrele" presets the range.
    ui::GridView *gv = h->grStok->view();
    QDate onayBas, onayBit;
    // Notes the start date the dialog opens with before overwriting it, then confirms 1 to 31
    // March. The answer is queued first and the button pressed after, because the dialog blocks
    // until it is answered.
    auto marti = [&] {
        tarihSec([&](core::TfrmTarihFilter *d) {
            onayBas = d->txtBasTarih->date();
            d->txtBasTarih->setDate(QDate(y, 3, 1));
            d->txtBitTarih->setDate(QDate(y, 3, 31));
            d->btnTarihAraligi->click();
        });
        h->barFiltreleClick();
    };
    marti();
    EXPECT_EQ(onayBas, QDate::currentDate()) << "no range yet: today";
    ASSERT_EQ(gv->rowCount(), 2);
    EXPECT_EQ(h->txtBasTarih->date(), QDate(y, 3, 1));
    // This time the dates are only read, to see the last range offered again, and the dialog is
    // left through its button for dropping the filter.
    tarihSec([&](core::TfrmTarihFilter *d) {
        onayBas = d->txtBasTarih->date();
        onayBit = d->txtBitTarih->date();
        d->btnFiltreIptal->click();
    });
    h->barFiltreleClick();
    EXPECT_EQ(onayBas, QDate(y, 3, 1));
    EXPECT_EQ(onayBit, QDate(y, 3, 31));
    EXPECT_EQ(gv->rowCount(), 4) << "Filtre İptal shows every line again";
    marti();
    EXPECT_EQ(onayBas, QDate::currentDate()) << "after Filtre İptal: today again";
    ASSERT_EQ(gv->rowCount(), 2);

    // Another currency drops the filter and lists that currency's documents.
    h->barParaAdi->setCurrentIndex(1);
    // Dropping the filter matters for the count after it: a date range left over from the other
    // currency could hide documents without a sign on screen.
    EXPECT_FALSE(gv->filterActive());
    ASSERT_EQ(h->satirlar()->rowSet().rowCount(), 1);
    EXPECT_EQ(h->satirlar()->rowSet().value(0, "DOVIZ").toString(), "DOLAR");
    EXPECT_TRUE(h->txtBasTarih->text().isEmpty());

    // A slip saved while the statement is open shows at once.
    h->barParaAdi->setCurrentIndex(0);
    TfrmStokFisi *f = yeni("SGF");
    okut(f, "123");
    f->barKaydetClick();
    // Back in TL the statement has its four lines again and gains the one just saved; the slip
    // reaches it without the item being chosen again.
    EXPECT_EQ(h->satirlar()->rowSet().rowCount(), 5);
}

TEST_F(StokFisiTest, TheWindowsShowEveryCaptionWhole)
{
    TfrmStokFisi *f = yeni("SGF");
    TfrmStokAcilisFisList *l = stokAcilisFisListAc();
    l->resize(1200, 700);
    TfrmStokHareket *h = stokHareketAc(kasik, "TL");
    h->resize(1200, 700);
    for (QWidget *w : {static_cast<QWidget *>(f), static_cast<QWidget *>(l), static_cast<QWidget *>(h)}) {
        w->show();
        // Pending show and layout events have to run before the widths are measured, or captions
        // would be checked against sizes that are not final.
        QCoreApplication::processEvents();
        // Comparing with an empty list, not just testing for emptiness, makes a failure print the
        // captions that were cut.
        EXPECT_EQ(test::cutTexts(w), QStringList()) << w->objectName().toStdString();
    }
}

} // namespace
