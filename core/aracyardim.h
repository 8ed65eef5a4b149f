#pragma once
// Small helpers the tool screens (record lock, settings, company record, users, notes, reminders, period
// reports) share: toolbar buttons as named actions, a write in the shared transaction, and the registration
// of their menu commands with the catalogue.

#include <QKeySequence>
#include <QString>

#include <functional>

class QAction;
class QToolBar;
class QWidget;

namespace core {

class TfrmDmDac;

namespace arac {

// A toolbar whose buttons are QActions named like the bar items (barKaydet ...), reachable from the form with
// findChild<QAction *>(name). The keys work anywhere in the form's window.
QToolBar *komutCubugu(QWidget *form, const QString &ad);
QAction *komut(QToolBar *bar, const QString &ad, const QString &baslik, const QKeySequence &kisayol = {});
// A spacer that pushes the following buttons to the right end.
void sagaYasla(QToolBar *bar);

// Runs the writes in FDTransSORGU (started when it is not active) and commits with retaining. On any exception
// rolls back with retaining and returns false, with the sentence the not-saved form shows in `sebep` (a
// core::SaveConflict's own, the database's reason; see refusalReason); the caller shows the failure.
bool paylasimliYaz(const std::function<void(TfrmDmDac &)> &yazim, QString *sebep = nullptr);

// Runs a read in FDTransSORGU on the data module; false without a connection.
bool baglantiVar();

} // namespace arac

// Registers the openers of the tool screens' commands with the command catalogue (record lock, general
// settings, company record, about and contact boxes, users, notes, reminders, the two period reports) and the
// reminders window's seam of the main window's creation. Safe to call more than once; the program's start
// calls it before the main window is made (no static registration: the globals it sets live in other units).
void AracEkranlariniKaydet();

} // namespace core
