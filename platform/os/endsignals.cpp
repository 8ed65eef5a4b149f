/*
 * Turns the end signals into an event: they are blocked, queue on a signal descriptor, and a
 * socket notifier reads them and ends the process after g_endWork. g_fd also marks that the
 * descriptor exists, which the later calls test.
 */
#include "platform/os/endsignals.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <pthread.h>
#include <sys/signalfd.h>
#include <unistd.h>

namespace os {

namespace {

int g_fd = -1;
std::function<void()> g_endWork;

sigset_t endSignals()
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGHUP);
    return set;
}

[[noreturn]] void end(int sig)
{
    if (g_endWork)
        g_endWork();
    // At once: no window closes (which could ask something) and no dialog waits.
    ::_exit(128 + sig);
}

} // namespace

void blockEndSignals()
{
    const sigset_t set = endSignals();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

void endOnSignals(std::function<void()> endWork)
{
    g_endWork = std::move(endWork);
    if (g_fd >= 0)
        return;
    // Must come before the descriptor: an unblocked signal would be handled in the usual way
    // instead of waiting to be read.
    blockEndSignals();
    const sigset_t set = endSignals();
    g_fd = ::signalfd(-1, &set, SFD_CLOEXEC | SFD_NONBLOCK);
    if (g_fd < 0)
        return;
    auto *notifier = new QSocketNotifier(g_fd, QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
        // Anything but a whole record is ignored; SIGTERM (15) exits with 143.
        signalfd_siginfo info = {};
        if (::read(g_fd, &info, sizeof info) == ssize_t(sizeof info))
            end(int(info.ssi_signo));
    });
}

void keepEndSignalsBlocked()
{
    if (g_fd >= 0)
        blockEndSignals();
}

} // namespace os
