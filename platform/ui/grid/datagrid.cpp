/*
 * Shows a GridView, which holds columns, rows, sorting, filter and focus, in a Qt table and
 * carries the user's actions back to it. GridModel answers Qt from the view and passes edits to
 * GridView::setValue, while header, delegate and footer paint from the same view. Control runs in
 * a circle: a click or key calls the view, the view emits a signal, and DataGrid's handlers bring
 * model, header, selection and navigator in line. The flag syncing_ breaks that circle: it is set
 * while DataGrid itself moves sections or the current cell, so that their signals are not taken
 * for the user's. Row numbers here are view rows unless a MemTable is addressed, which wants data
 * rows.
 */
#include "platform/ui/grid/datagrid.h"

#include "platform/ui/message.h"
#include "platform/ui/uitexts.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionSlider>
#include <QTimeEdit>
#include <QToolButton>
#include <QWheelEvent>

#include <algorithm>

namespace ui {

namespace {

bool isNumeric(FieldType t)
{
    return t == FieldType::Integer || t == FieldType::Int64 || t == FieldType::Float || t == FieldType::Decimal;
}

// The text a line editor starts with, and the one GridDelegate::setModelData later compares with
// to see whether anything was typed. An empty value gives an empty text. For numbers the point
// becomes a comma, so "1234.5" is offered as "1234,5"; a numeric field whose value gridNumber
// cannot read falls through to its plain text.
QString editText(const QVariant &v, FieldType t)
{
    if (!v.isValid() || v.isNull())
        return {};
    if (isNumeric(t)) {
        if (const auto d = gridNumber(v)) {
            QString s = plainNumber(*d);
            s.replace(u'.', u',');
            return s;
        }
    }
    return v.toString();
}

} // namespace

// ---------------------------------------------------------------- model

GridModel::GridModel(GridView *view, QObject *parent) : QAbstractTableModel(parent), view_(view) {}

// A table has no child rows, so a valid parent must give 0. The count is read live from the view
// and not kept here, so Qt has to be told of each change through reset, inserted or removed.
int GridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : view_->rowCount();
}

int GridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : view_->columnCount();
}

// Decides whether a cell may open an editor: the model, the data and the column must all allow
// writing, the column must take the focus and have a field behind it. Check columns do not pass
// through here; flags() and setData() test their read-only marks themselves.
bool GridModel::editable(int column) const
{
    const GridData *d = view_->data();
    if (readOnly_ || !d || d->isReadOnly() || column < 0 || column >= view_->columnCount())
        return false;
    const GridColumn &c = view_->column(column);
    if (c.readOnly || !c.focusable || view_->fieldOf(column) < 0)
        return false;
    // Only a MemTable knows calc fields, and these take no input; any other writable data source
    // has no such mark to ask for.
    if (auto *mt = dynamic_cast<const MemTable *>(d))
        return !mt->field(view_->fieldOf(column)).calc;
    return true;
}

QVariant GridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const int r = index.row(), c = index.column();
    const GridColumn &col = view_->column(c);
    switch (role) {
    case Qt::DisplayRole:
        return view_->displayText(r, c);
    case Qt::EditRole:
        return view_->value(r, c);
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(view_->alignmentOf(c));
    case Qt::ToolTipRole:
        return col.hint.isEmpty() ? QVariant() : QVariant(col.hint);
    case Qt::CheckStateRole:
        if (col.kind == ColumnKind::Check) {
            const QVariant v = view_->value(r, c);
            // The stored value is compared with the column's checkedValue, so an empty value and a
            // value that is neither of the two both show as unchecked.
            return v.isValid() && !v.isNull() && v == col.checkedValue ? Qt::Checked : Qt::Unchecked;
        }
        return {};
    case Qt::BackgroundRole:
        // Asked anew at each paint, so a changed find text needs only a repaint of the viewport,
        // which applyFindNow does.
        if (view_->findMode() == FindMode::Highlight && view_->cellMatchesFind(r, c))
            return QColor(255, 230, 120);
        return {};
    default:
        return {};
    }
}

// Posts an edit to the view. A GridError from there becomes the editRefused signal and a false
// result, so no exception travels through Qt's event handling. dataChanged is not emitted here:
// DataGrid does that when the view reports cellChanged.
bool GridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid())
        return false;
    const int c = index.column();
    QVariant v = value;
    if (role == Qt::CheckStateRole) {
        const GridColumn &col = view_->column(c);
        if (col.kind != ColumnKind::Check || readOnly_ || col.readOnly)
            return false;
        // The check state is translated into the column's own stored values: Qt::Checked writes
        // checkedValue, anything else uncheckedValue.
        v = value.toInt() == Qt::Checked ? col.checkedValue : col.uncheckedValue;
    } else if (role != Qt::EditRole || !editable(c)) {
        return false;
    }
    try {
        view_->setValue(index.row(), c, v);
    } catch (const GridError &e) {
        emit editRefused(e.text());
        return false;
    }
    return true;
}

QVariant GridModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (o == Qt::Horizontal) {
        // The header may still have more sections than the view has columns until applyColumns
        // resets the model, so a section out of range gets an empty answer.
        if (section < 0 || section >= view_->columnCount())
            return {};
        if (role == Qt::DisplayRole)
            return view_->column(section).caption;
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
        return {};
    }
    // The vertical header shows no row numbers, just the arrow in the indicator row.
    if (role == Qt::DisplayRole)
        return section == indicator_ ? QStringLiteral("▶") : QString();
    return {};
}

Qt::ItemFlags GridModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    const GridColumn &col = view_->column(index.column());
    Qt::ItemFlags f = Qt::ItemIsEnabled;
    if (col.focusable)
        f |= Qt::ItemIsSelectable;
    // A check cell is never marked editable, so no editor opens on it; GridDelegate::editorEvent
    // toggles it in place.
    if (col.kind == ColumnKind::Check) {
        if (!readOnly_ && !col.readOnly)
            f |= Qt::ItemIsUserCheckable;
        return f;
    }
    if (editable(index.column()))
        f |= Qt::ItemIsEditable;
    return f;
}

// Moves the arrow by having two header rows repainted. The new row is stored before the signals,
// because headerData compares with it when Qt asks again. The old row may have been removed in the
// meantime, hence the test against the present row count.
void GridModel::setIndicatorRow(int row)
{
    const int old = indicator_;
    indicator_ = row;
    if (old >= 0 && old < rowCount())
        emit headerDataChanged(Qt::Vertical, old, old);
    if (row >= 0 && row < rowCount())
        emit headerDataChanged(Qt::Vertical, row, row);
}

// ---------------------------------------------------------------- header

GridHeader::GridHeader(GridView *view, QWidget *parent) : QHeaderView(Qt::Horizontal, parent), view_(view)
{
    // Movable and clickable sections are what give sectionMoved and sectionClicked, from which
    // DataGrid moves columns and sorts.
    setSectionsMovable(true);
    setSectionsClickable(true);
    setHighlightSections(false);
}

// A filter button needs a filterable, not fixed column with a field behind it. Painting, click
// test and caption width all ask here, so the three agree on which sections carry one.
bool GridHeader::hasButton(int logical) const
{
    return buttons_ && logical >= 0 && logical < view_->columnCount() && view_->column(logical).filterable &&
           !view_->column(logical).fixed && view_->fieldOf(logical) >= 0;
}

// The button's place in viewport coordinates, 2 pixels from the right edge. A section at x 100
// with width 80 gives a button from 164, 14 wide; at width 10 the button shrinks to 6. Without a
// button the rectangle is empty and contains no point, so a click falls through to the section.
QRect GridHeader::filterButtonRect(int logical) const
{
    if (!hasButton(logical))
        return {};
    const int x = sectionViewportPosition(logical);
    const int w = sectionSize(logical);
    const int bw = std::min(14, std::max(0, w - 4));
    return QRect(x + w - bw - 2, (height() - 14) / 2, bw, 14);
}

// The width at which the caption is shown whole, with 16 pixels more for the button's strip: a
// caption needing 60 gives 76. applyColumns uses it as the lower limit of a column's width.
int GridHeader::captionWidth(int logical) const
{
    return sectionSizeFromContents(logical).width() + (hasButton(logical) ? 16 : 0);
}

void GridHeader::paintSection(QPainter *p, const QRect &rect, int logical) const
{
    if (!hasButton(logical)) {
        QHeaderView::paintSection(p, rect, logical);
        return;
    }
    // caption and sort arrow left of the button, the button's strip in the section's own background
    p->save();
    // The base class paints into a rectangle 16 pixels narrower, so it aligns and shortens the
    // caption clear of the button. In a section from 0 to 99 the caption part ends at 83, the
    // strip runs from 83 to 99 and the button starts at 84, which is also where filterButtonRect
    // expects the click.
    QHeaderView::paintSection(p, rect.adjusted(0, 0, -16, 0), logical);
    p->restore();
    p->save();
    // In a section narrower than the strip the button would otherwise be painted over the
    // neighbour on the left.
    p->setClipRect(rect);
    QStyleOptionHeader strip;
    initStyleOption(&strip);
    strip.rect = QRect(rect.right() - 16, rect.top(), 17, rect.height());
    style()->drawControl(QStyle::CE_HeaderSection, &strip, p, this);
    const QRect b(rect.right() - 15, rect.top() + (rect.height() - 14) / 2, 14, 14);
    const bool active = view_->columnFiltered(logical);
    p->setPen(QColor(120, 120, 120));
    p->setBrush(active ? QColor(70, 130, 220) : QColor(235, 235, 235));
    // A one pixel pen draws the outline one pixel beyond the rectangle's size, so the rectangle is
    // reduced to keep the box at 14 by 14.
    p->drawRect(b.adjusted(0, 0, -1, -1));
    p->setBrush(active ? Qt::white : QColor(60, 60, 60));
    p->setPen(Qt::NoPen);
    const QPointF c = QRectF(b).center();
    const QPointF tri[3] = {{c.x() - 4, c.y() - 2}, {c.x() + 4, c.y() - 2}, {c.x(), c.y() + 3}};
    p->drawPolygon(tri, 3);
    p->restore();
}

void GridHeader::mousePressEvent(QMouseEvent *e)
{
    const int logical = logicalIndexAt(e->position().toPoint());
    // The press is taken before the base class sees it; otherwise it would also start a sort click
    // or a section drag. A point outside all sections gives index -1, for which the button
    // rectangle is empty.
    if (e->button() == Qt::LeftButton && filterButtonRect(logical).contains(e->position().toPoint())) {
        emit filterButtonClicked(logical);
        e->accept();
        return;
    }
    QHeaderView::mousePressEvent(e);
}

// ---------------------------------------------------------------- delegate

GridDelegate::GridDelegate(GridView *view, QObject *parent) : QStyledItemDelegate(parent), view_(view) {}

// Picks the editor by the column's kind first and by the field's type after that, so a lookup on a
// date field still gets its list. A column without data or field is edited as text. The editor
// belongs to the parent Qt passes in, and its values are filled by setEditorData.
QWidget *GridDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &opt, const QModelIndex &index) const
{
    const GridColumn &col = view_->column(index.column());
    const int f = view_->fieldOf(index.column());
    const FieldType type = view_->data() && f >= 0 ? view_->data()->fieldType(f) : FieldType::Text;
    // This method is const, but the signals emitted from the combo's handler are not, so the
    // handler needs a non-const pointer.
    auto *self = const_cast<GridDelegate *>(this);
    if (col.kind == ColumnKind::Lookup || col.kind == ColumnKind::DropDown) {
        auto *cb = new QComboBox(parent);
        if (col.kind == ColumnKind::Lookup) {
            // The user sees the text while the key is kept as item data; setModelData posts the
            // key.
            for (const LookupItem &it : col.lookupItems)
                cb->addItem(it.text, it.key);
        } else {
            for (const QString &s : col.dropDownItems)
                cb->addItem(s, s);
            if (col.freeText) {
                cb->setEditable(true);
                // Without this, Enter in the box would add the typed text to the list.
                cb->setInsertPolicy(QComboBox::NoInsert);
                QLineEdit *le = cb->lineEdit();
                if (col.maxLength > 0)
                    le->setMaxLength(col.maxLength);
                // Typed text is put in capitals while it is entered. setText moves the cursor to
                // the end, so the position is read before and restored after; it does not emit
                // textEdited, so the handler does not call itself.
                if (col.upperCase)
                    connect(le, &QLineEdit::textEdited, le, [le](const QString &t) {
                        const int pos = le->cursorPosition();
                        const QString u = typedUpperTurkish(t);
                        if (u != t) {
                            le->setText(u);
                            le->setCursorPosition(pos);
                        }
                    });
            }
        }
        // the choice is posted as soon as it is made
        connect(cb, &QComboBox::activated, self, [self, cb] {
            // The value has to be committed before the editor is closed, since it is read from the
            // combo. The activated signal comes from a choice of the user only, so the index set
            // by setEditorData does not post anything.
            emit self->commitData(cb);
            emit self->closeEditor(cb, QAbstractItemDelegate::NoHint);
        });
        return cb;
    }
    if (type == FieldType::Date) {
        auto *de = new QDateEdit(parent);
        de->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        de->setCalendarPopup(true);
        return de;
    }
    if (type == FieldType::Time) {
        auto *te = new QTimeEdit(parent);
        te->setDisplayFormat(QStringLiteral("hh:mm"));
        return te;
    }
    auto *le = new QLineEdit(parent);
    le->setFrame(false);
    // The editor takes the cell's horizontal alignment, so a right-aligned number does not jump
    // when editing begins.
    le->setAlignment(view_->alignmentOf(index.column()) & Qt::AlignHorizontal_Mask);
    int maxLen = col.maxLength;
    // The tighter of the two limits counts: a column limit of 20 on a text field of size 15 gives
    // 15. Zero means no limit on either side, so a zero column limit leaves the field's size in
    // force.
    if (auto *mt = dynamic_cast<const MemTable *>(view_->data()); mt && f >= 0 && type == FieldType::Text && mt->field(f).size > 0)
        maxLen = maxLen > 0 ? std::min(maxLen, mt->field(f).size) : mt->field(f).size;
    if (maxLen > 0)
        le->setMaxLength(maxLen);
    // The column's mask is in another notation than QLineEdit's, hence the conversion. Once an
    // input mask is set, it determines the length and QLineEdit no longer goes by the maximum set
    // above.
    if (!col.editMask.isEmpty())
        le->setInputMask(toQtInputMask(col.editMask));
    if (col.upperCase) {
        connect(le, &QLineEdit::textEdited, le, [le](const QString &t) {
            const int pos = le->cursorPosition();
            const QString u = typedUpperTurkish(t);
            if (u != t) {
                le->setText(u);
                le->setCursorPosition(pos);
            }
        });
    }
    (void)opt;
    return le;
}

void GridDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    const QVariant v = index.data(Qt::EditRole);
    if (auto *cb = qobject_cast<QComboBox *>(editor)) {
        int i = -1;
        // Keys are compared as text, so a stored number 5 finds an item whose key is the string
        // "5". The first match wins if a key occurs twice.
        for (int k = 0; k < cb->count(); ++k)
            if (cb->itemData(k).toString() == v.toString()) {
                i = k;
                break;
            }
        // An unknown key leaves index -1 and a blank box, which setModelData then does not post. A
        // box with free text shows the stored text instead, as it need not be in the list.
        cb->setCurrentIndex(i);
        if (cb->isEditable() && i < 0)
            cb->setEditText(v.toString());
        return;
    }
    if (auto *de = qobject_cast<QDateEdit *>(editor)) {
        // QDateEdit cannot show an empty date, so an empty cell starts at today; in the same way
        // an empty time starts at 00:00 below.
        de->setDate(v.toDate().isValid() ? v.toDate() : QDate::currentDate());
        return;
    }
    if (auto *te = qobject_cast<QTimeEdit *>(editor)) {
        te->setTime(v.toTime().isValid() ? v.toTime() : QTime(0, 0));
        return;
    }
    if (auto *le = qobject_cast<QLineEdit *>(editor)) {
        const int f = view_->fieldOf(index.column());
        le->setText(editText(v, view_->data() && f >= 0 ? view_->data()->fieldType(f) : FieldType::Text));
        // With everything selected, the first character typed replaces the old value.
        le->selectAll();
    }
}

// Reads the editor back and posts through GridModel::setData, where a refusal is handled. A fixed
// list without a chosen item posts nothing; free text is trimmed first.
void GridDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    if (auto *cb = qobject_cast<QComboBox *>(editor)) {
        if (cb->isEditable())
            model->setData(index, cb->currentText().trimmed(), Qt::EditRole);
        else if (cb->currentIndex() >= 0)
            model->setData(index, cb->currentData(), Qt::EditRole);
        return;
    }
    if (auto *de = qobject_cast<QDateEdit *>(editor)) {
        model->setData(index, de->date(), Qt::EditRole);
        return;
    }
    if (auto *te = qobject_cast<QTimeEdit *>(editor)) {
        model->setData(index, te->time(), Qt::EditRole);
        return;
    }
    if (auto *le = qobject_cast<QLineEdit *>(editor)) {
        // The starting text is built again in the same way as in setEditorData and compared. A
        // cell that was opened and left untouched is thus not written, and causes neither a change
        // signal nor a refusal.
        const QString before = editText(index.data(Qt::EditRole), [&] {
            const int f = view_->fieldOf(index.column());
            return view_->data() && f >= 0 ? view_->data()->fieldType(f) : FieldType::Text;
        }());
        if (le->text() != before)
            model->setData(index, le->text(), Qt::EditRole);
    }
}

bool GridDelegate::editorEvent(QEvent *e, QAbstractItemModel *model, const QStyleOptionViewItem &opt, const QModelIndex &index)
{
    const GridColumn &col = view_->column(index.column());
    // The index's flags carry the read-only marks of grid and column, so a locked check cell goes
    // straight to the base class below or ends unhandled.
    if (col.kind == ColumnKind::Check && (index.flags() & Qt::ItemIsUserCheckable)) {
        // a click anywhere in the cell, or Space, toggles and posts at once
        bool toggle = false;
        // The release toggles, not the press, so one click changes the value once. Press and
        // double click are reported as handled, which keeps the table from treating them as a wish
        // to edit.
        if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(e)->button() == Qt::LeftButton)
            toggle = true;
        else if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->key() == Qt::Key_Space)
            toggle = true;
        else if (e->type() == QEvent::MouseButtonDblClick || e->type() == QEvent::MouseButtonPress)
            return true;
        if (toggle) {
            const bool on = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
            // Only the check state is passed; setData turns it into the column's stored value and
            // can refuse it.
            model->setData(index, on ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
            return true;
        }
        return false;
    }
    return QStyledItemDelegate::editorEvent(e, model, opt, index);
}

// Paints button cells as push buttons and plain text cells by a short path with prepared texts;
// everything else goes to the base class. The short path has to look like the style's own
// painting, because both kinds of cells stand side by side.
void GridDelegate::paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (index.column() < view_->columnCount() && view_->column(index.column()).kind == ColumnKind::Button) {
        QStyleOptionViewItem cell = option;
        initStyleOption(&cell, index);
        QStyle *style = cell.widget ? cell.widget->style() : QApplication::style();
        // The cell's panel comes first, so the selection colour shows around the button, which is
        // 2 pixels smaller on each side.
        style->drawPrimitive(QStyle::PE_PanelItemViewItem, &cell, p, cell.widget);
        QStyleOptionButton b;
        b.initFrom(cell.widget);
        b.rect = option.rect.adjusted(2, 2, -2, -2);
        b.text = view_->column(index.column()).caption;
        b.state = QStyle::State_Enabled | QStyle::State_Raised;
        if (!(option.state & QStyle::State_Enabled))
            b.state &= ~QStyle::State_Enabled;
        style->drawControl(QStyle::CE_PushButton, &b, p, cell.widget);
        return;
    }
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const auto other = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDecoration |
                       QStyleOptionViewItem::WrapText;
    // The short path lays out one line of text running left to right. Check boxes, icons, wrapped
    // text, right-to-left cells and texts with line breaks need the full layout, and an empty text
    // has nothing to prepare. The untouched option is handed on, since the base class fills in its
    // own copy.
    if (opt.text.isEmpty() || (opt.features & other) || opt.direction == Qt::RightToLeft ||
        opt.text.contains(QChar::LineFeed) || opt.text.contains(QChar::LineSeparator)) {
        QStyledItemDelegate::paint(p, option, index);
        return;
    }
    const QWidget *w = opt.widget;
    QStyle *style = w ? w->style() : QApplication::style();
    // The style draws the cell's background and selection (with a focus frame, the whole cell but its text);
    // the text comes after with the pen, margins and elision the style gives a text. Without a check box or
    // an icon the text has the whole cell.
    const QString text = opt.text;
    QRect r = opt.rect;
    // With the text and its flag gone, the style draws the rest of the cell and the text is not
    // painted twice.
    opt.text.clear();
    opt.features &= ~QStyleOptionViewItem::HasDisplay;
    // Only the full item element draws the focus frame. For all other cells the background panel
    // is enough and takes less work.
    if (opt.state & QStyle::State_HasFocus)
        style->drawControl(QStyle::CE_ItemViewItem, &opt, p, w);
    else
        style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, p, w);
    // Qt's common style insets an item's text by this same metric plus one. With a metric of 2, a
    // cell 100 wide keeps 94 pixels for its text.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, w) + 1;
    r.adjust(margin, 0, -margin, 0);
    if (r.width() <= 0 || r.height() <= 0)
        return;

    // Prepared texts hold the layout of one font, so another font empties the store. It is also
    // emptied as a whole once it has passed 4000 entries, which bounds its memory; the cells on
    // screen fill it again as they are painted.
    if (textsFont_ != opt.font || texts_.size() > 4000) {
        texts_.clear();
        textsFont_ = opt.font;
    }
    // The key holds what decides the shown text: width, elision mode and the full text, parted by
    // a control character so that the numbers cannot run into the text. Alignment and row height
    // only shift the text and are left out, so cells that differ just in those share an entry.
    const QString key = QString::number(r.width()) + QChar(u'\x1f') + QString::number(int(opt.textElideMode)) +
                        QChar(u'\x1f') + text;
    auto it = texts_.find(key);
    if (it == texts_.end()) {
        const QFontMetrics fm(opt.font);
        // Shortening is done only for a text wider than its cell, and once per entry, since the
        // result is what gets stored.
        const QString shown =
            fm.horizontalAdvance(text) > r.width() ? fm.elidedText(text, opt.textElideMode, r.width()) : text;
        QStaticText st(shown);
        // The default format guesses, and a value that looks like markup, such as "<b>", would be
        // shown as rich text.
        st.setTextFormat(Qt::PlainText);
        st.setPerformanceHint(QStaticText::AggressiveCaching);
        // The layout is made here with the font the painter gets below; with another font it would
        // have to be made again while drawing.
        st.prepare(QTransform(), opt.font);
        it = texts_.insert(key, st);
    }
    const QStaticText &st = it.value();
    // Text colours follow the cell's state: disabled, active window or inactive window, as in the
    // style's own items.
    QPalette::ColorGroup cg = (opt.state & QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled;
    if (cg == QPalette::Normal && !(opt.state & QStyle::State_Active))
        cg = QPalette::Inactive;
    const QSizeF size = st.size();
    const Qt::Alignment a = QStyle::visualAlignment(opt.direction, opt.displayAlignment);
    // QRect::right() is the last pixel inside, hence the added one. With left 3 and width 94,
    // right() is 96, and a text 40 wide starts at 57 and ends flush with the edge.
    qreal x = r.left();
    if (a & Qt::AlignRight)
        x = r.right() + 1 - size.width();
    else if (a & Qt::AlignHCenter)
        x = r.left() + (r.width() - size.width()) / 2;
    qreal y = r.top() + (r.height() - size.height()) / 2;
    if (a & Qt::AlignTop)
        y = r.top();
    else if (a & Qt::AlignBottom)
        y = r.bottom() + 1 - size.height();
    p->save();
    p->setFont(opt.font);
    p->setPen(opt.palette.color(cg, (opt.state & QStyle::State_Selected) ? QPalette::HighlightedText
                                                                          : QPalette::Text));
    // Clipping costs time, so it is set only for a text that is still too wide, as with elision
    // switched off. Intersecting keeps the clip the table has already set.
    if (size.width() > r.width())
        p->setClipRect(r, Qt::IntersectClip);
    p->drawStaticText(QPointF(x, y), st);
    p->restore();
}

// Takes over keys from an open editor. Up and Down leave a line editor for the neighbouring row,
// while date and time editors keep them to step their value, and combos keep all their keys for
// the list. The order matters: the value is committed while the editor lives, then the editor
// closes, and only then does the focus move.
bool GridDelegate::eventFilter(QObject *obj, QEvent *e)
{
    if (e->type() == QEvent::KeyPress && !qobject_cast<QComboBox *>(obj)) {
        auto *k = static_cast<QKeyEvent *>(e);
        auto *editor = qobject_cast<QWidget *>(obj);
        const bool text = qobject_cast<QLineEdit *>(obj) != nullptr;
        if (editor && text && (k->key() == Qt::Key_Up || k->key() == Qt::Key_Down) && moveRow) {
            emit commitData(editor);
            emit closeEditor(editor, QAbstractItemDelegate::NoHint);
            moveRow(k->key() == Qt::Key_Up ? -1 : 1);
            return true;
        }
        if (editor && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && enterPressed) {
            emit commitData(editor);
            emit closeEditor(editor, QAbstractItemDelegate::NoHint);
            enterPressed();
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(obj, e);
}

// ---------------------------------------------------------------- footer

class GridFooter : public QWidget
{
public:
    explicit GridFooter(DataGrid *g) : QWidget(g), g_(g) { setFixedHeight(24); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), palette().window().color().darker(104));
        p.setPen(palette().mid().color());
        p.drawLine(0, 0, width(), 0);
        p.setPen(palette().text().color());
        QFont f = font();
        f.setBold(true);
        p.setFont(f);
        GridView *v = g_->view();
        // Left edge of the table's viewport in the footer's own coordinates. It takes in the width
        // of the row indicator and the table's frame, so that each total stands under its column.
        const int x0 = g_->table()->viewport()->mapTo(g_, QPoint(0, 0)).x() - x();
        for (int i = 0; i < int(v->summaries().size()); ++i) {
            // A summary whose column is unknown or hidden is not drawn. The loop's index still
            // counts it, because summaryText takes the position in the full list.
            const int c = v->columnIndex(v->summaries()[i].column);
            if (c < 0 || !v->column(c).visible)
                continue;
            // The section position already allows for horizontal scrolling, so the footer has to
            // be repainted whenever the table scrolls sideways; the constructor connects the
            // scroll bar for that.
            const int x = x0 + g_->header()->sectionViewportPosition(c);
            const QRect r(x + 3, 2, g_->header()->sectionSize(c) - 6, height() - 4);
            p.drawText(r, int(v->alignmentOf(c) & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter, v->summaryText(i));
        }
    }

private:
    DataGrid *g_;
};

// ---------------------------------------------------------------- grid

class GridTable : public QTableView
{
public:
    using QTableView::QTableView;
    // The state of an item view is protected in Qt, so a derived class has to give it out. The
    // queued double click asks here before it opens an editor.
    bool isEditing() const { return state() == EditingState; }
};

// The row indicator's header. Its width is fixed, yet Qt measures the text of up to 200 rows' headers for its
// size hint each time a row comes in or the indicator moves: a line appended to a long table would cost more
// than one appended to a short one.
class GridRowHeader : public QHeaderView
{
public:
    explicit GridRowHeader(QWidget *parent) : QHeaderView(Qt::Vertical, parent) { setHighlightSections(true); }
    QSize sizeHint() const override
    {
        // Equal limits mean that setFixedWidth was called, as DataGrid does. Without a fixed width
        // the base class measures as usual.
        if (minimumWidth() == maximumWidth())
            return {maximumWidth(), defaultSectionSize()};
        return QHeaderView::sizeHint();
    }
};

// A scroll bar that repaints on a change of its range or value only when that shows: a line appended to a long
// table leaves the handle (at its least length) where it was, and the bar was drawn again for nothing.
class GridScrollBar : public QScrollBar
{
public:
    using QScrollBar::QScrollBar;

protected:
    // Only range and value changes are held back, and only after a first paint has left something
    // to compare with. What is skipped is the repaint: the new value is already stored, and
    // valueChanged is still emitted by the slider.
    void sliderChange(SliderChange change) override
    {
        if ((change == SliderRangeChange || change == SliderValueChange) && painted_ && shown() == last_)
            return;
        QScrollBar::sliderChange(change);
    }
    void paintEvent(QPaintEvent *e) override
    {
        QScrollBar::paintEvent(e);
        // Remembered at the paint and not at the change, so the comparison is with what is really
        // on the screen.
        last_ = shown();
        painted_ = true;
    }

private:
    // What the bar's look depends on. The two ends are kept besides the handle, since a style may
    // draw an arrow differently when the bar can go no further that way.
    struct Shown
    {
        QRect handle;
        bool atMinimum = false, atMaximum = false, scrolls = false;
        bool operator==(const Shown &) const = default;
    };
    Shown shown() const
    {
        QStyleOptionSlider opt;
        initStyleOption(&opt);
        return {style()->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarSlider, this),
                value() == minimum(), value() == maximum(), maximum() > minimum()};
    }
    Shown last_;
    bool painted_ = false;
};

// Builds the parts from the inside out. The model has to be in the table before the selection
// model is connected further down, because setModel creates a new selection model. Find bar,
// footer, filter box and navigator start hidden.
DataGrid::DataGrid(QWidget *parent) : QWidget(parent)
{
    view_ = new GridView(this);
    model_ = new GridModel(view_, this);
    table_ = new GridTable(this);
    header_ = new GridHeader(view_, table_);
    table_->setHorizontalHeader(header_);
    table_->setVerticalHeader(new GridRowHeader(table_));
    table_->setVerticalScrollBar(new GridScrollBar(Qt::Vertical, table_));
    table_->setModel(model_);
    delegate_ = new GridDelegate(view_, this);
    table_->setItemDelegate(delegate_);
    delegate_->moveRow = [this](int step) {
        const int c = currentOrFirstColumn();
        // The row is kept within the list: from the last of 5 rows a step down gives 5, cut back
        // to 4. With no rows the result is 0, which focusCell refuses.
        const int row = std::clamp(focusedRow() + step, 0, std::max(0, view_->rowCount() - 1));
        focusCell(row, view_->column(c).id());
    };
    delegate_->enterPressed = [this] {
        if (enterNextCell_)
            moveToNextCell();
    };
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setWordWrap(false);
    table_->setSortingEnabled(false);
    table_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // every row has the same height: nothing measures the rows, so 100,000 of them open at once
    QHeaderView *vh = table_->verticalHeader();
    vh->setSectionResizeMode(QHeaderView::Fixed);
    vh->setMinimumSectionSize(10);
    vh->setDefaultSectionSize(24);
    vh->setFixedWidth(18);
    vh->setDefaultAlignment(Qt::AlignCenter);
    vh->setSectionsClickable(false);
    header_->setSortIndicatorShown(true);
    // Section -1 shows no sort arrow.
    header_->setSortIndicator(-1, Qt::AscendingOrder);
    header_->setContextMenuPolicy(Qt::CustomContextMenu);

    findBar_ = new QWidget(this);
    auto *fl = new QHBoxLayout(findBar_);
    fl->setContentsMargins(2, 2, 2, 2);
    findEdit_ = new QLineEdit(findBar_);
    findEdit_->setPlaceholderText(uiText(QStringLiteral("FindPanelPrompt"), QStringLiteral("BUL...")));
    findEdit_->setClearButtonEnabled(true);
    findEdit_->setObjectName(QStringLiteral("gridFindEdit"));
    fl->addWidget(findEdit_);
    findBar_->hide();
    // Each typed character starts the timer again, so the search runs once, half a second after
    // the last one, and not for every letter.
    findTimer_.setSingleShot(true);
    findTimer_.setInterval(500);

    filterBox_ = new QWidget(this);
    auto *bl = new QHBoxLayout(filterBox_);
    bl->setContentsMargins(4, 1, 4, 1);
    auto *clear = new QToolButton(filterBox_);
    clear->setText(QStringLiteral("×"));
    clear->setToolTip(uiText(QStringLiteral("GridFilterClear"), QStringLiteral("Filtreyi Temizle")));
    clear->setAutoRaise(true);
    filterLabel_ = new QLabel(filterBox_);
    bl->addWidget(clear);
    bl->addWidget(filterLabel_, 1);
    filterBox_->hide();
    connect(clear, &QToolButton::clicked, this, [this] { view_->clearFilter(); });

    footer_ = new GridFooter(this);
    footer_->hide();

    navigator_ = new QWidget(this);
    auto *nl = new QHBoxLayout(navigator_);
    nl->setContentsMargins(2, 1, 2, 1);
    nl->setSpacing(1);
    const struct { NavigatorButton b; const char *text; const char *id; const char *tip; } defs[] = {
        {First, "|◀", "GridNavigatorFirst", "İlk Kayıt"}, {PriorPage, "◀◀", "GridNavigatorPriorPage", "Önceki Sayfa"},
        {Prior, "◀", "GridNavigatorPrior", "Önceki Kayıt"}, {Next, "▶", "GridNavigatorNext", "Sonraki Kayıt"},
        {NextPage, "▶▶", "GridNavigatorNextPage", "Sonraki Sayfa"}, {Last, "▶|", "GridNavigatorLast", "Son Kayıt"},
        {Append, "+", "GridNavigatorAppend", "Kayıt Ekle"}, {Insert, "⊕", "GridNavigatorInsert", "Araya Ekle"},
        {Delete, "−", "GridNavigatorDelete", "Kayıt Sil"}, {Refresh, "⟳", "GridNavigatorRefresh", "Yenile"}};
    for (const auto &d : defs) {
        auto *b = new QToolButton(navigator_);
        b->setText(QString::fromUtf8(d.text));
        b->setToolTip(uiText(QString::fromLatin1(d.id), QString::fromUtf8(d.tip)));
        // The button carries its flag, by which setNavigatorButtons later decides whether to show
        // it. All of them stay hidden until that is called.
        b->setProperty("navButton", int(d.b));
        b->setAutoRaise(true);
        b->hide();
        nl->addWidget(b);
        navButtons_ << b;
        // The flag is copied into the handler, because the table of definitions ends with the
        // constructor.
        connect(b, &QToolButton::clicked, this, [this, which = d.b] {
            switch (which) {
            case First: setFocusedRow(0); break;
            case Prior: setFocusedRow(focusedRow() - 1); break;
            case Next: setFocusedRow(focusedRow() + 1); break;
            case Last: setFocusedRow(view_->rowCount() - 1); break;
            case Append: appendRow(); break;
            case Insert: insertRow(); break;
            case Delete: deleteFocusedRow(); break;
            case PriorPage:
            case NextPage: {
                // A page is the number of whole rows in the viewport: 490 pixels with rows of 24
                // give 20. Both lower limits of 1 guard against a division by zero and against a
                // page of no rows in a very low table.
                const int page = std::max(1, table_->viewport()->height() / std::max(1, table_->verticalHeader()->defaultSectionSize()));
                setFocusedRow(std::max(0, focusedRow() + (which == NextPage ? page : -page)));
                break;
            }
            case Refresh: emit refreshRequested(); break;
            }
        });
    }
    navTemplate_ = uiText(QStringLiteral("GridNavigatorInfo"), navTemplate_);
    navLabel_ = new QLabel(navigator_);
    navLabel_->setObjectName(QStringLiteral("gridNavigatorText"));
    nl->addWidget(navLabel_);
    nl->addStretch(1);
    navigator_->hide();

    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    lay->addWidget(findBar_);
    lay->addWidget(table_, 1);
    lay->addWidget(footer_);
    lay->addWidget(filterBox_);
    lay->addWidget(navigator_);

    connect(view_, &GridView::rowsReset, this, &DataGrid::onRowsReset);
    // The whole row is reported and not just the cell, so that other cells computed from it are
    // painted anew. A row below 0 has no place in the table to repaint, but the edit is still
    // announced.
    connect(view_, &GridView::cellChanged, this, [this](int row, int) {
        if (row >= 0)
            emit model_->dataChanged(model_->index(row, 0), model_->index(row, model_->columnCount() - 1));
        emit dataEdited();
    });
    connect(view_, &GridView::rowsChanged, this, [this](int first, int last) {
        if (first > last || first < 0)
            return;
        // The table repaints its whole viewport for any range it is told of: rows changed out of sight (a
        // list's cards refreshed after a save) are not told, the visible ones read their values when painted.
        if (table_->isVisible() && model_->rowCount() > 0) {
            // Cuts the range to what is visible. If rows 0 to 999 changed and 40 to 59 are shown,
            // only 40 to 59 are reported; a change of 0 to 10 leaves first above last and is
            // dropped. When the rows end above the lower edge, rowAt gives -1 there and the last
            // row stands in.
            const int top = table_->rowAt(0);
            int bottom = table_->rowAt(table_->viewport()->height() - 1);
            if (top >= 0) {
                if (bottom < 0)
                    bottom = model_->rowCount() - 1;
                first = std::max(first, top);
                last = std::min(last, bottom);
                if (first > last)
                    return;
            }
        }
        emit model_->dataChanged(model_->index(first, 0), model_->index(last, model_->columnCount() - 1));
    });
    // Run after the model has been told of rows that came or went. It also runs for a count of 0,
    // where the model is left alone, so the texts still follow the view.
    auto sayac = [this] {
        updateNavigator();
        updateFilterBox();
    };
    connect(view_, &GridView::rowsInsertedAt, this, [this, sayac](int first, int count) {
        if (count > 0)
            model_->inserted(first, count);
        sayac();
    });
    connect(view_, &GridView::rowsRemovedAt, this, [this, sayac](int first, int count) {
        if (count > 0)
            model_->removed(first, count);
        sayac();
    });
    connect(view_, &GridView::columnsChanged, this, &DataGrid::applyColumns);
    connect(view_, &GridView::summariesChanged, footer_, qOverload<>(&QWidget::update));
    connect(view_, &GridView::filterChanged, this, [this] {
        updateFilterBox();
        header_->viewport()->update();
    });
    connect(view_, &GridView::sortChanged, this, [this] {
        const auto &keys = view_->sortKeys();
        syncing_ = true;
        // The header can show one arrow only, so with several sort keys it marks the first of
        // them.
        if (keys.empty())
            header_->setSortIndicator(-1, Qt::AscendingOrder);
        else
            header_->setSortIndicator(view_->columnIndex(keys.front().column), keys.front().order);
        syncing_ = false;
    });
    connect(view_, &GridView::focusedRowChanged, this, &DataGrid::onFocusChanged);
    // A refused edit is first passed on as DataGrid's own signal and shown in a message only if
    // showEditErrors_ is set.
    connect(model_, &GridModel::editRefused, this, [this](const QString &text) {
        emit editRefused(text);
        // the line table's own limits (range, length, type) are told to the user; the cell keeps its value
        if (showEditErrors_)
            showMessage(text, uiText(QStringLiteral("GridEditErrorTitle"), QStringLiteral("Uyarı")), QMessageBox::Warning);
    });
    // Carries a move of the current cell, by mouse or arrow key, to the view. The row is compared
    // first, so moving sideways within a row sends nothing, and the view's answer finds the table
    // already in place.
    connect(table_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex &cur) {
        if (!syncing_ && cur.isValid() && cur.row() != view_->focusedRow())
            view_->setFocusedRow(cur.row());
    });
    connect(table_, &QTableView::clicked, this, [this](const QModelIndex &i) {
        emit cellClicked(i.row(), i.column());
        if (i.isValid() && i.column() < view_->columnCount() && view_->column(i.column()).kind == ColumnKind::Button) {
            // The focus moves to the clicked row before the signal, so that a handler asking for
            // the focused row gets the one whose button was pressed.
            view_->setFocusedRow(i.row());
            emit buttonClicked(i.row(), view_->column(i.column()).id());
        }
    });
    connect(table_, &QTableView::doubleClicked, this, [this](const QModelIndex &i) {
        emit cellDoubleClicked(i.row(), i.column());
        // a double click opens the cell of a line table for editing
        // (queued: the view is still inside its own mouse handling here)
        if (!readOnly_ && i.isValid() && (model_->flags(i) & Qt::ItemIsEditable))
            QMetaObject::invokeMethod(this, [this, p = QPersistentModelIndex(i)] {
                // By the time the queued call runs, the row may be gone, which the persistent
                // index shows, or a click on the selected cell may have opened the editor already.
                if (p.isValid() && !static_cast<GridTable *>(table_)->isEditing())
                    table_->edit(p);
            }, Qt::QueuedConnection);
    });
    connect(header_, &QHeaderView::sectionClicked, this, &DataGrid::onHeaderClicked);
    connect(header_, &GridHeader::filterButtonClicked, this, &DataGrid::showFilterPopup);
    connect(header_, &QHeaderView::customContextMenuRequested, this, &DataGrid::showColumnMenu);
    // A section dragged by the user becomes a column move in the view. The moves applyColumns
    // makes itself are passed over.
    connect(header_, &QHeaderView::sectionMoved, this, [this](int logical, int, int newVisual) {
        if (syncing_)
            return;
        if (!view_->moveColumn(logical, newVisual))
            applyColumns();  // refused: put the header back
    });
    // Only widths drawn by the user are stored. A section that applyColumns widened to fit its
    // caption leaves the column's own width in the view unchanged.
    connect(header_, &QHeaderView::sectionResized, this, [this](int logical, int, int size) {
        if (syncing_)
            return;
        if (!view_->setColumnWidth(logical, size))
            applyColumns();
        footer_->update();
    });
    connect(table_->horizontalScrollBar(), &QScrollBar::valueChanged, footer_, qOverload<>(&QWidget::update));
    connect(findEdit_, &QLineEdit::textEdited, this, [this](const QString &t) {
        if (findUpper_) {
            const QString u = typedUpperTurkish(t);
            if (u != t) {
                const int pos = findEdit_->cursorPosition();
                findEdit_->setText(u);
                findEdit_->setCursorPosition(pos);
            }
        }
        findTimer_.start();
    });
    // the clear button of the box changes the text without an edit
    connect(findEdit_, &QLineEdit::textChanged, this, [this](const QString &t) {
        if (t.isEmpty())
            findTimer_.start();
    });
    connect(&findTimer_, &QTimer::timeout, this, &DataGrid::applyFindNow);

    // Keys arrive at the table but the wheel at its viewport, so both are watched.
    table_->installEventFilter(this);
    table_->viewport()->installEventFilter(this);
    updateNavigator();
}

DataGrid::~DataGrid() = default;

void DataGrid::setData(std::shared_ptr<GridData> data)
{
    view_->setData(std::move(data));
}

void DataGrid::setColumns(std::vector<GridColumn> columns)
{
    view_->setColumns(std::move(columns));
}

// The footer opens by itself when there are totals. As setFooterVisible also stores the flag, a
// later empty list leaves it open until it is switched off explicitly.
void DataGrid::setSummaries(std::vector<SummaryItem> items)
{
    view_->setSummaries(std::move(items));
    setFooterVisible(!view_->summaries().empty() || footerVisible_);
}

// Puts the view's columns on the header: count, order, visibility, resize mode and width, in that
// order. It also serves to undo a move or resize the view has refused.
void DataGrid::applyColumns()
{
    syncing_ = true;
    // Sections can be addressed only once the header has as many as the view has columns, so this
    // comes before everything else.
    if (header_->count() != view_->columnCount())
        model_->reset();  // the model's column count follows the view's columns
    const auto &order = view_->columnOrder();
    // Places are filled from the left, and a section is always fetched from further right, so
    // finished places stay as they are. For the order 2, 0, 1 section 2 moves to the front, and
    // the other two then already stand right.
    for (int p = 0; p < int(order.size()) && p < header_->count(); ++p) {
        const int logical = order[p];
        const int from = header_->visualIndex(logical);
        if (from != p)
            header_->moveSection(from, p);
    }
    for (int c = 0; c < view_->columnCount(); ++c) {
        const GridColumn &col = view_->column(c);
        header_->setSectionHidden(c, !col.visible);
        // A column that may not be resized stays fixed even when the columns fill the width; the
        // remaining ones then share the space.
        header_->setSectionResizeMode(c, !col.canResize() ? QHeaderView::Fixed
                                                          : fillWidth_ ? QHeaderView::Stretch : QHeaderView::Interactive);
        // A caption is never cut: a column is at least as wide as its header text.
        const int width = std::max(col.width, header_->captionWidth(c));
        // A hidden section reports size 0 and is skipped; it gets its width when this runs with
        // the column visible.
        if (header_->sectionSize(c) != width && col.visible)
            header_->resizeSection(c, width);
    }
    header_->setMinimumSectionSize(10);
    syncing_ = false;
    footer_->update();
}

// Keeps the user in the same column when the row changes. Without a current cell, or when its
// column has been hidden, the first usable column is taken.
int DataGrid::currentOrFirstColumn() const
{
    const int c = table_->currentIndex().column();
    if (c >= 0 && !header_->isSectionHidden(c))
        return c;
    return firstEditableColumn();
}

void DataGrid::onRowsReset()
{
    syncing_ = true;
    // The column has to be read before the reset, which drops the table's current cell.
    const int col = currentOrFirstColumn();
    model_->reset();
    if (header_->count() == view_->columnCount())
        applyColumns();
    // applyColumns clears the flag when it ends, so it is set again before the selection is
    // restored; otherwise that would be reported to the view as a move by the user.
    syncing_ = true;
    const int r = view_->focusedRow();
    if (r >= 0)
        table_->selectionModel()->setCurrentIndex(model_->index(r, col), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    model_->setIndicatorRow(r);
    syncing_ = false;
    updateNavigator();
    updateFilterBox();
    footer_->update();
}

void DataGrid::onFocusChanged(int prev, int cur)
{
    // The table is moved only if it is not there yet. When the user clicked the row himself, the
    // current cell keeps its column and nothing scrolls.
    if (!syncing_ && cur >= 0 && table_->currentIndex().row() != cur) {
        syncing_ = true;
        const QModelIndex i = model_->index(cur, currentOrFirstColumn());
        table_->selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        table_->scrollTo(i);
        syncing_ = false;
    }
    model_->setIndicatorRow(cur);
    updateNavigator();
    // emitted after the table follows, so handlers read the new row
    emit focusedRowChanged(prev, cur);
}

void DataGrid::setFocusedRow(int viewRow)
{
    view_->setFocusedRow(viewRow);
}

int DataGrid::focusedColumn() const
{
    return table_->currentIndex().column();
}

// Moves to one cell, gives the table the keyboard and opens the editor if asked and allowed. An
// unknown column or a row outside the list changes nothing, not even the keyboard focus.
void DataGrid::focusCell(int viewRow, const QString &column, bool edit)
{
    const int c = view_->columnIndex(column);
    if (c < 0 || viewRow < 0 || viewRow >= view_->rowCount())
        return;
    // The row goes through the view first, so its handlers run and may put the table into another
    // column; the wanted cell is set after that.
    view_->setFocusedRow(viewRow);
    const QModelIndex i = model_->index(viewRow, c);
    syncing_ = true;
    table_->selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    syncing_ = false;
    table_->scrollTo(i);
    table_->setFocus();
    if (edit && (model_->flags(i) & Qt::ItemIsEditable))
        table_->edit(i);
}

// Searches in the order on the screen, not that of the definition, for a visible column that takes
// the focus and has a field. Read-only columns count too. If there is none, column 0 is returned,
// so the result can always be used as an index when columns exist.
int DataGrid::firstEditableColumn() const
{
    for (int p = 0; p < header_->count(); ++p) {
        const int c = header_->logicalIndex(p);
        if (!header_->isSectionHidden(c) && view_->column(c).focusable && view_->fieldOf(c) >= 0)
            return c;
    }
    return 0;
}

// Adds a row at the end of a MemTable and returns its view row; other data and a read-only grid
// give -1. The new data row has to be translated, since sorting can show it elsewhere.
int DataGrid::appendRow(const QString &focusColumn)
{
    auto *mt = dynamic_cast<MemTable *>(view_->data());
    if (!mt || readOnly_)
        return -1;
    const int r = mt->appendRow();
    const int v = view_->viewRow(r);
    focusCell(v, focusColumn.isEmpty() ? view_->column(firstEditableColumn()).id() : focusColumn);
    emit dataEdited();
    return v;
}

int DataGrid::insertRow(const QString &focusColumn)
{
    auto *mt = dynamic_cast<MemTable *>(view_->data());
    if (!mt || readOnly_)
        return -1;
    // The table inserts by data row, so the new row takes the position of the focused one there.
    // Without a focused row it goes to the front.
    const int at = view_->focusedDataRow();
    const int r = mt->insertRow(at < 0 ? 0 : at);
    const int v = view_->viewRow(r);
    focusCell(v, focusColumn.isEmpty() ? view_->column(firstEditableColumn()).id() : focusColumn);
    emit dataEdited();
    return v;
}

void DataGrid::deleteFocusedRow()
{
    auto *mt = dynamic_cast<MemTable *>(view_->data());
    if (!mt || readOnly_)
        return;
    // removeRow wants the data row; with sorting or a filter the view row would name a different
    // record.
    const int r = view_->focusedDataRow();
    if (r < 0)
        return;
    mt->removeRow(r);
    emit dataEdited();
}

// Locks or opens grid, model and table together. A locked grid selects whole rows, an open one
// single cells. Double click is missing from the triggers because the constructor's handler opens
// the editor itself, after the table's own mouse handling.
void DataGrid::setReadOnly(bool ro)
{
    readOnly_ = ro;
    model_->setReadOnly(ro);
    table_->setEditTriggers(ro ? QAbstractItemView::NoEditTriggers
                               : QAbstractItemView::EditKeyPressed |
                                     QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    table_->setSelectionBehavior(ro ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
}

// The page buttons divide the viewport by this height, so they follow it.
void DataGrid::setRowHeight(int px)
{
    table_->verticalHeader()->setDefaultSectionSize(px);
}

// Growing rows have to be measured, which fixed ones avoid, so this suits short lists. Wrapped
// text also sends the delegate to its slower base class painting.
void DataGrid::setRowsGrowWithText(bool on)
{
    table_->setWordWrap(on);
    table_->verticalHeader()->setSectionResizeMode(on ? QHeaderView::ResizeToContents : QHeaderView::Fixed);
}

void DataGrid::setHeaderHeight(int px)
{
    header_->setFixedHeight(px);
}

void DataGrid::setIndicatorVisible(bool on)
{
    table_->verticalHeader()->setVisible(on);
}

void DataGrid::setFooterVisible(bool on)
{
    footerVisible_ = on;
    footer_->setVisible(on);
}

void DataGrid::setFilterButtonsVisible(bool on)
{
    header_->setFilterButtons(on);
}

void DataGrid::setFilterBoxVisible(bool on)
{
    filterBoxEnabled_ = on;
    updateFilterBox();
}

// The box needs the switch, an active filter and at least one condition. An active filter without
// conditions leaves it closed, as there would be no text to show.
void DataGrid::updateFilterBox()
{
    const bool show = filterBoxEnabled_ && view_->filterActive() && !view_->filterConditions().empty();
    filterLabel_->setText(show ? view_->filterText() : QString());
    filterBox_->setVisible(show);
}

void DataGrid::setNavigatorVisible(bool on)
{
    navigator_->setVisible(on);
}

void DataGrid::setNavigatorButtons(NavigatorButtons b)
{
    for (QToolButton *btn : navButtons_)
        btn->setVisible(b.testFlag(NavigatorButton(btn->property("navButton").toInt())));
}

void DataGrid::setNavigatorTextTemplate(const QString &t)
{
    navTemplate_ = t;
    updateNavigator();
}

// Fills the placeholders with the position counted from 1 and the row count: row 4 of 10 gives 5
// and 10. An empty list, or one without a focused row, gives position 0.
QString DataGrid::navigatorText() const
{
    const int n = view_->rowCount();
    QString t = navTemplate_;
    t.replace(QStringLiteral("[RecordIndex]"), QString::number(n == 0 ? 0 : view_->focusedRow() + 1));
    t.replace(QStringLiteral("[RecordCount]"), QString::number(n));
    return t;
}

void DataGrid::updateNavigator()
{
    navLabel_->setText(navigatorText());
}

void DataGrid::setWheelMovesFocus(bool on)
{
    wheelMovesFocus_ = on;
}

void DataGrid::setEnterMovesToNextCell(bool on)
{
    enterNextCell_ = on;
}

void DataGrid::setColumnCustomization(bool on)
{
    columnCustomization_ = on;
}

// ---- find panel

void DataGrid::setFindPrompt(const QString &prompt)
{
    findEdit_->setPlaceholderText(prompt);
}

void DataGrid::setFindDelay(int ms)
{
    findTimer_.setInterval(ms);
}

void DataGrid::setFindMode(FindMode m)
{
    view_->setFindMode(m);
}

void DataGrid::setFindExtendedSyntax(bool on)
{
    view_->setFindExtendedSyntax(on);
}

// The resize modes are set only in applyColumns, so it has to run again for the switch to take
// effect.
void DataGrid::setColumnsFillWidth(bool on)
{
    fillWidth_ = on;
    applyColumns();
}

void DataGrid::setFindUpperCase(bool on)
{
    findUpper_ = on;
}

void DataGrid::showFindPanel()
{
    findBar_->show();
    focusFindPanel();
    emit findPanelShown(true);
}

// Hides the panel alone; the find text and its effect on the rows remain.
void DataGrid::hideFindPanel()
{
    findBar_->hide();
    emit findPanelShown(false);
}

void DataGrid::toggleFindPanel()
{
    if (isFindPanelVisible())
        hideFindPanel();
    else
        showFindPanel();
}

bool DataGrid::isFindPanelVisible() const
{
    // isVisible() would be false as long as the grid's window is not shown, although the panel is
    // switched on; isHidden() tells only what was set on the panel itself.
    return !findBar_->isHidden();
}

void DataGrid::focusFindPanel()
{
    findEdit_->setFocus(Qt::OtherFocusReason);
}

void DataGrid::applyFindNow()
{
    // Stopping the timer keeps a pending search from running a second time when this is called
    // directly.
    findTimer_.stop();
    view_->setFindText(findEdit_->text());
    // Highlighting changes the colour of cells and not the rows, so the repaint is asked for here.
    if (view_->findMode() == FindMode::Highlight)
        table_->viewport()->update();
}

// ---- header actions

void DataGrid::onHeaderClicked(int logical)
{
    if (logical < 0 || logical >= view_->columnCount() || !view_->column(logical).canSort())
        return;
    const auto cur = view_->sortOrderOf(logical);
    // A click asks for descending only if this column is the sole key and ascending now. Every
    // other case asks for ascending: another column, one already descending, or one among several
    // keys.
    const bool only = view_->sortKeys().size() == 1;
    view_->setSort(logical, cur && only && *cur == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void DataGrid::showFilterPopup(int logical)
{
    auto *popup = new QFrame(this, Qt::Popup);
    // The popup deletes itself on closing, so nothing here keeps a pointer to it.
    popup->setAttribute(Qt::WA_DeleteOnClose);
    popup->setObjectName(QStringLiteral("gridFilterPopup"));
    popup->setFrameShape(QFrame::StyledPanel);
    auto *lay = new QVBoxLayout(popup);
    lay->setContentsMargins(2, 2, 2, 2);
    auto *list = new QListWidget(popup);
    list->setObjectName(QStringLiteral("gridFilterList"));
    list->setUniformItemSizes(true);
    lay->addWidget(list);
    const QString all = uiText(QStringLiteral("GridFilterAll"), QStringLiteral("(Tümü)"));
    const QString blanks = uiText(QStringLiteral("GridFilterBlanks"), QStringLiteral("(Boş)"));
    const QString nonBlanks = uiText(QStringLiteral("GridFilterNonBlanks"), QStringLiteral("(Boş olmayan)"));
    // The three fixed entries take rows 0 to 2. The choice is judged by row and not by text, so a
    // value that happens to read like one of them is still treated as a value.
    list->addItem(all);
    list->addItem(blanks);
    list->addItem(nonBlanks);
    list->addItems(view_->distinctTexts(logical));
    connect(list, &QListWidget::itemActivated, popup, [=, this](QListWidgetItem *it) {
        // Text and row are read before the popup closes, since the list goes with it.
        const QString t = it->text();
        const int row = list->row(it);
        popup->close();
        std::vector<FilterCondition> conds;
        const QString id = view_->column(logical).id();
        // Conditions on other columns are kept and those on this one dropped, so a new choice
        // replaces the old. Row 0 adds nothing and thereby removes the column's filter.
        for (const FilterCondition &c : view_->filterConditions())
            if (c.column.compare(id, Qt::CaseInsensitive) != 0)
                conds.push_back(c);
        if (row == 1)
            conds.push_back({id, FilterOp::IsNull, {}, {}});
        else if (row == 2)
            conds.push_back({id, FilterOp::NotNull, {}, {}});
        else if (row > 2) {
            // If the view finds no condition for the text, the column is left without one.
            if (const auto c = view_->conditionForText(logical, t))
                conds.push_back(*c);
        }
        view_->setFilter(std::move(conds), view_->filterJoin());
    });
    // On some platforms only a double click or Enter activates an item; this makes a single click
    // enough.
    connect(list, &QListWidget::itemClicked, list, &QListWidget::itemActivated);
    const QRect b = header_->filterButtonRect(logical);
    popup->resize(std::max(180, header_->sectionSize(logical)), 260);
    // The popup opens just below the header at the button's left edge, or at the header's left end
    // if the section has no button.
    popup->move(header_->mapToGlobal(QPoint(b.isValid() ? b.left() : 0, header_->height())));
    popup->show();
    list->setFocus();
}

void DataGrid::showColumnMenu(const QPoint &pos)
{
    if (!columnCustomization_)
        return;
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("gridColumnMenu"));
    // Columns are listed in the order on the screen. Those without a caption or a field are left
    // out: the first would be blank entries, the second have no data to show.
    for (int p = 0; p < header_->count(); ++p) {
        const int c = header_->logicalIndex(p);
        const GridColumn &col = view_->column(c);
        if (col.caption.isEmpty() || col.fieldName.isEmpty())
            continue;
        QAction *a = menu.addAction(col.caption);
        a->setCheckable(true);
        a->setChecked(col.visible);
        connect(a, &QAction::toggled, this, [this, c](bool on) { view_->setColumnVisible(c, on); });
    }
    if (!view_->sortKeys().empty()) {
        menu.addSeparator();
        menu.addAction(uiText(QStringLiteral("GridSortClear"), QStringLiteral("Sıralamayı Temizle")), this, [this] { view_->clearSorting(); });
    }
    // exec() returns only after the menu has closed, so the menu can live on the stack.
    menu.exec(header_->mapToGlobal(pos));
}

// ---- keys and wheel

void DataGrid::moveToNextCell()
{
    const QModelIndex cur = table_->currentIndex();
    int row = std::max(0, cur.row());
    // Counting is by place on the screen. Without a current cell the walk begins at the first
    // usable column and, as the loop steps before it looks, goes to the one after it.
    int p = header_->visualIndex(cur.column() < 0 ? firstEditableColumn() : cur.column());
    // The bound covers two full rows and a little more, 12 steps for 5 columns. If no column can
    // take the focus, the loop ends there instead of running through every row.
    for (int guard = 0; guard < header_->count() * 2 + 2; ++guard) {
        ++p;
        if (p >= header_->count()) {
            p = 0;
            if (row + 1 >= view_->rowCount())
                return;  // the last cell keeps the focus
            ++row;
        }
        const int c = header_->logicalIndex(p);
        if (!header_->isSectionHidden(c) && view_->column(c).focusable && view_->fieldOf(c) >= 0) {
            focusCell(row, view_->column(c).id());
            return;
        }
    }
}

bool DataGrid::eventFilter(QObject *o, QEvent *e)
{
    if (o == table_->viewport() && e->type() == QEvent::Wheel && wheelMovesFocus_) {
        auto *w = static_cast<QWheelEvent *>(e);
        // A notch of a usual wheel is 120; fine wheels and touchpads send less. The rest is
        // carried over: three events of 50 make 150, which is one step and 30 left. Division cuts
        // toward zero, so both directions behave alike.
        wheelRemainder_ += w->angleDelta().y();
        const int steps = wheelRemainder_ / 120;
        wheelRemainder_ -= steps * 120;
        if (steps != 0 && view_->rowCount() > 0)
            view_->setFocusedRow(std::max(0, view_->focusedRow() - steps));
        // The event is consumed even when no full step has come together, so that the table does
        // not scroll by itself in between.
        w->accept();
        return true;
    }
    // This sees Enter only while no cell is being edited; in an open editor the delegate takes it.
    // In a locked grid it is always announced as enterPressed, also when moving to the next cell
    // is switched on.
    if (o == table_ && e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
            if (enterNextCell_ && !readOnly_)
                moveToNextCell();
            else
                emit enterPressed(view_->focusedRow());
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

// ---- layout

bool DataGrid::storeLayout(const QString &path) const
{
    return view_->storeLayout(path);
}

bool DataGrid::restoreLayout(const QString &path)
{
    return view_->restoreLayout(path);
}

// Reads key and text pairs in the source's row order for a lookup column. An unknown field gives
// an empty list. Repeated keys are kept, and the result is a snapshot: later changes to the source
// do not reach it.
std::vector<LookupItem> lookupItems(const GridData &source, const QString &keyField, const QString &listField)
{
    std::vector<LookupItem> out;
    const int k = source.fieldIndex(keyField), l = source.fieldIndex(listField);
    if (k < 0 || l < 0)
        return out;
    out.reserve(source.rowCount());
    for (int r = 0; r < source.rowCount(); ++r)
        out.push_back({source.value(r, k), source.value(r, l).toString()});
    return out;
}

} // namespace ui
