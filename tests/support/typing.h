#pragma once
// Typing as a user does (the widget and grid suites). QTest::keyClicks aborts on non-ASCII letters, so
// Turkish letters go one by one as key events carrying their text.

#include <QString>
#include <QTest>
#include <QWidget>

namespace uitest {

inline void typeText(QWidget *w, const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() < 128 && c.isPrint())
            QTest::keyClick(w, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

inline void pressEnter(QWidget *w) { QTest::keyClick(w, Qt::Key_Return); }

} // namespace uitest
