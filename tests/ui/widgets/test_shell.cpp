/*
 * Checks the main window's parts as they work together: the MDI area with its tabs, the command
 * registry, the status panels and the navigation bar. Each test takes the part it needs from a
 * shown and activated ShellWindow, acts on it with simulated mouse and key input, and reads the
 * result from the widgets or a QSignalSpy. Layout and some window changes go through the event
 * queue, so several tests call processEvents between acting and checking.
 */
#include "platform/ui/navbar.h"
#include "platform/ui/shell.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {
struct ShellTest : ::testing::Test {
    ui::ShellWindow shell;
    void SetUp() override
    {
        shell.resize(1200, 800);
        shell.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&shell));
        // Qt gives shortcuts only to the active window, so the tests that press keys on the shell
        // depend on this call.
        QApplication::setActiveWindow(&shell);
    }
    // Adds a child window and returns a guarded pointer, which turns null once the widget is
    // destroyed; that lets a test tell a freed child from one that is merely out of sight. The
    // title is set before addChild because the tests find tabs by their text.
    QPointer<QWidget> child(const QString &title)
    {
        auto *w = new QWidget;
        w->setWindowTitle(title);
        shell.mdiArea()->addChild(w);
        return w;
    }
};
} // namespace

TEST_F(ShellTest, TabsAreSizedMaximisedAndMiddleClickClosesTheOneUnderTheMouse)
{
    QPointer<QWidget> a = child(QStringLiteral("Cari Liste"));
    QPointer<QWidget> b = child(QStringLiteral("Kasa Liste"));
    QPointer<QWidget> c = child(QStringLiteral("Stok Liste"));
    QTabBar *bar = shell.mdiArea()->tabBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->count(), 3);
    EXPECT_TRUE(bar->isMovable());
    EXPECT_EQ(bar->tabRect(0).size(), QSize(ui::MdiArea::TabWidth, ui::MdiArea::TabHeight));
    // Each child shows maximised when its tab comes to the front.
    for (int i = 0; i < bar->count(); ++i) {
        bar->setCurrentIndex(i);
        QApplication::processEvents();
        QMdiSubWindow *active = shell.mdiArea()->activeSubWindow();
        ASSERT_NE(active, nullptr);
        EXPECT_TRUE(active->isMaximized()) << active->windowTitle().toStdString();
        // Besides being maximised, the active window must be the one its tab index maps to;
        // otherwise closing by tab would hit the wrong child.
        EXPECT_EQ(active, shell.mdiArea()->subWindowAtTab(i));
    }

    // The user drags "Stok Liste" to the front; the tabs still close the windows they show.
    bar->moveTab(2, 0);
    // The order Cari, Kasa, Stok has become Stok, Cari, Kasa. Tab positions no longer match the
    // order in which the children were added, so a lookup by creation order would fail from here
    // on.
    ASSERT_EQ(bar->tabText(0), QStringLiteral("Stok Liste"));
    EXPECT_EQ(shell.mdiArea()->subWindowAtTab(0)->widget(), c.data());

    const int kasa = bar->tabText(1) == QStringLiteral("Kasa Liste") ? 1 : 2;
    // After the move "Kasa Liste" is at index 2 while "Stok Liste", current since the loop ended,
    // is at 0. The click therefore lands on a tab that is not the active one, and closing has to
    // go by the mouse position.
    QTest::mouseClick(bar, Qt::MiddleButton, Qt::NoModifier, bar->tabRect(kasa).center());
    QApplication::processEvents();
    EXPECT_TRUE(b.isNull()) << "the middle click closed and freed that child";
    EXPECT_FALSE(a.isNull());
    EXPECT_FALSE(c.isNull());
    EXPECT_EQ(bar->count(), 2);
    QStringList left{bar->tabText(0), bar->tabText(1)};
    EXPECT_EQ(left, (QStringList{QStringLiteral("Stok Liste"), QStringLiteral("Cari Liste")}));
}

TEST_F(ShellTest, BackgroundIsStretchedAndTheLogoCentred)
{
    // The picture is far smaller than the viewport, so its colour near the far corner can only
    // come from filling the area, not from drawing it once at its own size.
    QPixmap background(4, 4);
    background.fill(QColor(0, 0, 200));
    QPixmap logo(40, 20);
    logo.fill(QColor(200, 0, 0));
    ui::MdiArea *mdi = shell.mdiArea();
    mdi->setBackgroundPicture(background);
    mdi->setLogoPicture(logo);
    const QImage shot = mdi->viewport()->grab().toImage();
    const QPoint centre = mdi->viewport()->rect().center();
    EXPECT_EQ(QColor(shot.pixel(centre)), QColor(200, 0, 0));
    // The logo is 40 pixels wide and reaches about 20 to each side of the centre, so a point 25 to
    // the right is just outside it. An enlarged logo would still show red there.
    EXPECT_EQ(QColor(shot.pixel(centre + QPoint(25, 0))), QColor(0, 0, 200)) << "the logo keeps its own size";
    EXPECT_EQ(QColor(shot.pixel(shot.width() - 2, shot.height() - 2)), QColor(0, 0, 200)) << "stretched to the corner";
}

TEST_F(ShellTest, CloseButtonsOnTheActiveTabAndTheTabUnderTheMouse)
{
    child(QStringLiteral("Bir"));
    child(QStringLiteral("İki"));
    child(QStringLiteral("Üç"));
    ui::MdiArea *mdi = shell.mdiArea();
    QTabBar *bar = mdi->tabBar();
    // The child added last is the current one; the checks below count on tab 2 being active while
    // the mouse visits the others.
    ASSERT_EQ(bar->currentIndex(), 2);
    EXPECT_FALSE(mdi->closeButtonShown(0));
    EXPECT_FALSE(mdi->closeButtonShown(1));
    EXPECT_TRUE(mdi->closeButtonShown(2));

    // With the mouse on tab 0 and tab 2 active, two tabs show their buttons at once; tab 1 is
    // neither and shows none.
    QTest::mouseMove(bar, bar->tabRect(0).center());
    QApplication::processEvents();
    EXPECT_TRUE(mdi->closeButtonShown(0)) << "the tab under the mouse shows its close button";
    EXPECT_TRUE(mdi->closeButtonShown(2));
    EXPECT_FALSE(mdi->closeButtonShown(1));

    QTest::mouseMove(bar, bar->tabRect(1).center());
    QApplication::processEvents();
    EXPECT_FALSE(mdi->closeButtonShown(0));
    EXPECT_TRUE(mdi->closeButtonShown(1));

    // activateChild takes the child widget, not its sub window. The mouse stays over tab 1, so
    // only the active tab changes: 0 gains its button and 2, neither active nor hovered, loses it.
    mdi->activateChild(mdi->subWindowAtTab(0)->widget());
    EXPECT_EQ(bar->currentIndex(), 0);
    EXPECT_TRUE(mdi->closeButtonShown(0));
    EXPECT_FALSE(mdi->closeButtonShown(2));
}

TEST_F(ShellTest, CommandsShareVisibilityAcrossMenuToolbarAndShortcut)
{
    ui::CommandRegistry *cmd = shell.commands();
    QSignalSpy ran(cmd, &ui::CommandRegistry::triggered);
    cmd->add(QStringLiteral("barCariKayitList"), QStringLiteral("Cari Kayıt Listesi"), QKeySequence(Qt::Key_F10));
    cmd->add(QStringLiteral("barKasaEkstre"), QStringLiteral("Kasa Ekstre"), QKeySequence(Qt::CTRL | Qt::Key_K));
    // This command shares F10 with barCariKayitList. Qt treats a key held by two enabled actions
    // of one window as ambiguous and triggers neither, so the key is taken off this action before
    // F10 is pressed.
    cmd->add(QStringLiteral("btnCariListe"), QStringLiteral("Cari Liste"), QKeySequence(Qt::Key_F10));
    QMenu *menu = shell.addSubMenu(QStringLiteral("SubCari"), QStringLiteral("Cari"));
    cmd->fill(menu, {QStringLiteral("barCariKayitList"), QStringLiteral("-"), QStringLiteral("barKasaEkstre")});
    // The toolbar button has its own command, with the same key.
    cmd->action(QStringLiteral("btnCariListe"))->setShortcut(QKeySequence());
    cmd->fill(shell.quickToolBar(), {QStringLiteral("btnCariListe")});
    // Two commands and the "-" between them make three actions, since the "-" takes a place of its
    // own in the menu.
    EXPECT_EQ(menu->actions().size(), 3);

    QTest::keyClick(&shell, Qt::Key_K, Qt::ControlModifier);
    ASSERT_EQ(ran.count(), 1);
    EXPECT_EQ(ran.last().at(0).toString(), QStringLiteral("barKasaEkstre"));

    // One call has to close every way in: the shortcut, trigger() by name and the action's own
    // visibility are checked in turn.
    cmd->setVisible(QStringLiteral("barKasaEkstre"), false);
    QTest::keyClick(&shell, Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(ran.count(), 1) << "a hidden command takes no shortcut";
    EXPECT_FALSE(cmd->trigger(QStringLiteral("barKasaEkstre")));
    EXPECT_FALSE(cmd->action(QStringLiteral("barKasaEkstre"))->isVisible());

    // widgetForAction returns the button the toolbar made for this action, or null if the action
    // is not in that toolbar, hence the fatal check before it is used.
    QWidget *button = shell.quickToolBar()->widgetForAction(cmd->action(QStringLiteral("btnCariListe")));
    ASSERT_NE(button, nullptr);
    // The toolbar lays its buttons out again through the event queue, so events must run before
    // the button's visibility is read.
    QApplication::processEvents();
    EXPECT_TRUE(button->isVisible());
    cmd->setVisible(QStringLiteral("btnCariListe"), false);
    QApplication::processEvents();
    EXPECT_FALSE(button->isVisible());

    QTest::keyClick(&shell, Qt::Key_F10);
    EXPECT_EQ(ran.last().at(0).toString(), QStringLiteral("barCariKayitList"));
    cmd->setEnabled(QStringLiteral("barCariKayitList"), false);
    // A disabled command refuses trigger() even though it is still visible; hiding and disabling
    // are separate settings with the same effect here.
    EXPECT_FALSE(cmd->trigger(QStringLiteral("barCariKayitList")));

    shell.setSubMenuVisible(QStringLiteral("SubCari"), false);
    EXPECT_FALSE(shell.isSubMenuVisible(QStringLiteral("SubCari")));
    EXPECT_FALSE(cmd->trigger(QStringLiteral("unknown")));
}

TEST_F(ShellTest, StatusPanelsAndTheLink)
{
    ui::StatusBar *sb = shell.statusPanels();
    // Keeps the simulated click from opening a browser during the test; linkClicked must still be
    // emitted, as the spy below checks.
    sb->setOpensLinks(false);
    const int user = sb->addTextPanel(300, QStringLiteral("Kullanıcı :"));
    sb->addTextPanel(300, QStringLiteral("Veri Tabanı :"));
    sb->addTextPanel(300, QStringLiteral("Dönem :"));
    const int link = sb->setLinkPanel(160, QStringLiteral("www.ornek.com.tr"), QStringLiteral("https://www.ornek.com.tr"));
    EXPECT_EQ(sb->panelCount(), 4);
    // Panels are numbered from 0 across both kinds, so after three text panels the link panel gets
    // index 3.
    EXPECT_EQ(link, 3);
    sb->setPanelText(user, QStringLiteral("Kullanıcı :Admin"));
    EXPECT_EQ(sb->panelText(user), QStringLiteral("Kullanıcı :Admin"));
    EXPECT_EQ(sb->panel(user)->width(), 300);
    // panelText gives the caption as shown, not the address behind it or any markup the label may
    // hold.
    EXPECT_EQ(sb->panelText(link), QStringLiteral("www.ornek.com.tr"));
    QApplication::processEvents();
    // Panels stand left to right in the order they were added.
    EXPECT_LT(sb->panel(0)->x(), sb->panel(1)->x());
    EXPECT_LT(sb->panel(2)->x(), sb->panel(3)->x());

    QSignalSpy clicked(sb, &ui::StatusBar::linkClicked);
    QLabel *label = sb->panel(link);
    QTest::mouseClick(label, Qt::LeftButton, Qt::NoModifier, QPoint(8, label->height() / 2));
    // Where the link text begins depends on the label's margins, so a second click further right
    // is tried if the one at x = 8 missed. It runs only when nothing was reported, which keeps the
    // expected count at exactly one.
    if (clicked.isEmpty())
        QTest::mouseClick(label, Qt::LeftButton, Qt::NoModifier, QPoint(20, label->height() / 2));
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked.at(0).at(0).toString(), QStringLiteral("https://www.ornek.com.tr"));
}

TEST_F(ShellTest, NavigationItemsRunTheSameCommands)
{
    ui::NavBar *nav = shell.navBar();
    ui::CommandRegistry *cmd = shell.commands();
    nav->addGroup(QStringLiteral("nbCari"), QStringLiteral("Cari"));
    nav->addItem(QStringLiteral("nbCari"), QStringLiteral("niCariEkstre"), QStringLiteral("Cari Ekstre"));
    cmd->add(QStringLiteral("barCariEkstre"), QStringLiteral("Cari Ekstre"));
    int opened = 0;
    QObject::connect(cmd->action(QStringLiteral("barCariEkstre")), &QAction::triggered, [&] { ++opened; });
    // The bar reports only the item's name; translating it to a command name is left to whoever
    // listens, so bar and registry need not know each other.
    QObject::connect(nav, &ui::NavBar::itemClicked, [&](const QString &name) {
        if (name == QStringLiteral("niCariEkstre"))
            cmd->trigger(QStringLiteral("barCariEkstre"));
    });
    QTest::mouseClick(nav->button(QStringLiteral("niCariEkstre")), Qt::LeftButton);
    EXPECT_EQ(opened, 1);
    nav->setCollapsed(true);
    // The size hint is read instead of the actual width, so the check needs no layout pass after
    // collapsing.
    EXPECT_LT(nav->sizeHint().width(), 100);
}
