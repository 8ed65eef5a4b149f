// The main window's WhatsApp component: its address from "WhatsApp.ini" (a web address only), its profile
// beside the program, and no browser until a command needs it.

#include "core/uAnaForm.h"
#include "coremain_util.h"
#include "platform/ui/message.h"
#include "platform/whatsapp/inject.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace core;

TEST(WhatsAppAyari, TheAddressIsAWebAddressOrTheDefault)
{
    const QString varsayilan = QStringLiteral("https://web.whatsapp.com/");
    // A null dosya means that no file is written, which differs from the last row, where the file
    // exists but its Adres is empty; both give the default. The lower-case row shows that section
    // and key are matched without regard to case. The file and javascript addresses are replaced
    // by the default instead of being passed on.
    const struct { const char *dosya, *adres; } durumlar[] = {
        {nullptr, "https://web.whatsapp.com/"},
        {"[WhatsApp]\nAdres=http://127.0.0.1:8088/\n", "http://127.0.0.1:8088/"},
        {"[whatsapp]\nadres=https://wa.example.com.tr/\n", "https://wa.example.com.tr/"},
        {"[WhatsApp]\nAdres=file:///etc/passwd\n", "https://web.whatsapp.com/"},
        {"[WhatsApp]\nAdres=javascript:alert(1)\n", "https://web.whatsapp.com/"},
        {"[WhatsApp]\nAdres=\n", "https://web.whatsapp.com/"},
    };
    for (const auto &d : durumlar) {
        // A folder of its own for each row keeps the ini file of one case out of the next, above
        // all out of the case without a file.
        coremain::ProgramFolder folder;
        QDir().mkpath(folder.path());
        if (d.dosya)
            folder.write(QStringLiteral("WhatsApp.ini"), d.dosya);
        EXPECT_EQ(WhatsAppAdresi(folder.path()), QString::fromLatin1(d.adres)) << (d.dosya ? d.dosya : "no file");
    }
}

TEST(WhatsAppAyari, TheMainWindowOwnsInject1WithoutStartingTheBrowser)
{
    ui::MessageRecorder messages;
    coremain::ProgramFolder folder;
    QDir().mkpath(folder.path());
    folder.write(QStringLiteral("WhatsApp.ini"), "[WhatsApp]\nAdres=http://127.0.0.1:8088/\n");
    TfrmAnaForm w(folder.path());
    ASSERT_NE(w.Inject1, nullptr);
    EXPECT_EQ(w.Inject1->objectName(), QStringLiteral("Inject1"));
    EXPECT_EQ(w.Inject1->adres(), QUrl(QStringLiteral("http://127.0.0.1:8088/")));
    EXPECT_EQ(w.Inject1->profilKlasoru(), folder.path() + QStringLiteral("TV_WhatsApp"));
    // Two signs that nothing was started: the component reports no open browser, and the profile
    // folder it names has not been created on disk.
    EXPECT_FALSE(w.Inject1->tarayiciAcik());
    EXPECT_FALSE(QFileInfo::exists(folder.path() + QStringLiteral("TV_WhatsApp")));
}
