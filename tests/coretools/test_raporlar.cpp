/*
 * Reports are made through the dialog that a menu entry opens, with RaporGosterimi replaced so
 * that a click on btnYeni writes a PDF instead of opening a preview. The result is then read in
 * two places: the data sets still bound to the shared report component, through column(), and the
 * text and images of the PDF. The designer tests replace showDesigner in the same way and copy the
 * rows while a design is open. Both hooks are global and outlive a test, so they are set back to
 * the real windows afterwards.
 */
#include "platform/db/value.h"
// The two period reports on a small fixture of cash, bank and cheque rows: the status report's three date
// windows, the left-out transfers and nameless movements, the named objects, the company logo, checked in
// the PDF text; the daily movement report's range; and the dialog's refusals.

#include "tests/coretools/tools_fixture.h"

#include "accounts/uCariListe.h"
#include "core/uAnaForm.h"
#include "core/uRaporDizayn.h"
#include "core/reportcatalog.h"
#include "core/uRaporlar.h"
#include "core/uSirAdresBil.h"
#include "platform/report/designer.h"
#include "database/ledgers/banka.h"
#include "database/ledgers/cari.h"
#include "database/ledgers/kasa.h"
#include "platform/report/engine.h"
#include "platform/ui/navbar.h"
#include "platform/ui/combos.h"
#include "platform/ui/dateedits.h"

#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

namespace tools {
namespace {

// Holds the rows and the preview hook the tests share. A test that needs other movements inserts
// them itself, or first deletes the ones SetUp wrote.
class RaporTest : public ToolsTest
{
public:
    // The base class comes first: the inserts need the database it opens.
    void SetUp() override
    {
        ToolsTest::SetUp();
        // The bank account and the account card get fixed IDs, because the movement and paper rows
        // below refer to both as 1.
        exec(QStringLiteral("INSERT INTO TBLBNKHESAPKAYIT (ID,HSPKOD,BANKAADI) VALUES (1,'HK000001','ZİRAAT')"));
        exec(QStringLiteral("INSERT INTO TBLCARIKAYIT (ID,CARIKOD,UNVANSIRKET) VALUES (1,'CR1','ALFA LTD')"));
        // No cash register is inserted: the database already has one, and its ID is read instead
        // of assumed.
        const qint64 kasa = scalar(QStringLiteral("select ID from TBLKASAKAYIT")).toInt64();
        // tablo picks the ledger: "K" goes to TBLKASAHAR, "H" to TBLBNKHESAPHAR. gc picks the
        // side: with "G" the amount goes to ALACAK and BORC is 0, otherwise the reverse. So the
        // first row, G 1000, is stored as ALACAK 1000 and counts as money in, while the C 300 row
        // becomes BORC 300 and counts as money out.
        struct Row { const char *tablo, *tarih, *tip, *gc, *ad; double tutar; const char *doviz; };
        // The totals asserted further down are sums over these rows. Changing an amount, or moving
        // a date across 28 February, 15 March or 31 March, changes them. The DOLAR row shares its
        // date and name with the 500 TL row, so only the currency can keep the two apart.
        const Row rows[] = {
            // carried over (period start .. end of February)
            {"K", "2026-01-10", "KG", "G", "KİRA GELİRİ", 1000, "TL"},
            {"K", "2026-02-20", "KC", "C", "ELEKTRİK", 300, "TL"},
            {"H", "2026-02-01", "HG", "G", "SATIŞ", 2000, "TL"},
            // 1 to 14 March: in neither window
            {"K", "2026-03-05", "KG", "G", "KİRA GELİRİ", 777, "TL"},
            // the month
            {"K", "2026-03-20", "KG", "G", "KİRA GELİRİ", 500, "TL"},
            {"K", "2026-03-25", "KC", "C", "ELEKTRİK", 120, "TL"},
            {"K", "2026-03-21", "KVC", "C", "VİRMAN", 50, "TL"},
            {"K", "2026-03-22", "KG", "G", nullptr, 40, "TL"},
            {"H", "2026-03-18", "HG", "G", "KİRA GELİRİ", 250, "TL"},
            {"H", "2026-03-19", "HVG", "G", "VİRMAN", 60, "TL"},
            {"K", "2026-03-20", "KG", "G", "KİRA GELİRİ", 99, "DOLAR"},
        };
        for (const Row &r : rows) {
            // The QByteArray makes this a comparison of text; two bare char pointers would be
            // compared by address.
            const bool k = QByteArray(r.tablo) == "K";
            const bool giris = QByteArray(r.gc) == "G";
            // A null ad is bound as a database NULL, not as an empty name, and that makes the 40
            // TL row nameless. Names are read as UTF-8 for their Turkish letters; the codes are
            // plain ASCII.
            exec(QStringLiteral("INSERT INTO %1 (%2,TARIH,ISLEMTIPI,GCKOD,ISLEMADI,BORC,ALACAK,DOVIZ) "
                                "VALUES (:K,:T,:I,:G,:A,:B,:L,:D)")
                     .arg(k ? QStringLiteral("TBLKASAHAR") : QStringLiteral("TBLBNKHESAPHAR"),
                          k ? QStringLiteral("KASAID") : QStringLiteral("HESAPID")),
                 {{QStringLiteral("K"), k ? kasa : qint64(1)},
                  {QStringLiteral("T"), QDate::fromString(QString::fromLatin1(r.tarih), Qt::ISODate)},
                  {QStringLiteral("I"), QString::fromLatin1(r.tip)},
                  {QStringLiteral("G"), QString::fromLatin1(r.gc)},
                  {QStringLiteral("A"), r.ad ? db::Value(QString::fromUtf8(r.ad)) : db::Value()},
                  {QStringLiteral("B"), giris ? 0.0 : r.tutar},
                  {QStringLiteral("L"), giris ? r.tutar : 0.0},
                  {QStringLiteral("D"), QString::fromLatin1(r.doviz)}});
        }
        // Each paper after the first differs from it in a way that matters to the status report
        // for 15 to 31 March: CEK-222 has the other TIPI, CEK-333 is in DOLAR, SNT-444 is a note
        // received inside the month, and SNT-555 is received two days after the end. Only CEK-111
        // and SNT-444 should be listed there.
        struct Paper { const char *tablo, *no, *tipi, *alindi; double tutar; const char *doviz; };
        for (const Paper p : {Paper{"TBLCEKKAYIT", "CEK-111", "M", "2026-02-10", 5000, "TL"},
                              Paper{"TBLCEKKAYIT", "CEK-222", "K", "2026-02-10", 6000, "TL"},
                              Paper{"TBLCEKKAYIT", "CEK-333", "M", "2026-02-10", 7000, "DOLAR"},
                              Paper{"TBLSENETKAYIT", "SNT-444", "M", "2026-03-16", 800, "TL"},
                              Paper{"TBLSENETKAYIT", "SNT-555", "M", "2026-04-02", 900, "TL"}}) {
            const bool cek = QByteArray(p.tablo) == "TBLCEKKAYIT";
            // Cheques and notes keep their number and place in differently named columns, so those
            // names are filled in per table. The due date is 30 June on all of them, which leaves
            // the receipt date as the only date that can separate them.
            exec(QStringLiteral("INSERT INTO %1 (%2,TIPI,ALCARIID,ALCARITARIH,VADETARIHI,TUTAR,DOVIZ,%3) "
                                "VALUES (:N,:T,1,:A,'2026-06-30',:U,:D,'P')")
                     .arg(QString::fromLatin1(p.tablo), cek ? QStringLiteral("CEKNO") : QStringLiteral("SENETNO"),
                          cek ? QStringLiteral("CEKINYERI") : QStringLiteral("SENETYERI")),
                 {{QStringLiteral("N"), QString::fromLatin1(p.no)},
                  {QStringLiteral("T"), QString::fromLatin1(p.tipi)},
                  {QStringLiteral("A"), QDate::fromString(QString::fromLatin1(p.alindi), Qt::ISODate)},
                  {QStringLiteral("U"), p.tutar},
                  {QStringLiteral("D"), QString::fromLatin1(p.doviz)}});
        }
        // Stands in for the preview window, which would wait for a user. Each report gets its own
        // file, rapor1.pdf, rapor2.pdf and so on, and pdf names the latest one. A failed ASSERT in
        // here leaves only this lambda, not the test that clicked.
        core::TfrmRaporlar::RaporGosterimi = [this](report::Report &r, QWidget *) {
            ++shown;
            pdf = prog() + QStringLiteral("rapor%1.pdf").arg(shown);
            ASSERT_TRUE(r.exportPdf(pdf));
        };
    }
    // The replaced hook captures this fixture, so it has to be swapped for the real preview before
    // the fixture is destroyed.
    void TearDown() override
    {
        core::TfrmRaporlar::RaporGosterimi = [](report::Report &r, QWidget *p) { r.showPreview(p); };
        ToolsTest::TearDown();
    }
    // Goes through the main form's menu as a user would. A refused click is recorded with EXPECT,
    // since a function that returns a value cannot use ASSERT; callers therefore check the pointer
    // themselves.
    core::TfrmRaporlar *open(const char *entry)
    {
        EXPECT_TRUE(anaForm->girisTikla(QString::fromLatin1(entry)));
        return core::frmRaporlar;
    }
    // Reads one field from top to bottom, so comparisons with it also check the row order. The
    // data set has to be bound to the report at the time of the call.
    static QStringList column(report::Report &r, const QString &ds, const QString &field)
    {
        QStringList out;
        const report::DataSetPtr d = r.dataSet(ds);
        const int f = d->fieldNames().indexOf(field);
        for (int i = 0; i < d->rowCount(); ++i) {
            // The sums come as exact decimals.
            const QVariant v = d->value(i, f);
            // Decimals are turned into short text such as "700", without trailing zeros.
            // QString::number keeps six significant digits by default, so a larger expected sum,
            // say 1234567, would come out rounded in exponent form.
            out << (v.metaType() == QMetaType::fromType<decimal::Decimal>() ? QString::number(v.value<decimal::Decimal>().toDouble())
                                                                       : v.toString());
        }
        return out;
    }
    // A line of the PDF text squeezed to single blanks.
    static QString squeezed(const QString &text) { return text.simplified(); }
    // Counts the reports produced in this test; 0 after a click means that the dialog did not
    // print.
    int shown = 0;
    QString pdf;
};

TEST_F(RaporTest, TheDesignerPreviewsEachTemplateWithRowsOfTheOpenDatabase)
{
    // The program's start registers the account screens too; the designer's rows come from what the start
    // installed, nothing of the test's own.
    accounts::komutlariKaydet();
    exec(QStringLiteral("INSERT INTO TBLSIRADRESBIL (SIRKETADI) VALUES ('ÇAĞLAR TİCARET')"));
    QHash<QString, QHash<QString, QStringList>> seen; // item -> dataset -> values of a field
    QString item;
    // Names the one field to read from each data set of interest; data sets not listed here are
    // skipped by the hook.
    const QHash<QString, QString> field = {{QStringLiteral("dbCariListe"), QStringLiteral("UNVANSIRKET")},
                                           {QStringLiteral("dbCariBakiyeTop"), QStringLiteral("DOVIZ")},
                                           {QStringLiteral("dbSirAdresBil"), QStringLiteral("SIRKETADI")},
                                           {QStringLiteral("dbGelirIslemleri"), QStringLiteral("ISLEMADI")},
                                           {QStringLiteral("dbCariHarBul"), QStringLiteral("HRKKOD")}};
    // The rows have to be copied here, while the designer is being shown, because they are unbound
    // again once it returns. Results are filed under item, which must therefore be set before each
    // click.
    core::TfrmRaporDizayn::showDesigner = [&](report::Designer &d) {
        for (const QString &ds : d.report().dataSetNames())
            if (field.contains(ds))
                seen[item][ds] = column(d.report(), ds, field.value(ds));
    };
    // Gives the account a movement of its own, since SetUp writes only cash and bank movements.
    exec(QStringLiteral("INSERT INTO TBLCARIHAR (CARIID,HRKKOD,TARIH,ISLEMTIPI,GCKOD,BORC,DOVIZ) "
                        "VALUES (1,'CH1','2026-03-01','BD','C',15,'TL')"));
    ASSERT_TRUE(anaForm->girisTikla(QStringLiteral("niRaporDizayn")));
    ASSERT_NE(core::frmRaporDizayn, nullptr);
    ui::NavBar *nav = core::frmRaporDizayn->navBar();
    for (const QString &g : nav->groupNames())
        nav->setGroupExpanded(g, true);
    for (const char *name : {"NavCariListe", "NavGelirGiderRaporu", "NavCariHareket"}) {
        item = QString::fromLatin1(name);
        ASSERT_TRUE(nav->clickItem(item)) << name;
    }
    EXPECT_EQ(seen[QStringLiteral("NavCariListe")][QStringLiteral("dbCariListe")], QStringList{QStringLiteral("ALFA LTD")});
    EXPECT_EQ(seen[QStringLiteral("NavCariListe")][QStringLiteral("dbCariBakiyeTop")], QStringList{QStringLiteral("TL")});
    // the status report's queries read the active period in the default currency
    const QStringList gelir = seen[QStringLiteral("NavGelirGiderRaporu")][QStringLiteral("dbGelirIslemleri")];
    // Only the presence of the name is checked, because the dates come from the active period here
    // and not from the test.
    EXPECT_TRUE(gelir.contains(QStringLiteral("KİRA GELİRİ"))) << gelir.join(u',').toStdString();
    EXPECT_EQ(seen[QStringLiteral("NavGelirGiderRaporu")][QStringLiteral("dbSirAdresBil")],
              QStringList{QStringLiteral("ÇAĞLAR TİCARET")});
    EXPECT_EQ(seen[QStringLiteral("NavCariHareket")][QStringLiteral("dbSirAdresBil")],
              QStringList{QStringLiteral("ÇAĞLAR TİCARET")});
    // Checks that the data set was offered to the design; its rows are not compared.
    EXPECT_TRUE(seen[QStringLiteral("NavCariHareket")].contains(QStringLiteral("dbCariHarBul")));

    // Rows read for a design are not kept: a card added since shows in the next design.
    exec(QStringLiteral("INSERT INTO TBLCARIKAYIT (ID,CARIKOD,UNVANSIRKET) VALUES (2,'CR2','BETA AŞ')"));
    // A null data set shows that the preview took its rows off the shared component when the
    // designer closed, so the next design has to query again.
    EXPECT_EQ(core::reportComponent(QStringLiteral("rpCariListe"))->dataSet(QStringLiteral("dbCariListe")), nullptr);
    item = QStringLiteral("NavCariListe");
    // The same item is clicked again, so this result replaces the earlier one in seen.
    ASSERT_TRUE(nav->clickItem(item));
    EXPECT_EQ(seen[item][QStringLiteral("dbCariListe")], (QStringList{QStringLiteral("ALFA LTD"), QStringLiteral("BETA AŞ")}));
    // The replaced hook refers to locals of this test and must not stay installed after it ends.
    core::TfrmRaporDizayn::showDesigner = [](report::Designer &d) { d.exec(); };
}

// The report components are shared by prints and the designer: what a print bound is let go before the
// designer binds its rows, so after a change of database it shows the open database's rows, whatever ran before.
TEST_F(RaporTest, TheDesignerLetsGoOfTheRowsALastPrintBound)
{
    accounts::komutlariKaydet();
    exec(QStringLiteral("INSERT INTO TBLSIRADRESBIL (SIRKETADI) VALUES ('BİRİNCİ FİRMA')"));
    core::TfrmRaporlar *f = open("barGelirGiderDurum");
    ASSERT_TRUE(f);
    f->txtBaslamaTarihi->setDate(QDate(2026, 3, 1));
    QTest::mouseClick(f->btnYeni, Qt::LeftButton);
    ASSERT_EQ(shown, 1);
    // The reference stays usable across the change of database because the component belongs to
    // the program, not to the dialog or the connection.
    report::Report &r = *core::reportComponent(QStringLiteral("rpGelirGiderDurum"));
    // This is the state the test depends on: after the print, the first company's row is still
    // bound to the component.
    ASSERT_EQ(column(r, QStringLiteral("dbSirAdresBil"), QStringLiteral("SIRKETADI")), QStringList{QStringLiteral("BİRİNCİ FİRMA")});

    // Another database opened: its own company, no movements.
    const QString ikinci = tdb->copyTemplate(QStringLiteral("IKINCI.FDB"));
    {
        // The second database is filled over a connection of its own, with the same parameters
        // except the file, while the program is still connected to the first.
        db::ConnectionParams p = tdb->params();
        p.database = ikinci;
        db::Connection c(p);
        db::Transaction tr(c);
        tr.start();
        db::Query(tr, QStringLiteral("INSERT INTO TBLSIRADRESBIL (SIRKETADI) VALUES ('İKİNCİ FİRMA')")).execute();
        // Committed before the program connects, since other transactions cannot see the row until
        // then.
        tr.commit();
        dm->disconnect();
        dm->connect(p);
    }
    QHash<QString, QStringList> seen;
    // Two data sets are enough: the company row tells which database was read, and the income rows
    // would give away movements left over from the first.
    core::TfrmRaporDizayn::showDesigner = [&](report::Designer &d) {
        for (const QString &ds : d.report().dataSetNames())
            if (ds == QLatin1String("dbSirAdresBil") || ds == QLatin1String("dbGelirIslemleri"))
                seen[ds] = column(d.report(), ds, ds == QLatin1String("dbSirAdresBil") ? QStringLiteral("SIRKETADI")
                                                                                     : QStringLiteral("ISLEMADI"));
    };
    ASSERT_TRUE(anaForm->girisTikla(QStringLiteral("niRaporDizayn")));
    ui::NavBar *nav = core::frmRaporDizayn->navBar();
    for (const QString &g : nav->groupNames())
        nav->setGroupExpanded(g, true);
    ASSERT_TRUE(nav->clickItem(QStringLiteral("NavGelirGiderRaporu")));
    core::TfrmRaporDizayn::showDesigner = [](report::Designer &d) { d.exec(); };
    EXPECT_EQ(seen.value(QStringLiteral("dbSirAdresBil")), QStringList{QStringLiteral("İKİNCİ FİRMA")});
    // The first database has KİRA GELİRİ movements, so an empty list can only come from the second
    // one.
    EXPECT_TRUE(seen.value(QStringLiteral("dbGelirIslemleri")).isEmpty())
        << seen.value(QStringLiteral("dbGelirIslemleri")).join(u',').toStdString();
    EXPECT_EQ(r.dataSet(QStringLiteral("dbSirAdresBil")), nullptr) << "the design's rows go with it";
}

// Follows the report from the typed start date, through the derived dates and the bound data sets,
// to the printed totals.
TEST_F(RaporTest, TheStatusReportSplitsCarriedOverMonthAndTheDaysInNeither)
{
    core::TfrmRaporlar *f = open("barGelirGiderDurum");
    ASSERT_TRUE(f);
    // EditRapor holds the number of the report the dialog was opened for: 1 is the status report,
    // 2 the daily movements.
    EXPECT_EQ(f->EditRapor->text(), QStringLiteral("1"));
    f->txtBaslamaTarihi->setFocus();
    typeText(f->txtBaslamaTarihi, QStringLiteral("15.03.2026"));
    // Posting the typed date is what fills in the other date boxes, checked next.
    f->txtBaslamaTarihi->post();
    // From 15.03.2026 the dialog derives the last day of that month, the whole month before it
    // (2026 is no leap year, so it ends on the 28th) and the start of the period, 1 January. The
    // carried-over window ends on 28 February and the month starts on the 15th, which leaves 1 to
    // 14 March in neither.
    EXPECT_EQ(f->txtBitisTarihi->date(), QDate(2026, 3, 31));
    EXPECT_EQ(f->txtOncekiBaslama->date(), QDate(2026, 2, 1));
    EXPECT_EQ(f->txtOncekiTarih->date(), QDate(2026, 2, 28));
    EXPECT_EQ(f->txtDnmBasTarih->date(), QDate(2026, 1, 1));
    QTest::mouseClick(f->btnYeni, Qt::LeftButton);
    ASSERT_EQ(shown, 1);

    // Expected carry-over, cash first and then bank: cash is 1000 in less 300 out, which gives
    // 700, and bank is the single 2000 of 1 February.
    report::Report &r = *core::reportComponent(QStringLiteral("rpGelirGiderDurum"));
    // Carried over: January and February only.
    EXPECT_EQ(column(r, QStringLiteral("dbDevredenKasaBanka"), QStringLiteral("DEVREDENTUTAR")),
              (QStringList{QStringLiteral("700"), QStringLiteral("2000")}));
    // The month: 15 to 31 March; the 777 of 5 March is in neither, the transfer counts in the cash totals.
    EXPECT_EQ(column(r, QStringLiteral("dbKasaBankaBakiye"), QStringLiteral("TOPLAMGIRIS")),
              (QStringList{QStringLiteral("540"), QStringLiteral("310")}));
    // Cash out is 120 for electricity plus the 50 transfer. The receipts above add up likewise:
    // 500 plus the nameless 40 gives 540 in cash, and 250 plus the 60 transfer gives 310 in the
    // bank.
    EXPECT_EQ(column(r, QStringLiteral("dbKasaBankaBakiye"), QStringLiteral("TOPLAMCIKIS")),
              (QStringList{QStringLiteral("170"), QStringLiteral("0")}));
    // Income per name from each ledger; transfers and nameless rows left out; dollars not mixed in.
    EXPECT_EQ(column(r, QStringLiteral("dbGelirIslemleri"), QStringLiteral("TOPLAMGELIR")),
              (QStringList{QStringLiteral("500"), QStringLiteral("250")}));
    // The same name appears twice because cash and bank are grouped separately and not merged into
    // one 750 line.
    EXPECT_EQ(column(r, QStringLiteral("dbGelirIslemleri"), QStringLiteral("ISLEMADI")),
              (QStringList{QStringLiteral("KİRA GELİRİ"), QStringLiteral("KİRA GELİRİ")}));
    // The 50 transfer is left out here although it counts in the cash total, and the 300 of
    // February belongs to the carry-over.
    EXPECT_EQ(column(r, QStringLiteral("dbGiderIslemleri"), QStringLiteral("TOPLAMGIDER")), QStringList{QStringLiteral("120")});
    // Received papers from the period start to the end date, in the currency.
    QStringList papers = column(r, QStringLiteral("dbCekSenetGiris"), QStringLiteral("CEKNO"));
    // Sorted so that the check does not depend on whether cheques or notes are listed first.
    papers.sort();
    EXPECT_EQ(papers, (QStringList{QStringLiteral("CEK-111"), QStringLiteral("SNT-444")}));
    // The place code 'P' stored by SetUp is shown as a word.
    EXPECT_EQ(column(r, QStringLiteral("dbCekSenetGiris"), QStringLiteral("CEKINYERI")),
              (QStringList{QStringLiteral("Portföy"), QStringLiteral("Portföy")}));

    const QString text = squeezed(pdfText(pdf));
    EXPECT_TRUE(text.contains(QStringLiteral("15.03.2026 - 31.03.2026 Tarihleri Arası Durum Raporu"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("TEST.FDB")));
    // 700 from cash plus 2000 from the bank, printed with the Turkish thousands point and decimal
    // comma. The other totals follow from the same rows: 500 + 250 is 750 income, and 5000 + 800
    // is 5800 in papers.
    EXPECT_TRUE(text.contains(QStringLiteral("Toplam Devreden : 2.700,00")));
    EXPECT_TRUE(text.contains(QStringLiteral("Toplam Gelir : 750,00")));
    EXPECT_TRUE(text.contains(QStringLiteral("Toplam Gider : 120,00")));
    EXPECT_TRUE(text.contains(QStringLiteral("Toplam Çek / Senet : 5.800,00")));
    EXPECT_TRUE(text.contains(QStringLiteral("ZİRAAT")));
    // These three must not show up anywhere on paper: the movement between the windows, the cheque
    // of the other TIPI and the note received after the end date.
    EXPECT_FALSE(text.contains(QStringLiteral("777")));
    EXPECT_FALSE(text.contains(QStringLiteral("CEK-222")));
    EXPECT_FALSE(text.contains(QStringLiteral("SNT-555")));
}

TEST_F(RaporTest, TheStatusReportTakesTheChosenCurrency)
{
    core::TfrmRaporlar *f = open("barGelirGiderDurum");
    ASSERT_TRUE(f);
    f->txtBaslamaTarihi->setDate(QDate(2026, 3, 1));
    f->txtParaAdi->setCurrentIndex(1); // "$"
    QTest::mouseClick(f->btnYeni, Qt::LeftButton);
    report::Report &r = *core::reportComponent(QStringLiteral("rpGelirGiderDurum"));
    // The dollar rows are the mirror image of the lira test: one cash receipt of 99 and one
    // cheque, with none of the lira amounts.
    EXPECT_EQ(column(r, QStringLiteral("dbGelirIslemleri"), QStringLiteral("TOPLAMGELIR")), QStringList{QStringLiteral("99")});
    EXPECT_EQ(column(r, QStringLiteral("dbCekSenetGiris"), QStringLiteral("CEKNO")), QStringList{QStringLiteral("CEK-333")});
    EXPECT_TRUE(squeezed(pdfText(pdf)).contains(QStringLiteral("DOLAR")));
}

TEST_F(RaporTest, TheCompanyLogoPrintsUntilItIsRemoved)
{
    QImage img(60, 30, QImage::Format_RGB32);
    img.fill(Qt::darkBlue);
    const QString png = prog() + QStringLiteral("amblem.png");
    ASSERT_TRUE(img.save(png));
    {
        core::TfrmSirAdresBil s(anaForm.get());
        s.FormShow();
        s.txtSirketAdi->setText(QStringLiteral("ÇİNİ SERAMİK"));
        ASSERT_TRUE(s.resimYukle(png));
        QTest::mouseClick(s.btnKaydet, Qt::LeftButton);
    }
    core::TfrmRaporlar *f = open("barGelirGiderDurum");
    ASSERT_TRUE(f);
    f->txtBaslamaTarihi->setDate(QDate(2026, 3, 1));
    QTest::mouseClick(f->btnYeni, Qt::LeftButton);
    EXPECT_TRUE(squeezed(pdfText(pdf)).contains(QStringLiteral("ÇİNİ SERAMİK")));
    // The logo is the only picture on the report, so the image count alone tells whether it was
    // printed.
    EXPECT_EQ(pdfImageCount(pdf), 1);

    {
        core::TfrmSirAdresBil s(anaForm.get());
        s.FormShow();
        QTest::mouseClick(s.btnResimSil, Qt::LeftButton);
        QTest::mouseClick(s.btnKaydet, Qt::LeftButton);
    }
    // The same open dialog prints again, which shows that the company record is read for each
    // report and not kept from the first. pdf now names the second file.
    QTest::mouseClick(f->btnYeni, Qt::LeftButton);
    EXPECT_EQ(pdfImageCount(pdf), 0);
}

TEST_F(RaporTest, TheDailyMovementReportListsTheRangeOfEveryLedger)
{
    // CH1 falls inside the range asked for below, and CH2 two days after its end.
    exec(QStringLiteral("INSERT INTO TBLCARIHAR (CARIID,HRKKOD,TARIH,BORC,ALACAK,DOVIZ,ISLEMTIPI,ACIKLAMA) "
                        "VALUES (1,'CH1','2026-03-20',150,0,'TL','BD','MART BORCU')"));
    exec(QStringLiteral("INSERT INTO TBLCARIHAR (CARIID,HRKKOD,TARIH,BORC,ALACAK,DOVIZ,ISLEMTIPI,ACIKLAMA) "
                        "VALUES (1,'CH2','2026-03-23',0,10,'TL','AD','SONRAKİ GÜN')"));
    core::TfrmRaporlar *f = open("barGunlukHareket");
    ASSERT_TRUE(f);
    EXPECT_EQ(f->EditRapor->text(), QStringLiteral("2"));
    // Both ends count: the bank transfer of the 19th and the cash transfer of the 21st are
    // expected, while the bank row of the 18th and the cash row of the 22nd are not.
    f->txtBaslamaTarihi->setDate(QDate(2026, 3, 19));
    f->txtBitisTarihi->setDate(QDate(2026, 3, 21));
    QTest::mouseClick(f->btnYeni, Qt::LeftButton);
    ASSERT_EQ(shown, 1);
    report::Report &r = *core::reportComponent(QStringLiteral("rpGunlukHareketler"));
    EXPECT_EQ(column(r, QStringLiteral("dbCariHareket2"), QStringLiteral("ISLEMTIPI")), QStringList{QStringLiteral("Borç")});
    // Rows come in date order, two receipts of the 20th before the transfer of the 21st. One of
    // those receipts is the DOLAR one: this report does not filter by currency, hence also the
    // count of 3 below.
    EXPECT_EQ(column(r, QStringLiteral("dbKasaHareket2"), QStringLiteral("ISLEMTIPI")),
              (QStringList{QStringLiteral("Kasa Giriş"), QStringLiteral("Kasa Giriş"), QStringLiteral("Çıkış Virman")}));
    EXPECT_EQ(column(r, QStringLiteral("dbHesapHareket2"), QStringLiteral("ISLEMTIPI")), QStringList{QStringLiteral("Giriş Virman")});

    const QString text = squeezed(pdfText(pdf));
    EXPECT_TRUE(text.contains(QStringLiteral("19.03.2026-21.03.2026"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("MART BORCU")));
    EXPECT_TRUE(text.contains(QStringLiteral("ALFA LTD")));
    EXPECT_FALSE(text.contains(QStringLiteral("SONRAKİ GÜN")));
    EXPECT_TRUE(text.contains(QStringLiteral("Kasa hareket sayısı: 3")));
}

// The daily report shows every kind of the account, cash and bank ledgers with the text of the ledger's own table.
TEST_F(RaporTest, TheDailyReportShowsEveryKindAsItsLedgersTableSays)
{
    // The rows from SetUp are removed so that the lists hold exactly one row per kind; SetUp
    // writes no account movements, so that table needs no clearing.
    exec(QStringLiteral("DELETE FROM TBLKASAHAR"));
    exec(QStringLiteral("DELETE FROM TBLBNKHESAPHAR"));
    const qint64 kasa = scalar(QStringLiteral("select ID from TBLKASAKAYIT")).toInt64();
    QStringList cariBeklenen, kasaBeklenen, bankaBeklenen;
    // The expected texts are built from the ledgers' own tables, so a kind added there is tested
    // without a change here.
    for (const ledgers::cari::HareketTuru &t : ledgers::cari::hareketTurleri()) {
        exec(QStringLiteral("INSERT INTO TBLCARIHAR (CARIID,HRKKOD,TARIH,BORC,ALACAK,DOVIZ,ISLEMTIPI) "
                            "VALUES (1,'CH','2026-03-20',1,0,'TL',:I)"),
             {{QStringLiteral("I"), t.kod}});
        cariBeklenen << ledgers::cari::islemTipiMetni(t.kod, ledgers::cari::TurCevirisi::Hareket);
    }
    // Every cash and bank row is written with 'G', whatever its kind, so the text shown has to
    // come from ISLEMTIPI alone.
    for (const ledgers::KodMetin &m : ledgers::kasa::turMetinleri()) {
        exec(QStringLiteral("INSERT INTO TBLKASAHAR (KASAID,TARIH,ISLEMTIPI,GCKOD,BORC,ALACAK,DOVIZ) "
                            "VALUES (:K,'2026-03-20',:I,'G',0,1,'TL')"),
             {{QStringLiteral("K"), kasa}, {QStringLiteral("I"), m.kod}});
        kasaBeklenen << m.metin;
    }
    for (const ledgers::KodMetin &m : ledgers::banka::turMetinleri()) {
        exec(QStringLiteral("INSERT INTO TBLBNKHESAPHAR (HESAPID,TARIH,ISLEMTIPI,GCKOD,BORC,ALACAK,DOVIZ) "
                            "VALUES (1,'2026-03-20',:I,'G',0,1,'TL')"),
             {{QStringLiteral("I"), m.kod}});
        bankaBeklenen << m.metin;
    }
    core::TfrmRaporlar *f = open("barGunlukHareket");
    ASSERT_TRUE(f);
    // One day is a valid range. All rows share that date, so they are expected in the order they
    // were inserted.
    f->txtBaslamaTarihi->setDate(QDate(2026, 3, 20));
    f->txtBitisTarihi->setDate(QDate(2026, 3, 20));
    QTest::mouseClick(f->btnYeni, Qt::LeftButton);
    ASSERT_EQ(shown, 1);
    report::Report &r = *core::reportComponent(QStringLiteral("rpGunlukHareketler"));
    EXPECT_EQ(column(r, QStringLiteral("dbCariHareket2"), QStringLiteral("ISLEMTIPI")), cariBeklenen);
    EXPECT_EQ(column(r, QStringLiteral("dbKasaHareket2"), QStringLiteral("ISLEMTIPI")), kasaBeklenen);
    EXPECT_EQ(column(r, QStringLiteral("dbHesapHareket2"), QStringLiteral("ISLEMTIPI")), bankaBeklenen);
}

TEST_F(RaporTest, AnEmptyDateReportsNothingAndASecondMenuKeepsTheOpenReport)
{
    core::TfrmRaporlar *f = open("barGelirGiderDurum");
    ASSERT_TRUE(f);
    f->txtBaslamaTarihi->setDate(QDate(2026, 3, 1));
    // Cleared after the start date is set, because posting a start date fills in the end date.
    f->txtBitisTarihi->clear();
    QTest::mouseClick(f->btnYeni, Qt::LeftButton);
    EXPECT_EQ(shown, 0);
    f->txtBaslamaTarihi->clear();
    f->txtBitisTarihi->setDate(QDate(2026, 3, 31));
    QTest::mouseClick(f->btnYeni, Qt::LeftButton);
    EXPECT_EQ(shown, 0);
    // A missing date is passed over silently: no report and no message.
    EXPECT_EQ(messages->count(), 0);

    // With the dialog already open, the other menu entry gives back the same window, still set to
    // report 1.
    EXPECT_EQ(open("barGunlukHareket"), f);
    EXPECT_EQ(f->EditRapor->text(), QStringLiteral("1"));
    QTest::keyClick(f, Qt::Key_Escape);
    // The closed dialog is freed by a deferred delete, which would otherwise wait for an event
    // loop the test does not run. f must not be used after this.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(core::frmRaporlar, nullptr) << "Esc closes and frees the dialog";
}

} // namespace
} // namespace tools
