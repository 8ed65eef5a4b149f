#pragma once
// Drop-down boxes: a fixed list of texts, and a lookup box over rows (key field, list field(s)) with
// free text, upper-case entry, a visible row count and signals when its list opens and closes.

#include <QAbstractTableModel>
#include <QComboBox>
#include <QStringList>
#include <QVariant>

#include "platform/ui/textedits.h"

namespace ui {

// Emits popupOpened()/popupClosed() once per opening, however the list is closed.
class ComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit ComboBox(QWidget *parent = nullptr);
    void setItems(const QStringList &items);
    int itemIndex() const { return currentIndex(); }
    void setItemIndex(int index) { setCurrentIndex(index); }
    void showPopup() override;
    void hidePopup() override;
    bool isPopupVisible() const { return m_popupOpen; }

signals:
    void popupOpened();
    void popupClosed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void notifyClosed();
    bool m_popupOpen = false;
    bool m_watching = false;
};

// A small table of rows with named fields, for lookups over query results and fixed lists.
class LookupModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit LookupModel(QObject *parent = nullptr);
    LookupModel(const QStringList &fields, const QList<QVariantList> &rows, QObject *parent = nullptr);

    void setRows(const QStringList &fields, const QList<QVariantList> &rows);
    void appendRow(const QVariantList &row);
    // The rows of a query result (db::RowSet, or anything with columns()[c].name, rowCount() and
    // value(r, c).toVariant()/toString()). Values Qt cannot show (exact decimals) come as their text,
    // numbers with the Turkish comma ("1,25").
    template <class RowSet>
    void setRowSet(const RowSet &rs)
    {
        QStringList fields;
        for (const auto &c : rs.columns())
            fields << c.name;
        QList<QVariantList> rows;
        rows.reserve(rs.rowCount());
        for (int r = 0; r < rs.rowCount(); ++r) {
            QVariantList row;
            row.reserve(fields.size());
            for (int c = 0; c < int(fields.size()); ++c) {
                const auto &v = rs.value(r, c);
                QVariant q = v.toVariant();
                if (q.isValid() && q.typeId() >= QMetaType::User)
                    q = shownText(v.toString());
                row << q;
            }
            rows << row;
        }
        setRows(fields, rows);
    }
    QStringList fields() const { return m_fields; }
    // "1.2500" -> "1,25"; other text unchanged.
    static QString shownText(const QString &cText);
    int fieldIndex(const QString &field) const; // case-insensitive, -1 when missing
    QVariant value(int row, const QString &field) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QStringList m_fields;
    QList<QVariantList> m_rows;
};

class LookupCombo : public ComboBox {
    Q_OBJECT
public:
    explicit LookupCombo(QWidget *parent = nullptr);

    // The rows come from any model whose horizontal header names its fields. listFields may name several
    // fields separated by ";" ("BANKAADI;KESORAN"): the list then shows them as columns and the box the
    // first one.
    void setSource(QAbstractItemModel *model, const QString &keyField, const QString &listFields);
    // The same over rows given here (the box keeps them).
    void setRows(const QStringList &fields, const QList<QVariantList> &rows, const QString &keyField,
                 const QString &listFields);
    // The same over a query result (see LookupModel::setRowSet).
    template <class RowSet>
    void setRowSet(const RowSet &rs, const QString &keyField, const QString &listFields)
    {
        auto *m = new LookupModel(this);
        m->setRowSet(rs);
        setSource(m, keyField, listFields);
    }
    QAbstractItemModel *sourceModel() const { return model(); }
    // After the model's rows changed (a query was reopened): keeps the value when its row is still there,
    // otherwise nothing is chosen. Runs by itself when the model is reset.
    void refresh();

    // The key of the chosen row; a null QVariant when nothing is chosen.
    QVariant value() const;
    // Chooses the row with that key (null or unknown: nothing chosen). Reports editValueChanged() like a
    // choice of the user, since openers rely on the change handler for values set by code.
    void setValue(const QVariant &key);
    bool isNull() const { return !value().isValid(); }
    // A field of the chosen row.
    QVariant rowValue(const QString &field) const;
    int rowOfKey(const QVariant &key) const;

    // Free text: what is typed stays even when no row shows it (value() is then null, text() the text).
    void setFreeText(bool allowed);
    bool freeText() const { return m_freeText; }
    // Upper: typed letters become Turkish capitals and complete list texts of any case.
    void setCharCase(CharCase c);
    CharCase charCase() const { return m_case; }
    void setDropDownRows(int rows) { setMaxVisibleItems(rows); }
    int dropDownRows() const { return maxVisibleItems(); }
    QString text() const { return currentText(); }
    // The most characters a free text may have (the width of the column it is stored in).
    void setMaxLength(int length);
    int maxLength() const;

    // Takes what is typed: a list text chooses its row (the Turkish case rule), anything else stays as
    // free text or puts the chosen row back. Runs by itself on Enter and when the box loses the focus.
    void post();

signals:
    void editValueChanged(const QVariant &key);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void bindColumns();
    void updateCompleter();
    void onIndexChanged(int index);
    void emitIfChanged();
    QVariant keyAt(int row) const;

    QString m_keyField;
    QStringList m_listFields;
    int m_keyColumn = -1;
    bool m_freeText = false;
    CharCase m_case = CharCase::Normal;
    QVariant m_lastValue;
    bool m_settingValue = false;
    QList<QMetaObject::Connection> m_modelConnections;
};

// The hidden key edit beside a lookup box (EditCariID, EditKasaID ...), which saves read: it holds the chosen
// row's key as text, for values set by code too, and is emptied as soon as the box is emptied or no row is
// chosen (a key of 0 counts as none), so a save never writes to a row the user removed from the box.
void bindKeyEdit(LookupCombo *box, QLineEdit *keyEdit);

} // namespace ui
