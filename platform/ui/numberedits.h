/*
 * Declares a line edit that stores its number apart from its text, so that the value stays within
 * the bounds even while the typed text does not, and a spin box that adds just its own set-up.
 */
#pragma once
// Whole numbers: an integer box (empty counts as 0) and a spin box.

#include <QLineEdit>
#include <QSpinBox>

namespace ui {

class IntegerEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit IntegerEdit(QWidget *parent = nullptr);
    qint64 value() const { return m_value; }
    void setValue(qint64 value);
    void setRange(qint64 minimum, qint64 maximum);
    qint64 minimum() const { return m_min; }
    qint64 maximum() const { return m_max; }

signals:
    void valueChanged(qint64 value);

protected:
    void focusOutEvent(QFocusEvent *event) override;

private:
    void onEdited(const QString &text);
    void setInternal(qint64 v);
    qint64 m_value = 0;
    // The default bounds are -2^62 and 2^62 - 1, so even their difference fits in a qint64.
    qint64 m_min = std::numeric_limits<qint64>::min() / 2;
    qint64 m_max = std::numeric_limits<qint64>::max() / 2;
};

class SpinEdit : public QSpinBox {
    Q_OBJECT
public:
    explicit SpinEdit(QWidget *parent = nullptr);
};

} // namespace ui
