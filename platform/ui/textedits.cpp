/*
 * Rewrites what reaches the text boxes so that it obeys each box's filters, letter case, length
 * and line-break rules. In the line editor a typed key is filtered before the base class inserts
 * it, while pasted or dropped text is corrected afterwards, once textEdited reports it; both paths
 * share one filtering function. The memo limits keys and pastes on their way in and checks its
 * whole text again after each change.
 */
#include "platform/ui/textedits.h"

#include "platform/ui/turkish.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>

namespace ui {

// TurkishToLatin returns early because turkishUpper would bring the dotted capital back: with
// Upper, "şişli" becomes "sisli" and then "SISLI", not "SİSLİ". TurkishCapitalI therefore has no
// effect beside it.
QString filterTyped(const QString &text, KeyFilters filters, CharCase charCase)
{
    QString t = text;
    if (filters.testFlag(KeyFilter::NoBlanks))
        t.remove(QLatin1Char(' '));
    if (filters.testFlag(KeyFilter::DigitsOnly)) {
        QString digits;
        for (QChar c : t)
            if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
                digits += c;
        t = digits;
    }
    if (filters.testFlag(KeyFilter::TurkishToLatin)) {
        t = turkishToLatin(t);
        // plain Latin letters: the C rule, so "i" becomes "I"
        if (charCase == CharCase::Upper)
            return t.toUpper();
        if (charCase == CharCase::Lower)
            return t.toLower();
        return t;
    }
    if (filters.testFlag(KeyFilter::TurkishCapitalI))
        t = turkishCapitalI(t);
    if (charCase == CharCase::Upper)
        return turkishUpper(t);
    if (charCase == CharCase::Lower)
        return turkishLower(t);
    return t;
}

TextEdit::TextEdit(QWidget *parent) : QLineEdit(parent)
{
    // Text that arrives other than by a key (paste, drop) is put through the same rules.
    connect(this, &QLineEdit::textEdited, this, &TextEdit::fixPasted);
}

void TextEdit::setCharCase(CharCase c)
{
    m_case = c;
    // Only the case is applied to text already present, not the filters; setText also moves the
    // cursor to the end.
    if (c != CharCase::Normal)
        setText(filterTyped(text(), KeyFilter::None, c));
}

// Text already in the box stays as it is until the next edit, when fixPasted filters the whole of
// it.
void TextEdit::setKeyFilters(KeyFilters f) { m_filters = f; }

void TextEdit::keyPressEvent(QKeyEvent *event)
{
    const QString typed = event->text();
    // Shortcuts and keys without a printable character, such as Backspace, must reach the base
    // class untouched.
    if (!typed.isEmpty() && typed.at(0).isPrint() && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        const QString filtered = filterTyped(typed, m_filters, m_case);
        if (filtered != typed) {
            if (filtered.isEmpty()) {
                event->accept();
                return;
            }
            // The event's text cannot be changed in place, so a copy carries the filtered text,
            // and its accepted state is handed back to the original.
            QKeyEvent changed(event->type(), Qt::Key_unknown, event->modifiers(), filtered, event->isAutoRepeat(),
                              ushort(event->count()));
            QLineEdit::keyPressEvent(&changed);
            event->setAccepted(changed.isAccepted());
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

void TextEdit::fixPasted(const QString &text)
{
    if (m_fixing)
        return;
    const QString filtered = filterTyped(text, m_filters, m_case);
    if (filtered == text)
        return;
    m_fixing = true;
    // The cursor moves back by the number of characters dropped: "12 34" with the cursor at 5
    // becomes "1234" with the cursor at 4.
    const int pos = cursorPosition() + int(filtered.size() - text.size());
    setText(filtered);
    setCursorPosition(qBound(0, pos, int(filtered.size())));
    m_fixing = false;
    emit textEdited(filtered);
}

PasswordEdit::PasswordEdit(QWidget *parent) : TextEdit(parent)
{
    setEchoMode(QLineEdit::Password);
    setInputMethodHints(Qt::ImhHiddenText | Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase);
}

MemoEdit::MemoEdit(QWidget *parent) : QPlainTextEdit(parent)
{
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_enforcing)
            enforce();
    });
}

void MemoEdit::setMaxLength(int length)
{
    m_maxLength = qMax(0, length);
    enforce();
}

void MemoEdit::setWantReturns(bool want)
{
    m_wantReturns = want;
    enforce();
}

void MemoEdit::setText(const QString &text)
{
    setPlainText(text);
    enforce();
}

void MemoEdit::keyPressEvent(QKeyEvent *event)
{
    if (!m_wantReturns && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        event->ignore();
        return;
    }
    // A full memo takes no more characters.
    if (m_maxLength > 0 && !event->text().isEmpty() && event->text().at(0).isPrint() &&
        toPlainText().size() >= m_maxLength && !textCursor().hasSelection()) {
        event->accept();
        return;
    }
    // Comparing the text keeps cursor keys and other presses that change nothing from emitting
    // textEdited.
    const QString before = toPlainText();
    QPlainTextEdit::keyPressEvent(event);
    if (toPlainText() != before)
        emit textEdited();
}

void MemoEdit::insertFromMimeData(const QMimeData *source)
{
    if (!source || !source->hasText())
        return;
    QString t = source->text();
    if (!m_wantReturns) {
        // The pair goes first, otherwise one Windows line break would become two blanks.
        t.replace(QLatin1String("\r\n"), QLatin1String(" "));
        t.replace(QLatin1Char('\n'), QLatin1Char(' '));
        t.replace(QLatin1Char('\r'), QLatin1Char(' '));
    }
    if (m_maxLength > 0) {
        // The selection is about to be replaced, so its length counts as free: limit 10, 8
        // characters, 3 selected leaves room for 5.
        const int room = m_maxLength - int(toPlainText().size()) + int(textCursor().selectedText().size());
        t = t.left(qMax(0, room));
    }
    textCursor().insertText(t);
    emit textEdited();
}

void MemoEdit::enforce()
{
    QString t = toPlainText();
    QString fixed = t;
    if (!m_wantReturns)
        fixed.replace(QLatin1Char('\n'), QLatin1Char(' '));
    if (m_maxLength > 0 && fixed.size() > m_maxLength)
        fixed.truncate(m_maxLength);
    if (fixed == t)
        return;
    // setPlainText emits textChanged at once, which would call this method again without the flag.
    m_enforcing = true;
    const int pos = qMin(textCursor().position(), int(fixed.size()));
    setPlainText(fixed);
    QTextCursor c = textCursor();
    c.setPosition(pos);
    setTextCursor(c);
    m_enforcing = false;
}

} // namespace ui
