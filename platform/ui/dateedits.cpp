/*
 * Keeps a nullable date behind a text box, offers a calendar popup for it, and adds a time box in
 * which midnight means no time. Typed text reaches m_date only through post(), while code and
 * popup picks go through setDateInternal(), which stores the date, rewrites the text and then
 * signals a change. The popup never touches the date itself: it emits picked, cleared or closed,
 * and the box reacts. Closing by whatever route ends in hideEvent(), so popupClosed() and the
 * return of the focus hang on that one place.
 */
#include "platform/ui/dateedits.h"

#include "platform/ui/uitexts.h"

#include <QAction>
#include <QCalendarWidget>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

namespace ui {

DateEdit::DateEdit(QWidget *parent) : QLineEdit(parent)
{
    QAction *drop = addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
    drop->setObjectName(QStringLiteral("dateDropDown"));
    drop->setToolTip(uiText(QStringLiteral("DateDropDownHint")));
    connect(drop, &QAction::triggered, this, &DateEdit::showPopup);
    // Leaving the box can run post() twice, here and from focusOutEvent(). The second run finds
    // the value unchanged, so dateChanged() is not repeated.
    connect(this, &QLineEdit::editingFinished, this, &DateEdit::post);
}

DateEdit::~DateEdit() = default;

QDate DateEdit::parse(const QString &input)
{
    QString t = input.trimmed();
    if (t.isEmpty())
        return QDate();
    // One separator is enough for the pattern below: "1/2/2026" and "1-2-2026" both become
    // "1.2.2026".
    t.replace(QLatin1Char('/'), QLatin1Char('.'));
    t.replace(QLatin1Char('-'), QLatin1Char('.'));
    int d = 0, m = 0, y = 0;
    static const QRegularExpression dotted(QStringLiteral("^(\\d{1,2})\\.(\\d{1,2})\\.(\\d{2}|\\d{4})$"));
    // Without separators day and month need two digits each, or the split would be ambiguous:
    // "221226" reads as 22, 12, 26, while the seven digits "1122026" match nothing.
    static const QRegularExpression packed(QStringLiteral("^(\\d{2})(\\d{2})(\\d{2}|\\d{4})$"));
    QRegularExpressionMatch match = dotted.match(t);
    if (!match.hasMatch())
        match = packed.match(t);
    if (!match.hasMatch())
        return QDate();
    d = match.captured(1).toInt();
    m = match.captured(2).toInt();
    y = match.captured(3).toInt();
    // Two-digit years all fall in 2000 to 2099, so "99" is 2099 and not 1999.
    if (match.captured(3).size() == 2)
        y += 2000;
    // The patterns only check digit counts; QDate rejects impossible days such as 31.02.
    const QDate date(y, m, d);
    return date.isValid() ? date : QDate();
}

QString DateEdit::format(const QDate &date)
{
    return date.isValid() ? date.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

void DateEdit::setDateInternal(const QDate &date)
{
    // Any invalid date is stored as the null date, so the comparison below sees a single form of
    // "no date".
    const QDate value = date.isValid() ? date : QDate();
    const bool changed = value != m_date;
    m_date = value;
    // Written even when the date is the same, so "1.2.26" turns into "01.02.2026" and leftover
    // text that is no date goes away on clear(). The signal follows last, so handlers read the new
    // date and text.
    setText(format(m_date));
    if (changed)
        emit dateChanged(m_date);
}

void DateEdit::setDate(const QDate &date) { setDateInternal(date); }
void DateEdit::clear() { setDateInternal(QDate()); }
void DateEdit::setToday() { setDateInternal(QDate::currentDate()); }

void DateEdit::post()
{
    const QString t = text().trimmed();
    if (t.isEmpty()) {
        setDateInternal(QDate());
        return;
    }
    const QDate parsed = parse(t);
    if (parsed.isValid()) {
        setDateInternal(parsed);
        return;
    }
    // Text that is no date counts as no date; the text stays for the user to mend, nothing is put back.
    const bool changed = !m_date.isNull();
    // Set directly, since setDateInternal() would also blank the text the user is to mend.
    m_date = QDate();
    if (changed)
        emit dateChanged(m_date);
}

// Means what it says only after post(): a valid date just typed into an empty box also gives true
// until it is taken over.
bool DateEdit::holdsNonDate() const { return m_date.isNull() && !text().trimmed().isEmpty(); }

DatePopup *DateEdit::popup()
{
    if (!m_popup) {
        m_popup = new DatePopup(this);
        // The date is set before hiding, so whoever handles popupClosed() already reads the picked
        // date.
        connect(m_popup, &DatePopup::picked, this, [this](const QDate &d) {
            setDateInternal(d);
            hidePopup();
        });
        connect(m_popup, &DatePopup::cleared, this, [this] {
            setDateInternal(QDate());
            hidePopup();
        });
        connect(m_popup, &DatePopup::closed, this, [this] {
            emit popupClosed();
            setFocus(Qt::PopupFocusReason);
        });
    }
    return m_popup;
}

void DateEdit::showPopup()
{
    if (isReadOnly() || !isEnabled())
        return;
    // Takes over typed text first, so the calendar opens on it. With no date it opens on today,
    // which selects a day in the calendar but leaves m_date null.
    post();
    DatePopup *p = popup();
    const QDate shown = m_date.isValid() ? m_date : QDate::currentDate();
    p->calendar()->setSelectedDate(shown);
    p->adjustSize();
    QPoint at = mapToGlobal(QPoint(0, height()));
    // Opens above the box when there is no room below: with the box at 1000 to 1024, a popup 200
    // high and a screen ending at 1039, it moves to 800. The inner qMax keeps the bounds in order
    // for a popup wider than the screen.
    if (QScreen *s = screen()) {
        const QRect avail = s->availableGeometry();
        if (at.y() + p->height() > avail.bottom())
            at.setY(mapToGlobal(QPoint(0, 0)).y() - p->height());
        at.setX(qBound(avail.left(), at.x(), qMax(avail.left(), avail.right() - p->width())));
    }
    p->move(at);
    emit popupOpened();
    p->show();
    p->calendar()->setFocus(Qt::PopupFocusReason);
}

void DateEdit::hidePopup()
{
    if (m_popup && m_popup->isVisible())
        m_popup->hide();
}

bool DateEdit::isPopupVisible() const { return m_popup && m_popup->isVisible(); }

void DateEdit::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F4 || (event->key() == Qt::Key_Down && (event->modifiers() & Qt::AltModifier))) {
        showPopup();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void DateEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // The box loses the focus to its own popup here, and showPopup() has already posted the text.
    if (event->reason() != Qt::PopupFocusReason)
        post();
}

DatePopup::DatePopup(DateEdit *owner) : QFrame(owner, Qt::Popup)
{
    setObjectName(QStringLiteral("datePopup"));
    setFrameShape(QFrame::StyledPanel);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    m_calendar = new QCalendarWidget(this);
    m_calendar->setGridVisible(true);
    m_calendar->setFirstDayOfWeek(Qt::Monday);
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    m_calendar->setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
    layout->addWidget(m_calendar);
    auto *buttons = new QHBoxLayout;
    m_today = new QPushButton(uiText(QStringLiteral("DateTodayButton")), this);
    m_today->setObjectName(QStringLiteral("dateToday"));
    m_clear = new QPushButton(uiText(QStringLiteral("DateClearButton")), this);
    m_clear->setObjectName(QStringLiteral("dateClear"));
    buttons->addWidget(m_today);
    buttons->addStretch(1);
    buttons->addWidget(m_clear);
    layout->addLayout(buttons);
    // activated covers the Enter key and clicked the mouse; turning the month emits neither, so
    // the popup stays open.
    connect(m_calendar, &QCalendarWidget::activated, this, &DatePopup::picked);
    connect(m_calendar, &QCalendarWidget::clicked, this, &DatePopup::picked);
    // Asks for the date at the click, as the popup is kept and reused, perhaps past midnight.
    connect(m_today, &QPushButton::clicked, this, [this] { emit picked(QDate::currentDate()); });
    connect(m_clear, &QPushButton::clicked, this, &DatePopup::cleared);
}

void DatePopup::hideEvent(QHideEvent *event)
{
    QFrame::hideEvent(event);
    emit closed();
}

void DatePopup::keyPressEvent(QKeyEvent *event)
{
    // Closes with neither picked() nor cleared(), so the owner keeps its date.
    if (event->key() == Qt::Key_Escape) {
        hide();
        return;
    }
    QFrame::keyPressEvent(event);
}

TimeEdit::TimeEdit(QWidget *parent) : QTimeEdit(parent)
{
    setDisplayFormat(QStringLiteral("HH:mm"));
    setTime(QTime(0, 0));
    setButtonSymbols(QAbstractSpinBox::NoButtons);
}

QTime TimeEdit::storedTime() const
{
    const QTime t = time();
    // Compares hours and minutes only, so 00:00:45 is no time either, and 08:30:59 comes back as
    // 08:30:00.
    if (!t.isValid() || (t.hour() == 0 && t.minute() == 0))
        return QTime();
    return QTime(t.hour(), t.minute());
}

void TimeEdit::setStoredTime(const QTime &t)
{
    setTime(t.isValid() ? QTime(t.hour(), t.minute()) : QTime(0, 0));
}

void TimeEdit::setCurrentTime() { setStoredTime(QTime::currentTime()); }

void TimeEdit::post() { interpretText(); }

} // namespace ui
