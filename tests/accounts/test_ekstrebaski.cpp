// The account statement's prints read back from their PDF files: the statement in one currency, the detailed
// statement with each document's lines under its row, the second detailed statement with its brought-forward
// balance, the balance slip; the PDF files the senders get and their names; the Excel export.

#include "accounts/ekstrebaski.h"
#include "accounts/uCariHarList.h"
#include "core/belgegonder.h"
#include "core/reportcatalog.h"
#include "core/session.h"
#include "platform/office/xlsx.h"
#include "platform/report/engine.h"
#include "platform/report/preview.h"
#include "platform/ui/combos.h"
#include "platform/ui/dateedits.h"
#include "platform/ui/grid/datagrid.h"
#include "tests/accounts/accounts_fixture.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

using namespace accounts;
using core::guvenliDosyaAdi;

namespace {

// One document line for belge(). The kdv field is a percentage on top of the net price: 2 pieces
// at 10 with 20 print as 24,00.
struct Kalem
{
    const char *kod;
    const char *ad;
    double miktar;
    double fiyat;
    double kdv;
};

// Runs the real print commands but swaps the preview for a PDF export, whose text the tests then
// search. Two hooks carry the observations back into the fixture: raporGoster counts the previews
// and writes the file, and ekstreSatirSorgusuAcildi records each line query that is opened.
class EkstreBaskiTest : public test::AccountsTest
{
protected:
    int yil = QDate::currentDate().year();
    QString pdf;
    int gosterim = 0;
    // The window's EditAfterScroll text as it stood while the report was being shown. It has to be
    // caught at that moment, because the commands have emptied it again by the time they return.
    QString gosterimdekiAfterScroll;
    // Query name and document ID in the order of opening, so a test can check which documents had
    // their lines loaded and that no others had.
    QVector<QPair<QString, qint64>> satirSorgulari;

    void SetUp() override
    {
        AccountsTest::SetUp();
        ekstreKomutlariniKaydet();
        // The company name expected at the top of the prints comes from this row.
        exec("INSERT INTO TBLSIRADRESBIL (SIRKETADI, ADRES) VALUES ('ÖRNEK TİCARET LTD', 'ATATÜRK CAD. NO 1')");
        pdf = tdb->programDir() + "/baski.pdf";
        // Stands in for the preview window, which would otherwise wait for a user. The hook is
        // static and captures the fixture, so it must not outlive the test.
        TfrmCariHarList::raporGoster = [this](report::Report &r, QWidget *) {
            ++gosterim;
            if (frmCariHarList)
                gosterimdekiAfterScroll = frmCariHarList->EditAfterScroll->text();
            // ASSERT_TRUE returns from this lambda only, which is possible because it returns
            // void. The test body goes on, and yazdir() then finds no file to read.
            ASSERT_TRUE(r.exportPdf(pdf));
        };
        ekstreSatirSorgusuAcildi = [this](const QString &sorgu, qint64 id) { satirSorgulari << qMakePair(sorgu, id); };
    }
    void TearDown() override
    {
        // Both hooks live outside the fixture. Left in place they would call into a destroyed
        // object as soon as a later test printed something.
        TfrmCariHarList::raporGoster = [](report::Report &r, QWidget *p) { r.showPreview(p); };
        ekstreSatirSorgusuAcildi = nullptr;
        AccountsTest::TearDown();
    }

    // Dates fall in the running year, whichever year the tests are run in.
    QDate gun(int ay, int g) const { return QDate(yil, ay, g); }

    // Writes a posting straight into the table, past any window. A zero amount, an empty module
    // name and a module ID of 0 are stored as null, so a row has only the side that was really
    // given.
    qint64 satir(qint64 cari, const QDate &tarih, const QString &tur, double borc, double alacak,
                 const QString &aciklama, const QString &doviz = "TL", const QString &modulAdi = {},
                 qint64 modulId = 0)
    {
        return insertId("INSERT INTO TBLCARIHAR (CARIID, DNMID, TARIH, BORC, ALACAK, DOVIZ, ISLEMTIPI, ACIKLAMA, "
                        "MODULADI, MODULID) VALUES (:C, 1, :T, :B, :A, :D, :K, :AC, :MA, :MI) RETURNING ID",
                        {{"C", cari},
                         {"T", tarih},
                         {"B", borc == 0 ? db::Value() : db::Value(borc)},
                         {"A", alacak == 0 ? db::Value() : db::Value(alacak)},
                         {"D", doviz},
                         {"K", tur},
                         {"AC", aciklama},
                         {"MA", modulAdi.isEmpty() ? db::Value() : db::Value(modulAdi)},
                         {"MI", modulId == 0 ? db::Value() : db::Value(modulId)}});
    }

    // A goods document (or retail slip) of the account with its lines and stock cards, and its posting.
    qint64 belge(qint64 cari, const QDate &tarih, const QString &tur, const QString &not_, const QVector<Kalem> &kalemler,
                 double tutar, const QString &aciklama)
    {
        const bool perakende = tur == "PS" || tur == "PI";
        const qint64 fid = insertId("INSERT INTO TBLFATURABAS (CARIID, TARIH, ISLEMTIPI, TIPI, ILGILINOT, DOVIZ, FATURANO) "
                                    "VALUES (:C, :T, :K, :TP, :N, 'TL', 'F-1') RETURNING ID",
                                    {{"C", cari}, {"T", tarih}, {"K", tur}, {"TP", perakende ? "PF" : "CF"}, {"N", not_}});
        // Each line gets a stock card of its own, so the same code in two documents makes two
        // cards. The document line repeats the code and name and points to the card by STOKID.
        for (const Kalem &k : kalemler) {
            const qint64 sid = insertId("INSERT INTO TBLSTOKKAYIT (STOKKODU, STOKCINSI, BIRIM) VALUES (:K, :A, 'ADET') "
                                        "RETURNING ID",
                                        {{"K", QString::fromUtf8(k.kod)}, {"A", QString::fromUtf8(k.ad)}});
            exec("INSERT INTO TBLFATURAHAR (FATID, STOKID, STOKKOD, STOKCINSI, BIRIM, MIKTAR, FIYAT, KDV, GCKOD, DOVIZ) "
                 "VALUES (:F, :S, :K, :A, 'ADET', :M, :FY, :KDV, 'C', 'TL')",
                 {{"F", fid},
                  {"S", sid},
                  {"K", QString::fromUtf8(k.kod)},
                  {"A", QString::fromUtf8(k.ad)},
                  {"M", k.miktar},
                  {"FY", k.fiyat},
                  {"KDV", k.kdv}});
        }
        // Decides the side of the posting: SF, AIF and PS go to the debit, any other type to the
        // credit.
        const bool borc = tur == "SF" || tur == "AIF" || tur == "PS";
        // MODULADI and MODULID tie the posting to its document, which is how the detailed prints
        // find the lines. The amount is taken from the caller and not worked out from the lines,
        // so the two must be kept in step by hand.
        satir(cari, tarih, tur, borc ? tutar : 0, borc ? 0 : tutar, aciklama, "TL", perakende ? "Perakende" : "Fatura",
              fid);
        return fid;
    }

    // The service counterpart of belge(), with its own pair of tables and the module name
    // HizFatura. It needs no stock card, carries no tax and posts to the debit, so 2 hours at 150
    // call for a total of 300.
    qint64 hizmetFaturasi(qint64 cari, const QDate &tarih, const QString &not_, const char *kod, const char *cins,
                          double miktar, double fiyat, double tutar)
    {
        const qint64 hid = insertId("INSERT INTO TBLHIZFATURA (CARIID, TARIH, ISLEMTIPI, ILGILINOT, DOVIZ) VALUES "
                                    "(:C, :T, 'HSF', :N, 'TL') RETURNING ID",
                                    {{"C", cari}, {"T", tarih}, {"N", not_}});
        exec("INSERT INTO TBLHIZFATURAHAR (FATID, KOD, CINS, BIRIM, MIKTAR, FIYAT, KDV, GCKOD, DOVIZ) VALUES "
             "(:F, :K, :C, 'SAAT', :M, :FY, 0, 'G', 'TL')",
             {{"F", hid}, {"K", QString::fromUtf8(kod)}, {"C", QString::fromUtf8(cins)}, {"M", miktar}, {"FY", fiyat}});
        satir(cari, tarih, "HSF", tutar, 0, "Servis faturası", "TL", "HizFatura", hid);
        return hid;
    }

    // The statement of that account in that currency ("TL", "$", "€").
    TfrmCariHarList *ekstre(qint64 cari, int doviz = 0)
    {
        TfrmCariHarList *l = cariHarListAc(cari);
        // Positions in the currency combo: 0 for TL, 1 for $, 2 for €.
        l->barParaAdi->setCurrentIndex(doviz);
        return l;
    }

    // Runs one print command and returns the text of its PDF. The old file is removed first, so a
    // command that shows nothing gives an empty string and not the text of the print before it.
    QString yazdir(QAction *komut)
    {
        QFile::remove(pdf);
        gosterim = 0;
        komut->trigger();
        EXPECT_EQ(gosterim, 1);
        return QFile::exists(pdf) ? test::pdfText(pdf) : QString();
    }

    // Whether the texts stand in this order; the first one missing in *eksik.
    static bool sirali(const QString &metin, const QStringList &parcalar, QString *eksik)
    {
        qsizetype at = 0;
        for (const QString &p : parcalar) {
            const qsizetype i = metin.indexOf(p, at);
            if (i < 0) {
                *eksik = p;
                return false;
            }
            // The next search starts behind this hit, so a text listed twice must really occur
            // twice, and a total is not satisfied by an equal amount in an earlier row.
            at = i + p.size();
        }
        return true;
    }
};

TEST_F(EkstreBaskiTest, StatementInEuroPrintsTheEuroRowsTheNameEuroAndEveryCurrencysTotals)
{
    const qint64 c = kart("AVRUPA TİCARET");
    satir(c, gun(1, 5), "BD", 1234.5, 0, "TL borcu", "TL");
    satir(c, gun(1, 6), "BD", 2000, 0, "Euro satış", "EURO");
    satir(c, gun(1, 7), "AD", 0, 500.25, "Euro ödeme", "EURO");
    TfrmCariHarList *l = ekstre(c, 2);
    // Three postings were made, but the TL one does not belong to the € statement.
    ASSERT_EQ(l->grCariEkstre->view()->rowCount(), 2);

    const QString metin = yazdir(l->barEkstre);
    QString eksik;
    EXPECT_TRUE(sirali(metin, {"ÖRNEK TİCARET LTD", "CARİ KAYIT EKSTRESİ", "Hesap", "EURO", "AVRUPA TİCARET", "Tarih",
                               "İşlem Tipi", "Bakiye", "Euro satış", "2.000,00 €", "0,00 €", "Euro ödeme", "500,25 €",
                               "2.000,00 €", "HESAP TOPLAMLARI"},
                       &eksik))
        << eksik.toStdString() << "\n"
        << metin.toStdString();
    EXPECT_FALSE(metin.contains("TL borcu")) << "only the chosen currency's rows";
    // One totals row per currency of the account, each in its own currency's format.
    EXPECT_TRUE(metin.contains("1.234,50 ₺")) << metin.toStdString();
    // The € balance: 2000 less 500.25 leaves 1499.75.
    EXPECT_TRUE(metin.contains("1.499,75 €"));
    // The page mark is the last thing on the page, hence the anchor at the end. The optional
    // blanks allow for the way the PDF text is pulled apart.
    EXPECT_TRUE(metin.contains(QRegularExpression("\\b1 ?/ ?1\\s*$"))) << metin.toStdString();
    const report::Report *rep = core::reportComponent("rpCariEkstre");
    EXPECT_EQ(rep->text("DovizAdi"), "EURO");
}

TEST_F(EkstreBaskiTest, ALongStatementNumbersItsPagesPageOfPages)
{
    // Seventy rows on consecutive days are more than one page holds. The exact number of pages is
    // left open.
    const qint64 c = kart("UZUN EKSTRE");
    for (int i = 0; i < 70; ++i)
        satir(c, gun(1, 1).addDays(i), "BD", 10 + i, 0, QString("Satır %1").arg(i + 1));
    TfrmCariHarList *l = ekstre(c);
    const QString metin = yazdir(l->barEkstre);
    // The extracted text has a form feed between pages, and empty parts are dropped so that one at
    // the end does not count as a page.
    const QStringList sayfalar = metin.split(u'\f', Qt::SkipEmptyParts);
    ASSERT_GE(sayfalar.size(), 2) << metin.toStdString();
    // The expected total is the number of pages found, so the check holds when the layout fits
    // more or fewer rows.
    const QString n = QString::number(sayfalar.size());
    EXPECT_TRUE(sayfalar[0].contains(QRegularExpression("\\b1 ?/ ?" + n + "\\s*$"))) << sayfalar[0].toStdString();
    EXPECT_TRUE(sayfalar[1].contains(QRegularExpression("\\b2 ?/ ?" + n + "\\s*$")));
    EXPECT_TRUE(sayfalar.last().contains("Satır 70"));
}

TEST_F(EkstreBaskiTest, DetailedStatementPrintsEachDocumentsLinesUnderItsRowAndLoadsNoLinesAfterThePreview)
{
    const qint64 c = kart("AYRINTI");
    const qint64 baska = kart("BAŞKA CARİ");
    // The figures behind the expected footer: 2 × 10 is 20 net and 24,00 with tax, 3 × 5.5 is
    // 16.50 net and 19,80 with tax. Together that makes 36,50 net, 7,30 tax and 43,80 in all.
    const qint64 fid = belge(c, gun(2, 1), "SF", "Teslim depodan",
                             {{"VD8", "Vida M8", 2, 10, 20}, {"SM8", "Somun M8", 3, 5.5, 20}}, 43.8, "Satış fişi 1");
    // A cash posting has a module name and ID too, but no lines, so the number 77 must not lead to
    // a query.
    satir(c, gun(2, 2), "KT", 0, 20, "Nakit tahsilat", "TL", "Kasa", 77);
    const qint64 pid = belge(c, gun(2, 3), "PS", "", {{"PL8", "Pul M8", 10, 0.5, 0}}, 5, "Perakende satış");
    const qint64 hid = hizmetFaturasi(c, gun(2, 4), "Aylık bakım", "BKM", "Bakım hizmeti", 2, 150, 300);
    // A document of another account with a line of its own: never under this account's rows.
    belge(baska, gun(2, 1), "SF", "", {{"XX1", "Yabancı Kalem", 1, 1, 0}}, 1, "Başkasının");
    TfrmCariHarList *l = ekstre(c);
    ASSERT_EQ(l->grCariEkstre->view()->rowCount(), 4);

    const QString metin = yazdir(l->barAyrintili);
    EXPECT_EQ(gosterimdekiAfterScroll, "1") << "set while the report is prepared";
    EXPECT_EQ(l->EditAfterScroll->text(), "") << "cleared once the preview is closed";
    QString eksik;
    // The order proves the nesting: the lines of the first document have to come after its own row
    // and before the cash row, and the service lines before the account totals.
    EXPECT_TRUE(sirali(metin, {"AYRINTILI HESAP EKSTRESİ", "AYRINTI", "TARİH", "İŞLEM TİPİ", "Satış Fişi", "Satış fişi 1",
                               "Ürün Kod", "Stok Adı", "Net Tutar", "VD8", "Vida M8", "24,00 ₺", "SM8", "Somun M8",
                               "19,80 ₺", "TUTAR :", "36,50 ₺", "KDV TUTAR :", "7,30 ₺",
                               "TOPLAM TUTAR :", "43,80 ₺", "Tahsilat", "Nakit tahsilat", "Per. Satış", "Pul M8",
                               "5,00 ₺", "Hizmet Satış", "Kod", "Açıklama", "BKM", "Bakım hizmeti", "Aylık bakım",
                               "TOPLAM TUTAR :", "300,00 ₺", "HESAP TOPLAMLARI", "Kalan Bakiye"},
                       &eksik))
        << eksik.toStdString() << "\n"
        << metin.toStdString();
    // The cash row prints alone: no line header between it and the next document.
    const qsizetype tahsilat = metin.indexOf("Nakit tahsilat"), sonraki = metin.indexOf("Per. Satış");
    EXPECT_EQ(metin.mid(tahsilat, sonraki - tahsilat).count("Ürün Kod"), 0);
    // The service invoice is not counted, since its lines stand under the headings Kod and
    // Açıklama.
    EXPECT_EQ(metin.count("Ürün Kod"), 2) << "goods document and retail slip";
    EXPECT_FALSE(metin.contains("Yabancı Kalem"));
    // The document's note stands in its own footer, before the next row.
    const qsizetype not_ = metin.indexOf("Teslim depodan");
    EXPECT_GT(not_, metin.indexOf("Somun M8"));
    EXPECT_LT(not_, tahsilat);
    // One query for each document that has lines, in the order of the rows. The cash row and the
    // other account's document open none, and a query opened twice would fail here as well.
    EXPECT_EQ(satirSorgulari, (QVector<QPair<QString, qint64>>{
                                  {"QryCariFatHar", fid}, {"QryCariFatHar", pid}, {"QryCariHizFatHar", hid}}));

    // Browsing the statement afterwards, and the same report prepared again elsewhere, open no line query.
    satirSorgulari.clear();
    for (int r = 0; r < l->grCariEkstre->view()->rowCount(); ++r)
        l->grCariEkstre->setFocusedRow(r);
    // Prepared directly and not through the print command, so EditAfterScroll is empty and the
    // line queries must stay shut. Without that condition, moving the focus or preparing the
    // report would hit the database for each row.
    report::Report *rep = core::reportComponent("rpCariAyrintili");
    rep->prepare();
    EXPECT_TRUE(satirSorgulari.isEmpty());
}

TEST_F(EkstreBaskiTest, SecondDetailedStatementBringsForwardThePeriodBeforeTheRange)
{
    // Fixes the period to the whole year, which is what the print without a range falls back on
    // further down.
    core::session().DonemBaslama = gun(1, 1);
    core::session().DonemBitis = gun(12, 31);
    const qint64 c = kart("DEVİR CARİ");
    satir(c, gun(1, 5), "BD", 100, 0, "Ocak borcu");
    satir(c, gun(3, 9), "AD", 0, 30.4, "Dokuz Mart ödemesi");
    satir(c, gun(3, 9), "BD", 50, 0, "Euro borcu", "EURO");
    belge(c, gun(3, 10), "SF", "", {{"VD8", "Vida M8", 2, 10, 20}, {"SM8", "Somun M8", 4, 2.5, 0}}, 34, "Mart satışı");
    satir(c, gun(3, 20), "KT", 0, 12, "Yirmi Mart tahsilatı", "TL", "Kasa", 9);
    satir(c, gun(3, 21), "BD", 999, 0, "Aralık dışı");
    TfrmCariHarList *l = ekstre(c);

    // Both ends belong to the range: the rows of 10 and 20 March print, those of 9 and 21 March do
    // not. The balance brought forward is 100 less 30.40, so 69,60; the 50 in EURO on 9 March
    // stays out of this TL statement.
    l->txtBasTarih->setDate(gun(3, 10));
    l->txtBitTarih->setDate(gun(3, 20));
    QString metin = yazdir(l->barAyrintiliYazdir2);
    QString eksik;
    // Within the range the debit is the one sale, 24 with tax plus 10 without, so 34,00, and the
    // credit is the 12,00 collected. The brought-forward amount is not mixed into these totals.
    EXPECT_TRUE(sirali(metin, {"ÖRNEK TİCARET LTD", "Müşteri Bilgileri", "DEVİR CARİ", "Önceki Bakiye", "69,60", "Tarih",
                               "işlem Adı", "Satış (Borç)", "Alış (Alacak)", "Satış Fişi", "Vida M8", "24,00 ₺",
                               "Somun M8", "10,00 ₺", "Tahsilat", "Yirmi Mart tahsilatı", "12,00 ₺", "Toplamlar",
                               "34,00 ₺", "12,00 ₺", "Kalan Bakiye"},
                       &eksik))
        << eksik.toStdString() << "\n"
        << metin.toStdString();
    for (const char *disarida : {"Ocak borcu", "Dokuz Mart", "Aralık dışı", "Euro borcu"})
        EXPECT_FALSE(metin.contains(QString::fromUtf8(disarida))) << disarida;

    // Without a range: the whole period and nothing brought forward.
    l->txtBasTarih->clear();
    l->txtBitTarih->clear();
    metin = yazdir(l->barAyrintiliYazdir2);
    // Over the whole period the debit is 100 + 34 + 999 = 1133 and the credit 30.40 + 12 = 42.40.
    // What was brought forward above now prints as rows of its own, so the opening balance drops
    // to 0,00.
    EXPECT_TRUE(sirali(metin, {"Önceki Bakiye", "0,00", "Ocak borcu", "Dokuz Mart ödemesi", "Vida M8",
                               "Yirmi Mart tahsilatı", "Aralık dışı", "Toplamlar", "1.133,00 ₺", "42,40 ₺"},
                       &eksik))
        << eksik.toStdString() << "\n"
        << metin.toStdString();
    EXPECT_FALSE(metin.contains("Euro borcu"));
}

TEST_F(EkstreBaskiTest, BalanceSlipIsAnEightyMillimetreRollWithOneRowPerCurrency)
{
    const qint64 c = kart("FİŞ CARİ");
    satir(c, gun(1, 5), "BD", 150, 0, "a");
    satir(c, gun(1, 6), "AD", 0, 50.5, "b");
    satir(c, gun(1, 7), "AD", 0, 20, "c", "DOLAR");
    TfrmCariHarList *l = ekstre(c);
    const QString metin = yazdir(l->barCariBakiyeFis);
    QString eksik;
    EXPECT_TRUE(sirali(metin, {"ÖRNEK TİCARET LTD", "FİŞ CARİ", "Döviz", "Borç", "Alacak", "Bakiye"}, &eksik))
        << eksik.toStdString() << "\n"
        << metin.toStdString();
    // Each currency is searched from the top of the text again, so the test does not fix which row
    // comes first. The balances are 0 less 20 for DOLAR and 150 less 50.50 for TL.
    EXPECT_TRUE(sirali(metin, {"DOLAR", "20,00 $", "-20,00 $"}, &eksik)) << eksik.toStdString() << metin.toStdString();
    EXPECT_TRUE(sirali(metin, {"TL", "150,00 ₺", "50,50 ₺", "99,50 ₺"}, &eksik)) << eksik.toStdString();
    EXPECT_TRUE(metin.contains(QRegularExpression("\\b1 ?/ ?1\\s*$"))) << metin.toStdString();
    const report::Report *rep = core::reportComponent("rpCariEkstreFis");
    ASSERT_EQ(rep->pageCount(), 1);
    // The page size is in millimetres, so 80 is the width of the roll.
    EXPECT_DOUBLE_EQ(rep->pages()[0].size.width(), 80);
}

TEST_F(EkstreBaskiTest, WithoutAChosenAccountNoCommandDoesAnything)
{
    TfrmCariHarList *l = ekstre(0);
    ASSERT_EQ(l->seciliCariId(), 0);
    // The folder is made beforehand, so the missing Excel file further down cannot be put down to
    // a missing desktop.
    QDir().mkpath(core::session().MasaustuKlasoru);
    for (QAction *a : {l->barEkstre, l->barAyrintili, l->barAyrintiliYazdir2, l->barCariBakiyeFis, l->barExcel}) {
        SCOPED_TRACE(a->objectName().toStdString());
        gosterim = 0;
        a->trigger();
        EXPECT_EQ(gosterim, 0);
        EXPECT_EQ(messages->count(), 0);
        EXPECT_EQ(l->EditAfterScroll->text(), "");
    }
    EXPECT_FALSE(QFile::exists(core::session().MasaustuKlasoru + "/Cari Ekstre.xlsx"));
    // Starts with leftover text to show that the function empties it. A caller can then tell
    // nothing to do (empty path, empty text) from a failure.
    QString hata = "eski";
    EXPECT_EQ(ekstrePdfYaz(*l, EkstreBaski::Ekstre, &hata), "");
    EXPECT_EQ(hata, "") << "nothing to do is no failure";
    EXPECT_TRUE(QDir(core::session().PdfKlasoru).entryList(QDir::Files).isEmpty());
}

TEST_F(EkstreBaskiTest, ReportsMenuHoldsThePrintsInTheirGroupsWithTheirKeys)
{
    const qint64 c = kart("TUŞ CARİ");
    satir(c, gun(1, 5), "BD", 10, 0, "tuş satırı");
    TfrmCariHarList *l = ekstre(c);
    QStringList ogeler;
    for (QAction *a : l->PopupRapor->actions())
        ogeler << (a->isSeparator() ? QStringLiteral("-") : a->objectName() + u' ' + a->shortcut().toString());
    // Objects and keys joined into one string, so a wrong order or a shifted separator shows at a
    // glance when it fails. An entry without a key still has the blank after its name.
    EXPECT_EQ(ogeler.join(u'|').toStdString(),
              "barEkstre F8|barWaCariEkstre Ctrl+8|-|barAyrintili F9|barWaAyrCariEkstre Ctrl+9|barAyrintiliYazdir2 |"
              "barWaAyrCariEkstre2 |-|barCariBakiyeFis |barExcel Ctrl+E|-|barWhastappResetle ");
    EXPECT_EQ(l->barRaporlar->text(), "Raporlar");
    EXPECT_EQ(l->barRaporlar->menu(), l->PopupRapor);
    auto *bar = l->findChild<QToolBar *>("barMngCariEkstre");
    ASSERT_NE(bar, nullptr);
    auto *dugme = qobject_cast<QToolButton *>(bar->widgetForAction(l->barRaporlar));
    ASSERT_NE(dugme, nullptr);
    EXPECT_EQ(dugme->popupMode(), QToolButton::InstantPopup) << "a click on the button drops the menu down";
    EXPECT_TRUE(l->grCariEkstre->actions().contains(l->barRaporlar));

    // The keys run their prints from the statement's grid.
    l->show();
    // Shortcuts are delivered only to the active window, so the test waits for activation and
    // gives the grid the focus before sending keys.
    l->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(l));
    l->grCariEkstre->table()->setFocus();
    // Both prints go to the same PDF path, and F9 comes last. The file read after the loop is
    // therefore the detailed statement.
    for (Qt::Key tus : {Qt::Key_F8, Qt::Key_F9}) {
        gosterim = 0;
        QTest::keyClick(l->grCariEkstre->table(), tus);
        EXPECT_EQ(gosterim, 1) << tus;
    }
    EXPECT_TRUE(test::pdfText(pdf).contains("AYRINTILI HESAP EKSTRESİ")) << "F9 printed the detailed statement";
}

TEST_F(EkstreBaskiTest, PdfForTheSendersIsWrittenIntoThePdfFolderUnderTheAccountsTitleOverwriting)
{
    const qint64 c = kart("GÖNDERİ A.Ş.");
    const qint64 fid = belge(c, gun(2, 1), "SF", "", {{"VD8", "Vida M8", 2, 10, 0}}, 20, "Satış");
    TfrmCariHarList *l = ekstre(c);
    const QString klasor = core::session().PdfKlasoru;
    QDir().mkpath(klasor);
    {
        // A file of that name with other content already lies in the folder, and the inner block
        // closes it before the export runs. The folder setting ends in a separator, as the name is
        // joined straight on.
        QFile eski(klasor + "Cari Ekstre GÖNDERİ A.Ş.pdf");
        ASSERT_TRUE(eski.open(QIODevice::WriteOnly));
        eski.write("eski");
    }
    struct Durum
    {
        EkstreBaski tur;
        const char *dosya;
        const char *baslik;
    };
    // The two detailed kinds share one file name, so the third round writes over the second and
    // the folder ends up with two files for three exports. The expected text differs each time,
    // which shows that the newer print really replaced the older.
    for (const Durum &d : {Durum{EkstreBaski::Ekstre, "Cari Ekstre GÖNDERİ A.Ş.pdf", "CARİ KAYIT EKSTRESİ"},
                           Durum{EkstreBaski::Ayrintili, "Ayrıntılı Ekstre GÖNDERİ A.Ş.pdf", "Vida M8"},
                           Durum{EkstreBaski::Ayrintili2, "Ayrıntılı Ekstre GÖNDERİ A.Ş.pdf", "Müşteri Bilgileri"}}) {
        SCOPED_TRACE(d.dosya);
        satirSorgulari.clear();
        QString hata;
        const QString yol = ekstrePdfYaz(*l, d.tur, &hata);
        EXPECT_EQ(hata, "");
        EXPECT_EQ(yol, QDir(klasor).absoluteFilePath(QString::fromUtf8(d.dosya)));
        EXPECT_TRUE(test::pdfText(yol).contains(QString::fromUtf8(d.baslik))) << test::pdfText(yol).toStdString();
        // The mark set for the line queries must be gone after a silent export too, not only after
        // a preview.
        EXPECT_EQ(l->EditAfterScroll->text(), "");
        EXPECT_EQ(gosterim, 0) << "no preview";
        // Exporting without a preview must load the document's lines through the same query as
        // printing does.
        if (d.tur == EkstreBaski::Ayrintili) {
            EXPECT_EQ(satirSorgulari, (QVector<QPair<QString, qint64>>{{"QryCariFatHar", fid}}));
        }
    }
    EXPECT_EQ(QDir(klasor).entryList(QDir::Files).size(), 2);
}

TEST_F(EkstreBaskiTest, HostileTitlesMakeSafeFileNamesInsideThePdfFolder)
{
    struct Durum
    {
        QString unvan;
        QString beklenen;
    };
    const QString uzun(300, u'Ş');
    // Rules shown by the pairs: a slash, a backslash and other unfit characters turn into an
    // underscore, a line break or tab into a blank, and a run of dots into one dot. Dots, dashes
    // and blanks are taken off the front, dots and blanks off the end. If nothing is left the name
    // is Cari, and Turkish letters, brackets and & stay as they are.
    const Durum durumlar[] = {
        {"../../etc/passwd", "_._etc_passwd"},
        {"..", "Cari"},
        {"a/b\\c", "a_b_c"},
        {"-rf --no-preserve-root", "rf --no-preserve-root"},
        {".gizli", "gizli"},
        {"  ...-.ad...  ", "ad"},
        {QString("satır\nbir\tiki") + QChar(0x7f), "satır bir iki_"},
        {QString("fatura") + QChar(0x202E) + "fdp.exe", "fatura_fdp.exe"},
        {QString("a") + QChar(0) + "b", "a_b"},
        {"", "Cari"},
        {uzun, QString(100, u'Ş')},
        {"ÇİĞDEM GÜNEŞ & OĞLU (İZMİR)", "ÇİĞDEM GÜNEŞ & OĞLU (İZMİR)"},
    };
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(d.unvan.left(40).toStdString());
        const QString ad = guvenliDosyaAdi(d.unvan);
        EXPECT_EQ(ad, d.beklenen);
        const QString yol = ekstrePdfYolu(EkstreBaski::Ayrintili, d.unvan);
        EXPECT_EQ(QFileInfo(yol).absolutePath(), QDir(core::session().PdfKlasoru).absolutePath());
        // File systems commonly limit a name in bytes, not letters. Ş takes two bytes in UTF-8, so
        // 100 of them make 200; with 20 for the words in front and 4 for the extension the longest
        // case comes to 224.
        EXPECT_LE(QFileInfo(yol).fileName().toUtf8().size(), 255);
    }

    // End to end: the account's title tries to leave the folder and a link in the folder points outside.
    const qint64 c = kart("../../../disari/../kacak");
    satir(c, gun(1, 5), "BD", 10, 0, "x");
    TfrmCariHarList *l = ekstre(c);
    const QString klasor = core::session().PdfKlasoru;
    QDir().mkpath(klasor);
    const QString disari = tdb->programDir() + "/disarida.txt";
    {
        QFile f(disari);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("dokunulmaz");
    }
    // Built with the same cleaning function as the export, so the link sits at exactly the path
    // the export is about to write.
    const QString hedefAd = "Cari Ekstre " + guvenliDosyaAdi("../../../disari/../kacak") + ".pdf";
    ASSERT_TRUE(QFile::link(disari, klasor + hedefAd));
    QString hata;
    const QString yol = ekstrePdfYaz(*l, EkstreBaski::Ekstre, &hata);
    // The export has to succeed here. Refusing to write would also leave the outside file alone,
    // but the sender would get no PDF.
    ASSERT_FALSE(yol.isEmpty()) << hata.toStdString();
    EXPECT_EQ(QFileInfo(yol).absolutePath(), QDir(klasor).absolutePath());
    EXPECT_FALSE(QFileInfo(yol).isSymLink()) << "the link was replaced, not written through";
    QFile f(disari);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "dokunulmaz");
    // The folder named in the title must not have been created along the way either.
    EXPECT_FALSE(QDir(tdb->programDir() + "/disari").exists());
}

TEST_F(EkstreBaskiTest, ExcelWritesTheStatementGridToTheDesktopOrSaysItCouldNot)
{
    const qint64 c = kart("EXCEL CARİ");
    satir(c, gun(1, 5), "BD", 1234.5, 0, "Excel borcu");
    satir(c, gun(1, 6), "AD", 0, 34.5, "Excel ödemesi");
    TfrmCariHarList *l = ekstre(c);
    const QString masaustu = core::session().MasaustuKlasoru;
    QDir().mkpath(masaustu);

    l->barExcel->trigger();
    const office::Sheet sayfa = office::readFirstSheet(masaustu + "/Cari Ekstre.xlsx");
    // The heading row and the two postings.
    ASSERT_GE(sayfa.rowCount(), 3);
    // All cells are gathered into one list, so the checks do not depend on the order of the
    // columns.
    QStringList metinler;
    for (int r = 0; r < sayfa.rowCount(); ++r)
        for (int k = 0; k < sayfa.rows[r].size(); ++k)
            metinler << sayfa.at(r, k).textValue();
    EXPECT_TRUE(metinler.contains("Excel borcu"));
    EXPECT_TRUE(metinler.contains("Excel ödemesi"));
    EXPECT_TRUE(metinler.contains("Açıklama"));
    ASSERT_EQ(messages->count(), 1);
    EXPECT_EQ(messages->lastText(), "Excel Dosyası Masaüstüne Gönderildi.");

    // The full path goes into the detail of the message, apart from the main text.
    EXPECT_EQ(messages->messages().last().detail, masaustu + "/Cari Ekstre.xlsx");

    // A desktop folder not there yet is made; one that cannot be made is named with the reason.
    messages->clear();
    core::session().MasaustuKlasoru = masaustu + "/yok";
    l->barExcel->trigger();
    EXPECT_TRUE(QFileInfo(masaustu + "/yok/Cari Ekstre.xlsx").isFile());
    EXPECT_EQ(messages->lastText(), "Excel Dosyası Masaüstüne Gönderildi.");
    messages->clear();
    // A plain file now stands where a folder would be needed, so the path below it cannot be
    // created whatever rights the user has.
    QFile engel(masaustu + "/dosya");
    ASSERT_TRUE(engel.open(QIODevice::WriteOnly));
    engel.close();
    core::session().MasaustuKlasoru = masaustu + "/dosya/Masaüstü";
    l->barExcel->trigger();
    ASSERT_EQ(messages->count(), 1);
    // The message names two paths: the folder that was wanted and, one level up, the file that is
    // in its way.
    EXPECT_EQ(messages->lastText(), "Hata!Dosya oluşturulamadı.\nKlasör oluşturulamadı: " + masaustu +
                                        "/dosya/Masaüstü\nKlasör yerine bir dosya var: " + masaustu + "/dosya");
}

} // namespace

namespace {

TEST_F(EkstreBaskiTest, PreviewsPdfButtonOffersThePdfFolderAndTheSendersFileName)
{
    const qint64 c = kart("ÖNİZLEME/../A.Ş.");
    satir(c, gun(1, 5), "BD", 150, 0, "a");
    TfrmCariHarList *l = ekstre(c);
    QStringList onerilen;
    // Replaces the hook from SetUp for this test only, and TearDown puts the default back. It
    // captures locals by reference, so it must not be called once the test body has ended.
    TfrmCariHarList::raporGoster = [&](report::Report &r, QWidget *) {
        // The preview window is only built and never shown, which is enough to ask it which path
        // its PDF button would offer.
        const report::PreviewWindow w(r);
        onerilen << w.suggestedPath("pdf");
    };
    const QString klasor = QDir(core::session().PdfKlasoru).absolutePath();
    struct Durum
    {
        EkstreBaski tur;
        const char *rapor;
    };
    // The report name is given only for the two kinds whose component is looked at afterwards, and
    // a null skips that check.
    for (const Durum &d : {Durum{EkstreBaski::Ekstre, "rpCariEkstre"}, Durum{EkstreBaski::Ayrintili, nullptr},
                           Durum{EkstreBaski::Ayrintili2, nullptr}, Durum{EkstreBaski::BakiyeFis, "rpCariEkstreFis"}}) {
        onerilen.clear();
        ekstreYazdir(*l, d.tur);
        ASSERT_EQ(onerilen.size(), 1);
        // The very file the send command writes for this print.
        EXPECT_EQ(onerilen[0], ekstrePdfYolu(d.tur, "ÖNİZLEME/../A.Ş."));
        EXPECT_EQ(QFileInfo(onerilen[0]).absolutePath(), klasor);
        if (d.rapor) {
            const report::Report *rep = core::reportComponent(d.rapor);
            // The suggestion was there while the hook ran and is gone once ekstreYazdir has
            // returned. The report component is shared by later prints, which would otherwise
            // offer this account's name.
            EXPECT_EQ(rep->exportFolder(), "") << "a later print of another kind starts without it";
            EXPECT_EQ(rep->exportName(), "");
        }
    }
    // Traced: each slash becomes an underscore, the two dots between them shrink to one, and the
    // title's last dot is dropped, so that only the dot of the extension follows Ş.
    EXPECT_EQ(QFileInfo(ekstrePdfYolu(EkstreBaski::Ekstre, "ÖNİZLEME/../A.Ş.")).fileName(),
              "Cari Ekstre ÖNİZLEME_._A.Ş.pdf");
}

} // namespace
