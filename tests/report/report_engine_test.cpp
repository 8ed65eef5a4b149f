// Layout of master, detail, groups and sums, read back from the PDF the user gets.
#include "reporttestutil.h"

#include "platform/report/engine.h"

#include <QDate>
#include <algorithm>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#ifdef VELMORA_REPORT_HAS_DB
#include "platform/db/value.h"
#endif

using namespace reporttest;
using report::MemoryDataSet;

namespace {

// The fixture binds this one-row dataset before any template is loaded, and the company name is
// still expected in the PDF, so a binding has to survive a later load().
std::shared_ptr<MemoryDataSet> company()
{
    auto ds = std::make_shared<MemoryDataSet>(QStringList{QStringLiteral("SIRKETADI"), QStringLiteral("AMPLEM")});
    ds->addRow({QStringLiteral("ÖRNEK TİCARET LTD. ŞTİ."), QByteArray()});
    return ds;
}

// Two currencies, an invoice with two lines, a collection without lines.
std::shared_ptr<MemoryDataSet> smallStatement()
{
    // Column order matters as well as the names: the row callback test reads MODULID as column 5
    // and ISLEMTIPI as column 6 by index. The MODULID values 7 and 9 have matching FATID rows in
    // invoiceLines(), while 3 has none.
    auto ds = std::make_shared<MemoryDataSet>(QStringList{QStringLiteral("TARIH"), QStringLiteral("ACIKLAMA"),
                                                          QStringLiteral("BORC"), QStringLiteral("ALACAK"),
                                                          QStringLiteral("DOVIZ"), QStringLiteral("MODULID"),
                                                          QStringLiteral("ISLEMTIPI")});
    ds->addRow({QDate(2026, 3, 1), QStringLiteral("Satış faturası"), 1500.0, 0.0, QStringLiteral("TL"), 7, QStringLiteral("Satış Fişi")});
    ds->addRow({QDate(2026, 3, 2), QStringLiteral("Nakit tahsilat"), 0.0, 400.5, QStringLiteral("TL"), 3, QStringLiteral("Tahsilat")});
    ds->addRow({QDate(2026, 3, 5), QStringLiteral("Euro satış"), 250.0, 0.0, QStringLiteral("EURO"), 9, QStringLiteral("Satış Fişi")});
    return ds;
}

std::shared_ptr<MemoryDataSet> invoiceLines()
{
    // The two lines of invoice 7 stand on either side of the line of invoice 9. A detail band
    // therefore has to pick its rows by key and cannot just take the next run of rows.
    auto ds = std::make_shared<MemoryDataSet>(QStringList{QStringLiteral("FATID"), QStringLiteral("STOKCINSI"), QStringLiteral("NETTUTAR")});
    ds->addRow({7, QStringLiteral("Vida M8"), 1000.0});
    ds->addRow({9, QStringLiteral("Somun M8"), 250.0});
    ds->addRow({7, QStringLiteral("Pul M8"), 500.0});
    return ds;
}

// Each test gets its own folder and its own report, so changes to the layout, the bindings or the
// callback do not leak from one test into the next.
struct StatementFixture : ::testing::Test
{
    // Declared before rep, so it is destroyed after it: the folder outlives the report that works
    // with it.
    ReportFolder folder;
    report::Report rep;
    void SetUp() override
    {
        folder.copyTemplate(QStringLiteral("rpTestEkstre.fr3"));
        // The tests pass bare file names to load(), which are looked up in this folder, so it has
        // to be set first.
        rep.setReportFolder(folder.raporlar);
        rep.bindDataSet(QStringLiteral("dbSirAdresBil"), company());
    }
    QString renderText()
    {
        // Callers need not call prepare() first, because exporting lays the report out itself. The
        // text is then taken from the written PDF and not from the engine's item list, so drawing
        // and font encoding are covered too.
        const QString pdf = folder.dir.filePath(QStringLiteral("out.pdf"));
        // Uses EXPECT because an ASSERT macro returns without a value and does not compile in a
        // function returning QString. After a failure the test goes on with whatever text can be
        // read.
        EXPECT_TRUE(rep.exportPdf(pdf)) << rep.lastError().toStdString();
        return pdfText(pdf);
    }
};

} // namespace

TEST_F(StatementFixture, MasterDetailGroupsAndSumsPrintInOrder)
{
    ASSERT_TRUE(rep.load(QStringLiteral("rpTestEkstre.fr3")));
    rep.bindDataSet(QStringLiteral("dbCariEkstre"), smallStatement());
    rep.bindDataSet(QStringLiteral("dbFaturaHarAyr"), invoiceLines());
    const QString text = renderText();
    QString missing;
    // The figures follow from the rows: invoice 7 has 1000 + 500 = 1500 in lines, the TL group has
    // 1500 borç against 400,50 alacak, and the grand total is 1500 + 250 = 1750. The order also
    // proves that Pul M8 is printed under the first invoice although it is the last row of its
    // dataset.
    EXPECT_TRUE(appearInOrder(text, {
        QStringLiteral("CARİ KAYIT EKSTRESİ"), QStringLiteral("ÖRNEK TİCARET LTD. ŞTİ."),
        QStringLiteral("Tarih"), QStringLiteral("Borç"),
        QStringLiteral("Hesap: TL"),
        QStringLiteral("01.03.2026"), QStringLiteral("Satış faturası"), QStringLiteral("1.500,00 ₺"),
        QStringLiteral("Stok Adı"), QStringLiteral("Vida M8"), QStringLiteral("1.000,00"),
        QStringLiteral("Pul M8"), QStringLiteral("500,00"), QStringLiteral("TOPLAM TUTAR : 1.500,00"),
        QStringLiteral("02.03.2026"), QStringLiteral("Nakit tahsilat"), QStringLiteral("400,50 ₺"),
        QStringLiteral("Grup Borç: 1.500,00"), QStringLiteral("400,50"),
        QStringLiteral("Hesap: EURO"), QStringLiteral("Euro satış"), QStringLiteral("250,00 €"),
        QStringLiteral("Somun M8"), QStringLiteral("TOPLAM TUTAR : 250,00"),
        QStringLiteral("Grup Borç: 250,00"),
        QStringLiteral("Satır: 3"), QStringLiteral("Toplam Borç: 1.750,00"),
        QStringLiteral("Sayfa 1 / 1")}, &missing)) << missing.toStdString() << "\n" << text.toStdString();
    // the collection has no lines: no header, no footer under it; zeros are hidden
    const QString collection = text.mid(text.indexOf(QStringLiteral("Nakit tahsilat")));
    // The next Stok Adı after the collection belongs to the Euro invoice, so the TL group footer
    // has to come before it. indexOf() gives -1 for a text that is not found, which would compare
    // as the smallest position, so a missing header is mapped to INT_MAX instead.
    EXPECT_LT(collection.indexOf(QStringLiteral("Grup Borç")), collection.indexOf(QStringLiteral("Stok Adı")) < 0 ? INT_MAX : collection.indexOf(QStringLiteral("Stok Adı")));
    // Cut at the line end, because the rows and sums further down may contain the very amounts
    // that are checked here.
    const QString collectionLine = collection.left(collection.indexOf(u'\n'));
    EXPECT_TRUE(collectionLine.contains(QStringLiteral("400,50 ₺")));
    EXPECT_FALSE(collectionLine.contains(QStringLiteral("0,00 ₺ "))) << collectionLine.toStdString();
    EXPECT_EQ(rep.pageCount(), 1);
}

TEST_F(StatementFixture, LongStatementBreaksPagesAndKeepsEveryRowOnce)
{
    ASSERT_TRUE(rep.load(QStringLiteral("rpTestEkstre.fr3")));
    // No detail dataset is bound in this test. Hiding the band leaves master rows of equal height,
    // which is what makes the page count below predictable.
    rep.setBandVisible(QStringLiteral("DetailData1"), false);
    auto rows = statementRows(150);
    rep.bindDataSet(QStringLiteral("dbCariEkstre"), rows);
    const QString pdf = folder.dir.filePath(QStringLiteral("long.pdf"));
    // Asserted, because everything after it reads the file that this call writes.
    ASSERT_TRUE(rep.exportPdf(pdf));
    const int pages = pdfPageCount(pdf);
    // The layout's own count must agree with the pages really present in the PDF. The number read
    // from the PDF is used further on as the expected page total.
    EXPECT_EQ(pages, rep.pageCount());
    // 5 mm rows on 277 mm less headers and footer: about fifty rows a page
    EXPECT_EQ(pages, 3);
    const QString text = pdfText(pdf);
    QStringList order;
    // Padding to five digits keeps one number from being the start of another: an unpadded
    // "Hareket 7" would also be found inside "Hareket 77".
    for (int i = 1; i <= 150; ++i)
        order << QStringLiteral("Hareket %1").arg(i, 5, 10, QChar(u'0'));
    QString missing;
    EXPECT_TRUE(appearInOrder(text, order, &missing)) << missing.toStdString();
    // A search in order does not notice a row that is printed twice, for example at the end of one
    // page and again at the top of the next, so one row is counted as well.
    EXPECT_EQ(text.count(QStringLiteral("Hareket 00077")), 1);
    for (int p = 1; p <= pages; ++p)
        EXPECT_TRUE(text.contains(QStringLiteral("Sayfa %1 / %2").arg(p).arg(pages))) << p;
    // the page header repeats, the title does not
    EXPECT_EQ(text.count(QStringLiteral("Açıklama")), pages);
    EXPECT_EQ(text.count(QStringLiteral("CARİ KAYIT EKSTRESİ")), 1);
    // borç of rows 1,3,5..149 = sum(100+i) for even i < 150
    EXPECT_TRUE(text.contains(QStringLiteral("Toplam Borç: 13.050,00"))) << text.right(400).toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Satır: 150")));
}

TEST_F(StatementFixture, MissingTemplateIsAnEmptyReportWithoutError)
{
    // A file that does not exist gives false with an empty lastError(), so a caller can tell this
    // case from a load that failed with a message.
    EXPECT_FALSE(rep.load(QStringLiteral("rpYok.fr3")));
    EXPECT_TRUE(rep.lastError().isEmpty());
    EXPECT_TRUE(rep.isEmpty());
    // DovizAdi exists in the real template. On an empty report the lookups simply answer false, so
    // code that sets texts by name can run unchanged when there is no template.
    EXPECT_FALSE(rep.hasObject(QStringLiteral("DovizAdi")));
    EXPECT_FALSE(rep.setText(QStringLiteral("DovizAdi"), QStringLiteral("EURO")));
    // An empty report still prepares successfully and has one blank page, which is why the export
    // inside renderText() is expected to succeed too.
    ASSERT_TRUE(rep.prepare());
    EXPECT_EQ(rep.pageCount(), 1);
    EXPECT_TRUE(renderText().trimmed().isEmpty());

    // a loaded report is emptied by loading a missing one
    ASSERT_TRUE(rep.load(QStringLiteral("rpTestEkstre.fr3")));
    // If the old layout stayed after a failed load, the next print would silently use the design
    // of another report.
    EXPECT_FALSE(rep.load(QStringLiteral("rpYok.fr3")));
    EXPECT_TRUE(rep.isEmpty());
}

TEST_F(StatementFixture, FileNamesMatchWithoutRegardToCase)
{
    // The file in the folder is rpTestEkstre.fr3. The three spellings differ from it in the whole
    // name, in the stem and in the extension, and on a case-sensitive file system none of them
    // would open directly.
    for (const QString &name : {QStringLiteral("RPTESTEKSTRE.FR3"), QStringLiteral("rptestekstre.fr3"), QStringLiteral("rpTestEkstre.FR3")}) {
        EXPECT_TRUE(rep.load(name)) << name.toStdString();
        // A true result from load() could still leave an empty layout, so an object known to be in
        // the template is looked up as well.
        EXPECT_TRUE(rep.hasObject(QStringLiteral("MemoRaporBaslik")));
    }
}

TEST_F(StatementFixture, NamedObjectsAndBandsAreSetFromCode)
{
    ASSERT_TRUE(rep.load(QStringLiteral("rpTestEkstre.fr3")));
    rep.bindDataSet(QStringLiteral("dbCariEkstre"), smallStatement());
    rep.bindDataSet(QStringLiteral("dbFaturaHarAyr"), invoiceLines());
    EXPECT_TRUE(rep.setText(QStringLiteral("DovizAdi"), QStringLiteral("EURO")));
    // The object is called MemoRaporBaslik in the template, so this also shows that object names
    // are matched without regard to case.
    EXPECT_TRUE(rep.setText(QStringLiteral("memoraporbaslik"), QStringLiteral("AYRINTILI HESAP EKSTRESİ")));
    // The return value says whether the named object exists. An unknown name changes nothing and
    // is not an error, and setBandVisible() below treats an unknown band the same way.
    EXPECT_FALSE(rep.setText(QStringLiteral("YaziylaTutar"), QStringLiteral("x")));
    EXPECT_TRUE(rep.setBandVisible(QStringLiteral("GroupFooter1"), false));
    EXPECT_FALSE(rep.setBandVisible(QStringLiteral("Header9"), false));
    const QString text = renderText();
    EXPECT_TRUE(text.contains(QStringLiteral("AYRINTILI HESAP EKSTRESİ")));
    EXPECT_FALSE(text.contains(QStringLiteral("CARİ KAYIT EKSTRESİ")));
    EXPECT_TRUE(text.contains(QStringLiteral("EURO")));
    EXPECT_FALSE(text.contains(QStringLiteral("Grup Borç")));

    // clearing and loading again brings the file's design back
    rep.clear();
    ASSERT_TRUE(rep.load(QStringLiteral("rpTestEkstre.fr3")));
    // Texts and visibility set from code belong to the loaded layout and not to the file, so the
    // new load shows TL again although EURO was set above.
    EXPECT_EQ(rep.text(QStringLiteral("DovizAdi")), QStringLiteral("TL"));
    EXPECT_TRUE(rep.bandVisible(QStringLiteral("GroupFooter1")));
}

TEST_F(StatementFixture, CallbackOnEveryMasterRowLoadsThatRowsLines)
{
    // the detailed statement's way: no key on the detail band, the callback binds each document's lines
    ASSERT_TRUE(rep.load(QStringLiteral("rpTestEkstre.fr3")));
    // The band is shared with the report's layout, so clearing the keys through this pointer
    // changes what gets printed. Without keys the detail band prints every row of the dataset
    // bound to it, and choosing the rows becomes the callback's job.
    auto detail = rep.layout().findBand(QStringLiteral("DetailData1"));
    detail->masterKey.clear();
    detail->detailKey.clear();
    auto statement = smallStatement();
    auto lines = invoiceLines();
    rep.bindDataSet(QStringLiteral("dbCariEkstre"), statement);
    QVector<int> seen;
    // The callback runs before the bands of its row are laid out, so what it binds, hides or sets
    // already applies to that same row. It captures locals by reference, so the report must not be
    // prepared again once they are gone.
    rep.setMasterRowCallback([&](report::Report &r, const report::MasterRowEvent &e) {
        EXPECT_EQ(e.dataset, QStringLiteral("dbCariEkstre"));
        EXPECT_EQ(e.band, QStringLiteral("MasterData1"));
        seen << e.row;
        // Column 6 is ISLEMTIPI. Only the invoice rows 0 and 2 compare equal; row 1 is the
        // collection.
        const bool invoice = statement->value(e.row, 6).toString() == QStringLiteral("Satış Fişi");
        // Visibility is set in both directions on each row, because the bands hidden for row 1
        // have to come back for row 2.
        for (const char *b : {"Header2", "DetailData1", "Footer1"})
            r.setBandVisible(QString::fromLatin1(b), invoice);
        // Built anew for each row with the same field names, so the expressions in the template
        // still resolve. For the collection it stays empty, since no FATID equals 3.
        auto mine = std::make_shared<MemoryDataSet>(lines->fieldNames());
        for (int i = 0; i < lines->rowCount(); ++i)
            if (lines->value(i, 0) == statement->value(e.row, 5))
                mine->addRow({lines->value(i, 0), lines->value(i, 1), lines->value(i, 2)});
        r.bindDataSet(QStringLiteral("dbFaturaHarAyr"), mine);
    });
    const QString text = renderText();
    // One call per master row for the whole export. An engine that ran the layout twice, for
    // instance to learn the page total, would leave six entries here.
    EXPECT_EQ(seen, (QVector<int>{0, 1, 2}));
    QString missing;
    EXPECT_TRUE(appearInOrder(text, {QStringLiteral("Satış faturası"), QStringLiteral("Vida M8"), QStringLiteral("Pul M8"),
                                     QStringLiteral("TOPLAM TUTAR : 1.500,00"), QStringLiteral("Nakit tahsilat"),
                                     QStringLiteral("Euro satış"), QStringLiteral("Somun M8"),
                                     QStringLiteral("TOPLAM TUTAR : 250,00")}, &missing))
        << missing.toStdString() << text.toStdString();
    // The header is printed for the two invoices and not for the collection, whose three bands
    // were hidden.
    EXPECT_EQ(text.count(QStringLiteral("Stok Adı")), 2);
    // a second preparation calls it again, once per row, and a text it sets prints from that row on
    rep.setMasterRowCallback([&](report::Report &r, const report::MasterRowEvent &e) {
        seen << e.row;
        // The text is a template expression that is evaluated when the row prints, not a finished
        // string. The other rows set the plain expression again, because otherwise the text of row
        // 1 would also print on row 2.
        r.setText(QStringLiteral("mAciklama"), e.row == 1 ? QStringLiteral("satır iki: [dbCariEkstre.\"ACIKLAMA\"]")
                                                          : QStringLiteral("[dbCariEkstre.\"ACIKLAMA\"]"));
    });
    seen.clear();
    // No PDF is needed this time: prepare() fills pages(), whose items hold the evaluated texts.
    rep.prepare();
    EXPECT_EQ(seen.size(), 3);
    QStringList rows;
    // A page holds the items of every band, so the ones wanted are picked by the name of the
    // template object they came from.
    for (const auto &it : rep.pages()[0].items)
        if (it.object->name == QLatin1String("mAciklama"))
            rows << it.text;
    EXPECT_EQ(rows.join(u'|').toStdString(), "Satış faturası|satır iki: Nakit tahsilat|Euro satış");
}

// A master band "MD" over dataset m printing M<AD> and its detail band "DD" over d printing d<AD>.
report::Template masterDetail()
{
    // The master band keeps the default band type, and the detail band is tied to it by name
    // through parent. The key fields stay empty, so a test either sets them or binds matching rows
    // from a callback.
    report::Template t;
    auto master = std::make_shared<report::Band>();
    master->name = QStringLiteral("MD");
    master->dataset = QStringLiteral("m");
    auto mo = std::make_shared<report::ReportObject>();
    mo->text = QStringLiteral("M[m.\"AD\"]");
    master->objects << mo;
    auto detail = std::make_shared<report::Band>();
    detail->type = report::BandType::DetailData;
    detail->name = QStringLiteral("DD");
    detail->dataset = QStringLiteral("d");
    detail->parent = QStringLiteral("MD");
    auto dob = std::make_shared<report::ReportObject>();
    dob->text = QStringLiteral("d[d.\"AD\"]");
    detail->objects << dob;
    t.bands << master << detail;
    return t;
}

TEST(ReportLayout, DetailKeysMatchAcrossNumberTypesAndNullMatchesNothing)
{
    report::Template t = masterDetail();
    // The two names belong to different datasets: masterKey is a field of m and detailKey a field
    // of d.
    t.findBand(QStringLiteral("DD"))->masterKey = QStringLiteral("ID");
    t.findBand(QStringLiteral("DD"))->detailKey = QStringLiteral("FATID");
    report::Report rep;
    rep.setLayout(t);
    auto m = std::make_shared<MemoryDataSet>(QStringList{QStringLiteral("ID"), QStringLiteral("AD")});
    m->addRow({qint64(7), QStringLiteral("1")});
    // A master row with a null key must get no detail rows, not even the detail row below whose
    // key is null too.
    m->addRow({QVariant(), QStringLiteral("2")});
    m->addRow({8.0, QStringLiteral("3")});
    auto d = std::make_shared<MemoryDataSet>(QStringList{QStringLiteral("FATID"), QStringLiteral("AD")});
#ifdef VELMORA_REPORT_HAS_DB
    // The first number is the unscaled value and the second the count of decimals, so this is 7.00
    // and has to match the integer 7 of the first master row.
    d->addRow({QVariant::fromValue(decimal::Decimal{700, 2}), QStringLiteral("a")});
#else
    d->addRow({7.00, QStringLiteral("a")});
#endif
    d->addRow({QVariant(), QStringLiteral("b")});
    d->addRow({8, QStringLiteral("c")});
    d->addRow({QStringLiteral("7"), QStringLiteral("e")});
    rep.bindDataSet(QStringLiteral("m"), m);
    rep.bindDataSet(QStringLiteral("d"), d);
    ASSERT_TRUE(rep.prepare());
    QStringList out;
    for (const auto &it : rep.pages()[0].items)
        out << it.text;
    // Master 1 takes the 7.00 and the text "7" in dataset order, master 2 takes nothing, and
    // master 3 with 8.0 takes the integer 8.
    EXPECT_EQ(out.join(u' ').toStdString(), "M1 da de M2 M3 dc");
}

TEST(ReportLayout, RowsTheCallbackBindsAnewReadTheirOwnFieldsEvenWhereTheOldOnesWereFreed)
{
    // One fresh detail dataset per master row, its fields in another order each time and the one before freed:
    // a field looked up by an address the engine cached for a freed dataset would read the wrong column.
    report::Template t = masterDetail();
    auto footer = std::make_shared<report::Band>();
    footer->type = report::BandType::DataFooter;
    footer->name = QStringLiteral("DF");
    footer->parent = QStringLiteral("DD");
    auto fo = std::make_shared<report::ReportObject>();
    // The sum looks up its field by name as well, so a stale lookup would show here even if the
    // detail text came out right.
    fo->text = QStringLiteral("s[SUM(d.\"TUTAR\")]");
    footer->objects << fo;
    t.bands << footer;
    report::Report rep;
    rep.setLayout(t);
    auto m = std::make_shared<MemoryDataSet>(QStringList{QStringLiteral("AD")});
    // Six rows take the three field orders through two full rounds.
    for (int i = 0; i < 6; ++i)
        m->addRow({QString::number(i)});
    rep.bindDataSet(QStringLiteral("m"), m);
    rep.setMasterRowCallback([](report::Report &r, const report::MasterRowEvent &e) {
        // three field orders in turn: a freed dataset's block comes back two rows later
        QStringList alanlar{QStringLiteral("AD"), QStringLiteral("TUTAR"), QStringLiteral("BOS")};
        // Row 0 gives AD, TUTAR, BOS, row 1 gives TUTAR, BOS, AD, row 2 gives BOS, AD, TUTAR, and
        // row 3 starts over.
        std::rotate(alanlar.begin(), alanlar.begin() + e.row % 3, alanlar.end());
        auto d = std::make_shared<MemoryDataSet>(alanlar);
        // The values are filled in by field name, so the expected text is the same whatever the
        // order. Row 2, for example, always holds x2 in AD and 30 in TUTAR.
        QVariantList satir;
        for (const QString &a : alanlar)
            satir << (a == QLatin1String("AD") ? QVariant(QStringLiteral("x%1").arg(e.row))
                                                : a == QLatin1String("TUTAR") ? QVariant(10 * (e.row + 1)) : QVariant());
        d->addRow(satir);
        r.bindDataSet(QStringLiteral("d"), d); // the previous row's dataset is freed here
    });
    ASSERT_TRUE(rep.prepare());
    QStringList out;
    for (const auto &it : rep.pages()[0].items)
        out << it.text;
    // Each footer sums just the dataset of its own master row: 20 after row 1, not a running 30.
    EXPECT_EQ(out.join(u' ').toStdString(), "M0 dx0 s10 M1 dx1 s20 M2 dx2 s30 M3 dx3 s40 M4 dx4 s50 M5 dx5 s60");
}

TEST(ReportLayout, RollOfEndlessHeightIsOnePageAsLongAsItsContent)
{
    report::Report rep;
    report::Template t;
    // This paper has a fixed width of 80 mm and no fixed height, so the length of the page comes
    // from its content.
    t.page.paper = QStringLiteral("Roll80");
    t.page.marginLeft = t.page.marginRight = 3;
    t.page.marginTop = t.page.marginBottom = 5;
    auto band = std::make_shared<report::Band>();
    band->name = QStringLiteral("MasterData1");
    band->dataset = QStringLiteral("dbCariBAB");
    band->height = 5;
    auto o = std::make_shared<report::ReportObject>();
    o->text = QStringLiteral("[dbCariBAB.\"DOVIZ\"] [dbCariBAB.\"BAKIYE\"]");
    o->width = 70;
    band->objects << o;
    t.bands << band;
    rep.setLayout(t);
    auto ds = std::make_shared<MemoryDataSet>(QStringList{QStringLiteral("DOVIZ"), QStringLiteral("BAKIYE")});
    for (int i = 0; i < 120; ++i)
        ds->addRow({QStringLiteral("TL"), i});
    rep.bindDataSet(QStringLiteral("dbCariBAB"), ds);
    ASSERT_TRUE(rep.prepare());
    ASSERT_EQ(rep.pageCount(), 1);
    EXPECT_DOUBLE_EQ(rep.pages()[0].size.width(), 80);
    // Top margin, 120 rows of 5 mm and bottom margin make 610 mm, more than twice an A4 sheet, and
    // still there is no page break.
    EXPECT_NEAR(rep.pages()[0].size.height(), 5 + 120 * 5 + 5, 0.01);
}

TEST(ReportLayout, LabelSheetFillsColumnsThenRows)
{
    report::Report rep;
    report::Template t; // A4, 10 mm margins: 190 mm printable
    auto band = std::make_shared<report::Band>();
    band->name = QStringLiteral("MasterData1");
    band->dataset = QStringLiteral("dbStokBarkod");
    band->height = 30;
    // The gaps lie between the columns only, so three columns have two gaps and each is (190 - 10)
    // / 3 = 60 mm wide.
    band->columns = 3;
    band->columnGap = 5;
    auto o = std::make_shared<report::ReportObject>();
    o->text = QStringLiteral("[dbStokBarkod.\"STOKCINSI\"]");
    o->width = 55;
    band->objects << o;
    t.bands << band;
    rep.setLayout(t);
    auto ds = std::make_shared<MemoryDataSet>(QStringList{QStringLiteral("STOKCINSI")});
    for (int i = 0; i < 30; ++i)
        ds->addRow({QStringLiteral("Ürün %1").arg(i)});
    rep.bindDataSet(QStringLiteral("dbStokBarkod"), ds);
    ASSERT_TRUE(rep.prepare());
    // 9 rows of 30 mm fit on 277 mm: 27 labels on the first sheet, 3 on the second
    ASSERT_EQ(rep.pageCount(), 2);
    const auto &items = rep.pages()[0].items;
    ASSERT_EQ(items.size(), 27);
    const double colW = (190 - 2 * 5) / 3.0;
    // With 60 mm columns and 5 mm gaps the left edges are 10, 75 and 140 mm. The fourth label
    // returns to 10 and moves one band height down, from 10 to 40 mm.
    EXPECT_NEAR(items[0].rect.left(), 10, 0.01);
    EXPECT_NEAR(items[1].rect.left(), 10 + colW + 5, 0.01);
    EXPECT_NEAR(items[2].rect.left(), 10 + 2 * (colW + 5), 0.01);
    EXPECT_NEAR(items[3].rect.left(), 10, 0.01);
    EXPECT_NEAR(items[3].rect.top(), 40, 0.01);
    EXPECT_EQ(rep.pages()[1].items.size(), 3);
    // The labels are numbered from 0, so 27 on top of the second sheet means that 0 to 26 were
    // printed on the first with none lost or repeated.
    EXPECT_EQ(rep.pages()[1].items[0].text, QStringLiteral("Ürün 27"));
}

// The families templates name are laid out and printed with the metric-compatible Liberation fonts, whatever
// else the machine has (Nimbus Sans of fonts-urw-base35 also answers to "Arial" and measures differently).
TEST(ReportLayout, TemplateFamiliesResolveToLiberation)
{
    struct Case
    {
        const char *asked, *family, *pdfFont;
    };
    // The empty name stands for an object without a font and falls back to the sans family, and
    // the lower-case entry shows that names are matched without regard to case.
    const Case cases[] = {
        {"Arial", "Liberation Sans", "LiberationSans"},
        {"", "Liberation Sans", "LiberationSans"},
        {"times new roman", "Liberation Serif", "LiberationSerif"},
        {"Courier New", "Liberation Mono", "LiberationMono"},
    };
    report::Report rep;
    report::Template t;
    auto band = std::make_shared<report::Band>();
    band->name = QStringLiteral("ReportTitle1");
    band->type = report::BandType::ReportTitle;
    band->height = 40;
    double top = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.asked);
        EXPECT_EQ(report::fontFamily(QString::fromLatin1(c.asked)), QString::fromLatin1(c.family));
        // fontFamily() only maps names. QFontInfo reports the font Qt really picked, so this fails
        // when the mapped family is not installed and another one takes its place.
        EXPECT_EQ(QFontInfo(QFont(report::fontFamily(QString::fromLatin1(c.asked)))).family(), QString::fromLatin1(c.family))
            << "fonts-liberation2 is installed";
        auto o = std::make_shared<report::ReportObject>();
        o->fontFamily = QString::fromLatin1(c.asked);
        o->text = QStringLiteral("Yazı ") + QString::fromLatin1(c.family);
        o->top = top;
        o->width = 80;
        o->height = 6;
        // Steps of 8 mm keep the 6 mm objects apart, and all four end within the 40 mm band.
        top += 8;
        band->objects << o;
    }
    // A family outside the mapping is passed through unchanged.
    EXPECT_EQ(report::fontFamily(QStringLiteral("DejaVu Sans")), QStringLiteral("DejaVu Sans"));
    t.bands << band;
    rep.setLayout(t);
    ASSERT_TRUE(rep.prepare());
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("f.pdf"));
    ASSERT_TRUE(rep.exportPdf(pdf));
    QProcess fonts;
    // pdffonts has to be installed and on the search path. If it cannot be started, the wait below
    // returns false and the test stops there.
    fonts.start(QStringLiteral("pdffonts"), {pdf});
    ASSERT_TRUE(fonts.waitForFinished(30000));
    const QString list = QString::fromUtf8(fonts.readAllStandardOutput());
    // Searched as a part of the list, because the name of an embedded font subset carries a prefix
    // in front.
    for (const Case &c : cases)
        EXPECT_TRUE(list.contains(QString::fromLatin1(c.pdfFont))) << c.pdfFont << " in\n" << list.toStdString();
}

TEST(ReportLayout, AutoHeightGrowsTheBandForLongText)
{
    report::Report rep;
    report::Template t;
    auto band = std::make_shared<report::Band>();
    band->name = QStringLiteral("MasterData1");
    band->dataset = QStringLiteral("d");
    band->height = 5;
    auto o = std::make_shared<report::ReportObject>();
    o->text = QStringLiteral("[d.\"NOT\"]");
    o->width = 40;
    // Lets the object grow with its text. The band height of 5 mm then acts as a minimum, which
    // the short first row keeps.
    o->autoHeight = true;
    band->objects << o;
    t.bands << band;
    rep.setLayout(t);
    auto ds = std::make_shared<MemoryDataSet>(QStringList{QStringLiteral("NOT")});
    ds->addRow({QStringLiteral("kısa")});
    ds->addRow({QStringLiteral("uzun bir açıklama satırı ki kırk milimetreye sığmaz ve birkaç satıra bölünür")});
    ds->addRow({QStringLiteral("son")});
    rep.bindDataSet(QStringLiteral("d"), ds);
    ASSERT_TRUE(rep.prepare());
    const auto &items = rep.pages()[0].items;
    ASSERT_EQ(items.size(), 3);
    EXPECT_NEAR(items[0].rect.height(), 5, 0.01);
    // More than 9 mm means that the text wrapped to at least two lines in the 40 mm wide object.
    EXPECT_GT(items[1].rect.height(), 9);
    // the next row starts under the grown one
    EXPECT_NEAR(items[2].rect.top(), items[1].rect.bottom(), 0.01);
}

TEST(ReportLayout, SumsOfDatabaseDecimalsAndDoublesAreExact)
{
    report::Report rep;
    report::Template t;
    auto band = std::make_shared<report::Band>();
    band->type = report::BandType::ReportSummary;
    band->name = QStringLiteral("ReportSummary1");
    auto o = std::make_shared<report::ReportObject>();
    o->text = QStringLiteral("[SUM(d.\"TUTAR\")]|[COUNT(d)]|[AVG(d.\"TUTAR\")]|[MAX(d.\"TUTAR\")]");
    o->mask = QStringLiteral(",0.00");
    o->width = 150;
    band->objects << o;
    auto data = std::make_shared<report::Band>();
    data->name = QStringLiteral("MasterData1");
    data->dataset = QStringLiteral("d");
    // This band has no objects and is there to supply rows. At 0.5 mm each, the 1002 rows need 501
    // mm and run past one page, so the summary has to be looked for on the last page.
    data->height = 0.5;
    t.bands << data << band;
    rep.setLayout(t);
    auto ds = std::make_shared<MemoryDataSet>(QStringList{QStringLiteral("TUTAR")});
    for (int i = 0; i < 1000; ++i)
        ds->addRow({0.1});
#ifdef VELMORA_REPORT_HAS_DB
    // This is 90000000000000.01. At that size neighbouring doubles are 1/64 apart, so a sum kept
    // in a double could not hold the cents.
    ds->addRow({QVariant::fromValue(decimal::Decimal{9000000000000001, 2})});
#else
    ds->addRow({QStringLiteral("90000000000000.01")});
#endif
    // The null row counts as a row but has no value to add or to average.
    ds->addRow({QVariant()});
    rep.bindDataSet(QStringLiteral("d"), ds);
    ASSERT_TRUE(rep.prepare());
    const auto &items = rep.pages().last().items;
    ASSERT_FALSE(items.isEmpty());
    // The sum is 1000 * 0.1 + 90000000000000.01 = 90000000000100.01. COUNT gives all 1002 rows and
    // prints without decimals in spite of the mask, while AVG divides by the 1001 rows that have a
    // value.
    EXPECT_EQ(items.last().text.toStdString(), QStringLiteral("90.000.000.000.100,01|1.002|89.910.089.910,19|90.000.000.000.000,01").toStdString());
}

TEST(ReportLayout, ChildBandsPageSumsLineNumbersAndNewPages)
{
    // groups by currency with a page break before each, a child band under every row, the page
    // footer summing its own page only
    report::Template t;
    // Makes a band with one object of the same height and adds it to t. The returned pointer is
    // shared with the template, so a dataset or condition set on it later still reaches the
    // layout.
    auto mk = [&](report::BandType type, const QString &name, double h, const QString &text, const QString &parent = QString()) {
        auto b = std::make_shared<report::Band>();
        b->type = type;
        b->name = name;
        b->height = h;
        b->parent = parent;
        auto o = std::make_shared<report::ReportObject>();
        o->name = QStringLiteral("o") + name;
        o->text = text;
        o->width = 150;
        o->height = h;
        o->mask = QStringLiteral(",0.00");
        b->objects << o;
        t.bands << b;
        return b;
    };
    // Names its parent MD before that band exists. Bands are linked by name, so the order in which
    // they are added does not matter for this.
    auto group = mk(report::BandType::GroupHeader, QStringLiteral("GH"), 6, QStringLiteral("Döviz [d.\"DOVIZ\"]"), QStringLiteral("MD"));
    group->condition = QStringLiteral("d.\"DOVIZ\"");
    // Two groups are expected on two pages, so the break before the first group must not leave an
    // empty page in front.
    group->startNewPage = true;
    auto master = mk(report::BandType::MasterData, QStringLiteral("MD"), 5, QStringLiteral("[Line#]. [d.\"AD\"] [d.\"TUTAR\"]"));
    master->dataset = QStringLiteral("d");
    mk(report::BandType::Child, QStringLiteral("CH"), 4, QStringLiteral("not: [d.\"NOT\"]"), QStringLiteral("MD"));
    // Hangs on the group header and not on the master band, and its COUNT and SUM start again with
    // each group.
    mk(report::BandType::GroupFooter, QStringLiteral("GF"), 6, QStringLiteral("[d.\"DOVIZ\"] adet [COUNT(d)] toplam [SUM(d.\"TUTAR\")]"), QStringLiteral("GH"));
    mk(report::BandType::PageFooter, QStringLiteral("PF"), 6, QStringLiteral("Sayfa toplamı [SUM(d.\"TUTAR\")]"));
    report::Report rep;
    rep.setLayout(t);
    auto ds = std::make_shared<MemoryDataSet>(QStringList{QStringLiteral("AD"), QStringLiteral("TUTAR"), QStringLiteral("DOVIZ"), QStringLiteral("NOT")});
    ds->addRow({QStringLiteral("a"), 1.25, QStringLiteral("TL"), QStringLiteral("n1")});
    ds->addRow({QStringLiteral("b"), 2.5, QStringLiteral("TL"), QStringLiteral("n2")});
    ds->addRow({QStringLiteral("c"), 10, QStringLiteral("EURO"), QStringLiteral("n3")});
    rep.bindDataSet(QStringLiteral("d"), ds);
    ASSERT_TRUE(rep.prepare());
    ASSERT_EQ(rep.pageCount(), 2);
    // Reads rep.pages() at the time of the call, so it shows the result of the latest prepare().
    auto texts = [&](int page) {
        QStringList out;
        for (const auto &it : rep.pages()[page].items)
            out << it.text;
        return out.join(u'|').toStdString();
    };
    auto joined = [](const QStringList &l) { return l.join(u'|').toStdString(); };
    EXPECT_EQ(texts(0), joined({QStringLiteral("Döviz TL"), QStringLiteral("1. a 1,25"), QStringLiteral("not: n1"),
                                     QStringLiteral("2. b 2,50"), QStringLiteral("not: n2"),
                                     QStringLiteral("TL adet 2 toplam 3,75"), QStringLiteral("Sayfa toplamı 3,75")}));
    // The line number runs on to 3 across the groups, while the count and both sums start again.
    // The page footer shows 10,00 and not 13,75.
    EXPECT_EQ(texts(1), joined({QStringLiteral("Döviz EURO"), QStringLiteral("3. c 10,00"), QStringLiteral("not: n3"),
                                     QStringLiteral("EURO adet 1 toplam 10,00"), QStringLiteral("Sayfa toplamı 10,00")}));
    // a group on a database decimal column groups by value, not by an empty text
#ifdef VELMORA_REPORT_HAS_DB
    auto rates = std::make_shared<MemoryDataSet>(QStringList{QStringLiteral("AD"), QStringLiteral("TUTAR"), QStringLiteral("DOVIZ"), QStringLiteral("NOT")});
    rates->addRow({QStringLiteral("x"), 1, QVariant::fromValue(decimal::Decimal{1800, 2}), QString()});
    // 18.00 and 18 are equal in value, so they form one group, and 8 starts the second. Compared
    // as written there would be three groups and three pages.
    rates->addRow({QStringLiteral("y"), 2, QVariant::fromValue(decimal::Decimal{18, 0}), QString()});
    rates->addRow({QStringLiteral("z"), 3, QVariant::fromValue(decimal::Decimal{8, 0}), QString()});
    rep.bindDataSet(QStringLiteral("d"), rates);
    ASSERT_TRUE(rep.prepare());
    EXPECT_EQ(rep.pageCount(), 2);
    // Puts the first rows back, so the check that follows works on the same data whether or not
    // the database part is built in.
    rep.bindDataSet(QStringLiteral("d"), ds);
#endif
    // a hidden row band takes its child with it
    rep.setBandVisible(QStringLiteral("MD"), false);
    ASSERT_TRUE(rep.prepare());
    EXPECT_EQ(texts(0).find("not:"), std::string::npos);
}
