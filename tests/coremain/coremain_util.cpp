/*
 * Points the session at a throwaway program folder and, by polling from timers, lets a test act on
 * a dialog while the dialog's own event loop blocks the test.
 */
#include "coremain_util.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <QWidget>

#include <memory>

namespace coremain {

ProgramFolder::ProgramFolder()
{
    QDir().mkpath(path());
    QDir().mkpath(desktop());
    // The reset comes before setFolders, which it would otherwise undo; gridFolder() is made last.
    core::session() = core::Session();
    core::session().setFolders(path(), desktop());
    QDir().mkpath(gridFolder());
}

ProgramFolder::~ProgramFolder() { core::session() = core::Session(); }

void ProgramFolder::write(const QString &relative, const QByteArray &content) const
{
    const QString file = path() + relative;
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile f(file);
    if (f.open(QIODevice::WriteOnly))
        f.write(content);
}

// Arm this before opening the dialog. className is kept as a bare pointer for up to 5 s of
// polling, so pass a string literal.
void whenModal(const char *className, std::function<void(QWidget *)> act)
{
    auto timer = std::make_shared<QElapsedTimer>();
    timer->start();
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [className, act, timer, poll] {
        QWidget *w = QApplication::activeModalWidget();
        if (w && w->inherits(className) && w->isVisible()) {
            *poll = nullptr; // the poll holds itself: let go once done (this call runs a timer's own copy)
            act(w);
            return;
        }
        if (timer->elapsed() < 5000)
            QTimer::singleShot(10, *poll);
        else
            *poll = nullptr;
    };
    QTimer::singleShot(0, *poll);
}

} // namespace coremain
