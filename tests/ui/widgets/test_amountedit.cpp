#include "platform/ui/amountedit.h"
#include "platform/ui/displaymask.h"
#include "tests/support/typing.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>

using uitest::typeText;

TEST(DisplayMask, FormatsLikeTheScreensExpect)
{
    struct Case {
        qint64 raw;
        const char *mask;
        const char *expected;
    };
    const Case cases[] = {
        {12345000, ",0.00 ;-,0.00 ", "1.234,50 "},
        {-12345000, ",0.00 ;-,0.00 ", "-1.234,50 "},
        {0, ",0.00 ₺;-,0.00 ₺", "0,00 ₺"},
        {-10000, ",0.00 $;-,0.00 $", "-1,00 $"},
        {125000, ",0.0 %;-,0.0 %", "12,5 %"},
        {1234567, ",0.###### €;-,0.###### €", "123,4567 €"},
        {1230000, ",0.######", "123"},
        {12345678901230000LL, ",0.00", "1.234.567.890.123,00"},
        // half away from zero on the exact value
        {125, "0.00", "0,01"},
        {-125, "0.00", "-0,01"},
        {124, "0.00", "0,01"},
        {49, "0.00", "0,00"},
        // a negative that rounds to zero shows no sign
        {-40, ",0.00 ;-,0.00 ", "0,00 "},
        // the zero section: zeros shown blank
        {0, ",0.00;-,0.00;''", ""},
        {5000, "#.00", ",50"},
        {99995, ",0.00", "10,00"},
        {12345000, "", "1234,5"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ui::formatMasked(c.raw, QString::fromUtf8(c.mask)), QString::fromUtf8(c.expected))
            << c.raw << " with \"" << c.mask << "\"";
}

TEST(DisplayMask, DoublesAreFormattedFromTheirShortestDecimal)
{
    EXPECT_EQ(ui::formatMasked(1.005, QStringLiteral("0.00")), QStringLiteral("1,01"));
    EXPECT_EQ(ui::formatMasked(2.675, QStringLiteral(",0.00")), QStringLiteral("2,68"));
    EXPECT_EQ(ui::formatMasked(1234567.891, QStringLiteral(",0.00 ₺")), QStringLiteral("1.234.567,89 ₺"));
    EXPECT_EQ(ui::formatMasked(1e-7, QStringLiteral("0.######")), QStringLiteral("0"));
    EXPECT_EQ(ui::formatMasked(1.5e15, QStringLiteral(",0")), QStringLiteral("1.500.000.000.000.000"));
    EXPECT_EQ(ui::formatMasked(0.1 + 0.2, QStringLiteral("0.00")), QStringLiteral("0,30"));
    EXPECT_EQ(ui::maskDecimals(QStringLiteral(",0.###### ₺;-,0.###### ₺")), 6);
}

// The rules of the section that is not the first: chosen by sign, rounded by its own decimals, a value that is
// then zero takes the zero section; a section without digit places shows its text alone.
TEST(DisplayMask, SectionRules)
{
    struct Case {
        const char *value;
        const char *mask;
        const char *expected;
    };
    const Case cases[] = {
        {"-0.004", "0.0;-0.000", "-0,004"},        // the negative section's three decimals keep it
        {"-0.005", "0.00;-0.0;\"-\"", "-"},        // rounds to zero by its own section: no "-0,0"
        {"-12.5", "0.00;\"borç\"", "borç"},
        {"0.004", "0.00;-0.00;0.000", "0,000"},    // the zero section shows zero, not the unrounded value
        {"1234.5", "'a,b'0.00", "a,b1234,50"},     // a comma in quotes is text, not grouping
        {"1.5", "0.#0", "1,50"},                   // a '0' after '#' makes both places required
        {"2.5", "0.", "3"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ui::formatMaskedText(QString::fromLatin1(c.value), QString::fromUtf8(c.mask)), QString::fromUtf8(c.expected))
            << c.value << " with \"" << c.mask << "\"";
}

TEST(AmountEdit, ParsesTurkishTextExactly)
{
    struct Case {
        const char *text;
        std::optional<qint64> raw;
    };
    const Case cases[] = {
        {"1.234,50", 12345000},  {"1234,5", 12345000},  {"-12", -120000},     {"1234.5", 12345000},
        {"1.234", 12340000},     {"0,0001", 1},         {",5", 5000},         {"99999999999999", 999999999999990000LL},
        {"abc", std::nullopt},   {"1,2,3", std::nullopt}, {"0,00001", std::nullopt},
        {"123456789012345", std::nullopt}, {"", std::nullopt}, {"1,5.0", std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ui::AmountEdit::parse(QString::fromUtf8(c.text)), c.raw) << c.text;
}

namespace {
struct AmountForm : ::testing::Test {
    QWidget form;
    QLineEdit *before = nullptr;
    ui::AmountEdit *amount = nullptr;
    QLineEdit *after = nullptr;
    void SetUp() override
    {
        auto *l = new QVBoxLayout(&form);
        before = new QLineEdit(&form);
        amount = new ui::AmountEdit(&form);
        amount->setDisplayMask(QStringLiteral(",0.00 ₺;-,0.00 ₺"));
        after = new QLineEdit(&form);
        l->addWidget(before);
        l->addWidget(amount);
        l->addWidget(after);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        before->setFocus();
    }
    void tabIn()
    {
        before->setFocus();
        QTest::keyClick(before, Qt::Key_Tab);
    }
    void tabOut() { QTest::keyClick(amount, Qt::Key_Tab); }
};
} // namespace

TEST_F(AmountForm, EmptiesOnEntryAtZeroReportsEveryKeyAndShowsItsMask)
{
    EXPECT_EQ(amount->text(), QStringLiteral("0,00 ₺"));
    tabIn();
    ASSERT_TRUE(amount->hasFocus());
    EXPECT_EQ(amount->text(), QString()) << "a box holding 0 empties itself on entry";

    QSignalSpy spy(amount, &ui::AmountEdit::valueChanged);
    typeText(amount, QStringLiteral("1234.5")); // the point key types the decimal comma
    EXPECT_EQ(amount->text(), QStringLiteral("1234,5"));
    QList<qint64> seen;
    for (const auto &args : spy)
        seen << args.at(0).toLongLong();
    EXPECT_EQ(seen, (QList<qint64>{10000, 120000, 1230000, 12340000, 12345000}));

    tabOut();
    EXPECT_EQ(amount->rawValue(), 12345000);
    EXPECT_EQ(amount->valueText(), QStringLiteral("1234.5000"));
    EXPECT_EQ(amount->text(), QStringLiteral("1.234,50 ₺"));

    // Entered again with a value, it shows the value to edit, not empty.
    QTest::keyClick(after, Qt::Key_Backtab);
    ASSERT_TRUE(amount->hasFocus());
    EXPECT_EQ(amount->text(), QStringLiteral("1234,50"));

    // A new mask shows at once (the currency changed).
    tabOut();
    amount->setDisplayMask(QStringLiteral(",0.00 €;-,0.00 €"));
    EXPECT_EQ(amount->text(), QStringLiteral("1.234,50 €"));
}

TEST_F(AmountForm, LeftEmptyIsZeroAndNegativesUseTheirSection)
{
    amount->setRawValue(-55000);
    EXPECT_EQ(amount->text(), QStringLiteral("-5,50 ₺"));
    tabIn();
    EXPECT_EQ(amount->text(), QStringLiteral("-5,50"));
    amount->selectAll();
    QTest::keyClick(amount, Qt::Key_Backspace);
    EXPECT_EQ(amount->rawValue(), 0) << "an emptied box reports 0 at once";
    tabOut();
    EXPECT_EQ(amount->text(), QStringLiteral("0,00 ₺"));
    EXPECT_EQ(amount->rawValue(), 0);
}

// What the box shows when left is what it holds: no more decimals can be typed or pasted than the mask
// shows, at most four.
TEST_F(AmountForm, TakesNoMoreDecimalsThanItShows)
{
    struct Case {
        const char *mask;
        const char *typed;
        const char *editing;
        qint64 raw;
        const char *shown;
    };
    const Case cases[] = {
        {",0.00 ₺;-,0.00 ₺", "10001.12.2026", "10001,12", 100011200, "10.001,12 ₺"},
        {",0.00 ₺;-,0.00 ₺", "0,12345", "0,12", 1200, "0,12 ₺"},
        {",0.0000;-,0.0000", "0,12345", "0,1234", 1234, "0,1234"},
        {",0.###### €", "1,1234567", "1,1234", 11234, "1,1234 €"},
        {",0;-,0", "15,5", "155", 1550000, "155"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mask);
        amount->setRawValue(0);
        amount->setDisplayMask(QString::fromUtf8(c.mask));
        tabIn();
        typeText(amount, QString::fromUtf8(c.typed));
        EXPECT_EQ(amount->text(), QString::fromUtf8(c.editing));
        tabOut();
        EXPECT_EQ(amount->rawValue(), c.raw);
        EXPECT_EQ(amount->text(), QString::fromUtf8(c.shown));
    }

    // Pasted text is held to the same rule, in either decimal form.
    amount->setDisplayMask(QStringLiteral(",0.00 ₺;-,0.00 ₺"));
    for (const char *pasted : {"12.3456", "12,345"}) {
        amount->setRawValue(0);
        tabIn();
        QGuiApplication::clipboard()->setText(QString::fromLatin1(pasted));
        amount->paste();
        EXPECT_EQ(amount->text(), QString()) << pasted;
        tabOut();
        EXPECT_EQ(amount->rawValue(), 0) << pasted;
    }

    // Sums of typed amounts stay exact where doubles drift.
    qint64 sum = 0;
    for (int i = 0; i < 10; ++i) {
        amount->setRawValue(0);
        tabIn();
        typeText(amount, QStringLiteral("0,1"));
        tabOut();
        sum += amount->rawValue();
    }
    EXPECT_EQ(sum, 10000);
}

TEST(AmountEdit, ValueFromDoubleRoundsItsDecimalText)
{
    ui::AmountEdit edit;
    struct Case {
        double value;
        qint64 raw;
    };
    const Case cases[] = {{1.00005, 10001}, {-1.00005, -10001}, {0.1 + 0.2, 3000}, {1234.56785, 12345679}, {1e20, 12345679}};
    for (const Case &c : cases) {
        edit.setValue(c.value);
        EXPECT_EQ(edit.rawValue(), c.raw) << c.value;
    }
}

TEST_F(AmountForm, ReadOnlyBoxKeepsItsTextOnEntry)
{
    amount->setReadOnly(true);
    amount->setRawValue(0);
    tabIn();
    EXPECT_EQ(amount->text(), QStringLiteral("0,00 ₺"));
}

// The box shows its mask at every moment but while it is being typed in: a message or another window taking
// the focus for a while, or a save, leaves the mask shown; the next key typed replaces the value.
TEST_F(AmountForm, ShowsItsMaskExceptWhileBeingTyped)
{
    QWidget other;
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
    QApplication::setActiveWindow(&form);
    auto awayAndBack = [&] {
        QApplication::setActiveWindow(&other);
        EXPECT_FALSE(amount->hasFocus());
        EXPECT_EQ(amount->text(), ui::formatMasked(amount->rawValue(), amount->displayMask()))
            << "while another window has the focus";
        QApplication::setActiveWindow(&form);
        EXPECT_TRUE(amount->hasFocus());
    };
    struct Step {
        const char *moment;
        std::function<void()> act;
        const char *shown;
        const char *selected;
        qint64 raw;
    };
    const Step steps[] = {
        {"before editing", [] {}, "0,00 ₺", "", 0},
        {"typed", [&] { tabIn(); typeText(amount, QStringLiteral("1000")); }, "1000", "", 10000000},
        {"left", [&] { tabOut(); }, "1.000,00 ₺", "", 10000000},
        {"entered again", [&] { tabIn(); }, "1000", "1000", 10000000},
        {"back from another window", awayAndBack, "1.000,00 ₺", "", 10000000},
        {"a key after the return", [&] { typeText(amount, QStringLiteral("25")); }, "25", "", 250000},
        {"saved with the focus kept", [&] { ui::AmountEdit::showMasks(&form); }, "25,00 ₺", "", 250000},
        {"a value set after the save", [&] { amount->setRawValue(15000); }, "1,50 ₺", "", 15000},
        {"a key after the save", [&] { QTest::keyClick(amount, Qt::Key_Backspace); }, "", "", 0},
        {"typed again", [&] { typeText(amount, QStringLiteral("7,5")); }, "7,5", "", 75000},
        {"left again", [&] { tabOut(); }, "7,50 ₺", "", 75000},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.moment);
        s.act();
        EXPECT_EQ(amount->text(), QString::fromUtf8(s.shown));
        EXPECT_EQ(amount->selectedText(), QString::fromUtf8(s.selected));
        EXPECT_EQ(amount->rawValue(), s.raw);
    }

    // A click in the box showing its mask with the focus starts the editing too.
    tabIn();
    amount->showMask();
    EXPECT_EQ(amount->text(), QStringLiteral("7,50 ₺"));
    QTest::mouseClick(amount, Qt::LeftButton);
    EXPECT_EQ(amount->text(), QStringLiteral("7,50"));

    // A length limit holds what is typed, not the mask shown.
    amount->setMaxLength(6);
    amount->selectAll();
    typeText(amount, QStringLiteral("1234567"));
    EXPECT_EQ(amount->text(), QStringLiteral("123456"));
    tabOut();
    EXPECT_EQ(amount->text(), QStringLiteral("123.456,00 ₺"));
}
