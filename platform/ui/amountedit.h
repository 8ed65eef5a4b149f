#pragma once
// The amount box: holds an exact value in 1/10000 (decimal::Decimal::fromRaw(rawValue()) reads it as money),
// shows it through a display mask (",0.00 ;-,0.00 ", ",0.00 ₺;-,0.00 ₺" ...) while it has no focus, and is
// typed with Turkish separators ("1234,50"; a typed "." is taken as ","). Entering the box while it holds 0
// empties it so that the user types afresh; no more decimals can be typed than the mask shows; leaving it empty sets 0. Every change, keystrokes included,
// is reported at once through valueChanged().
// Coming back to its window (after a message, a note or another window) the box keeps showing its mask; the
// first key typed or a click in it starts the editing again, typed keys replacing the value.

#include <QLineEdit>
#include <optional>

namespace ui {

class AmountEdit : public QLineEdit {
    Q_OBJECT
public:
    static constexpr qint64 Scale = 10000;

    explicit AmountEdit(QWidget *parent = nullptr);

    qint64 rawValue() const { return m_raw; }
    void setRawValue(qint64 raw);
    // Convenience for values that are not money; rounded half away from zero to four decimals, from the
    // double's shortest decimal text. Values beyond 14 integer digits are ignored.
    double value() const { return double(m_raw) / double(Scale); }
    void setValue(double value);
    // Value as C decimal text with four decimals, "-1234.5000", for exact database parameters.
    QString valueText() const;

    // The box shows no text (while being typed in, or after it was emptied on entry).
    bool isEmptyText() const { return text().trimmed().isEmpty(); }

    void setDisplayMask(const QString &mask);
    QString displayMask() const { return m_mask; }
    // Most decimals the user may type, 0..4 (default 4), never more than the display mask shows: what the box
    // shows when left is what it holds.
    void setDecimals(int decimals);
    int decimals() const;
    void setAllowNegative(bool allow);
    bool allowNegative() const { return m_allowNegative; }
    // Most characters the user may type (0: no limit); the mask is shown whole, grouping and sign included.
    void setMaxLength(int length) { m_typedMax = qMax(0, length); }
    int maxLength() const { return m_typedMax; }

    // The box shows its display mask (not the text being typed).
    bool showsMask() const { return m_masked; }
    // Takes what is typed and shows the mask, the focus staying where it is (after a save).
    void showMask();
    // showMask() for every amount box of a window.
    static void showMasks(QWidget *window);

    // Typed text to a value in 1/10000, read as decimal::NumberStyle::Typed: "1.234,50", "1234,5", "-12",
    // "1234.5", "1.234" (1234). Nothing for malformed text or more than 14 integer digits; more decimals than
    // four are refused too.
    static std::optional<qint64> parse(const QString &text);
    // The text shown while typing: no grouping, at least two decimals when there are any ("1234,50").
    static QString editText(qint64 raw);

signals:
    void valueChanged(qint64 raw);

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void onTextEdited(const QString &text);
    void showDisplayText();
    void startEditing();
    void takeTypedText();
    void setRawInternal(qint64 raw);

    qint64 m_raw = 0;
    QString m_mask;
    int m_decimals = 4;
    bool m_allowNegative = true;
    int m_typedMax = 0;
    bool m_masked = true;
    bool m_settingMask = false;
    // The focus went to another window: its return is no new entry into the box.
    bool m_leftForWindow = false;
};

} // namespace ui
