/*
 * Covers the way into the program: the login dialog on its own, the check of the stored login, and
 * the start of the main window with the login in between. The dialog tests type into TfrmGiris and
 * read its result, while girisDogru is called directly against an ini file. For the start, a test
 * puts its own function into the global GirisAdimi before the window is built, and that function
 * runs the dialog modally and reports whether it was accepted. The last tests open the main window
 * and follow its captions, dates and layout from tab to tab.
 */
#include "platform/os/inifile.h"
#include "platform/ui/combos.h"
#include "platform/ui/dateedits.h"
#include "platform/ui/textedits.h"
#include "tests/support/app/layout_check.h"
#include "tests/support/file_util.h"
#include "tests/support/typing.h"
#include "tests/transfer/transfer_fixture.h"
#include "transfer/girisayar.h"
#include "transfer/uGiris.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

using namespace transfer;

namespace {

class Giris : public transfertest::TransferTest {
protected:
    // Shown without exec, so the call returns at once and the test can drive the dialog itself.
    // The caller owns it.
    std::unique_ptr<TfrmGiris> showLogin()
    {
        auto d = std::make_unique<TfrmGiris>(prog());
        d->show();
        return d;
    }
    // Both fields are emptied first because one dialog is reused for several attempts. Typing
    // sends the text through the fields' folding, which setText might not do.
    static void fill(TfrmGiris &d, const QString &user, const QString &password)
    {
        d.Edit1->clear();
        d.Edit2->clear();
        uitest::typeText(d.Edit1, user);
        uitest::typeText(d.Edit2, password);
    }
};

TEST_F(Giris, TypedLettersFoldToPlainLowerCaseAndBlanksAreDropped)
{
    auto d = showLogin();
    struct Case {
        const char *typed;
        const char *shown;
    } cases[] = {
        {"BR", "br"},
        {"b r", "br"},
        {"İıiI", "iiii"},
        {"ÜüÖöŞşĞğÇç", "uuoossggcc"},
        {"Dv-1", "dv-1"},
    };
    for (const Case &c : cases) {
        d->Edit1->clear();
        uitest::typeText(d->Edit1, QString::fromUtf8(c.typed));
        EXPECT_EQ(d->Edit1->text(), QString::fromUtf8(c.shown)) << c.typed;
    }
    EXPECT_EQ(d->Edit2->echoMode(), QLineEdit::Password);
}

TEST_F(Giris, RefusalsKeepTheDialogOpenAndTheDefaultLoginEnters)
{
    auto d = showLogin();
    struct Case {
        const char *user;
        const char *password;
        const char *text;
        const char *title;
    } refusals[] = {
        {"", "", "Giriş İçin Kullanıcı Adını ve Şifresini Yazınız.", "Kullanıcı Adı"},
        {"br", "", "Giriş İçin Kullanıcı Adını ve Şifresini Yazınız.", "Kullanıcı Adı"},
        {"", "dv", "Giriş İçin Kullanıcı Adını ve Şifresini Yazınız.", "Kullanıcı Adı"},
        {"br", "dx", "Kullanıcı Adı veya Şifre Hatalı.", "Programa Giriş"},
        {"bx", "dv", "Kullanıcı Adı veya Şifre Hatalı.", "Programa Giriş"},
        {"dv", "br", "Kullanıcı Adı veya Şifre Hatalı.", "Programa Giriş"},
    };
    for (const Case &c : refusals) {
        messages->clear();
        fill(*d, QString::fromUtf8(c.user), QString::fromUtf8(c.password));
        QTest::mouseClick(d->BitBtn1, Qt::LeftButton);
        ASSERT_EQ(messages->count(), 1) << c.user << "/" << c.password;
        EXPECT_EQ(messages->lastText(), QString::fromUtf8(c.text));
        EXPECT_EQ(messages->lastTitle(), QString::fromUtf8(c.title));
        EXPECT_TRUE(d->isVisible());
        // A dialog that is still visible could already carry an accepted result, so both are
        // checked.
        EXPECT_NE(d->result(), QDialog::Accepted);
    }
    // Escape does not leave the login.
    QTest::keyClick(d.get(), Qt::Key_Escape);
    // By default QDialog closes on Escape, so the login has to stop this itself.
    EXPECT_TRUE(d->isVisible());

    messages->clear();
    fill(*d, QStringLiteral("BR"), QStringLiteral("DV")); // capitals are typed as lower case
    QTest::mouseClick(d->BitBtn1, Qt::LeftButton);
    EXPECT_EQ(messages->count(), 0) << messages->lastText().toStdString();
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_FALSE(d->cikisIstendi());
}

TEST_F(Giris, ExitLeavesWithoutLoggingIn)
{
    auto d = showLogin();
    QTest::mouseClick(d->BitBtn2, Qt::LeftButton);
    EXPECT_FALSE(d->isVisible());
    EXPECT_NE(d->result(), QDialog::Accepted);
    // Leaving and failing both end without Accepted; cikisIstendi is what tells the caller that
    // the user chose to leave.
    EXPECT_TRUE(d->cikisIstendi());
    EXPECT_EQ(messages->count(), 0);
}

TEST_F(Giris, TheLoginIsASettingKeptAsHashes)
{
    const QString ini = prog() + QStringLiteral("/Brenvik.ini");
    // A new login written in clear works once and is then kept only as its hashes.
    test::writeAll(ini, "[Giris]\nKullaniciAdi=ab\nSifre=cd\n");
    // A login in the ini file replaces the default one completely.
    EXPECT_FALSE(girisDogru(prog(), QStringLiteral("br"), QStringLiteral("dv"))) << "the default no longer applies";
    EXPECT_FALSE(girisDogru(prog(), QStringLiteral("ab"), QStringLiteral("dv")));
    EXPECT_TRUE(girisDogru(prog(), QStringLiteral("ab"), QStringLiteral("cd")));
    // Read after the successful login, by which time the file must have been rewritten without the
    // clear values. The user name is covered as well as the password.
    const QString stored = QString::fromUtf8(test::readAll(ini));
    EXPECT_FALSE(stored.contains(QLatin1String("=ab"))) << stored.toStdString();
    EXPECT_FALSE(stored.contains(QLatin1String("=cd"))) << stored.toStdString();
    os::IniFile f(ini);
    // The prefix names the Argon2id scheme in the usual encoded form, which carries its own
    // parameters and salt.
    EXPECT_TRUE(f.value(QStringLiteral("Giris"), QStringLiteral("Sifre")).startsWith(QLatin1String("$argon2id$")));
    // Blanks around the user name are ignored, and the stored hash still accepts the right
    // password on a later call.
    EXPECT_TRUE(girisDogru(prog(), QStringLiteral(" ab "), QStringLiteral("cd")));
    EXPECT_FALSE(girisDogru(prog(), QStringLiteral("ab"), QStringLiteral("cdx")));

    // Without the file the installation's default login holds; nothing of it is kept in clear.
    QFile::remove(ini);
    EXPECT_TRUE(girisDogru(prog(), QStringLiteral("br"), QStringLiteral("dv")));
    EXPECT_FALSE(QFile::exists(ini));
}

// The whole start as the program runs it: the folder first, the lists, the real modal login, the engine.
TEST_F(Giris, StartUpListsTheDatabasesLogsInAndReadsTheEngineOnce)
{
    // An extension in small letters has to be found too.
    makeDatabase(QStringLiteral("AYRI.fdb"));
    QDir(data()).mkpath(QStringLiteral("ESKI"));
    makeDatabase(QStringLiteral("ESKI/ARSIV2020.FDB"));
    // The blanks around the value are there on purpose: the engine is expected as "fbembed"
    // without them.
    test::writeAll(prog() + QStringLiteral("/SunucuTipi.ini"), "[Sunucu]\nTipi= fbembed \n");
    // The dialog takes its folder from the window, so ProgramKlasoru must be set by the time this
    // step runs.
    transfer::GirisAdimi = [](TfrmMain &m) {
        TfrmGiris giris(m.ProgramKlasoru);
        return giris.exec() == QDialog::Accepted;
    };
    int seen = 0;
    // exec blocks inside openMain, so the test cannot type after that call. The timer fires in the
    // dialog's own event loop and does the typing from there.
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *d = qobject_cast<TfrmGiris *>(QApplication::activeModalWidget());
        // The dialog may not be up yet at a tick; the next one tries again.
        if (!d || !d->isVisible())
            return;
        if (++seen == 1) {
            uitest::typeText(d->Edit1, QStringLiteral("br"));
            uitest::typeText(d->Edit2, QStringLiteral("xx"));
        } else {
            // The user name from the first attempt is still in its field, so the second attempt
            // replaces the password alone.
            d->Edit2->clear();
            uitest::typeText(d->Edit2, QStringLiteral("dv"));
            // Stopped before the click that closes the dialog, so that no further tick acts on it.
            poll.stop();
        }
        QTest::mouseClick(d->BitBtn1, Qt::LeftButton);
    });
    poll.start();
    openMain();
    poll.stop();
    ASSERT_TRUE(main->girisYapildi());
    EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Kullanıcı Adı veya Şifre Hatalı.")});
    // The folder is kept with a slash at its end, although prog() comes without one.
    EXPECT_EQ(main->ProgramKlasoru, prog() + QLatin1Char('/'));
    EXPECT_EQ(main->AktifSunucuTipi, QStringLiteral("fbembed"));
    EXPECT_EQ(main->windowTitle(), QStringLiteral("Brenvik"));

    // The folder was known before the lists were built: all four hold DATALAR's databases, sub-folders too.
    const QStringList expected{QStringLiteral("AYRI.fdb"), QStringLiteral("CARI2025.FDB"),
                               QStringLiteral("ARSIV2020.FDB")};
    for (QComboBox *list : {static_cast<QComboBox *>(main->cbEskiVeriTabani),
                            static_cast<QComboBox *>(main->cbYeniVeriTabani),
                            static_cast<QComboBox *>(main->txtSeciliDonem),
                            static_cast<QComboBox *>(main->txtIndexDatabase)}) {
        QStringList items;
        for (int i = 0; i < list->count(); ++i)
            items << list->itemText(i);
        EXPECT_EQ(items, expected) << list->objectName().toStdString();
        EXPECT_TRUE(list->currentText().isEmpty());
    }
    // The engine is read once per run.
    test::writeAll(prog() + QStringLiteral("/SunucuTipi.ini"), "[Sunucu]\nTipi=fbclient\n");
    EXPECT_EQ(main->AktifSunucuTipi, QStringLiteral("fbembed"));
}

TEST_F(Giris, ExitFromTheLoginLeavesTheMainWindowUnshown)
{
    transfer::GirisAdimi = [](TfrmMain &m) {
        TfrmGiris giris(m.ProgramKlasoru);
        // Set up before exec, which blocks; the zero delay lets the click run as soon as the
        // dialog's event loop starts. Passing the dialog as context drops the call if the dialog
        // is gone by then.
        QTimer::singleShot(0, &giris, [&giris] { QTest::mouseClick(giris.BitBtn2, Qt::LeftButton); });
        return giris.exec() == QDialog::Accepted;
    };
    main = std::make_unique<TfrmMain>(prog());
    EXPECT_FALSE(main->girisYapildi());
    EXPECT_FALSE(main->isVisible());
    // The engine type is read after a successful login, so it is still empty here.
    EXPECT_TRUE(main->AktifSunucuTipi.isEmpty());
}

TEST_F(Giris, TheActionButtonFollowsTheTabAndTheFirstTabIsFilledOnShow)
{
    TfrmMain *m = openMain();
    const int year = QDate::currentDate().year();
    EXPECT_EQ(m->cxPageControl1->currentIndex(), 0);
    EXPECT_EQ(m->txtVeriTabaniYolu->text(), data() + QLatin1Char('/'));
    EXPECT_EQ(m->txtBaslamaTarihi->date(), QDate(year, 1, 1));
    EXPECT_EQ(m->txtBitisTarihi->date(), QDate(year, 12, 31));
    EXPECT_EQ(m->txtUzanti->text(), QStringLiteral(".FDB"));
    EXPECT_TRUE(m->txtUzanti->isReadOnly());
    m->txtBaslamaTarihi->setDate(QDate(2026, 3, 1));
    // The end follows the start by twelve months less one day: 2026-03-01 gives 2027-02-28.
    EXPECT_EQ(m->txtBitisTarihi->date(), QDate(2027, 2, 28));

    const QStringList tabs{QStringLiteral("Veri Tabanı Oluşturma"), QStringLiteral("Yıllık Devir"),
                           QStringLiteral("Dönem Aralığı"), QStringLiteral("Yedek Geri Yükleme"),
                           QStringLiteral("Index Oluştur")};
    struct Case {
        const char *caption;
        bool enabled;
    } cases[] = {
        {"Yeni Veri Tabanını Oluştur", true},   {"Yıllık Devir İşlemini Başlat", true},
        {"Dönem Aralığını Genişlet", true},     {"Yedeği Geri Yükle", true},
        {"Yedeği Geri Yükle", false}, // the index tab keeps the caption and disables the button
    };
    // The loop below indexes two arrays of five, so another number of tabs has to stop the test
    // here.
    ASSERT_EQ(m->cxPageControl1->count(), 5);
    // The order matters for the last tab, which shows the caption left by the one before it.
    for (int i = 0; i < 5; ++i) {
        m->cxPageControl1->setCurrentIndex(i);
        EXPECT_EQ(m->cxPageControl1->tabText(i), tabs[i]);
        EXPECT_EQ(m->btnKaydet->text(), QString::fromUtf8(cases[i].caption)) << i;
        EXPECT_EQ(m->btnKaydet->isEnabled(), cases[i].enabled) << i;
    }
    QTest::mouseClick(m->btnKapat, Qt::LeftButton);
    EXPECT_FALSE(m->isVisible());
}

TEST_F(Giris, TheMainWindowShowsEveryTabAndButtonCaptionWhole)
{
    // Created before the window so that its layout is worked out with the larger font, and kept
    // until the test ends.
    const test::LargerFont larger(1.3);
    TfrmMain *m = openMain();
    // Sizes are dependable once the window is really on screen; measured earlier, the captions
    // could be compared with provisional ones.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m));
    QApplication::processEvents();
    for (int i = 0; i < m->cxPageControl1->count(); ++i) {
        SCOPED_TRACE(m->cxPageControl1->tabText(i).toStdString());
        m->cxPageControl1->setCurrentIndex(i);
        // Lets the layout of the newly opened tab settle before its texts are measured.
        QApplication::processEvents();
        const QStringList cut = test::cutTexts(m);
        EXPECT_TRUE(cut.isEmpty()) << cut.join(QLatin1Char('\n')).toStdString();
    }
}

} // namespace
