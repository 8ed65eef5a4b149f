/*
 * Keeps a bounded whole number behind a text box, and gives a spin box Turkish number formatting.
 * Typing and setValue share one clamping setter that signals real changes; the text is rewritten
 * on setValue and on focus loss, not during typing.
 */
#include "platform/ui/numberedits.h"

#include <QFocusEvent>
#include <QRegularExpressionValidator>

namespace ui {

IntegerEdit::IntegerEdit(QWidget *parent) : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?\\d{0,15}")), this));
    setText(QStringLiteral("0"));
    // setText does not emit textEdited, so rewriting the text does not come back into onEdited.
    connect(this, &QLineEdit::textEdited, this, &IntegerEdit::onEdited);
}

void IntegerEdit::setInternal(qint64 v)
{
    v = qBound(m_min, v, m_max);
    if (v == m_value)
        return;
    m_value = v;
    emit valueChanged(v);
}

void IntegerEdit::setValue(qint64 value)
{
    setInternal(value);
    setText(QString::number(m_value));
}

void IntegerEdit::setRange(qint64 minimum, qint64 maximum)
{
    m_min = qMin(minimum, maximum);
    m_max = qMax(minimum, maximum);
    setValue(m_value);
}

void IntegerEdit::onEdited(const QString &text)
{
    bool ok = false;
    const qint64 v = text.toLongLong(&ok);
    // A lone "-" does not parse and counts as 0, which is then clamped: in a range of 5 to 10 it
    // holds 5.
    setInternal(ok ? v : 0);
}

void IntegerEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    if (event->reason() != Qt::PopupFocusReason)
        setText(QString::number(m_value)); // an empty or out-of-range box shows what it holds
}

SpinEdit::SpinEdit(QWidget *parent) : QSpinBox(parent)
{
    setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
    setAccelerated(true);
}

} // namespace ui
