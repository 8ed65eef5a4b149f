/*
 * Builds the buttons of both group boxes and turns their toggles into signals carrying item
 * indexes. setItems replaces the whole button list, and both it and setColumns end in relayout,
 * which passes the buttons to the shared grid placement. A button's position in the list is its
 * index in the signals and accessors.
 */
#include "platform/ui/groups.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QRadioButton>

namespace ui {

namespace {
// Items fill the columns top to bottom, then left to right.
void place(QGridLayout *grid, const QList<QAbstractButton *> &buttons, int columns)
{
    for (QAbstractButton *b : buttons)
        grid->removeWidget(b);
    const int n = int(buttons.size());
    const int cols = qMax(1, columns);
    // Rounded up: 7 items in 3 columns give 3 rows, so item 4 lands in row 1, column 1; 4 items
    // give 2 rows and fill just 2 columns.
    const int rows = (n + cols - 1) / cols;
    for (int i = 0; i < n; ++i)
        grid->addWidget(buttons[i], rows ? i % rows : 0, rows ? i / rows : 0);
}
} // namespace

CheckGroup::CheckGroup(QWidget *parent) : QGroupBox(parent), m_grid(new QGridLayout(this)) {}

void CheckGroup::setItems(const QStringList &captions)
{
    // The boxes are deleted at once, so a pointer got from box() dangles after this; the new ones
    // start unchecked.
    qDeleteAll(m_boxes);
    m_boxes.clear();
    for (int i = 0; i < captions.size(); ++i) {
        auto *box = new QCheckBox(captions[i], this);
        connect(box, &QCheckBox::toggled, this, [this, i](bool on) {
            emit itemToggled(i, on);
            emit changed();
        });
        m_boxes << box;
    }
    relayout();
}

QStringList CheckGroup::items() const
{
    QStringList out;
    for (auto *b : m_boxes)
        out << b->text();
    return out;
}

void CheckGroup::setColumns(int columns)
{
    m_columns = qMax(1, columns);
    relayout();
}

void CheckGroup::relayout() { place(m_grid, QList<QAbstractButton *>(m_boxes.begin(), m_boxes.end()), m_columns); }

bool CheckGroup::isChecked(int index) const { return index >= 0 && index < m_boxes.size() && m_boxes[index]->isChecked(); }

void CheckGroup::setChecked(int index, bool checked)
{
    if (index >= 0 && index < m_boxes.size())
        m_boxes[index]->setChecked(checked);
}

quint64 CheckGroup::checkedMask() const
{
    quint64 mask = 0;
    // Items from 64 on have no bit, as a shift that far is undefined. Items 0 and 2 checked give 1
    // | 4 = 5.
    for (int i = 0; i < m_boxes.size() && i < 64; ++i)
        if (m_boxes[i]->isChecked())
            mask |= quint64(1) << i;
    return mask;
}

void CheckGroup::setCheckedMask(quint64 mask)
{
    // A box that changes emits its signals at once, so a slot may read a half-applied mask: going
    // from 1 to 2 passes through 0.
    for (int i = 0; i < m_boxes.size() && i < 64; ++i)
        m_boxes[i]->setChecked(mask & (quint64(1) << i));
}

QCheckBox *CheckGroup::box(int index) const { return index >= 0 && index < m_boxes.size() ? m_boxes[index] : nullptr; }

RadioGroup::RadioGroup(QWidget *parent)
    : QGroupBox(parent), m_group(new QButtonGroup(this)), m_grid(new QGridLayout(this))
{
    m_group->setExclusive(true);
    // Changing the choice toggles one button off and another on; passing on just the latter gives
    // one signal.
    connect(m_group, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        if (on)
            emit itemIndexChanged(id);
    });
}

void RadioGroup::setItems(const QStringList &captions)
{
    for (auto *b : std::as_const(m_buttons))
        m_group->removeButton(b);
    qDeleteAll(m_buttons);
    m_buttons.clear();
    for (int i = 0; i < captions.size(); ++i) {
        auto *b = new QRadioButton(captions[i], this);
        // The id is the list position, so itemIndex() can return checkedId() unchanged, -1 for
        // none.
        m_group->addButton(b, i);
        m_buttons << b;
    }
    relayout();
}

QStringList RadioGroup::items() const
{
    QStringList out;
    for (auto *b : m_buttons)
        out << b->text();
    return out;
}

void RadioGroup::setColumns(int columns)
{
    m_columns = qMax(1, columns);
    relayout();
}

void RadioGroup::relayout() { place(m_grid, QList<QAbstractButton *>(m_buttons.begin(), m_buttons.end()), m_columns); }

int RadioGroup::itemIndex() const { return m_group->checkedId(); }

void RadioGroup::setItemIndex(int index)
{
    if (index >= 0 && index < m_buttons.size()) {
        m_buttons[index]->setChecked(true);
        return;
    }
    // No item: an exclusive group cannot uncheck its last button.
    if (QAbstractButton *b = m_group->checkedButton()) {
        m_group->setExclusive(false);
        b->setChecked(false);
        m_group->setExclusive(true);
        // The idToggled handler ignores buttons going off, so the cleared choice is announced
        // here.
        emit itemIndexChanged(-1);
    }
}

QString RadioGroup::currentText() const
{
    const int i = itemIndex();
    return i >= 0 ? m_buttons[i]->text() : QString();
}

QRadioButton *RadioGroup::button(int index) const { return index >= 0 && index < m_buttons.size() ? m_buttons[index] : nullptr; }

} // namespace ui
