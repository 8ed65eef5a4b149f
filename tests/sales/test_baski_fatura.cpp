// The goods invoice form's prints read back: every layout's PDF (or, for the dot-matrix ones, its plain text)
// with the header, the lines, the VAT groups and the header's stored totals in figures and words; the refusals
// of a new document, a document with unsaved changes and one deleted meanwhile; the PDF the send attaches; the
// e-invoice line file byte for byte; the labels, whose barcodes decode back.

#include "core/reportcatalog.h"
#include "core/session.h"
#include "platform/report/engine.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/griddata.h"
#include "platform/ui/grid/gridview.h"
#include "platform/ui/amountedit.h"
#include "platform/ui/textedits.h"
#include "sales/faturabaski.h"
#include "sales/uFatura.h"
#include "tests/sales/sales_form_fixture.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QMenu>
#include <QPrinter>
#include <QTest>

using namespace sales;

namespace {

// Turns each print command into text that a test can search. SetUp replaces the global display
// hook, so a report ends in a PDF or a string instead of a preview; yazdir triggers a menu action
// and returns what the hook caught. belge stores a document directly by SQL and ac opens it in the
// form, so the prints are checked against known database rows and not against what the form would
// have saved.
class FaturaBaskiTest : public test::SalesFormTest
{
protected:
    // One path for all reports that pass the display hook, so each print overwrites the one
    // before; a test reads it before it prints again.
    QString pdf;
    // Reports that reached the display hook since the last reset. 0 after a command means that
    // nothing was printed.
    int gosterim = 0;
    QString metin; // what the last print shows
    int kopya = 0;
    QString yazici;

    void SetUp() override
    {
        SalesFormTest::SetUp();
        exec("INSERT INTO TBLSIRADRESBIL (SIRKETADI, ADRES) VALUES ('ÖRNEK TİCARET LTD', 'ATATÜRK CAD. NO 1')");
        // Copies the firm code into the stock code, which is where the KSK-1 and CTL-1 searched
        // for in the prints come from.
        exec("UPDATE TBLSTOKKAYIT SET BIRIM='ADET', STOKKODU=FIRMAKOD");
        pdf = tdb->programDir() + "/baski.pdf";
        // Dot-matrix layouts are read as plain text, the others through a PDF that is read back. A
        // failed export leaves only this lambda, before metin is set, so the test goes on with the
        // empty text that yazdir prepared.
        faturaRaporGoster = [this](report::Report &r, FaturaBaski tur, QWidget *) {
            ++gosterim;
            kopya = r.copies();
            yazici = r.printerName();
            if (noktaVuruslu(tur)) {
                metin = r.exportText();
            } else {
                ASSERT_TRUE(r.exportPdf(pdf));
                metin = test::pdfText(pdf);
            }
        };
    }
    void TearDown() override
    {
        // The hooks are globals and the ones set by tests capture the fixture or a test's locals.
        // They are put back here, before the fixture is destroyed, so that no later test calls
        // into a dead object.
        faturaRaporGoster = [](report::Report &r, FaturaBaski, QWidget *p) { r.showPreview(p); };
        etiketYaziciHazirla = [](QPrinter &, const QString &) {};
        SalesFormTest::TearDown();
    }

    // A stored sales document of the account: a spoon line (10 x 15, VAT 20, group 1) and a fork line (5 x 7,
    // VAT 10, group 2), with header totals that are not what the lines give (the print must show the stored
    // ones): FATTUTAR 1180.996, KDVTUTAR 33.5.
    qint64 belge(const QString &doviz = "TL", qint64 id = 0)
    {
        // An id of 0 is bound as null and the row's ID is read back from the insert; another value
        // is stored as given, which the line export test uses for a large id.
        const qint64 f = insertId(
            "INSERT INTO TBLFATURABAS (ID, CARIID, DNMID, FATKOD, TARIH, FATURATARIH, ISLEMTIPI, ISLEMADI, TIPI, GCKOD, "
            "FIRMAADI, FIRMAADRES, IL, ILCE, VERGIDAIRE, VERGINO, FATURANO, IRSALIYENO, FATURATURU, VADEDRM, DOVIZ, "
            "FATTUTAR, KDVTUTAR, FATINDIRIM) VALUES (:ID, :C, 1, 'FT000042', CURRENT_DATE, CURRENT_DATE, 'SF', 'SF', "
            "'CF', 'C', 'ALICI TİCARET', 'KONAK', 'İZMİR', 'KONAK', 'KARŞIYAKA', '123', 'A-1001', 'IRS-77', 'Açık', "
            "'Devam', :D, 1180.996, 33.5, 0) RETURNING ID",
            {{"ID", id == 0 ? db::Value() : db::Value(id)}, {"C", alici}, {"D", doviz}});
        // The lines give 10 x 15 = 150 plus 30 VAT = 180, and 5 x 7 = 35 plus 3.50 VAT = 38.50,
        // together 218.50. The stored total prints as 1.181,00, so a print that summed the lines
        // would be noticed.
        satirYaz(f, kasik, 10, 15, 20, "1.GRUP", 3);
        satirYaz(f, catal, 5, 7, 10, "2.GRUP", 2);
        return f;
    }
    // miktar and adet are independent here: miktar is the quantity the invoice prints show, while
    // adet goes to ADETMIKTAR, the number of pieces that decides how many labels are printed.
    void satirYaz(qint64 f, qint64 stok, double miktar, double fiyat, double kdv, const QString &grup, double adet)
    {
        exec("INSERT INTO TBLFATURAHAR (FATID, STOKID, DEPOADI, ADETMIKTAR, MIKTAR, BIRIM, FIYAT, KDV, KDVGRUP, GCKOD, "
             "DOVIZ) VALUES (:F, :S, 'MERKEZ', :A, :M, 'ADET', :FY, :K, :G, 'C', 'TL')",
             {{"F", f}, {"S", stok}, {"A", adet}, {"M", miktar}, {"FY", fiyat}, {"K", kdv}, {"G", grup}});
    }

    TfrmFatura *ac(qint64 id)
    {
        // The expectation does not stop the test, so callers assert the pointer again before they
        // use it.
        TfrmFatura *f = faturaAc(nullptr, id, false);
        EXPECT_NE(f, nullptr);
        return f;
    }

    QString yazdir(QAction *komut)
    {
        // The old file, text, count and messages are cleared first. A refused command then returns
        // an empty text with gosterim at 0, and cannot pass on the result of the print before it.
        QFile::remove(pdf);
        metin.clear();
        gosterim = 0;
        messages->clear();
        komut->trigger();
        return metin;
    }

    static bool sirali(const QString &m, const QStringList &parcalar, QString *eksik)
    {
        // Each search starts behind the previous hit, so the parts must appear in the given order
        // and a repeated part needs a second occurrence. With "A B" the list {"B", "A"} fails and
        // eksik becomes "A", although the text contains it.
        qsizetype at = 0;
        for (const QString &p : parcalar) {
            const qsizetype i = m.indexOf(p, at);
            if (i < 0) {
                *eksik = p;
                return false;
            }
            at = i + p.size();
        }
        return true;
    }
    // The line of the text holding `parca`.
    static QString satirinda(const QString &m, const QString &parca)
    {
        // Takes the first matching line. Without a match the result is an empty string, which
        // makes the callers' contains and endsWith checks fail.
        for (const QString &s : m.split(QStringLiteral("\r\n")))
            if (s.contains(parca))
                return s;
        return {};
    }
};

// The stored 1180.996 is rounded to two decimals, 1181.00, before it is put into words; that is
// why the kuruş part is zero and not 99.
const QString Yaziyla = QStringLiteral("BinYüzSeksenBir TL Sıfır Kr");

// Runs one table of cases through the same checks: exactly one report, the expected parts in
// order, the forbidden parts absent and no message shown.
TEST_F(FaturaBaskiTest, EveryLaserLayoutPrintsTheStoredHeaderLinesAndTotals)
{
    TfrmFatura *f = ac(belge());
    ASSERT_NE(f, nullptr);
    // The screen sums the lines (185 + 33.5); the prints show what the header stores.
    ASSERT_NE(f->txtNetTutar->text(), QString());

    struct Durum
    {
        // A pointer to member, applied to the open form in the loop below, so that one row can
        // name the action it triggers.
        QAction *TfrmFatura::*komut;
        const char *bilesen;
        QStringList parcalar; // in this order
        QStringList yok;      // nowhere
    };
    // The closing part shared by the layouts with prices: the stored VAT, the stored total rounded
    // from 1180.996, the currency and the total in words.
    const QStringList tamToplam = {"33,50", "1.181,00", "TL", Yaziyla};
    // The official layouts show line amounts without VAT, 150,00 and 35,00, and give the VAT by
    // rate below: 20 % of 150 is 30,00 and 10 % of 35 is 3,50. The other priced layouts show the
    // lines with VAT, 180,00 and 38,50.
    const QStringList resmi = {"KAŞIK", "150,00", "ÇATAL", "35,00", "KDV %20", "30,00", "KDV %10", "3,50", "185,00 ₺", "33,50 ₺",
                               "1.181,00 ₺", Yaziyla};
    // The layouts without prices also list what must not appear: a unit price, the total and its
    // words. In rpCariFaturaFiyatsiz the last part, 15, agrees with the 10 + 5 pieces of the two
    // lines, and the ban on "15,00" keeps the unit price from standing in for it.
    const Durum durumlar[] = {
        {&TfrmFatura::barFaturaYazdir, "rpCariFatura",
         QStringList{"ÖRNEK TİCARET LTD", "SATIŞ", "ALICI TİCARET", "FT000042", "A-1001", "KSK-1", "KAŞIK", "10",
                     "15,00", "180,00", "CTL-1", "ÇATAL", "38,50"} + tamToplam,
         {}},
        {&TfrmFatura::barFaturaYazdirA5, "rpCariFaturaA5",
         QStringList{"ÖRNEK TİCARET LTD", "ALICI TİCARET", "KAŞIK", "180,00", "ÇATAL", "38,50"} + tamToplam, {}},
        {&TfrmFatura::barCariFaturaFis, "rpCariFaturaFis",
         QStringList{"ÖRNEK TİCARET LTD", "ALICI TİCARET", "KAŞIK", "180,00", "ÇATAL", "38,50"} + tamToplam, {}},
        {&TfrmFatura::barFaturaYazdirFiyatsiz, "rpCariFaturaFiyatsiz",
         {"ÖRNEK TİCARET LTD", "ALICI TİCARET", "FT000042", "KAŞIK", "10", "ADET", "ÇATAL", "5", "15"},
         {"15,00", "1.181,00", "BinYüz"}},
        {&TfrmFatura::barFaturaYazResmi1, "rpCariFatResmi", QStringList{"ALICI TİCARET", "A-1001", "IRS-77"} + resmi, {}},
        {&TfrmFatura::barFaturaYazResmi2, "rpCariFatResmi2",
         QStringList{"ALICI TİCARET", "A-1001", "KSK-1"} + resmi, {}},
        {&TfrmFatura::barTevFaturaYazResmi, "rpCariFaturaTev",
         QStringList{"ALICI TİCARET", "TEVKİFATLI FATURA"} + resmi, {}},
        {&TfrmFatura::barIrsaliyeYazResmi, "rpCariIrsaliye",
         {"SEVK İRSALİYESİ", "ALICI TİCARET", "IRS-77", "KSK-1", "KAŞIK", "10", "ADET", "ÇATAL", "5"},
         {"15,00", "1.181,00", "BinYüz"}},
    };
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(d.bilesen);
        // The action is triggered directly, so layouts whose menu entry is hidden are printed as
        // well.
        const QString m = yazdir(f->*d.komut);
        EXPECT_EQ(gosterim, 1);
        QString eksik;
        EXPECT_TRUE(sirali(m, d.parcalar, &eksik)) << eksik.toStdString() << "\n" << m.toStdString();
        for (const QString &y : d.yok)
            EXPECT_FALSE(m.contains(y)) << y.toStdString() << "\n" << m.toStdString();
        EXPECT_TRUE(messages->texts().isEmpty()) << messages->lastText().toStdString();
        // The component of the catalogue holds the loaded template.
        EXPECT_FALSE(core::reportComponent(d.bilesen)->isEmpty());
    }
}

// Checks the text output line by line, since on these layouts the position on the line matters and
// not only the order of the parts.
TEST_F(FaturaBaskiTest, TheDotMatrixLayoutsLineUpOnThePrintersCharacterGrid)
{
    TfrmFatura *f = ac(belge());
    ASSERT_NE(f, nullptr);

    const QString fatura = yazdir(f->barFaturaYazResNokta);
    ASSERT_EQ(gosterim, 1);
    QString eksik;
    EXPECT_TRUE(sirali(fatura, {"ALICI TİCARET", "A-1001", "KAŞIK", "ÇATAL", "GENEL TOPLAM", Yaziyla}, &eksik))
        << eksik.toStdString() << "\n" << fatura.toStdString();
    // One printer line per document line, its columns on the grid.
    const QString kasikSatiri = satirinda(fatura, "KAŞIK");
    // Anchored at both ends, so the item's whole line has to match: name, quantity, unit, price,
    // VAT rate and the amount without VAT, with nothing else before or after. Spaces are matched
    // loosely, as the column widths belong to the template.
    EXPECT_TRUE(kasikSatiri.contains(QRegularExpression("^ *KAŞIK +10 +ADET +15,00 +20 +150,00$")))
        << kasikSatiri.toStdString();
    EXPECT_TRUE(satirinda(fatura, "KDV %20").endsWith("30,00")) << fatura.toStdString();
    EXPECT_TRUE(satirinda(fatura, "GENEL TOPLAM").endsWith("1.181,00 ₺")) << fatura.toStdString();

    const QString irsaliye = yazdir(f->barIrsYazResNokta);
    ASSERT_EQ(gosterim, 1);
    EXPECT_TRUE(satirinda(irsaliye, "KAŞIK").contains(QRegularExpression("^ *KSK-1 +KAŞIK +10 +ADET$")))
        << irsaliye.toStdString();
    EXPECT_TRUE(satirinda(irsaliye, "IRS-77").contains("IRS-77"));
    EXPECT_FALSE(irsaliye.contains("15,00"));

    // The dot-matrix withholding layout has no print.
    yazdir(f->barTevFatYazResNokta);
    // yazdir has just reset the counter and the messages, so both checks speak of this action
    // alone and not of the delivery note printed above.
    EXPECT_EQ(gosterim, 0);
    EXPECT_TRUE(messages->texts().isEmpty());
}

TEST_F(FaturaBaskiTest, AWithholdingDocumentPrintsTheVatCollectedAndTheNetLessTheWithheldShare)
{
    const qint64 id = belge();
    // A share of 5 out of 10 withholds half of the VAT, 33.50 x 5 / 10 = 16.75. FATTUTAR is set to
    // 185 + 33.50 = 218.50, so that unlike in belge the stored total agrees with the lines and the
    // amount to pay can be worked out.
    exec("UPDATE TBLFATURABAS SET TEVDURUM='Tevkifatlı', TEVKIFATPAY=5, TEVKIFATPAYDA=10, FATTUTAR=218.5 WHERE ID=:F",
         {{"F", id}});
    TfrmFatura *f = ac(id);
    ASSERT_NE(f, nullptr);
    const QString m = yazdir(f->barTevFaturaYazResmi);
    // "16,75" is listed twice, the second time with the currency sign, so the amount has to be
    // printed in two places.
    QString eksik;
    // 33.50 VAT, 16.75 withheld: 218.50 - 16.75 = 201.75 to pay.
    EXPECT_TRUE(sirali(m, {"5 / 10", "33,50", "16,75", "16,75 ₺", "201,75 ₺", "İkiYüzBir TL YetmişBeş Kr"}, &eksik))
        << eksik.toStdString() << "\n" << m.toStdString();
}

TEST_F(FaturaBaskiTest, AEuroDocumentPrintsEuroAndEuroWords)
{
    TfrmFatura *f = ac(belge("EURO"));
    ASSERT_NE(f, nullptr);
    const QString a4 = yazdir(f->barFaturaYazdir);
    EXPECT_TRUE(a4.contains("EURO")) << a4.toStdString();
    EXPECT_TRUE(a4.contains("BinYüzSeksenBir EURO Sıfır Sent")) << a4.toStdString();
    // Read from the catalogue's component after the print, which still holds the values that the
    // last run filled in.
    EXPECT_EQ(core::reportComponent("rpCariFatura")->text("DovizAdi"), "EURO");
    const QString resmi = yazdir(f->barFaturaYazResmi1);
    EXPECT_TRUE(resmi.contains("1.181,00 €")) << resmi.toStdString();

    // The balance before: grouped on paper, the plain number in the PDF the send attaches.
    FaturaBaskiKaynagi k = f->baskiKaynagi();
    k.eskiBakiye = "1.234,50";
    // This call goes through the display hook and so fills metin, whereas faturaPdfYaz writes a
    // file of its own and returns the path, which is why the two results are read in different
    // ways.
    ASSERT_TRUE(faturaYazdir(k, FaturaBaski::FiyatliA4));
    EXPECT_TRUE(metin.contains("1.234,50")) << metin.toStdString();
    const QString gonderilen = test::pdfText(faturaPdfYaz(k));
    EXPECT_TRUE(gonderilen.contains("1234,5")) << gonderilen.toStdString();
    EXPECT_FALSE(gonderilen.contains("1.234,50"));
}

// Walks through three reasons for a refusal: the document has no id yet, the form differs from
// what is stored, or the stored row is gone. The first is silent, the other two each show one
// message.
TEST_F(FaturaBaskiTest, NewUnsavedAndVanishedDocumentsPrintNothing)
{
    // A new document: nothing, not a word.
    TfrmFatura *yeni = yeniHesapli("SF", alici);
    // Scanned so that the new document has a line; the silence below is then not caused by an
    // empty document.
    okut(yeni, "123");
    for (QAction *a : {yeni->barFaturaYazdir, yeni->barFaturaYazResmi1, yeni->barEtiketBastirTumu,
                       yeni->barEFaturaExport}) {
        yazdir(a);
        EXPECT_EQ(gosterim, 0);
        EXPECT_TRUE(messages->texts().isEmpty()) << messages->lastText().toStdString();
    }

    const qint64 id = belge();
    TfrmFatura *f = ac(id);
    ASSERT_NE(f, nullptr);
    // A typed change in a box, and separately a changed line: each refused until saved.
    f->txtFirmaAdi->setFocus();
    QTest::keyClicks(f->txtFirmaAdi, "X");
    yazdir(f->barFaturaYazdir);
    EXPECT_EQ(gosterim, 0);
    EXPECT_EQ(messages->texts(), QStringList{KaydedilmemisMesaji});
    // Taking the typed letter back allows the print again, so a change counts by comparison with
    // the stored value and not by the mere fact that a key was pressed.
    QTest::keyClick(f->txtFirmaAdi, Qt::Key_Backspace);
    yazdir(f->barFaturaYazdir);
    EXPECT_EQ(gosterim, 1) << "back as stored";

    // The original value is kept as a QVariant and put back unchanged, so that a null cell does
    // not return as an empty string and count as a difference.
    const QVariant eskiAd = f->stokSatirlari().value(1, QStringLiteral("DIGERADI"));
    f->stokSatirlari().setValue(1, QStringLiteral("DIGERADI"), QStringLiteral("başka ad"));
    yazdir(f->barIrsaliyeYazResmi);
    EXPECT_EQ(gosterim, 0);
    EXPECT_EQ(messages->texts(), QStringList{KaydedilmemisMesaji});
    f->stokSatirlari().setValue(1, QStringLiteral("DIGERADI"), eskiAd);
    yazdir(f->barIrsaliyeYazResmi);
    EXPECT_EQ(gosterim, 1);

    // Deleted on another computer after it was opened here.
    exec("DELETE FROM TBLFATURAHAR WHERE FATID=:F", {{"F", id}});
    exec("DELETE FROM TBLFATURABAS WHERE ID=:F", {{"F", id}});
    // The form still shows the document without changes, so this refusal can only come from
    // looking the row up in the database at print time.
    yazdir(f->barFaturaYazResmi2);
    EXPECT_EQ(gosterim, 0);
    EXPECT_EQ(messages->texts(), QStringList{KayitYokMesaji});
    EXPECT_EQ(messages->lastTitle(), "Eksik Bilgi");
}

TEST_F(FaturaBaskiTest, TheSendsPdfIsTheA4PrintUnderASafeNameInsideThePdfFolder)
{
    const qint64 id = belge();
    // The title holds path separators, dots, a tab and a control character, all of which have to
    // be dealt with before it can become part of a file name.
    exec("UPDATE TBLFATURABAS SET FIRMAADI='../ALICI/..\t\x01 TİC' WHERE ID=:F", {{"F", id}});
    TfrmFatura *f = ac(id);
    ASSERT_NE(f, nullptr);
    const QString klasor = core::session().PdfKlasoru;
    QDir().mkpath(klasor);
    // A link planted under the name is replaced, not written through.
    const QString hedef = tdb->programDir() + "/disarida.txt";
    {
        QFile h(hedef);
        ASSERT_TRUE(h.open(QIODevice::WriteOnly));
        h.write("dokunma");
    }
    // The path is asked for in advance, so that a link can be placed exactly where the PDF will be
    // written.
    const QString beklenen = faturaPdfYolu("../ALICI/..\t\x01 TİC");
    ASSERT_FALSE(beklenen.isEmpty());
    ASSERT_TRUE(QFile::link(hedef, beklenen));

    QString hata;
    const QString yol = faturaPdfYaz(f->baskiKaynagi(), &hata);
    ASSERT_EQ(yol, beklenen) << hata.toStdString();
    // absolutePath is the directory without the file name, so this shows that the "../" in the
    // title did not lead out of the PDF folder.
    EXPECT_EQ(QFileInfo(yol).absolutePath(), QDir(klasor).absolutePath());
    EXPECT_TRUE(QFileInfo(yol).fileName().startsWith("Fis "));
    EXPECT_FALSE(QFileInfo(yol).fileName().contains(u'\x01') || QFileInfo(yol).fileName().contains(u'\t'));
    EXPECT_FALSE(QFileInfo(yol).isSymLink());
    // The link's target must keep its content: writing through the link would have put the PDF
    // here and left the expected path a link.
    QFile h(hedef);
    ASSERT_TRUE(h.open(QIODevice::ReadOnly));
    EXPECT_EQ(h.readAll(), "dokunma");
    const QString m = test::pdfText(yol);
    EXPECT_TRUE(m.contains("1.181,00")) << m.toStdString();
    EXPECT_TRUE(m.contains(Yaziyla));

    // No id, no file; a vanished document says why.
    EXPECT_TRUE(faturaPdfYaz(FaturaBaskiKaynagi{}, &hata).isEmpty());
    EXPECT_TRUE(hata.isEmpty());
    FaturaBaskiKaynagi yok = f->baskiKaynagi();
    // The test database holds only the one document made here, so this id surely has no row.
    yok.faturaId = id + 1000;
    EXPECT_TRUE(faturaPdfYaz(yok, &hata).isEmpty());
    EXPECT_EQ(hata, KayitYokMesaji);
}

TEST_F(FaturaBaskiTest, TheLineExportWritesItsBytesUnderTheCutFirmTitleOverwriting)
{
    // An id beyond 32 bits.
    const qint64 id = belge("TL", 5000000123LL);
    exec("UPDATE TBLFATURABAS SET FIRMAADI='ÇOK/UZUN ..FİRMA ÜNVANI LİMİTED ŞİRKETİ' WHERE ID=:F", {{"F", id}});
    exec("UPDATE TBLFATURAHAR SET ISK1=12.5 WHERE FATID=:F AND STOKID=:S", {{"F", id}, {"S", kasik}});
    exec("UPDATE TBLSTOKKAYIT SET STOKCINSI='KAŞIK;TATLI' WHERE ID=:S", {{"S", kasik}});
    TfrmFatura *f = ac(id);
    ASSERT_NE(f, nullptr);
    const QString masaustu = core::session().MasaustuKlasoru;
    QDir().mkpath(masaustu);
    // The cut falls after 20 characters, counting the slash, the dots and the spaces: "ÇOK/UZUN
    // ..FİRMA ÜNV". The name therefore ends in ÜNV before the document code is added, although the
    // slash and the double dot are gone.
    const QString yol = faturaHarCsvYolu("ÇOK/UZUN ..FİRMA ÜNVANI LİMİTED ŞİRKETİ", "FT000042");
    ASSERT_FALSE(yol.isEmpty());
    EXPECT_EQ(QFileInfo(yol).absolutePath(), QDir(masaustu).absolutePath());
    // The first 20 characters of the title, made a safe file name.
    const QString ad = QFileInfo(yol).fileName();
    EXPECT_TRUE(ad.startsWith("ÇOK")) << ad.toStdString();
    EXPECT_TRUE(ad.endsWith("ÜNV_FT000042.csv")) << ad.toStdString();
    EXPECT_FALSE(ad.contains('/') || ad.contains("..")) << ad.toStdString();
    {
        // A file is already in place under the same name, so the comparison below also shows that
        // the export replaces the content and does not append to it.
        QFile eski(yol);
        ASSERT_TRUE(eski.open(QIODevice::WriteOnly));
        eski.write("eski dosya, daha uzun bir içerik ile birlikte");
    }

    messages->clear();
    f->barEFaturaExport->trigger();
    EXPECT_EQ(messages->lastText(), ExportTamamMesaji + "\n" + yol);
    QFile dosya(yol);
    ASSERT_TRUE(dosya.open(QIODevice::ReadOnly));
    // Discounts that are not set come out as empty fields and not as 0. The mark {,} is replaced
    // by the system's decimal separator, so 12.5 is expected as "12,5" or "12.5" depending on
    // where the test runs.
    const QByteArray beklenen = QByteArray("\xEF\xBB\xBF") +
                                QString("Stok Kodu;Stok Adı;Birim;Miktar;Birim Fiyat;İskonto 1;İskonto 2;KDV\r\n"
                                        "KSK-1;KAŞIK;TATLI;ADET;10;15;12{,}5;;20\r\n"
                                        "CTL-1;ÇATAL;ADET;5;7;;;10\r\n")
                                    .replace("{,}", QLocale::system().decimalPoint())
                                    .toUtf8();
    EXPECT_EQ(QString::fromUtf8(dosya.readAll()).toStdString(), QString::fromUtf8(beklenen).toStdString());

    // A document without lines: no file, the message.
    exec("DELETE FROM TBLFATURAHAR WHERE FATID=:F", {{"F", id}});
    // The file from the first export is removed, otherwise the last check would find that one.
    QFile::remove(yol);
    messages->clear();
    f->barEFaturaExport->trigger();
    EXPECT_EQ(messages->texts(), QStringList{ExportBosMesaji});
    EXPECT_FALSE(QFile::exists(yol));
}

TEST_F(FaturaBaskiTest, LabelsPrintOneRunPerLineWithItsPiecesAndTheirBarcodesDecode)
{
    const qint64 id = belge();
    // A third line with a single piece, so that each of the three label runs has its own copy
    // count.
    satirYaz(id, ekmek, 1, 5, 0, "4.GRUP", 1);
    TfrmFatura *f = ac(id);
    ASSERT_NE(f, nullptr);
    QList<int> kopyalar;
    QStringList okunan;
    int run = 0;
    // Called for each run: it notes the copy count and sends the output to a numbered PDF, so that
    // the barcodes can be read back in line order.
    etiketYaziciHazirla = [&](QPrinter &p, const QString &) {
        kopyalar << p.copyCount();
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(tdb->programDir() + QString("/etiket%1.pdf").arg(run++));
    };
    messages->clear();
    ASSERT_EQ(tumunuEtiketeBastir(f->baskiKaynagi(), QString(), f), 3) << messages->lastText().toStdString();
    // These are the pieces of the lines, 3, 2 and 1, and not the invoiced quantities 10, 5 and 1.
    EXPECT_EQ(kopyalar, (QList<int>{3, 2, 1}));
    for (int i = 0; i < 3; ++i)
        okunan << test::barkodlariOku(tdb->programDir() + QString("/etiket%1.pdf").arg(i));
    EXPECT_EQ(okunan, (QStringList{"123", "1234", "555"}));

    // The focused line's label in the preview, as many copies as its pieces, on the chosen printer.
    f->cxGrid1->setFocusedRow(f->cxGrid1->view()->viewRow(1));
    gosterim = 0;
    // The single label goes through the display hook and not through the printer hook, so its copy
    // count is in kopya and its barcode in the shared PDF.
    f->barEtiketBastir->trigger();
    EXPECT_EQ(gosterim, 1) << messages->lastText().toStdString();
    EXPECT_EQ(kopya, 2);
    const QStringList tek = test::barkodlariOku(pdf);
    EXPECT_EQ(tek, QStringList{"1234"});

    // A printer that is not there: said, nothing printed.
    etiketYaziciHazirla = [](QPrinter &, const QString &) {};
    messages->clear();
    // A printer name that is not found ends the whole run with 0 labels and one message, not one
    // message for each of the three lines.
    EXPECT_EQ(tumunuEtiketeBastir(f->baskiKaynagi(), "YOK YAZICI", f), 0);
    EXPECT_EQ(messages->texts(), QStringList{"Yazıcı bulunamadı: YOK YAZICI"});
}

// Starts from a document made in the form, so the label has to find a line that had no stored row
// when the form was opened.
TEST_F(FaturaBaskiTest, AfterASaveTheFocusedLinesLabelIsTheStoredLine)
{
    etiketYaziciHazirla = [this](QPrinter &p, const QString &) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(tdb->programDir() + "/etiket.pdf");
    };
    TfrmFatura *f = yeniHesapli("SF", alici);
    okut(f, "123");
    okut(f, "555");
    messages->clear();
    f->barKaydetClick();
    // An id in the box is the sign that the save went through; the messages are printed to explain
    // a failure.
    ASSERT_NE(f->EditFaturaID->text(), QString()) << messages->texts().join(u'\n').toStdString();
    f->cxGrid1->setFocusedRow(f->cxGrid1->view()->viewRow(1));
    gosterim = 0;
    messages->clear();
    f->barEtiketBastir->trigger();
    ASSERT_EQ(gosterim, 1) << messages->lastText().toStdString();
    EXPECT_EQ(test::barkodlariOku(pdf), QStringList{"555"});

    // Saved again (the lines are written anew), the label still finds its line.
    f->stokSatirlari().setValue(0, QStringLiteral("MIKTAR"), 4.0);
    f->barKaydetClick();
    gosterim = 0;
    messages->clear();
    f->barEtiketBastir->trigger();
    ASSERT_EQ(gosterim, 1) << messages->lastText().toStdString();
    EXPECT_EQ(test::barkodlariOku(pdf), QStringList{"555"});
}

TEST_F(FaturaBaskiTest, ThePrintMenuListsItsItemsInOrderAndReadsThePrintersEachTime)
{
    TfrmFatura *f = ac(belge());
    ASSERT_NE(f, nullptr);
    QStringList gorunen, gizli;
    // Separators and entries without text are skipped; the rest is split by visibility, with the
    // menu order kept within each list. Hidden entries stay in the menu, so both lists have to be
    // updated when an item is added, moved or shown.
    for (QAction *a : f->menuYazdir->actions()) {
        if (a->isSeparator() || a->text().isEmpty())
            continue;
        (a->isVisible() ? gorunen : gizli) << a->text();
    }
    EXPECT_EQ(gorunen, (QStringList{"Fişi Yazdır Fiyatlı (A4)", "Fişi Yazdır Fiyatsız (A4)", "Fişi Yazdır Fiyatlı (A5)",
                                    "Fişi WhastApp a Gönder", "WhatsApp Resetle", "Fiş Yazdır (Slip)",
                                    "Seçili Kaydı Etikete Bastır", "Tümünü Etikete Bastır"}));
    EXPECT_EQ(gizli, (QStringList{"Faturayı Yazdır [Resmi 1]", "Faturayı Yazdır [Resmi 2]", "İrsaliye Yazdır [Resmi]",
                                  "Tevkifatlı Fatura Yazdır [Resmi]", "Faturayı Yazdır [Resmi Nokta]",
                                  "Tevkifatlı Fatura Yazdır [Resmi (Nokta)]", "İrsaliye Yazdır [Resmi (Nokta)]"}));
    // A name that no printer list would supply: if it is gone after the refill, the box was
    // emptied first and not just added to.
    f->barYaziciSecimi->addItem("ESKİ LİSTE");
    f->yaziciListesiniDoldur();
    EXPECT_EQ(f->barYaziciSecimi->findText("ESKİ LİSTE"), -1) << "filled anew";
    EXPECT_EQ(f->barEtiketBastir->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F3));
    EXPECT_EQ(f->barYazdir->shortcut(), QKeySequence(Qt::Key_F8));
}

} // namespace
