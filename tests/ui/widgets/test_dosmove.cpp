/*
 * Tests TDosMove, which moves the focus through a form on Enter and, if asked, on the arrow keys.
 * EntryForm supplies one box of each kind and notes the keys that its children pass up to it.
 * DosMoveTest shows and activates that form with the focus on the title, and each test creates a
 * mover, sets it active with its options and presses keys on whatever has the focus. Boxes with a
 * drop-down are bound to the mover, which must pause while their popup is open.
 */
#include "platform/ui/amountedit.h"
#include "platform/ui/combos.h"
#include "platform/ui/dateedits.h"
#include "platform/ui/dosmove.h"
#include "platform/ui/textedits.h"
#include "tests/support/typing.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using uitest::typeText;

namespace {

// An entry form that records the keys reaching its own key handler.
class EntryForm : public QWidget {
public:
    QList<int> formKeys;
    // Members are built in this order, and Qt's default tab order follows creation order. Moving a
    // declaration changes the path that the Enter test expects.
    ui::TextEdit *title = new ui::TextEdit(this);
    ui::LookupCombo *kind = new ui::LookupCombo(this);
    ui::AmountEdit *amount = new ui::AmountEdit(this);
    ui::DateEdit *date = new ui::DateEdit(this);
    ui::TimeEdit *time = new ui::TimeEdit(this);
    ui::MemoEdit *note = new ui::MemoEdit(this);
    QPushButton *save = new QPushButton(QStringLiteral("Kaydet"), this);
    EntryForm()
    {
        auto *l = new QVBoxLayout(this);
        for (QWidget *w : {static_cast<QWidget *>(title), static_cast<QWidget *>(kind), static_cast<QWidget *>(amount),
                           static_cast<QWidget *>(date), static_cast<QWidget *>(time), static_cast<QWidget *>(note), static_cast<QWidget *>(save)})
            l->addWidget(w);
        kind->setRows({QStringLiteral("ADI")}, {{QStringLiteral("AKTİF")}, {QStringLiteral("PASİF")}},
                      QStringLiteral("ADI"), QStringLiteral("ADI"));
        // With line breaks off the memo lets Enter pass as a move key. The last test turns them on
        // again.
        note->setWantReturns(false);
    }

protected:
    void keyPressEvent(QKeyEvent *e) override { formKeys << e->key(); }
};

struct DosMoveTest : ::testing::Test {
    EntryForm form;
    void SetUp() override
    {
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        // QApplication::focusWidget() is null while no window of the program is active, and
        // enter() sends its key there.
        QApplication::setActiveWindow(&form);
        form.title->setFocus();
    }
    // The target is looked up at each call, so repeated calls walk along with the focus.
    static void enter() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); }
};

QWidget *focused() { return QApplication::focusWidget(); }

} // namespace

TEST_F(DosMoveTest, EnterMovesThroughTheTabOrderAndStillReachesTheForm)
{
    // The mover is a child of the form but lives on the stack. It ends with the test body, before
    // the fixture's form, so the form does not delete it as well.
    ui::TDosMove move(&form);
    EXPECT_FALSE(move.active()) << "starts off until the form switches it on";
    enter();
    EXPECT_EQ(focused(), form.title);

    move.setActive(true);
    move.setOptions(ui::TDosMove::moEnter);
    QSignalSpy returned(form.title, &QLineEdit::returnPressed);
    // Seven presses visit the six other widgets and then wrap from the save button back to the
    // title.
    const QList<QWidget *> expected{form.kind, form.amount, form.date, form.time, form.note, form.save, form.title};
    for (QWidget *next : expected) {
        enter();
        ASSERT_EQ(focused(), next) << "after Enter the focus is on " << (focused() ? focused()->metaObject()->className() : "nothing");
    }
    // The key is not consumed: the box still saw it, and the keys that boxes pass on reach the form.
    EXPECT_EQ(returned.count(), 1);
    EXPECT_TRUE(form.formKeys.contains(Qt::Key_Return));
    // A memo without line breaks did not take the Enter as text.
    EXPECT_EQ(form.note->text(), QString());

    // Arrows do nothing without moUpDn; with it Down goes on and Up goes back.
    QTest::keyClick(focused(), Qt::Key_Down);
    EXPECT_EQ(focused(), form.title);
    move.setOptions(ui::TDosMove::moEnter | ui::TDosMove::moUpDn);
    QTest::keyClick(focused(), Qt::Key_Down);
    EXPECT_EQ(focused(), form.kind);
    // A combo would normally use Up to change its item; with moUpDn the key has to move the focus
    // instead.
    QTest::keyClick(focused(), Qt::Key_Up);
    EXPECT_EQ(focused(), form.title);
}

TEST_F(DosMoveTest, EnterInAnOpenListPicksTheItemAndKeepsTheFocus)
{
    ui::TDosMove move(&form);
    move.setActive(true);
    move.setOptions(ui::TDosMove::moEnter);
    // Binding ties the mover to the combo's popup. Without the pause, the Enter that picks an item
    // could also move the focus on.
    move.bindDropDown(form.kind);
    form.kind->setFocus();
    form.kind->showPopup();
    ASSERT_TRUE(form.kind->view()->isVisible());
    EXPECT_FALSE(move.active()) << "switched off while the list is open";
    QAbstractItemView *view = form.kind->view();
    view->setCurrentIndex(form.kind->model()->index(1, 0));
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_FALSE(view->isVisible());
    EXPECT_EQ(form.kind->value().toString(), QStringLiteral("PASİF"));
    EXPECT_EQ(focused(), form.kind) << "Enter chose the item and stayed in the box";
    EXPECT_TRUE(move.active()) << "on again once the list closed";
    // With the list closed, the next Enter is a move key again and goes on to the amount.
    enter();
    EXPECT_EQ(focused(), form.amount);

    // The date box's calendar works the same way.
    move.bindDropDown(form.date);
    form.date->showPopup();
    EXPECT_FALSE(move.active());
    form.date->hidePopup();
    EXPECT_TRUE(move.active());
}

TEST_F(DosMoveTest, SecondInstanceOnOneFormIsAnError)
{
    // Made on the heap so that the test can delete it midway and try again.
    auto *first = new ui::TDosMove(&form);
    EXPECT_EQ(ui::TDosMove::of(&form), first);
    // A plain try block is used so that the message can be compared too, not just the type of the
    // exception.
    try {
        ui::TDosMove second(&form);
        ADD_FAILURE() << "a second instance was accepted";
    } catch (const ui::DosMoveError &e) {
        EXPECT_STREQ(e.what(), "TDosMove can have only one instance per form");
    }
    EXPECT_EQ(ui::TDosMove::of(&form), first) << "the refused one leaves the first in place";
    // The refused constructor must leave no half-built child behind on the form.
    EXPECT_EQ(form.findChildren<ui::TDosMove *>().size(), 1);

    // Another form may have its own.
    QWidget other;
    // The limit counts per form, so a second window gets its own mover while the first still
    // exists.
    EXPECT_NO_THROW(ui::TDosMove mine(&other));
    delete first;
    // Deleting the first mover must free its place, or a form could never get a new one.
    EXPECT_NO_THROW(ui::TDosMove again(&form));
}

TEST_F(DosMoveTest, MemoWithLineBreaksKeepsItsEnter)
{
    ui::TDosMove move(&form);
    move.setActive(true);
    move.setOptions(ui::TDosMove::moEnter);
    // This overrides the setting made by EntryForm. The mover now has to leave Enter to the memo,
    // although moEnter is on.
    form.note->setWantReturns(true);
    form.note->setFocus();
    typeText(form.note, QStringLiteral("bir"));
    enter();
    typeText(form.note, QStringLiteral("iki"));
    EXPECT_EQ(focused(), form.note);
    EXPECT_EQ(form.note->text(), QStringLiteral("bir\niki"));
}
