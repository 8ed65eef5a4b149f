// The icons of the main window's commands: every navigation item, menu button and toolbar button shows the
// standard icon of its command from the program's own icon theme, also on a desktop that names another theme.

#include "tests/coretools/tools_fixture.h"
#include "tests/support/child_step.h"

#include "core/commandcatalog.h"
#include "platform/ui/icontheme.h"
#include "platform/ui/navbar.h"
#include "platform/ui/shell.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>

#include <cstdio>

namespace tools {
namespace {

// Every entry that runs something: catalogue items, the entries no command governs, toolbar buttons.
QStringList girisler()
{
    QStringList out;
    for (const core::MenuKomutu &k : core::komutKatalogu())
        if (k.acilis != core::AcilisTuru::Grup)
            out << k.ad << k.menuDugmesi;
    for (const core::SerbestGiris &s : core::serbestGirisler()) {
        if (!s.ad.isEmpty())
            out << s.ad;
        out << s.menuDugmesi;
    }
    for (const core::AracDugmesi &b : core::aracCubugu())
        if (b.ad != QLatin1String("-"))
            out << b.ad;
    out.removeAll(QString());
    return out;
}

// What an icon of the theme gives: its standard name, and a picture at the toolbar's size.
testing::AssertionResult temaIkonu(const QIcon &icon, const QString &ad)
{
    const QString beklenen = core::komutIkonAdi(ad);
    if (beklenen.isEmpty())
        return testing::AssertionFailure() << "no icon name for " << ad.toStdString();
    if (icon.isNull() || icon.pixmap(24, 24).isNull())
        return testing::AssertionFailure() << ad.toStdString() << ": no picture for " << beklenen.toStdString();
    if (icon.name() != beklenen)
        return testing::AssertionFailure() << ad.toStdString() << ": \"" << icon.name().toStdString()
                                           << "\" is not the theme's " << beklenen.toStdString();
    return testing::AssertionSuccess();
}

// In a process of its own on a desktop that names another theme: the program's theme and every icon hold.
int baskaMasaustundeIkonlar()
{
    int hata = 0;
    if (QIcon::themeName() != ui::programIconTheme()) {
        std::fprintf(stderr, "theme is \"%s\"\n", qPrintable(QIcon::themeName()));
        ++hata;
    }
    for (const QString &ad : girisler())
        if (const testing::AssertionResult r = temaIkonu(core::komutIkonu(ad), ad); !r) {
            std::fprintf(stderr, "%s\n", r.message());
            ++hata;
        }
    return hata == 0 ? 0 : 1;
}
[[maybe_unused]] const bool kAdimKayitli = test::registerChildStep("baskaMasaustundeIkonlar", baskaMasaustundeIkonlar);

using IkonTest = ToolsTest;

TEST_F(IkonTest, EveryCommandShowsItsThemeIconOnTheNavigationMenuAndToolbar)
{
    EXPECT_EQ(QIcon::themeName(), ui::programIconTheme());
    ui::NavBar *nav = anaForm->navAnaMenu();
    ui::CommandRegistry *cmds = anaForm->commands();
    for (const QString &ad : girisler()) {
        SCOPED_TRACE(ad.toStdString());
        EXPECT_TRUE(QIcon::hasThemeIcon(core::komutIkonAdi(ad)));
        if (nav->hasItem(ad)) {
            auto *b = nav->findChild<QPushButton *>(ad);
            ASSERT_NE(b, nullptr);
            EXPECT_TRUE(temaIkonu(b->icon(), ad));
        }
        if (QAction *a = cmds->action(ad)) {
            EXPECT_TRUE(temaIkonu(a->icon(), ad));
        }
        EXPECT_TRUE(nav->hasItem(ad) || cmds->action(ad)) << "shown nowhere";
    }
    // The buttons the toolbar shows, icons only, each its command's picture.
    int dugmeler = 0;
    for (QToolButton *b : anaForm->bmUstToolBar()->findChildren<QToolButton *>()) {
        if (!b->defaultAction() || b->objectName() == QLatin1String("qt_toolbar_ext_button"))
            continue;
        ++dugmeler;
        EXPECT_TRUE(temaIkonu(b->icon(), b->defaultAction()->objectName()));
    }
    EXPECT_GT(dugmeler, 0);
}

// A desktop whose settings name another icon theme (KDE's, through Qt's own desktop support under an X
// server) changes nothing: the program names its theme and finds every icon in it.
TEST_F(IkonTest, TheProgramsThemeHoldsWhateverTheDesktopNames)
{
    QTemporaryDir ayar;
    ASSERT_TRUE(ayar.isValid());
    {
        QFile kde(QDir(ayar.path()).filePath(QStringLiteral("kdeglobals")));
        ASSERT_TRUE(kde.open(QIODevice::WriteOnly));
        kde.write("[Icons]\nTheme=hicolor\n");
    }
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VELMORA_TEST_CHILD"), QStringLiteral("baskaMasaustundeIkonlar"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("QT_QPA_PLATFORMTHEME"), QStringLiteral("kde"));
    env.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), QStringLiteral("KDE"));
    env.insert(QStringLiteral("KDE_FULL_SESSION"), QStringLiteral("true"));
    env.insert(QStringLiteral("KDE_SESSION_VERSION"), QStringLiteral("5"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), ayar.path());
    // This one process of the sanitizer build runs the X libraries and the KDE desktop's Qt theme, none of
    // it ours: libxkbcommon-x11 hands strndup key names that end at their length, not at a NUL (the strict
    // string checks stop there), and libdbus keeps the theme's connection blocks to the end.
    const QString asan = env.value(QStringLiteral("ASAN_OPTIONS"));
    env.insert(QStringLiteral("ASAN_OPTIONS"), (asan.isEmpty() ? QString() : asan + QLatin1Char(':')) +
                                                   QStringLiteral("strict_string_checks=0:detect_leaks=0"));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("xvfb-run"), {QStringLiteral("-a"), QCoreApplication::applicationFilePath()});
    ASSERT_TRUE(p.waitForFinished(120000));
    const QString cikti = QString::fromLocal8Bit(p.readAll());
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << cikti.toStdString();
    EXPECT_EQ(p.exitCode(), 0) << cikti.toStdString();
}

} // namespace
} // namespace tools
