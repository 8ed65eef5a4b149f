/*
 * Checks how typed text becomes a date or a time, and how the calendar popup sets or clears the
 * date. Text in the date box is turned into a date when it is posted, by Enter, by leaving the box
 * or by a call to post(), and dateChanged is expected when the resulting date differs. The parser
 * is tested alone first; the DateForm tests then work on a visible form whose extra line edit
 * serves to take the focus away.
 */
#include "platform/ui/dateedits.h"
#include "tests/support/typing.h"

#include <QCalendarWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using uitest::typeText;

namespace {
// The line edit named other has no checks of its own. Moving the focus there is how a test leaves
// the date box.
struct DateForm : ::testing::Test {
    QWidget form;
    ui::DateEdit *date = nullptr;
    ui::TimeEdit *time = nullptr;
    QLineEdit *other = nullptr;
    void SetUp() override
    {
        auto *l = new QVBoxLayout(&form);
        date = new ui::DateEdit(&form);
        date->setNullText(QStringLiteral("Vade Tarihi"));
        time = new ui::TimeEdit(&form);
        other = new QLineEdit(&form);
        l->addWidget(date);
        l->addWidget(time);
        l->addWidget(other);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    }
};
} // namespace

TEST(DateEditParse, AcceptsTheUsualTurkishForms)
{
    struct Case {
        const char *text;
        QDate expected;
    };
    // A two-digit year lands in the 2000s, so "22.12.26" is 2026, and outer spaces are ignored.
    // 29.02 passes for the leap year 2024 and fails for 2026. Refused text yields an invalid
    // QDate.
    const Case cases[] = {
        {"22.12.2026", QDate(2026, 12, 22)}, {"1.2.2026", QDate(2026, 2, 1)}, {"22122026", QDate(2026, 12, 22)},
        {"22.12.26", QDate(2026, 12, 22)},   {"22/12/2026", QDate(2026, 12, 22)}, {" 29.02.2024 ", QDate(2024, 2, 29)},
        {"29.02.2026", QDate()},             {"32.01.2026", QDate()},            {"2026-12-22", QDate()},
        {"abc", QDate()},                    {"", QDate()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ui::DateEdit::parse(QString::fromLatin1(c.text)), c.expected) << c.text;
}

TEST_F(DateForm, StartsEmptyTakesTypedDateAndCountsBadTextAsNoDate)
{
    EXPECT_TRUE(date->isNull());
    EXPECT_EQ(date->text(), QString());
    // The hint is a placeholder, so text() stays empty and the hint cannot be taken for input.
    EXPECT_EQ(date->placeholderText(), QStringLiteral("Vade Tarihi"));

    QSignalSpy spy(date, &ui::DateEdit::dateChanged);
    date->setFocus();
    typeText(date, QStringLiteral("22122026"));
    QTest::keyClick(date, Qt::Key_Return);
    EXPECT_EQ(date->date(), QDate(2026, 12, 22));
    // Posting also rewrites the digits in the dotted form.
    EXPECT_EQ(date->text(), QStringLiteral("22.12.2026"));
    EXPECT_EQ(spy.count(), 1);

    date->selectAll();
    typeText(date, QStringLiteral("31.02.2026"));
    other->setFocus(); // leaving the box posts it
    EXPECT_TRUE(date->isNull()) << "an impossible date is no date, not the one before";
    EXPECT_EQ(date->text(), QStringLiteral("31.02.2026")) << "what was typed stays to be mended";
    EXPECT_TRUE(date->holdsNonDate());
    // Going from a valid date to no date counts as a change, hence the second signal.
    EXPECT_EQ(spy.count(), 2);

    date->setFocus();
    date->selectAll();
    typeText(date, QStringLiteral("abc"));
    date->post();
    EXPECT_TRUE(date->isNull());
    EXPECT_EQ(spy.count(), 2) << "still no date: no change to report";
    // setText() alone does not settle the date; the post() after it does the parsing.
    date->setText(QStringLiteral("5.1.2027"));
    date->post();
    EXPECT_EQ(date->date(), QDate(2027, 1, 5));
    EXPECT_FALSE(date->holdsNonDate());
    EXPECT_EQ(spy.count(), 3);

    date->setFocus();
    date->selectAll();
    QTest::keyClick(date, Qt::Key_Delete);
    other->setFocus();
    EXPECT_TRUE(date->isNull()) << "an emptied box holds no date";
    // holdsNonDate() tells unreadable text from an empty box. Both have a null date, but here
    // nothing is left to mend.
    EXPECT_FALSE(date->holdsNonDate());
    EXPECT_EQ(spy.count(), 4);
}

TEST_F(DateForm, PopupPicksTodayClearsAndReportsOpenClose)
{
    QSignalSpy opened(date, &ui::DateEdit::popupOpened);
    QSignalSpy closed(date, &ui::DateEdit::popupClosed);
    date->setFocus();
    // F4 opens the calendar from the keyboard.
    QTest::keyClick(date, Qt::Key_F4);
    ASSERT_TRUE(date->isPopupVisible());
    EXPECT_EQ(opened.count(), 1);
    EXPECT_EQ(date->popup()->todayButton()->text(), QStringLiteral("Bugün"));
    EXPECT_EQ(date->popup()->clearButton()->text(), QStringLiteral("Temizle"));
    QTest::mouseClick(date->popup()->todayButton(), Qt::LeftButton);
    EXPECT_FALSE(date->isPopupVisible());
    EXPECT_EQ(closed.count(), 1);
    EXPECT_EQ(date->date(), QDate::currentDate());

    // Pick a day with the keyboard in the calendar.
    date->showPopup();
    QCalendarWidget *cal = date->popup()->calendar();
    cal->setSelectedDate(QDate(2026, 3, 14));
    // A calendar can pass its focus to an inner widget, and the key must go to the one that
    // handles it. Without such a widget the calendar itself gets the key.
    QTest::keyClick(cal->focusWidget() ? cal->focusWidget() : cal, Qt::Key_Return);
    EXPECT_EQ(date->date(), QDate(2026, 3, 14));

    date->showPopup();
    QTest::mouseClick(date->popup()->clearButton(), Qt::LeftButton);
    EXPECT_TRUE(date->isNull());
    // Today, Enter on a day and the clear button each closed the popup by themselves, so opens and
    // closes must balance at three.
    EXPECT_EQ(opened.count(), 3);
    EXPECT_EQ(closed.count(), 3);

    // Esc closes without a change.
    date->setDate(QDate(2026, 1, 5));
    date->showPopup();
    QTest::keyClick(date->popup(), Qt::Key_Escape);
    EXPECT_FALSE(date->isPopupVisible());
    EXPECT_EQ(date->date(), QDate(2026, 1, 5));
    EXPECT_EQ(closed.count(), 4);
}

// The box cannot look empty, so 00:00 stands for no time: the text shows it, while storedTime() is
// invalid. Midnight therefore cannot be stored as a time of its own.
TEST_F(DateForm, TimeZeroMeansNoTime)
{
    EXPECT_EQ(time->text(), QStringLiteral("00:00"));
    EXPECT_TRUE(time->isEmptyTime());
    EXPECT_FALSE(time->storedTime().isValid());

    time->setFocus();
    // Typing has to start in the hours, so that "14" fills them and "30" goes on into the minutes.
    time->setSelectedSection(QDateTimeEdit::HourSection);
    typeText(time, QStringLiteral("1430"));
    time->post();
    EXPECT_EQ(time->text(), QStringLiteral("14:30"));
    EXPECT_EQ(time->storedTime(), QTime(14, 30));

    // 09:05:59 becomes 09:05: the seconds are cut off, not rounded up.
    time->setStoredTime(QTime(9, 5, 59));
    EXPECT_EQ(time->text(), QStringLiteral("09:05"));
    EXPECT_EQ(time->storedTime(), QTime(9, 5)) << "seconds are dropped";
    time->setStoredTime(QTime());
    EXPECT_EQ(time->text(), QStringLiteral("00:00"));
    EXPECT_TRUE(time->isEmptyTime());
}
