#pragma once
// A date box that can be empty, with a drop-down calendar holding "Bugün" (today) and "Temizle" (clear)
// buttons, and a time box "hh:mm" in which "00:00" means no time.

#include <QDate>
#include <QFrame>
#include <QLineEdit>
#include <QPointer>
#include <QTime>
#include <QTimeEdit>

class QCalendarWidget;
class QPushButton;

namespace ui {

class DatePopup;

class DateEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit DateEdit(QWidget *parent = nullptr);
    ~DateEdit() override;

    // A null QDate when the box is empty.
    QDate date() const { return m_date; }
    void setDate(const QDate &date);
    bool isNull() const { return m_date.isNull(); }
    void clear();
    void setToday();

    // The text shown while the box is empty.
    void setNullText(const QString &text) { setPlaceholderText(text); }
    QString nullText() const { return placeholderText(); }

    // Takes what is typed: a valid date becomes the value; an empty box and text that is no date ("abc",
    // "31.02.2026") the null date, so a save refuses it as it refuses an empty date. The text stays as typed.
    // Runs by itself on Enter and when the box loses the focus.
    void post();
    // After post(): the box shows text that is no date.
    bool holdsNonDate() const;

    // "22.12.2026", "22122026", "22.12.26", "1.2.2026", also with "/" or "-". Nothing for anything else.
    static QDate parse(const QString &text);
    static QString format(const QDate &date);

    void showPopup();
    void hidePopup();
    bool isPopupVisible() const;
    // The calendar popup (created on first use), for key access and tests.
    DatePopup *popup();

signals:
    void dateChanged(const QDate &date);
    void popupOpened();
    void popupClosed();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void setDateInternal(const QDate &date);
    QDate m_date;
    DatePopup *m_popup = nullptr;
};

class DatePopup : public QFrame {
    Q_OBJECT
public:
    explicit DatePopup(DateEdit *owner);
    QCalendarWidget *calendar() const { return m_calendar; }
    QPushButton *todayButton() const { return m_today; }
    QPushButton *clearButton() const { return m_clear; }

signals:
    void picked(const QDate &date);
    void cleared();
    void closed();

protected:
    void hideEvent(QHideEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QCalendarWidget *m_calendar;
    QPushButton *m_today;
    QPushButton *m_clear;
};

// Hours and minutes. "00:00" stands for no time: storedTime() is then a null QTime.
class TimeEdit : public QTimeEdit {
    Q_OBJECT
public:
    explicit TimeEdit(QWidget *parent = nullptr);

    QTime storedTime() const;
    // A null time shows "00:00"; seconds are dropped.
    void setStoredTime(const QTime &time);
    bool isEmptyTime() const { return !storedTime().isValid(); }
    void setCurrentTime();
    // Commits what is typed (QTimeEdit keeps a half-typed section until then).
    void post();
};

} // namespace ui
