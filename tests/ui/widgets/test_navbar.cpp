/*
 * Drives a ui::NavBar both through simulated mouse clicks and through its name-based calls, and
 * checks that the two agree on what can be reached. The fixture fills the bar with two groups and
 * shows it before each test, and the tests then look widgets up by the names given to addGroup and
 * addItem. A QSignalSpy on itemClicked tells whether a click counted as a command. Each test gets
 * a fresh bar, so folding, hiding or collapsing in one does not reach the next.
 */
#include "platform/ui/navbar.h"

#include <QAbstractButton>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// A bar shaped like the main window's, small.
struct NavFixture : ::testing::Test {
    ui::NavBar bar;
    void SetUp() override
    {
        bar.addGroup(QStringLiteral("nbCari"), QStringLiteral("Cari"));
        bar.addItem(QStringLiteral("nbCari"), QStringLiteral("niCariKayitListesi"), QStringLiteral("Cari Kayıt Listesi"));
        bar.addItem(QStringLiteral("nbCari"), QStringLiteral("niCariEkstre"), QStringLiteral("Cari Ekstre"));
        bar.addGroup(QStringLiteral("nbAraclar"), QStringLiteral("Araçlar"));
        bar.addItem(QStringLiteral("nbAraclar"), QStringLiteral("niDatabaseDegistir"), QStringLiteral("Database Değiştir"));
        // The separator's place between the two items matters to the collapsed menu test, where
        // hiding the item before it must drop the separator as well.
        bar.addSeparator(QStringLiteral("nbAraclar"));
        bar.addItem(QStringLiteral("nbAraclar"), QStringLiteral("niNotTakip"), QStringLiteral("Not Takip"));
        bar.resize(220, 400);
        bar.show();
        // A fatal failure in SetUp keeps the test body from running, so a window that is never
        // exposed gives one clear failure instead of a string of misleading ones.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
    }
};

} // namespace

TEST_F(NavFixture, ClickingAnItemReportsItsName)
{
    QSignalSpy spy(&bar, &ui::NavBar::itemClicked);
    QTest::mouseClick(bar.button(QStringLiteral("niCariEkstre")), Qt::LeftButton);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toString(), QStringLiteral("niCariEkstre"));
    // Group headers fold their items; they are not commands.
    QTest::mouseClick(bar.button(QStringLiteral("nbCari")), Qt::LeftButton);
    EXPECT_EQ(spy.count(), 1);
    EXPECT_FALSE(bar.isGroupExpanded(QStringLiteral("nbCari")));
    // isVisible() is also false when a parent is hidden, so this holds whether folding hides the
    // button itself or a container around it.
    EXPECT_FALSE(bar.button(QStringLiteral("niCariEkstre"))->isVisible());
    QTest::mouseClick(bar.button(QStringLiteral("nbCari")), Qt::LeftButton);
    EXPECT_TRUE(bar.button(QStringLiteral("niCariEkstre"))->isVisible());
}

TEST_F(NavFixture, HiddenItemsAndGroupsCannotBeClicked)
{
    QSignalSpy spy(&bar, &ui::NavBar::itemClicked);
    bar.setItemVisible(QStringLiteral("niCariEkstre"), false);
    EXPECT_FALSE(bar.button(QStringLiteral("niCariEkstre"))->isVisible());
    EXPECT_TRUE(bar.button(QStringLiteral("niCariKayitListesi"))->isVisible());
    EXPECT_FALSE(bar.clickItem(QStringLiteral("niCariEkstre")));

    // Hiding a group hides its items; they keep their own setting and come back with the group.
    bar.setItemVisible(QStringLiteral("nbAraclar"), false);
    EXPECT_FALSE(bar.button(QStringLiteral("nbAraclar"))->isVisible());
    EXPECT_FALSE(bar.button(QStringLiteral("niNotTakip"))->isVisible());
    // The two queries differ on purpose: isItemVisible gives the item's own setting, still true
    // here, while isItemReachable also takes the hidden group into account.
    EXPECT_TRUE(bar.isItemVisible(QStringLiteral("niNotTakip")));
    EXPECT_FALSE(bar.isItemReachable(QStringLiteral("niNotTakip")));
    EXPECT_FALSE(bar.clickItem(QStringLiteral("niNotTakip")));
    EXPECT_EQ(spy.count(), 0);

    bar.setItemVisible(QStringLiteral("nbAraclar"), true);
    EXPECT_TRUE(bar.button(QStringLiteral("niNotTakip"))->isVisible());
    EXPECT_TRUE(bar.clickItem(QStringLiteral("niNotTakip")));
    EXPECT_EQ(spy.count(), 1);
}

TEST_F(NavFixture, CollapsedBarOffersVisibleItemsAsMenu)
{
    QSignalSpy spy(&bar, &ui::NavBar::itemClicked);
    QTest::mouseClick(bar.collapseButton(), Qt::LeftButton);
    ASSERT_TRUE(bar.isCollapsed());
    EXPECT_FALSE(bar.button(QStringLiteral("niNotTakip"))->isVisible());
    EXPECT_TRUE(bar.narrowButton(QStringLiteral("nbAraclar"))->isVisible());

    // The item is hidden after the bar has collapsed, so the menu fetched next must follow the
    // present settings and not those at the time of collapsing.
    bar.setItemVisible(QStringLiteral("niDatabaseDegistir"), false);
    QMenu *menu = bar.narrowMenu(QStringLiteral("nbAraclar"));
    QStringList names;
    for (QAction *a : menu->actions())
        names << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
    // the separator goes with the hidden item before it
    EXPECT_EQ(names, QStringList{QStringLiteral("niNotTakip")});
    menu->actions().constFirst()->trigger();
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toString(), QStringLiteral("niNotTakip"));

    bar.setItemVisible(QStringLiteral("nbCari"), false);
    EXPECT_FALSE(bar.narrowButton(QStringLiteral("nbCari"))->isVisible());
}

TEST_F(NavFixture, NamesAreUniqueAndItemsNeedTheirGroup)
{
    EXPECT_FALSE(bar.addGroup(QStringLiteral("nbCari"), QStringLiteral("again")));
    // niNotTakip already belongs to nbAraclar, so this refusal shows that item names are unique
    // across the whole bar and not just within one group.
    EXPECT_FALSE(bar.addItem(QStringLiteral("nbCari"), QStringLiteral("niNotTakip"), QStringLiteral("again")));
    EXPECT_FALSE(bar.addItem(QStringLiteral("nbYok"), QStringLiteral("niYeni"), QStringLiteral("x")));
    // The refused calls left nothing behind: the names come back in the order they were added, and
    // the separator is not among them.
    EXPECT_EQ(bar.itemNames(QStringLiteral("nbAraclar")),
              (QStringList{QStringLiteral("niDatabaseDegistir"), QStringLiteral("niNotTakip")}));
    EXPECT_EQ(bar.caption(QStringLiteral("nbAraclar")), QStringLiteral("Araçlar"));
}
