// "Fişi WhastApp a Gönder" of a stored slip against a stand-in of WhatsApp Web on loopback: the stored print as
// the PDF named after the firm, the slip's phone as the chat, the caption "Kesilen Fiş"; offline nothing is written
// or sent; a blank phone writes the PDF and says so; a slip never saved sends nothing.

#include "core/belgegonder.h"
#include "core/session.h"
#include "platform/whatsapp/inject.h"
#include "services/teksip.h"
#include "services/teksipbaski.h"
#include "tests/services/teksip_fixture.h"
#include "tests/support/whatsapp/sahte_istemci.h"

#include <QDir>
#include <QFileInfo>

#include <memory>

#include <gtest/gtest.h>

using namespace services;

namespace {

const bool tarayici = (wa::tarayiciHazirla(), true);

class TekSipGonder : public test::TekSipTest
{
protected:
    void SetUp() override
    {
        TekSipTest::SetUp();
        ASSERT_TRUE(sahte.dinliyor());
        inject = test::sahteIstemci(sahte);
        eskiInternet = tekSipInternetVarMi;
        tekSipInternetVarMi = [this] { return cevrimici; };
    }
    void TearDown() override
    {
        tekSipInternetVarMi = eskiInternet;
        test::sahteIstemciKapat(inject);
        TekSipTest::TearDown();
    }
    void eslestir() { test::sahteEslestir(*inject, sahte); }
    bool bitene(int beklenen) { return test::sahteGonderimBitti(*inject, sahte, beklenen); }
    qint64 fis(const QString &firma, const QString &telefon)
    {
        TekSip f = yeni(TurTeklif, firma);
        f.telefon = telefon;
        EXPECT_EQ(kaydet(f, *satirlar({{kalem, 2, 30, 20}})), core::SaveOutcome::Done);
        return f.id;
    }
    QStringList pdfler() const { return QDir(core::session().PdfKlasoru).entryList({"*.pdf"}, QDir::Files); }

    test::SahteWhatsApp sahte;
    std::unique_ptr<wa::Inject> inject;
    std::function<bool()> eskiInternet;
    bool cevrimici = true;
};

TEST_F(TekSipGonder, TheStoredSlipGoesToItsPhoneAsThePdfOfTheFirm)
{
    const qint64 id = fis("ALICI / TİCARET", "0 (532) 123 45 67");
    eslestir();
    messages->clear();
    ASSERT_TRUE(tekSipGonder(*dm, id, *inject)) << messages->lastText().toStdString();
    ASSERT_TRUE(bitene(1));
    EXPECT_FALSE(core::session().WhatsAppMesgul);
    ASSERT_EQ(sahte.gonderilenler.size(), 1);
    const auto &g = sahte.gonderilenler.at(0);
    EXPECT_EQ(g.sohbet, "905321234567");
    EXPECT_EQ(g.dosya, "ALICI _ TİCARET.pdf");
    EXPECT_EQ(g.aciklama, "Kesilen Fiş");
    EXPECT_TRUE(g.icerik.startsWith("%PDF"));
    EXPECT_TRUE(test::pdfText(core::session().PdfKlasoru + "ALICI _ TİCARET.pdf").contains("72,00"));
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->lastText().toStdString();
}

TEST_F(TekSipGonder, OfflineABlankPhoneOrANeverSavedSlipSendNothing)
{
    const qint64 id = fis("ALICI", "05321234567");
    cevrimici = false;
    EXPECT_FALSE(tekSipGonder(*dm, id, *inject));
    EXPECT_EQ(messages->lastText(), InternetYokMesaji);
    EXPECT_EQ(messages->lastTitle(), "Durum");
    EXPECT_TRUE(pdfler().isEmpty()) << pdfler().join(", ").toStdString();
    EXPECT_FALSE(inject->tarayiciAcik());
    cevrimici = true;

    // A blank phone: the PDF is there for the user, nothing is sent.
    messages->clear();
    const qint64 telefonsuz = fis("TELEFONSUZ", "  ");
    EXPECT_FALSE(tekSipGonder(*dm, telefonsuz, *inject));
    EXPECT_EQ(messages->lastText(), TelefonYokMesaji);
    EXPECT_EQ(messages->lastTitle(), "Eksik Bilgi");
    EXPECT_EQ(pdfler(), QStringList{"TELEFONSUZ.pdf"});
    EXPECT_FALSE(inject->tarayiciAcik());

    // Never saved, or deleted since: nothing sent.
    messages->clear();
    EXPECT_FALSE(tekSipGonder(*dm, 0, *inject));
    EXPECT_TRUE(messages->texts().isEmpty());
    EXPECT_FALSE(tekSipGonder(*dm, 987654, *inject));
    EXPECT_EQ(messages->lastText(), TekSipKayitYokMesaji);
    EXPECT_TRUE(sahte.gonderilenler.isEmpty());
    EXPECT_FALSE(core::session().WhatsAppMesgul);
}

} // namespace
