// "Fişi WhastApp a Gönder" of the goods invoice form against a stand-in of WhatsApp Web on loopback: the stored
// document's A4 print as the file, the account's mobile number as the chat, one send at a time; a document
// without a usable number, a document with unsaved changes and a new one send nothing and write no PDF.

#include "core/belgegonder.h"
#include "core/session.h"
#include "platform/report/engine.h"
#include "platform/ui/textedits.h"
#include "platform/whatsapp/inject.h"
#include "sales/faturabaski.h"
#include "sales/uFatura.h"
#include "tests/sales/sales_form_fixture.h"
#include "tests/support/whatsapp/sahte_istemci.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>

#include <memory>

using namespace sales;

namespace {

const bool tarayici = (wa::tarayiciHazirla(), true);

class FaturaGonderTest : public test::SalesFormTest
{
protected:
    void SetUp() override
    {
        SalesFormTest::SetUp();
        ASSERT_TRUE(sahte.dinliyor());
        inject = test::sahteIstemci(sahte);
    }
    void TearDown() override
    {
        test::sahteIstemciKapat(inject);
        SalesFormTest::TearDown();
    }
    void eslestir() { test::sahteEslestir(*inject, sahte); }
    bool bitene(int beklenen) { return test::sahteGonderimBitti(*inject, sahte, beklenen); }
    // A stored sales document of the account (or of none) with one line.
    qint64 belge(qint64 cari, const QString &firma)
    {
        const qint64 f = insertId(
            "INSERT INTO TBLFATURABAS (CARIID, DNMID, FATKOD, TARIH, FATURATARIH, ISLEMTIPI, ISLEMADI, TIPI, GCKOD, "
            "FIRMAADI, FATURATURU, VADEDRM, DOVIZ, FATTUTAR, KDVTUTAR, FATINDIRIM) VALUES (:C, 1, 'FT000007', "
            "CURRENT_DATE, CURRENT_DATE, 'SF', 'SF', 'CF', 'C', :FA, 'Açık', 'Devam', 'TL', 150, 0, 0) RETURNING ID",
            {{"C", cari == 0 ? db::Value() : db::Value(cari)}, {"FA", firma}});
        exec("INSERT INTO TBLFATURAHAR (FATID, STOKID, DEPOADI, MIKTAR, BIRIM, FIYAT, KDV, KDVGRUP, GCKOD, DOVIZ) "
             "VALUES (:F, :S, 'MERKEZ', 10, 'ADET', 15, 0, '1.GRUP', 'C', 'TL')",
             {{"F", f}, {"S", kasik}});
        return f;
    }
    void cep(qint64 cari, const QVariant &numara)
    {
        exec("UPDATE TBLCARIKAYIT SET CEPTEL1=:N WHERE ID=:ID",
             {{"N", numara.isNull() ? db::Value() : db::Value(numara.toString())}, {"ID", cari}});
    }
    QStringList pdfler() const
    {
        return QDir(core::session().PdfKlasoru).entryList({"Fis *.pdf"}, QDir::Files);
    }

    test::SahteWhatsApp sahte;
    std::unique_ptr<wa::Inject> inject;
};

TEST_F(FaturaGonderTest, TheStoredDocumentGoesToTheAccountsMobileOneSendAtATime)
{
    cep(alici, "0 (532) 123 45 67");
    TfrmFatura *f = faturaAc(nullptr, belge(alici, "ALICI TİCARET"), false);
    ASSERT_NE(f, nullptr);
    eslestir();

    ASSERT_TRUE(f->barFaturaWhatsAppClick(*inject)) << messages->lastText().toStdString();
    EXPECT_TRUE(core::session().WhatsAppMesgul) << "set until the component reports the end";
    // A second click meanwhile: no PDF written again, nothing sent, no message.
    const QString yol = core::session().PdfKlasoru + "Fis ALICI TİCARET.pdf";
    ASSERT_TRUE(QFileInfo::exists(yol));
    const QDateTime yazildi = QFileInfo(yol).lastModified();
    QTest::qWait(30);
    EXPECT_FALSE(f->barFaturaWhatsAppClick(*inject));
    EXPECT_EQ(QFileInfo(yol).lastModified(), yazildi) << "not written again";

    ASSERT_TRUE(bitene(1));
    EXPECT_FALSE(core::session().WhatsAppMesgul);
    ASSERT_EQ(sahte.gonderilenler.size(), 1);
    const auto &g = sahte.gonderilenler.at(0);
    EXPECT_EQ(g.sohbet, "905321234567");
    EXPECT_EQ(g.dosya, "Fis ALICI TİCARET.pdf");
    EXPECT_EQ(g.aciklama, "Kesilen Fiş");
    EXPECT_TRUE(g.icerik.startsWith("%PDF"));
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->lastText().toStdString();

    // Once it has ended the next send goes, with the PDF written anew.
    ASSERT_TRUE(f->barFaturaWhatsAppClick(*inject));
    ASSERT_TRUE(bitene(2));
    EXPECT_TRUE(test::pdfText(yol).contains("150,00"));
}

TEST_F(FaturaGonderTest, NoUsableNumberUnsavedChangesOrNoDocumentSendNothingAndWriteNoPdf)
{
    const qint64 numarasiz = cari("NUMARASIZ"), tireli = cari("TİRELİ");
    cep(tireli, " - ( ) ");
    // No mobile, no digits, no account at all: the statement's message before any PDF is written.
    for (const qint64 c : {numarasiz, tireli, qint64(0)}) {
        messages->clear();
        TfrmFatura *f = faturaAc(nullptr, belge(c, "FİRMA"), false);
        ASSERT_NE(f, nullptr);
        EXPECT_FALSE(f->barFaturaWhatsAppClick(*inject));
        EXPECT_EQ(messages->texts(), QStringList{"Carinin cep telefonu numarası kayıtlı değil."});
        EXPECT_TRUE(pdfler().isEmpty()) << pdfler().join(", ").toStdString();
        EXPECT_FALSE(inject->tarayiciAcik());
        EXPECT_FALSE(core::session().WhatsAppMesgul);
    }

    // A typed change not saved yet: refused with its message, nothing written.
    cep(alici, "05321234567");
    TfrmFatura *f = faturaAc(nullptr, belge(alici, "ALICI TİCARET"), false);
    ASSERT_NE(f, nullptr);
    f->txtFirmaAdi->setFocus();
    QTest::keyClicks(f->txtFirmaAdi, "Z");
    messages->clear();
    EXPECT_FALSE(f->barFaturaWhatsAppClick(*inject));
    EXPECT_EQ(messages->texts(), QStringList{KaydedilmemisMesaji});
    EXPECT_TRUE(pdfler().isEmpty());

    // A new document: nothing at all.
    TfrmFatura *yeni = yeniHesapli("SF", alici);
    okut(yeni, "123");
    messages->clear();
    EXPECT_FALSE(yeni->barFaturaWhatsAppClick(*inject));
    EXPECT_TRUE(messages->texts().isEmpty());
    EXPECT_TRUE(pdfler().isEmpty());
    EXPECT_TRUE(sahte.gonderilenler.isEmpty());
}

TEST_F(FaturaGonderTest, WithoutTheBrowserASendSaysWhyAndThePrintsStillWork)
{
    const QByteArray eski = qgetenv("QTWEBENGINEPROCESS_PATH");
    qputenv("QTWEBENGINEPROCESS_PATH", "/yok/QtWebEngineProcess");
    cep(alici, "0532 123 45 67");
    TfrmFatura *f = faturaAc(nullptr, belge(alici, "ALICI TİCARET"), false);
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->barFaturaWhatsAppClick(*inject));
    EXPECT_FALSE(core::session().WhatsAppMesgul);
    ASSERT_EQ(messages->count(), 1);
    EXPECT_TRUE(messages->lastText().contains("tarayıcı bileşeni")) << messages->lastText().toStdString();
    if (eski.isEmpty())
        qunsetenv("QTWEBENGINEPROCESS_PATH");
    else
        qputenv("QTWEBENGINEPROCESS_PATH", eski);

    int gosterim = 0;
    const auto eskiGoster = faturaRaporGoster;
    faturaRaporGoster = [&](report::Report &r, FaturaBaski, QWidget *) { gosterim += r.pageCount(); };
    messages->clear();
    f->barFaturaYazdir->trigger();
    faturaRaporGoster = eskiGoster;
    EXPECT_EQ(gosterim, 1);
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->lastText().toStdString();
}

} // namespace
