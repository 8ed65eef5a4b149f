/*
 * Drives the lookup combo and the check and radio groups with key presses, mouse clicks and focus
 * changes, then compares the chosen key, the shown text and the reported signals. The LookupForm
 * tests share a visible form holding the combo and a plain line edit; giving that second box the
 * focus makes the combo settle what was typed. Rows go in first, then a user action or setValue
 * picks one, and value(), text() and rowValue() must agree on it. The remaining tests build their
 * own widgets and also feed rows through the combo's model and through a db::RowSet.
 */
#include "platform/db/rowset.h"
#include "platform/ui/combos.h"
#include "platform/ui/groups.h"
#include "tests/support/typing.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using uitest::typeText;

namespace {

// These names pair by position with the values in accounts(), so a field added here needs a value
// at the same place in the three rows.
const QStringList kFields{QStringLiteral("ID"), QStringLiteral("UNVANSIRKET"), QStringLiteral("KESORAN")};
// The names hold the letters where Turkish case rules differ: i pairs with İ and ı with I. Under
// plain rules "ince" would become "INCE" and miss the second row.
QList<QVariantList> accounts()
{
    return {
        {qlonglong(1), QStringLiteral("ŞAHİN TİCARET"), 1.5},
        {qlonglong(2), QStringLiteral("İNCE GIDA"), 2.0},
        {qlonglong(3), QStringLiteral("IŞIK LTD"), 0.0},
    };
}

// GoogleTest builds a fresh fixture for each test, so rows or modes changed in one do not reach
// the next. The form is a plain member and owns the other widgets as its children.
struct LookupForm : ::testing::Test {
    QWidget form;
    ui::LookupCombo *lookup = nullptr;
    QLineEdit *other = nullptr;
    void SetUp() override
    {
        auto *l = new QVBoxLayout(&form);
        lookup = new ui::LookupCombo(&form);
        lookup->setRows(kFields, accounts(), QStringLiteral("ID"), QStringLiteral("UNVANSIRKET"));
        lookup->setCharCase(ui::CharCase::Upper);
        lookup->setDropDownRows(12);
        other = new QLineEdit(&form);
        l->addWidget(lookup);
        l->addWidget(other);
        form.show();
        // Typing and focus need a window that is really on screen. A fatal failure here makes
        // GoogleTest skip the test body.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        // Tests that start by typing rely on this focus.
        lookup->setFocus();
    }
};

} // namespace

TEST_F(LookupForm, TypingTurkishLowerCaseChoosesTheRow)
{
    QSignalSpy spy(lookup, &ui::LookupCombo::editValueChanged);
    EXPECT_TRUE(lookup->isNull());
    typeText(lookup->lineEdit(), QStringLiteral("ince gıda"));
    EXPECT_EQ(lookup->text(), QStringLiteral("İNCE GIDA"));
    QTest::keyClick(lookup->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(lookup->value().toLongLong(), 2);
    // One change or more is accepted, so reports made while typing do no harm. The check is fatal
    // because last() needs a non-empty list.
    ASSERT_GE(spy.count(), 1);
    EXPECT_EQ(spy.last().at(0).toLongLong(), 2);
    // Reads a column that is not listed, from the chosen row: key 2 gives 2.0.
    EXPECT_EQ(lookup->rowValue(QStringLiteral("KESORAN")).toDouble(), 2.0);
    EXPECT_EQ(lookup->count(), 3) << "Enter must not add the text as a new row";
}

TEST_F(LookupForm, TheStartOfANameIsEnoughWithEnter)
{
    // Upper case turns this into "ŞA", which starts just one of the three names, so Enter can
    // complete it to the full text.
    typeText(lookup->lineEdit(), QStringLiteral("şa"));
    QTest::keyClick(lookup->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(lookup->value().toLongLong(), 1);
    EXPECT_EQ(lookup->text(), QStringLiteral("ŞAHİN TİCARET"));
}

TEST_F(LookupForm, CapitalsCompleteListTextsOfAnyCase)
{
    // The same column serves as key and as list text here, so value() returns the name itself.
    // Upper case typing from SetUp still applies: "ışı" arrives as "IŞI" and has to match "Işık
    // Ltd" by Turkish case rules.
    lookup->setRows({QStringLiteral("ADI")}, {{QStringLiteral("İnce Gıda")}, {QStringLiteral("Işık Ltd")}},
                    QStringLiteral("ADI"), QStringLiteral("ADI"));
    lookup->setFocus();
    typeText(lookup->lineEdit(), QStringLiteral("ışı"));
    QTest::keyClick(lookup->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(lookup->value().toString(), QStringLiteral("Işık Ltd"));
    EXPECT_EQ(lookup->text(), QStringLiteral("Işık Ltd")) << "the row's own spelling is shown";
}

TEST_F(LookupForm, OpeningAndPickingFromTheList)
{
    QSignalSpy opened(lookup, &ui::LookupCombo::popupOpened);
    QSignalSpy closed(lookup, &ui::LookupCombo::popupClosed);
    QSignalSpy changed(lookup, &ui::LookupCombo::editValueChanged);
    QTest::keyClick(lookup, Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(lookup->view()->isVisible());
    EXPECT_EQ(opened.count(), 1);
    QAbstractItemView *view = lookup->view();
    // This moves the highlight to the third row; the Enter that follows makes the choice, giving
    // key 3. The column must be the combo's model column, as the index belongs to the combo's own
    // model.
    view->setCurrentIndex(lookup->model()->index(2, lookup->modelColumn()));
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_FALSE(view->isVisible());
    EXPECT_EQ(closed.count(), 1);
    EXPECT_EQ(lookup->value().toLongLong(), 3);
    EXPECT_EQ(lookup->text(), QStringLiteral("IŞIK LTD"));
    // A pick from the list must report one change, not one for the highlight and another for the
    // close.
    ASSERT_EQ(changed.count(), 1);

    // Closed with Esc: reported once, value kept.
    lookup->showPopup();
    QTest::keyClick(lookup->view(), Qt::Key_Escape);
    EXPECT_EQ(closed.count(), 2);
    EXPECT_EQ(opened.count(), 2);
    EXPECT_EQ(lookup->value().toLongLong(), 3);
}

TEST_F(LookupForm, ValueSetByCodeRunsTheChangeHandlerAndUnknownTextGoesBack)
{
    QSignalSpy changed(lookup, &ui::LookupCombo::editValueChanged);
    lookup->setValue(QStringLiteral("1")); // ids come from hidden edits as text
    // The text "1" must find the row whose key is the number 1, so keys are compared across types.
    EXPECT_EQ(lookup->value().toLongLong(), 1);
    EXPECT_EQ(lookup->text(), QStringLiteral("ŞAHİN TİCARET"));
    EXPECT_EQ(changed.count(), 1);
    lookup->setValue(qlonglong(1));
    EXPECT_EQ(changed.count(), 1) << "the same key again is no change";

    // A fixed list takes no free text: leaving the box puts the chosen row back.
    lookup->lineEdit()->selectAll();
    typeText(lookup->lineEdit(), QStringLiteral("yok böyle"));
    other->setFocus();
    EXPECT_EQ(lookup->value().toLongLong(), 1);
    EXPECT_EQ(lookup->text(), QStringLiteral("ŞAHİN TİCARET"));

    // A null value clears both the key and the text.
    lookup->setValue(QVariant());
    EXPECT_TRUE(lookup->isNull());
    EXPECT_EQ(lookup->text(), QString());
    // One change came from key 1 and one from clearing. The unknown text typed in between must
    // therefore have reported nothing.
    EXPECT_EQ(changed.count(), 2);
    // No row has key 99, so the combo stays null rather than holding a key without a row.
    lookup->setValue(qlonglong(99));
    EXPECT_TRUE(lookup->isNull());
}

TEST_F(LookupForm, FreeTextStaysWithoutARow)
{
    lookup->setRows({QStringLiteral("GELIRADI")},
                    {{QStringLiteral("SATIŞ GELİRİ")}, {QStringLiteral("KİRA GELİRİ")}},
                    QStringLiteral("GELIRADI"), QStringLiteral("GELIRADI"));
    // With free text on, leaving the box keeps unmatched text but gives it no key: value() is null
    // while text() holds the upper case form.
    lookup->setFreeText(true);
    lookup->setFocus();
    typeText(lookup->lineEdit(), QStringLiteral("faiz geliri"));
    other->setFocus();
    EXPECT_TRUE(lookup->isNull());
    EXPECT_EQ(lookup->text(), QStringLiteral("FAİZ GELİRİ"));

    lookup->setFocus();
    lookup->lineEdit()->selectAll();
    // Free text that equals a row still selects that row, even without Enter. Leaving the box is
    // enough.
    typeText(lookup->lineEdit(), QStringLiteral("kira geliri"));
    other->setFocus();
    EXPECT_EQ(lookup->value().toString(), QStringLiteral("KİRA GELİRİ"));
}

TEST(LookupCombo, SeveralListFieldsShowAsColumns)
{
    ui::LookupCombo lookup;
    // The last argument names two list fields split by a semicolon. Both become visible columns,
    // the first also fills the edit box, and ID stays hidden because it is not named.
    lookup.setRows({QStringLiteral("ID"), QStringLiteral("BANKAADI"), QStringLiteral("KESORAN")},
                   {{qlonglong(7), QStringLiteral("ZİRAAT POS"), 1.25}, {qlonglong(8), QStringLiteral("HALK POS"), 2.0}},
                   QStringLiteral("ID"), QStringLiteral("BANKAADI;KESORAN"));
    lookup.show();
    auto *table = qobject_cast<QTableView *>(lookup.view());
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(table->isColumnHidden(0));
    EXPECT_FALSE(table->isColumnHidden(1));
    EXPECT_FALSE(table->isColumnHidden(2));
    lookup.setValue(qlonglong(8));
    EXPECT_EQ(lookup.text(), QStringLiteral("HALK POS"));

    // The rows of a reopened query (a model reset): the value stays when its row is still there.
    auto *model = qobject_cast<ui::LookupModel *>(lookup.sourceModel());
    ASSERT_NE(model, nullptr);
    // Key 8 moves from row 1 to row 0 here, so the value must be found again by key and not by
    // position.
    model->setRows(model->fields(), {{qlonglong(8), QStringLiteral("HALK POS"), 2.0}});
    EXPECT_EQ(lookup.value().toLongLong(), 8);
    // Row 8 is gone now, and the combo must fall back to null instead of taking the row that is
    // left.
    model->setRows(model->fields(), {{qlonglong(7), QStringLiteral("ZİRAAT POS"), 1.25}});
    EXPECT_TRUE(lookup.isNull());
}

TEST(Groups, CheckAndRadioGroupsReportChoices)
{
    ui::CheckGroup checks;
    checks.setItems({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"),
                     QStringLiteral("E"), QStringLiteral("F")});
    checks.setColumns(3);
    checks.show();
    QSignalSpy toggled(&checks, &ui::CheckGroup::itemToggled);
    QTest::mouseClick(checks.box(4), Qt::LeftButton);
    QTest::mouseClick(checks.box(0), Qt::LeftButton);
    // Bit n stands for item n: boxes 4 and 0 give 10000 plus 00001.
    EXPECT_EQ(checks.checkedMask(), quint64(0b10001));
    ASSERT_EQ(toggled.count(), 2);
    EXPECT_EQ(toggled.at(0).at(0).toInt(), 4);
    // The mask replaces the former state instead of adding to it, so setting bit 5 also clears box
    // 0.
    checks.setCheckedMask(0b100000);
    EXPECT_TRUE(checks.isChecked(5));
    EXPECT_FALSE(checks.isChecked(0));

    ui::RadioGroup radio;
    radio.setItems({QStringLiteral("Toplam Borç"), QStringLiteral("Toplam Alacak")});
    radio.show();
    // An index of -1 means that nothing is chosen, which is the state before the first click.
    EXPECT_EQ(radio.itemIndex(), -1);
    QSignalSpy picked(&radio, &ui::RadioGroup::itemIndexChanged);
    QTest::mouseClick(radio.button(1), Qt::LeftButton);
    EXPECT_EQ(radio.itemIndex(), 1);
    EXPECT_EQ(radio.currentText(), QStringLiteral("Toplam Alacak"));
    radio.setItemIndex(0);
    EXPECT_EQ(radio.itemIndex(), 0);
    radio.setItemIndex(-1);
    EXPECT_EQ(radio.itemIndex(), -1);
    QList<int> seen;
    for (const auto &args : picked)
        seen << args.at(0).toInt();
    // The click and both calls from code must each be reported once and in order, including the
    // return to -1.
    EXPECT_EQ(seen, (QList<int>{1, 0, -1}));
}

TEST(LookupCombo, TakesAQueryResult)
{
    db::RowSet rs;
    for (const char *name : {"ID", "BANKAADI", "KESORAN"}) {
        db::Column c;
        c.name = QString::fromLatin1(name);
        rs.m_columns << c;
    }
    // Decimal{125, 2} is 125 with two decimal places, so 1.25. The empty db::Value in the second
    // row stands for a database null.
    for (const auto &row : QVector<QVector<db::Value>>{{db::Value(qlonglong(4)), db::Value(QStringLiteral("ZİRAAT POS")), db::Value(decimal::Decimal{125, 2})},
                 {db::Value(qlonglong(5)), db::Value(QStringLiteral("HALK POS")), db::Value()}})
        rs.appendRow(row);
    ui::LookupCombo box;
    // The key field is given as "id" while the column is "ID", so field names have to match
    // without regard to case.
    box.setRowSet(rs, QStringLiteral("id"), QStringLiteral("BANKAADI;KESORAN"));
    box.setValue(4);
    EXPECT_EQ(box.text(), QStringLiteral("ZİRAAT POS"));
    EXPECT_EQ(box.rowValue(QStringLiteral("KESORAN")).toString(), QStringLiteral("1,25"))
        << "an exact decimal is listed as Turkish text";
    box.setValue(QStringLiteral("5"));
    // A null column must come back as an invalid QVariant, not as zero or empty text.
    EXPECT_FALSE(box.rowValue(QStringLiteral("KESORAN")).isValid());
}
