// The login when what it reads is missing or the connection is gone: it says what failed and the user stays
// at the login, instead of the program ending.

#include "core/uAnaForm.h"
#include "core/uDmDac.h"
#include "core/uGiris.h"
#include "platform/ui/combos.h"
#include "tests/corelogin/corelogin_app.h"

#include <QApplication>

using namespace core;
using corelogin::exec;

namespace {

using LoginFaults = corelogin::AppTest;

// Covers a connection that dies between choosing the user and pressing Enter. The login must
// answer with exactly one message, leave the session's user name empty and let the same window be
// used for a second try.
TEST_F(LoginFaults, AConnectionLostBeforeProgramaGirisLeavesTheUserAtTheLogin)
{
    TfrmGiris *f = showLogin();
    f->txtDataBaseler->setCurrentIndex(f->txtDataBaseler->findText(QStringLiteral("CARI2026.FDB")));
    chooseUser(f, QStringLiteral("Admin"));
    ASSERT_TRUE(frmDmDac && frmDmDac->isConnected());
    {
        // The attachment is cancelled from outside (a server restart, an administrator).
        auto other = open(QStringLiteral("CARI2026.FDB"));
        // In Firebird, deleting a row of MON$ATTACHMENTS ends that attachment. The condition
        // spares the connection that runs the statement, so the one the login holds is cut while
        // the login still believes it is connected.
        exec(*other, QStringLiteral("delete from MON$ATTACHMENTS where MON$ATTACHMENT_ID <> CURRENT_CONNECTION"));
    }
    messages->clear();
    pressEnter(f, QString());
    ASSERT_EQ(messages->count(), 1) << messages->texts().join(u'|').toStdString();
    EXPECT_TRUE(messages->lastText().contains(QStringLiteral("okunamadı, giriş yapılmadı."))) << messages->lastText().toStdString();
    EXPECT_FALSE(f->girisYapildi());
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(session().KullaniciAdi.isEmpty());
    EXPECT_EQ(programEnds, 0);

    // Entering the user box again connects anew and the login goes through.
    f->txtSifre->setFocus(Qt::TabFocusReason);
    // The focus change has to be delivered before the user is chosen, because entering the user
    // box again is what reconnects.
    QApplication::processEvents();
    chooseUser(f, QStringLiteral("Admin"));
    messages->clear();
    pressEnter(f, QString());
    EXPECT_TRUE(f->girisYapildi()) << messages->texts().join(u'|').toStdString();
    EXPECT_EQ(session().KullaniciAdi, QStringLiteral("Admin"));
}

TEST_F(LoginFaults, WithoutTheMenuRowsOrTheRecordLockNobodyLogsIn)
{
    struct Case
    {
        const char *file;
        const char *drop;
        QString message;
    };
    const Case cases[] = {
        {"MENUSUZ.FDB", "drop table TBLMENUKULLANICI", QStringLiteral("Kullanıcının menü bilgileri okunamadı")},
        {"KILITSIZ.FDB", "drop table TBLKESINLESTIR", QStringLiteral("Kesinleştirme (kayıt kilidi) bilgisi okunamadı")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        // The handle from the seeded copy is released at once, so it is no longer attached when
        // the next line drops a table through a connection of its own.
        seededCopy(QString::fromLatin1(c.file)).reset();
        exec(*open(QString::fromLatin1(c.file)), QString::fromLatin1(c.drop));
        messages->clear();
        EXPECT_FALSE(login(QString::fromLatin1(c.file), QStringLiteral("Admin"), QString()));
        ASSERT_GE(messages->count(), 1);
        // Only the start is compared, since more text may follow the sentence.
        EXPECT_TRUE(messages->lastText().startsWith(c.message)) << messages->lastText().toStdString();
        EXPECT_TRUE(giris->isVisible());
        EXPECT_FALSE(giris->girisYapildi());
        EXPECT_TRUE(session().KullaniciAdi.isEmpty());
        EXPECT_TRUE(session().KesinDurum.isEmpty());
        EXPECT_EQ(programEnds, 0);
        // Each case gets a new login window, so nothing from the failed attempt carries over into
        // the next file.
        giris.reset();
    }
}

} // namespace
