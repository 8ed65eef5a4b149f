#pragma once
// Shared helpers of the login tests: a program folder with a template copy in DATALAR, typing Turkish text,
// and small reads of the database.

#include "tests/support/db_fixture.h"

#include <QString>
#include <QWidget>

namespace corelogin {

// Types text into a widget as keys, also letters QTest::keyClicks cannot send.
void typeText(QWidget *w, const QString &text);

// One value of the first row.
db::Value scalar(db::Connection &c, const QString &sql);
qint64 count(db::Connection &c, const QString &table);
// Runs a statement in its own transaction and commits.
void exec(db::Connection &c, const QString &sql);

// Writes a settings file of the program folder.
void writeFile(const QString &path, const QByteArray &content);

} // namespace corelogin
