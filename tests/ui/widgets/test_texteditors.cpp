/*
 * Types into the editors key by key and checks the text or value that results. Case and letter
 * filters are tried on TextEdit and PasswordEdit, line breaks and length on MemoEdit, and ranges
 * and the empty box on IntegerEdit. Some rules are also checked for text that arrives by paste or
 * setText, so they cannot live in key handling alone.
 */
#include "platform/ui/numberedits.h"
#include "platform/ui/textedits.h"
#include "tests/support/typing.h"

#include <QApplication>
#include <QLineEdit>
#include <QClipboard>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using uitest::typeText;

TEST(TextEdit, TypedLettersFollowCaseAndFilters)
{
    struct Case {
        const char *what;
        ui::CharCase charCase;
        ui::KeyFilters filters;
        QString typed;
        QString expected;
    };
    // Each row pairs a case setting with filters. TurkishCapitalI alone touches only the two i
    // letters, so "ali ılgaz" keeps its small a, l, g and z. NoBlanks with TurkishToLatin and
    // Upper turns "çiğdem ışık İş" into 12 plain capitals with both blanks gone.
    const Case cases[] = {
        {"title box: Turkish capitals", ui::CharCase::Upper, ui::KeyFilter::TurkishCapitalI,
         QStringLiteral("istanbul ılıca şöğüç"), QStringLiteral("İSTANBUL ILICA ŞÖĞÜÇ")},
        {"contact name: only the two i letters", ui::CharCase::Normal, ui::KeyFilter::TurkishCapitalI,
         QStringLiteral("ali ılgaz"), QStringLiteral("alİ Ilgaz")},
        {"telephone: no blanks", ui::CharCase::Normal, ui::KeyFilter::NoBlanks, QStringLiteral("0 532 111 22 33"),
         QStringLiteral("05321112233")},
        {"database name: blanks dropped, Latin capitals", ui::CharCase::Upper,
         ui::KeyFilters(ui::KeyFilter::NoBlanks) | ui::KeyFilter::TurkishToLatin, QStringLiteral("çiğdem ışık İş"),
         QStringLiteral("CIGDEMISIKIS")},
        {"login box: lower Latin", ui::CharCase::Lower, ui::KeyFilter::TurkishToLatin, QStringLiteral("ŞİFRE Ü"),
         QStringLiteral("sifre u")},
        {"plain upper case still Turkish", ui::CharCase::Upper, ui::KeyFilter::None, QStringLiteral("iı"),
         QStringLiteral("İI")},
    };
    for (const Case &c : cases) {
        // A new editor for each row keeps text and settings of one case out of the next.
        ui::TextEdit edit;
        edit.setCharCase(c.charCase);
        edit.setKeyFilters(c.filters);
        edit.show();
        typeText(&edit, c.typed);
        EXPECT_EQ(edit.text(), c.expected) << c.what << ": " << edit.text().toStdString();
    }
}

TEST(TextEdit, MaximumLengthAndPastedTextObeyTheRules)
{
    ui::TextEdit edit;
    edit.setCharCase(ui::CharCase::Upper);
    edit.setKeyFilters(ui::KeyFilter::TurkishCapitalI);
    edit.setMaxLength(8);
    edit.show();
    typeText(&edit, QStringLiteral("kırıkkale merkez"));
    // Eight of the 16 typed characters fit: k, ı, r, ı, k, k, a, l. The dotless ı becomes plain I,
    // not İ.
    EXPECT_EQ(edit.text(), QStringLiteral("KIRIKKAL"));

    edit.clear();
    QApplication::clipboard()->setText(QStringLiteral("izmir"));
    // Some platforms do not hand back what was put on the clipboard. Only the paste check is
    // skipped then; the typing check above has already run.
    if (QApplication::clipboard()->text() != QStringLiteral("izmir"))
        GTEST_SKIP() << "no clipboard on this platform";
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit.text(), QStringLiteral("İZMİR"));
}

TEST(PasswordEdit, HidesWhatIsTypedAndKeepsTheLoginRule)
{
    ui::PasswordEdit edit;
    edit.setCharCase(ui::CharCase::Lower);
    edit.setKeyFilters(ui::KeyFilter::TurkishToLatin);
    edit.show();
    typeText(&edit, QStringLiteral("ŞİFRE1"));
    EXPECT_EQ(edit.text(), QStringLiteral("sifre1"));
    // One mask character stands for each of the six typed ones, while text() still returns the
    // real password.
    EXPECT_EQ(edit.displayText().size(), 6);
    EXPECT_FALSE(edit.displayText().contains(QStringLiteral("sifre")));
}

TEST(MemoEdit, LineBreaksAndMaximumLength)
{
    ui::MemoEdit memo;
    memo.setWantReturns(false);
    memo.setMaxLength(10);
    memo.show();
    memo.setFocus();
    typeText(&memo, QStringLiteral("ilk"));
    QTest::keyClick(&memo, Qt::Key_Return);
    typeText(&memo, QStringLiteral(" satır ve dahası"));
    // Return adds nothing, so "ilk" and the first seven characters of the next text, " satır ",
    // fill the limit of 10. The trailing blank counts and is kept.
    EXPECT_EQ(memo.text(), QStringLiteral("ilk satır "));

    // Text set by code keeps the rules too: line breaks become blanks, the rest is cut.
    memo.setText(QStringLiteral("a\nb\nc\nd\ne\nf"));
    // Replacing each break with one blank gives the 11 characters "a b c d e f"; cutting at 10
    // drops the f and leaves the blank before it.
    EXPECT_EQ(memo.text(), QStringLiteral("a b c d e "));

    // Without setWantReturns(false) the Return key makes a line break, so this is the default.
    ui::MemoEdit lines;
    lines.show();
    lines.setFocus();
    typeText(&lines, QStringLiteral("bir"));
    QTest::keyClick(&lines, Qt::Key_Return);
    typeText(&lines, QStringLiteral("iki"));
    EXPECT_EQ(lines.text(), QStringLiteral("bir\niki"));
}

TEST(IntegerEdit, TypedDigitsAndEmptyBox)
{
    QWidget form;
    auto *edit = new ui::IntegerEdit(&form);
    // The second field gives the focus somewhere to go, which the last check needs.
    auto *other = new QLineEdit(&form);
    other->move(0, 40);
    edit->setRange(0, 999);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    edit->setFocus();
    QSignalSpy spy(edit, &ui::IntegerEdit::valueChanged);
    edit->selectAll();
    typeText(edit, QStringLiteral("12a5"));
    EXPECT_EQ(edit->text(), QStringLiteral("125"));
    EXPECT_EQ(edit->value(), 125);
    // The accepted digits pass through 1, 12 and 125, so at least three changes are reported; the
    // rejected "a" need not add one.
    EXPECT_GE(spy.count(), 3);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    // An emptied box reads as 0, which is also the lower end of the range set above.
    EXPECT_EQ(edit->value(), 0);
    typeText(edit, QStringLiteral("5000"));
    EXPECT_EQ(edit->value(), 999) << "the typed 5000 is above the range";
    // value() is already held to 999 while typing; the text is checked only once the box has lost
    // the focus.
    other->setFocus();
    EXPECT_EQ(edit->text(), QStringLiteral("999"));
}
