/*
 * Provides a combo box that reports its list opening and closing, a table model for lookup rows,
 * and an editable combo that shows a row's text but stands for that row's key. Rows come in
 * through setSource() or setRows(), which find the columns by header name. A choice, typed text or
 * a new key then ends in emitIfChanged(), which compares the present key with m_lastValue and
 * signals just a difference. m_settingValue is raised while index and text are being changed
 * together, so that half-done states are not announced. bindKeyEdit() copies the resulting key
 * into a line edit.
 */
#include "platform/ui/combos.h"

#include "platform/ui/displaymask.h"
#include "platform/ui/turkish.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QFocusEvent>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTableView>

namespace ui {

ComboBox::ComboBox(QWidget *parent) : QComboBox(parent) {}

void ComboBox::setItems(const QStringList &items)
{
    clear();
    addItems(items);
}

void ComboBox::showPopup()
{
    // The filter is installed once, on the first opening, and stays for later ones.
    if (!m_watching) {
        // The list's window hides on a choice, on Esc and on a click outside; watch it for all three.
        view()->window()->installEventFilter(this);
        m_watching = true;
    }
    // Announced before the list is shown, so a slot can still change the rows. A second call while
    // the list is open sends nothing.
    if (!m_popupOpen) {
        m_popupOpen = true;
        emit popupOpened();
    }
    QComboBox::showPopup();
}

void ComboBox::hidePopup()
{
    QComboBox::hidePopup();
    notifyClosed();
}

// One closing can arrive twice, from hidePopup() and from the Hide event of the list's window. The
// flag lets the first one through and drops the other.
void ComboBox::notifyClosed()
{
    if (!m_popupOpen)
        return;
    m_popupOpen = false;
    emit popupClosed();
}

bool ComboBox::eventFilter(QObject *watched, QEvent *event)
{
    // m_watching is tested before view(), so the list is not asked for until it has been opened
    // once.
    if (event->type() == QEvent::Hide && m_watching && watched == view()->window())
        notifyClosed();
    return QComboBox::eventFilter(watched, event);
}

LookupModel::LookupModel(QObject *parent) : QAbstractTableModel(parent) {}

LookupModel::LookupModel(const QStringList &fields, const QList<QVariantList> &rows, QObject *parent)
    : QAbstractTableModel(parent), m_fields(fields), m_rows(rows)
{
}

void LookupModel::setRows(const QStringList &fields, const QList<QVariantList> &rows)
{
    // The reset makes attached views drop their indexes, and a LookupCombo on this model looks up
    // its key again when it ends.
    beginResetModel();
    m_fields = fields;
    m_rows = rows;
    endResetModel();
}

void LookupModel::appendRow(const QVariantList &row)
{
    beginInsertRows(QModelIndex(), int(m_rows.size()), int(m_rows.size()));
    m_rows.append(row);
    endInsertRows();
}

QString LookupModel::shownText(const QString &cText)
{
    // Matches C number text such as "-12.50" as a whole. "12a", ".5" or "1,5" do not match and are
    // returned unchanged.
    static const QRegularExpression number(QStringLiteral("^-?\\d+(\\.\\d+)?$"));
    if (!number.match(cText).hasMatch())
        return cText;
    return formatMaskedText(cText, QString());
}

// Case is ignored and the first field of that name wins; -1 means there is none.
int LookupModel::fieldIndex(const QString &field) const
{
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].compare(field, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant LookupModel::value(int row, const QString &field) const
{
    const int c = fieldIndex(field);
    // A row may hold fewer values than there are fields, so its own length is tested too.
    if (row < 0 || row >= m_rows.size() || c < 0 || c >= m_rows[row].size())
        return QVariant();
    return m_rows[row][c];
}

// The table is flat: a valid parent is a cell, and cells have no children.
int LookupModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }
int LookupModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_fields.size()); }

QVariant LookupModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return QVariant();
    const QVariantList &row = m_rows.at(index.row());
    // The missing end of a short row reads as empty cells.
    return index.column() < row.size() ? row.at(index.column()) : QVariant();
}

QVariant LookupModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_fields.size())
        return m_fields[section];
    return QVariant();
}

namespace {

// Fields are found by the horizontal header texts, so a source model has to give its field names
// there. Case and outer blanks of the wanted name are ignored.
int columnOf(const QAbstractItemModel *model, const QString &field)
{
    if (!model)
        return -1;
    for (int c = 0; c < model->columnCount(); ++c)
        if (model->headerData(c, Qt::Horizontal).toString().compare(field.trimmed(), Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

bool sameKey(const QVariant &a, const QVariant &b)
{
    // A missing key equals nothing, not even another missing key, so an empty box never matches a
    // row whose key is null.
    if (!a.isValid() || !b.isValid() || a.isNull() || b.isNull())
        return false;
    bool okA = false, okB = false;
    const qlonglong na = a.toLongLong(&okA);
    const qlonglong nb = b.toLongLong(&okB);
    const auto isNumber = [](const QVariant &v) {
        switch (v.typeId()) {
        case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
        case QMetaType::Short: case QMetaType::UShort:
            return true;
        default:
            return false;
        }
    };
    // 5 and "5" are the same key: openers pass ids from hidden edits as text.
    if (okA && okB && (isNumber(a) || isNumber(b)))
        return na == nb;
    return a.toString() == b.toString();
}

} // namespace

LookupCombo::LookupCombo(QWidget *parent) : ComboBox(parent)
{
    setEditable(true);
    // Without this Qt would add the typed text to the list as a new row on Enter.
    setInsertPolicy(QComboBox::NoInsert);
    setCurrentIndex(-1);
    // Keys can arrive at the line edit or at the combo itself, so eventFilter() watches both.
    lineEdit()->installEventFilter(this);
    installEventFilter(this);
    connect(this, &QComboBox::currentIndexChanged, this, &LookupCombo::onIndexChanged);
    connect(lineEdit(), &QLineEdit::returnPressed, this, &LookupCombo::post);
}

void LookupCombo::setSource(QAbstractItemModel *model, const QString &keyField, const QString &listFields)
{
    m_keyField = keyField;
    m_listFields = listFields.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (QString &f : m_listFields)
        f = f.trimmed();
    // The old model is let go before the new one is set; otherwise its later resets would still
    // call refresh() on this box.
    for (const auto &c : std::as_const(m_modelConnections))
        disconnect(c);
    m_modelConnections.clear();
    m_settingValue = true;
    setModel(model);
    // A reset model (a reopened query) must not choose its first row by itself.
    m_modelConnections << connect(model, &QAbstractItemModel::modelAboutToBeReset, this,
                                  [this] { m_settingValue = true; });
    m_modelConnections << connect(model, &QAbstractItemModel::modelReset, this, [this] { refresh(); });
    bindColumns();
    // QComboBox picks a first row by itself when it gets a filled model. The choice is taken back
    // while m_settingValue is still up, so it is not announced.
    setCurrentIndex(-1);
    setEditText(QString());
    m_settingValue = false;
    // A key held from the former source is reported as gone here.
    emitIfChanged();
}

void LookupCombo::setRows(const QStringList &fields, const QList<QVariantList> &rows, const QString &keyField,
                          const QString &listFields)
{
    // QComboBox frees a replaced model that it owns.
    setSource(new LookupModel(fields, rows, this), keyField, listFields);
}

void LookupCombo::bindColumns()
{
    QAbstractItemModel *m = model();
    m_keyColumn = columnOf(m, m_keyField);
    QList<int> listColumns;
    // Names without a column are skipped. If none is left, the key column is shown, and column 0
    // when that is missing as well.
    for (const QString &f : std::as_const(m_listFields))
        if (const int c = columnOf(m, f); c >= 0)
            listColumns << c;
    if (listColumns.isEmpty())
        listColumns << qMax(0, m_keyColumn);
    // This column supplies the text in the box and, through modelColumn(), the completions, so it
    // is set before updateCompleter() runs.
    setModelColumn(listColumns.first());
    if (listColumns.size() > 1) {
        auto *table = qobject_cast<QTableView *>(view());
        // The table is built the first time several columns are shown and used again on later
        // calls.
        if (!table) {
            table = new QTableView(this);
            table->setSelectionBehavior(QAbstractItemView::SelectRows);
            table->setShowGrid(false);
            table->verticalHeader()->hide();
            table->horizontalHeader()->hide();
            table->horizontalHeader()->setStretchLastSection(true);
            setView(table);
        }
        // Columns are hidden before the widths are computed, because the header length below
        // counts just the visible ones.
        for (int c = 0; c < m->columnCount(); ++c)
            table->setColumnHidden(c, !listColumns.contains(c));
        table->resizeColumnsToContents();
        // Wide enough for every shown column, however narrow the box.
        table->setMinimumWidth(table->horizontalHeader()->length() + table->verticalScrollBar()->sizeHint().width() + 4);
    }
    updateCompleter();
}

namespace {
// The list texts in Turkish capitals, so that typed capitals complete "Işık" from "IŞ" (Qt's own
// case-insensitive match folds I to i and misses ı).
class TurkishUpperProxy : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex &index, int role) const override
    {
        const QVariant v = QIdentityProxyModel::data(index, role);
        // Text alone is raised to capitals; numbers and other types pass through with their type.
        if ((role == Qt::DisplayRole || role == Qt::EditRole) && v.typeId() == QMetaType::QString)
            return turkishUpper(v.toString());
        return v;
    }
};
} // namespace

void LookupCombo::setCharCase(CharCase c)
{
    // The choice of completion model depends on the case, so the completer is built anew.
    m_case = c;
    updateCompleter();
}

void LookupCombo::updateCompleter()
{
    QAbstractItemModel *m = model();
    if (!m)
        return;
    auto *c = new QCompleter(this);
    if (m_case == CharCase::Upper) {
        // The proxy is a child of the completer and is freed along with it.
        auto *proxy = new TurkishUpperProxy(c);
        proxy->setSourceModel(m);
        c->setModel(proxy);
        // The proxy's texts are capitals already, so an exact comparison is enough and Qt's own
        // folding stays out of it.
        c->setCaseSensitivity(Qt::CaseSensitive);
    } else {
        c->setModel(m);
        c->setCaseSensitivity(Qt::CaseInsensitive);
    }
    c->setCompletionColumn(modelColumn());
    c->setCompletionMode(QCompleter::InlineCompletion);
    setCompleter(c); // the combo frees the one it had
}

void LookupCombo::refresh()
{
    // The key is kept rather than the row number, since the same record may be on another row
    // after the reread.
    const QVariant keep = m_lastValue;
    m_settingValue = true;
    // The reset may have changed the columns, so they are found again before the key is searched.
    bindColumns();
    const int row = rowOfKey(keep);
    setCurrentIndex(row);
    if (row < 0 && !m_freeText)
        setEditText(QString());
    m_settingValue = false;
    // A key found again gives no signal. One that has left the rows is reported as an invalid
    // value.
    emitIfChanged();
}

QVariant LookupCombo::keyAt(int row) const
{
    QAbstractItemModel *m = model();
    if (!m || row < 0 || row >= m->rowCount() || m_keyColumn < 0)
        return QVariant();
    return m->index(row, m_keyColumn).data(Qt::EditRole);
}

int LookupCombo::rowOfKey(const QVariant &key) const
{
    QAbstractItemModel *m = model();
    if (!m || !key.isValid() || key.isNull())
        return -1;
    // Searches from the top, so the first row wins when a key occurs twice. The cost grows with
    // the number of rows.
    for (int r = 0; r < m->rowCount(); ++r)
        if (sameKey(keyAt(r), key))
            return r;
    return -1;
}

QVariant LookupCombo::value() const
{
    const int row = currentIndex();
    if (row < 0)
        return QVariant();
    // A free text that no longer shows the chosen row's text has no key.
    if (currentText() != itemText(row))
        return QVariant();
    return keyAt(row);
}

// Reads another field of the chosen row. It goes through value(), so it gives nothing once the
// text in the box has departed from that row.
QVariant LookupCombo::rowValue(const QString &field) const
{
    const int row = currentIndex();
    QAbstractItemModel *m = model();
    const int c = columnOf(m, field);
    if (row < 0 || c < 0 || !value().isValid())
        return QVariant();
    return m->index(row, c).data(Qt::EditRole);
}

// An unknown or null key empties the box. A change made from code is signalled just like one made
// by the user.
void LookupCombo::setValue(const QVariant &key)
{
    m_settingValue = true;
    const int row = rowOfKey(key);
    setCurrentIndex(row);
    if (row < 0)
        setEditText(QString());
    else
        setEditText(itemText(row));
    m_settingValue = false;
    emitIfChanged();
}

void LookupCombo::setFreeText(bool allowed) { m_freeText = allowed; }

void LookupCombo::setMaxLength(int length) { lineEdit()->setMaxLength(length); }

int LookupCombo::maxLength() const { return lineEdit()->maxLength(); }

void LookupCombo::onIndexChanged(int index)
{
    Q_UNUSED(index);
    if (!m_settingValue)
        emitIfChanged();
}

void LookupCombo::emitIfChanged()
{
    const QVariant now = value();
    const bool bothNull = !now.isValid() && !m_lastValue.isValid();
    // Besides being the same key, both must read the same as text, so a change from "05" to 5 is
    // still reported.
    if (bothNull || (now.isValid() && m_lastValue.isValid() && sameKey(now, m_lastValue) &&
                     now.toString() == m_lastValue.toString()))
        return;
    // Stored before the signal, so a slot that calls back into the box compares with the new
    // value.
    m_lastValue = now;
    emit editValueChanged(now);
}

// Settles what was typed, on Enter and on leaving the box. The text becomes a matching row, an
// empty box, free text without a key or, if free text is not allowed, the last chosen row again.
void LookupCombo::post()
{
    const QString typed = currentText().trimmed();
    int match = -1;
    if (!typed.isEmpty()) {
        // Both sides are compared in Turkish capitals and without outer blanks, so "ışık" finds
        // "Işık".
        const QString wanted = turkishUpper(typed);
        for (int r = 0; r < count() && match < 0; ++r)
            if (turkishUpper(itemText(r).trimmed()) == wanted)
                match = r;
    }
    m_settingValue = true;
    if (match >= 0) {
        setCurrentIndex(match);
        setEditText(itemText(match));
    } else if (typed.isEmpty()) {
        setCurrentIndex(-1);
        setEditText(QString());
    } else if (m_freeText) {
        // keep the text; no row is chosen
        const QString keep = currentText();
        // Clearing the index also clears the text, which is why it was saved first and is put back
        // after.
        setCurrentIndex(-1);
        setEditText(keep);
    } else {
        // back to the chosen row
        const int row = rowOfKey(m_lastValue);
        setCurrentIndex(row);
        setEditText(row >= 0 ? itemText(row) : QString());
    }
    m_settingValue = false;
    emitIfChanged();
}

bool LookupCombo::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && (watched == lineEdit() || watched == this)) {
        auto *key = static_cast<QKeyEvent *>(event);
        const QString typed = key->text();
        // Control keys, which carry no printable text, and Ctrl or Alt combinations go through
        // untouched.
        if (!typed.isEmpty() && typed.at(0).isPrint() && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            const QString filtered = filterTyped(typed, KeyFilter::TurkishCapitalI, m_case);
            if (m_case != CharCase::Normal && filtered != typed) {
                // The changed text is sent as a new key press to the same target and passes this
                // filter again. There it has to come back from filterTyped() unchanged, which ends
                // the round. The key code is unknown because the old one no longer fits the text.
                QKeyEvent changed(key->type(), Qt::Key_unknown, key->modifiers(), filtered, key->isAutoRepeat(),
                                  ushort(key->count()));
                QCoreApplication::sendEvent(watched, &changed);
                return true;
            }
        }
    }
    return ComboBox::eventFilter(watched, event);
}

void LookupCombo::focusOutEvent(QFocusEvent *event)
{
    ComboBox::focusOutEvent(event);
    // Opening the list takes the focus with the popup reason. Posting then would settle half-typed
    // text before the user has chosen.
    if (event->reason() != Qt::PopupFocusReason)
        post();
}

void bindKeyEdit(LookupCombo *box, QLineEdit *keyEdit)
{
    auto write = [keyEdit](const QVariant &key) {
        const QString text = key.isValid() && !key.isNull() ? key.toString().trimmed() : QString();
        // A key of 0 is treated as no key, so the edit is emptied rather than showing "0".
        if (text.isEmpty() || text == QLatin1String("0"))
            keyEdit->clear();
        else
            keyEdit->setText(text);
    };
    // The signals below report later changes, so the present key is copied once by hand.
    write(box->value());
    QObject::connect(box, &LookupCombo::editValueChanged, keyEdit, write);
    // An emptied box clears the key at once, before it is posted (F2 pressed while still in the box); a row
    // shown again (the rows were reread) puts its key back.
    QObject::connect(box, &QComboBox::editTextChanged, keyEdit, [box, keyEdit, write](const QString &text) {
        if (text.trimmed().isEmpty())
            keyEdit->clear();
        else if (box->value().isValid())
            write(box->value());
    });
}

} // namespace ui
