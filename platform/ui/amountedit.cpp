/*
 * Keeps an amount as a whole number of 1/10000 and switches a line edit between two texts for it:
 * the masked one for reading and a plain one for typing. Keystrokes pass the validator, then
 * onTextEdited() parses them into m_raw, and a changed m_raw is announced at once. m_masked tells
 * which of the two texts is in the box. Typed text has to be taken before the mask is shown again,
 * because the mask is written from m_raw. Focus, clicks and keys decide when the box changes over.
 */
#include "platform/ui/amountedit.h"

#include "platform/ui/displaymask.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QValidator>
#include <cmath>

namespace ui {

namespace {

// Refuses what can never become an amount; lets half-typed text ("-", "12,") through.
class AmountValidator : public QValidator {
public:
    explicit AmountValidator(AmountEdit *edit) : QValidator(edit), m_edit(edit) {}
    State validate(QString &input, int &) const override
    {
        // The limit counts the text as it stands in the box, blanks included; 0 means no limit.
        if (m_edit->maxLength() > 0 && input.size() > m_edit->maxLength())
            return Invalid;
        const QString t = input.trimmed();
        if (t.isEmpty() || (t == QLatin1String("-") && m_edit->allowNegative()))
            return Intermediate;
        if (t.startsWith(QLatin1Char('-')) && !m_edit->allowNegative())
            return Invalid;
        QString body = t.startsWith(QLatin1Char('-')) ? t.mid(1) : t;
        for (QChar c : body)
            if (!c.isDigit() && c != QLatin1Char(',') && c != QLatin1Char('.'))
                return Invalid;
        if (body.count(QLatin1Char(',')) > 1)
            return Invalid;
        const int comma = body.indexOf(QLatin1Char(','));
        if (comma >= 0) {
            // With no decimals allowed the comma itself is refused, so "12," cannot be left half
            // typed.
            if (m_edit->decimals() == 0)
                return Invalid;
            const QString frac = body.mid(comma + 1);
            // A point after the comma is refused, so "1,234.5" with its separators swapped does
            // not pass.
            if (frac.contains(QLatin1Char('.')) || frac.size() > m_edit->decimals())
                return Invalid;
            if (frac.isEmpty())
                return Intermediate;
        }
        // A pasted "12.3456" is decimals too.
        const auto raw = AmountEdit::parse(t);
        if (!raw)
            return Invalid;
        // The smallest step the user may type, in raw units. With two decimals the loop runs twice
        // and gives 100: "12.34" is 123400 and passes, "12.3456" is 123456, leaves 56 and is
        // refused. With four decimals it stays 1.
        qint64 unit = 1;
        for (int i = m_edit->decimals(); i < 4; ++i)
            unit *= 10;
        return *raw % unit == 0 ? Acceptable : Invalid;
    }

private:
    AmountEdit *m_edit;
};

} // namespace

AmountEdit::AmountEdit(QWidget *parent) : QLineEdit(parent)
{
    m_mask = QStringLiteral(",0.00 ;-,0.00 ");
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setValidator(new AmountValidator(this));
    connect(this, &QLineEdit::textEdited, this, &AmountEdit::onTextEdited);
    // A text change not made by showDisplayText() means the mask is gone. m_settingMask tells the
    // two apart, because textChanged arrives while setText() is still running.
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (!m_settingMask)
            m_masked = false;
    });
    showDisplayText();
}

std::optional<qint64> AmountEdit::parse(const QString &input)
{
    const auto d = decimal::Decimal::parseExact(input, decimal::NumberStyle::Typed, 4);
    if (!d)
        return std::nullopt;
    const qint64 raw = d->raw();
    // at most fourteen integer digits
    constexpr qint64 limit = 1000000000000000000LL; // 10^14 in 1/10000
    // Raw 10^18 is 10^14 times 10000, the first amount with fifteen integer digits, so the bound
    // itself is refused on both sides of zero.
    if (raw >= limit || raw <= -limit)
        return std::nullopt;
    return raw;
}

QString AmountEdit::editText(qint64 raw)
{
    const bool negative = raw < 0;
    // Negating as unsigned gives the right size even for the lowest qint64, whose positive
    // counterpart does not fit the signed type.
    const quint64 mag = negative ? quint64(0) - quint64(raw) : quint64(raw);
    QString s = QString::number(mag / Scale);
    QString frac = QStringLiteral("%1").arg(mag % Scale, 4, 10, QLatin1Char('0'));
    // Trailing zeros go but two digits stay: 12345000 splits into "1234" and "5000" and becomes
    // "1234,50", 12340500 becomes "1234,05", and 12340000 ends at "00" and shows just "1234".
    while (frac.size() > 2 && frac.endsWith(QLatin1Char('0')))
        frac.chop(1);
    if (frac != QLatin1String("00"))
        s += QLatin1Char(',') + frac;
    return negative ? QLatin1Char('-') + s : s;
}

QString AmountEdit::valueText() const
{
    return decimal::Decimal::fromRaw(m_raw).toString(4, decimal::NumberStyle::C);
}

// m_raw is written here alone, so valueChanged comes for real changes and not for repeats. It is
// stored before the signal so that a slot reading rawValue() sees the new value.
void AmountEdit::setRawInternal(qint64 raw)
{
    if (raw == m_raw)
        return;
    m_raw = raw;
    emit valueChanged(m_raw);
}

void AmountEdit::setRawValue(qint64 raw)
{
    setRawInternal(raw);
    // A box being typed in gets the plain text so that typing can go on. setText() does not emit
    // textEdited, so this does not come back through onTextEdited().
    if (hasFocus() && !isReadOnly() && !m_masked)
        setText(m_raw == 0 ? QString() : editText(m_raw));
    else
        showDisplayText();
}

void AmountEdit::setValue(double value)
{
    // NaN and infinity leave the old value in place.
    if (!std::isfinite(value))
        return;
    // Through the shortest decimal text, so 1.00005 is 1,0001 and not the 1,0000 of value * 10000.
    const auto d = decimal::Decimal::shortest(value);
    if (!d)
        return;
    const decimal::Decimal r = d->rounded(4, decimal::Rounding::HalfAwayFromZero);
    // The same bound as in parse(), tested after rounding because rounding can reach it.
    if (r.abs() < decimal::Decimal{100000000000000LL, 0})
        setRawValue(r.raw());
}

void AmountEdit::setDisplayMask(const QString &mask)
{
    m_mask = mask;
    // While the user types, the text is left alone and the new mask appears on leaving the box;
    // decimals() follows the new mask at once.
    if (!hasFocus() || isReadOnly() || m_masked)
        showDisplayText();
}

void AmountEdit::setDecimals(int decimals) { m_decimals = qBound(0, decimals, 4); }

int AmountEdit::decimals() const
{
    // A mask with two decimals cuts a setting of four down to two. A negative count leaves
    // m_decimals to decide alone.
    const int shown = maskDecimals(m_mask);
    return shown < 0 ? m_decimals : qMin(m_decimals, shown);
}

void AmountEdit::setAllowNegative(bool allow) { m_allowNegative = allow; }

void AmountEdit::showDisplayText()
{
    m_settingMask = true;
    setText(formatMasked(m_raw, m_mask));
    m_settingMask = false;
    m_masked = true;
}

void AmountEdit::startEditing()
{
    // Holding 0, the box empties itself so the user types afresh.
    setText(m_raw == 0 ? QString() : editText(m_raw));
    // Set by hand, since textChanged is not emitted when the plain text equals the masked one.
    m_masked = false;
}

void AmountEdit::takeTypedText()
{
    // Masked text is not input: a mask that shows fewer decimals than the value holds would be
    // read back as a different amount.
    if (isReadOnly() || m_masked)
        return;
    if (const auto v = parse(text()))
        setRawInternal(*v);
    else
        setRawInternal(0); // an empty box counts as 0
}

void AmountEdit::showMask()
{
    takeTypedText();
    showDisplayText();
}

void AmountEdit::showMasks(QWidget *window)
{
    if (!window)
        return;
    // findChildren() does not return the object it is called on, so a box that is itself the
    // window is handled first.
    if (auto *self = qobject_cast<AmountEdit *>(window))
        self->showMask();
    for (AmountEdit *a : window->findChildren<AmountEdit *>())
        a->showMask();
}

void AmountEdit::onTextEdited(const QString &text)
{
    // An emptied box or a lone minus counts as 0 at once. Other text that does not parse keeps the
    // last value until takeTypedText() settles it.
    if (text.trimmed().isEmpty() || text.trimmed() == QLatin1String("-")) {
        setRawInternal(0);
        return;
    }
    if (const auto v = parse(text))
        setRawInternal(*v);
}

void AmountEdit::focusInEvent(QFocusEvent *event)
{
    // Back from another window (a message, the saved note) the box is not entered anew: it keeps its mask
    // until the user types or clicks in it.
    const bool windowReturn = event->reason() == Qt::ActiveWindowFocusReason && m_leftForWindow;
    // A popup such as the context menu had the focus for a moment; focusOutEvent() left the typed
    // text standing, so it is not replaced here.
    const bool popupReturn = event->reason() == Qt::PopupFocusReason && !m_masked;
    m_leftForWindow = false;
    const bool enter = !isReadOnly() && !windowReturn && !popupReturn;
    if (enter)
        startEditing();
    QLineEdit::focusInEvent(event);
    if (enter && event->reason() != Qt::PopupFocusReason)
        selectAll();
}

void AmountEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    if (event->reason() == Qt::PopupFocusReason)
        return;
    m_leftForWindow = event->reason() == Qt::ActiveWindowFocusReason;
    takeTypedText();
    showDisplayText();
}

void AmountEdit::mousePressEvent(QMouseEvent *event)
{
    // The text is exchanged before the base class places the cursor, so the click lands in the
    // plain text.
    if (m_masked && hasFocus() && !isReadOnly())
        startEditing();
    QLineEdit::mousePressEvent(event);
}

void AmountEdit::keyPressEvent(QKeyEvent *event)
{
    // Showing its mask with the focus (back from another window, after a save): a key that edits starts
    // the editing, replacing the value as on entry.
    if (m_masked && !isReadOnly()) {
        const int k = event->key();
        const bool edits = (!event->text().isEmpty() && event->text().at(0).isPrint()
                            && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
                           || k == Qt::Key_Backspace || k == Qt::Key_Delete || event->matches(QKeySequence::Paste);
        // Cursor keys start the editing without selecting, so the value can be corrected in place.
        const bool moves = k == Qt::Key_Left || k == Qt::Key_Right || k == Qt::Key_Home || k == Qt::Key_End;
        if (edits || moves) {
            startEditing();
            if (edits)
                selectAll();
        }
    }
    // The point key (keypad or main block) types the Turkish decimal comma.
    if (!isReadOnly() && event->text() == QLatin1String(".") && !text().contains(QLatin1Char(','))) {
        // The replacement goes straight to the base class. Its accepted state is copied back
        // because Qt offers an ignored key to the parent widget.
        QKeyEvent comma(event->type(), Qt::Key_Comma, event->modifiers(), QStringLiteral(","),
                        event->isAutoRepeat(), ushort(event->count()));
        QLineEdit::keyPressEvent(&comma);
        event->setAccepted(comma.isAccepted());
        return;
    }
    QLineEdit::keyPressEvent(event);
}

} // namespace ui
