#pragma once
// A check group (several boxes, each on or off) and a radio group (one item of several), laid out in
// columns inside a titled frame.

#include <QGroupBox>
#include <QList>
#include <QStringList>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QGridLayout;
class QRadioButton;

namespace ui {

class CheckGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit CheckGroup(QWidget *parent = nullptr);
    void setItems(const QStringList &captions);
    QStringList items() const;
    void setColumns(int columns);
    int count() const { return int(m_boxes.size()); }
    bool isChecked(int index) const;
    void setChecked(int index, bool checked);
    // One bit per item, item 0 in bit 0.
    quint64 checkedMask() const;
    void setCheckedMask(quint64 mask);
    QCheckBox *box(int index) const;

signals:
    void itemToggled(int index, bool checked);
    void changed();

private:
    void relayout();
    QList<QCheckBox *> m_boxes;
    QGridLayout *m_grid;
    int m_columns = 1;
};

class RadioGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit RadioGroup(QWidget *parent = nullptr);
    void setItems(const QStringList &captions);
    QStringList items() const;
    void setColumns(int columns);
    int count() const { return int(m_buttons.size()); }
    // -1 when no item is chosen.
    int itemIndex() const;
    void setItemIndex(int index);
    QString currentText() const;
    QRadioButton *button(int index) const;

signals:
    void itemIndexChanged(int index);

private:
    void relayout();
    QList<QRadioButton *> m_buttons;
    QButtonGroup *m_group;
    QGridLayout *m_grid;
    int m_columns = 1;
};

} // namespace ui
