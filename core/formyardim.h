#pragma once

// Small pieces the entry screens of several subsystems share: the bar buttons, and reading and writing the
// named fields of a form that opened a picker or dialog.

#include <QKeySequence>
#include <QString>
#include <QVariant>

class QAction;
class QToolBar;
class QWidget;

namespace core {

// A toolbar of bar buttons; each button is a QAction named like the bar item (barKaydet ...), reachable
// from the form with findChild<QAction *>(name).
QToolBar *komutCubugu(QWidget *form, const QString &ad);
QAction *komut(QToolBar *bar, const QString &ad, const QString &baslik, const QKeySequence &kisayol = {});

// A named field of another form: the control's user property (text of a line edit, value of a date box ...).
// False when the form has no such control.
bool alanYaz(QWidget *form, const QString &alan, const QVariant &deger);
QVariant alanOku(QWidget *form, const QString &alan);

} // namespace core
