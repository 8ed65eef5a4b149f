// The WhatsApp component against a stand-in of WhatsApp Web on loopback: pairing, the stored pairing,
// logging out, sending a file with its caption to a chat, one send at a time, and the failures.

#include "platform/ui/message.h"
#include "platform/whatsapp/inject.h"
#include "tests/support/whatsapp/sahte_whatsapp.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// What the program's entry does before its QApplication, done before the test main makes its own.
const bool hazir = (wa::tarayiciHazirla(), true);

class InjectTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(sahte.dinliyor());
        ASSERT_TRUE(klasor.isValid());
    }
    void TearDown() override
    {
        // The browser writes a closed profile's last files a moment later.
        test::olanaKadar([] { return false; }, 300);
        klasor.remove();
    }
    std::unique_ptr<wa::Inject> yeni()
    {
        auto i = std::make_unique<wa::Inject>();
        i->setAdres(sahte.adres());
        i->setProfilKlasoru(klasor.filePath("TV_WhatsApp"));
        i->setBeklemeSuresi(8000);
        return i;
    }
    // Pairs a component as the user does: "Bağlan" shows the code, the phone scans it.
    void eslestir(wa::Inject &i)
    {
        ASSERT_FALSE(i.Auth(false)) << "a new profile is not paired";
        i.FormQrCodeStart();
        ASSERT_TRUE(i.FormQrCodeShowing());
        sahte.eslestir();
        ASSERT_TRUE(test::olanaKadar([&] { return i.Auth(false); }));
    }
    QString dosya(const QString &ad, const QByteArray &icerik)
    {
        QFile f(klasor.filePath(ad));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(icerik);
        return f.fileName();
    }

    test::SahteWhatsApp sahte;
    QTemporaryDir klasor;
    ui::MessageRecorder mesajlar;
};

TEST_F(InjectTest, PairingShowsThePagesCodeUntilPairedAndTheProfileKeepsIt)
{
    {
        auto i = yeni();
        EXPECT_FALSE(i->tarayiciAcik()) << "the browser starts on first use only";
        eslestir(*i);
        EXPECT_FALSE(i->FormQrCodeShowing()) << "the pairing window closes once paired";
        EXPECT_TRUE(mesajlar.texts().isEmpty());
    }
    // A restart of the program: the stored profile is still paired.
    auto i = yeni();
    EXPECT_TRUE(i->Auth(true));
    EXPECT_TRUE(mesajlar.texts().isEmpty());

    // Logging out: the page shows a pairing code again, and a send is refused with the reason.
    i->Logtout();
    ASSERT_TRUE(test::olanaKadar([&] { return !i->Auth(false) && !i->sonHata().isEmpty(); }));
    EXPECT_FALSE(i->Auth(true));
    ASSERT_EQ(mesajlar.count(), 1);
    EXPECT_TRUE(mesajlar.lastText().contains("Bağlan")) << mesajlar.lastText().toStdString();
    EXPECT_FALSE(i->SendFile("905321234567@c.us", dosya("a.pdf", "x"), "Kesilen Fiş"));
    i->Disconnect();
    EXPECT_FALSE(i->tarayiciAcik());
}

TEST_F(InjectTest, SendFileAttachesTheFileWithItsCaptionToThatChatOneAtATime)
{
    auto i = yeni();
    eslestir(*i);
    const QString pdf = dosya("Cari Ekstre ŞİRKET.pdf", "%PDF-1.4 ekstre");
    const QString ikinci = dosya("ikinci.pdf", "%PDF-1.4 ikinci");
    QSignalSpy bitti(i.get(), &wa::Inject::gonderimBitti);

    ASSERT_TRUE(i->SendFile("905321234567@c.us", pdf, "Kesilen Fiş"));
    EXPECT_TRUE(i->gonderiyor());
    EXPECT_FALSE(i->SendFile("905551112233@c.us", ikinci, "ikinci")) << "one send at a time";
    EXPECT_FALSE(i->sonHata().isEmpty());

    ASSERT_TRUE(test::olanaKadar([&] { return bitti.count() > 0; }));
    EXPECT_TRUE(bitti.at(0).at(0).toBool()) << bitti.at(0).at(1).toString().toStdString();
    EXPECT_FALSE(i->gonderiyor());
    ASSERT_EQ(sahte.gonderilenler.size(), 1);
    EXPECT_EQ(sahte.gonderilenler.at(0), (test::SahteWhatsApp::Gonderilen{"905321234567", "Cari Ekstre ŞİRKET.pdf",
                                                                         "Kesilen Fiş", "%PDF-1.4 ekstre", 15}));
    EXPECT_FALSE(i->FormQrCodeShowing()) << "the window shown for the send goes again";

    // The next send goes once the first has ended.
    ASSERT_TRUE(i->SendFile("905551112233@c.us", ikinci, "ikinci"));
    ASSERT_TRUE(test::olanaKadar([&] { return bitti.count() > 1; }));
    EXPECT_TRUE(bitti.at(1).at(0).toBool());
    ASSERT_EQ(sahte.gonderilenler.size(), 2);
    EXPECT_EQ(sahte.gonderilenler.at(1).sohbet, "905551112233");
    EXPECT_TRUE(mesajlar.texts().isEmpty());
}

TEST_F(InjectTest, ASendThatCannotGoSaysWhyAndSendsNothing)
{
    auto i = yeni();
    const QString pdf = dosya("a.pdf", "x");
    EXPECT_FALSE(i->SendFile("905321234567@c.us", pdf, "")) << "not paired";
    EXPECT_TRUE(i->sonHata().contains("Bağlan"));
    eslestir(*i);
    EXPECT_FALSE(i->SendFile("@c.us", pdf, ""));
    EXPECT_FALSE(i->SendFile("905321234567@c.us", klasor.filePath("yok.pdf"), ""));

    // A number without a chat: the page's popup ends the send with the reason.
    QSignalSpy bitti(i.get(), &wa::Inject::gonderimBitti);
    ASSERT_TRUE(i->SendFile("999123456789@c.us", pdf, ""));
    ASSERT_TRUE(test::olanaKadar([&] { return bitti.count() > 0; }));
    EXPECT_FALSE(bitti.at(0).at(0).toBool());
    EXPECT_TRUE(bitti.at(0).at(1).toString().contains("999123456789"));
    EXPECT_FALSE(i->gonderiyor());
    EXPECT_TRUE(sahte.gonderilenler.isEmpty());
    EXPECT_TRUE(mesajlar.texts().isEmpty()) << "the component reports a send's end to its caller only";
}

TEST_F(InjectTest, WithoutTheBrowserEveryCallSaysWhyAndNothingStarts)
{
    const QByteArray eski = qgetenv("QTWEBENGINEPROCESS_PATH");
    qputenv("QTWEBENGINEPROCESS_PATH", "/yok/QtWebEngineProcess");
    EXPECT_FALSE(wa::tarayiciEngeli().isEmpty());
    {
        auto i = yeni();
        EXPECT_FALSE(i->Auth(true));
        ASSERT_EQ(mesajlar.count(), 1);
        EXPECT_TRUE(mesajlar.lastText().contains("QtWebEngineProcess"));
        i->FormQrCodeStart();
        EXPECT_FALSE(i->FormQrCodeShowing());
        EXPECT_EQ(mesajlar.count(), 2);
        EXPECT_FALSE(i->SendFile("905321234567@c.us", dosya("a.pdf", "x"), ""));
        EXPECT_FALSE(i->sonHata().isEmpty());
        i->Logtout();
        i->Disconnect();
        EXPECT_FALSE(i->tarayiciAcik());
    }
    if (eski.isEmpty())
        qunsetenv("QTWEBENGINEPROCESS_PATH");
    else
        qputenv("QTWEBENGINEPROCESS_PATH", eski);
}

TEST(SohbetKimligi, OnlyDigitsBeforeTheSuffixMakeAChatId)
{
    const struct { const char *id; bool gecerli; } durumlar[] = {
        {"905321234567@c.us", true}, {"@c.us", false}, {"90532 1234567@c.us", false},
        {"905321234567", false}, {"905321234567@g.us", false}, {"123@c.us", false},
    };
    for (const auto &d : durumlar)
        EXPECT_EQ(wa::sohbetKimligiGecerli(QString::fromLatin1(d.id)), d.gecerli) << d.id;
}

} // namespace
