#include "core/sinyaller.h"

#include "core/uDmDac.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <pthread.h>
#include <sys/signalfd.h>
#include <unistd.h>

namespace core {

namespace {

int g_fd = -1;
std::function<void()> g_adiBirak;

sigset_t sinyaller()
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGHUP);
    return set;
}

[[noreturn]] void bitir(int sig)
{
    // The work of the open transactions is undone, the attachment closed: the file is left consistent and free.
    if (frmDmDac)
        frmDmDac->disconnect();
    if (g_adiBirak)
        g_adiBirak();
    // At once: no window closes (which would offer the backup) and no dialog waits.
    ::_exit(128 + sig);
}

} // namespace

void sinyalleriEngelle()
{
    const sigset_t set = sinyaller();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

void sinyalleriYakala(std::function<void()> adiBirak)
{
    g_adiBirak = std::move(adiBirak);
    if (g_fd >= 0)
        return;
    sinyalleriEngelle();
    const sigset_t set = sinyaller();
    g_fd = ::signalfd(-1, &set, SFD_CLOEXEC | SFD_NONBLOCK);
    if (g_fd < 0)
        return;
    auto *notifier = new QSocketNotifier(g_fd, QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
        signalfd_siginfo info = {};
        if (::read(g_fd, &info, sizeof info) == ssize_t(sizeof info))
            bitir(int(info.ssi_signo));
    });
}

void sinyalleriYenile()
{
    if (g_fd < 0)
        return;
    // The database library sets handlers of its own: the signals stay blocked, so they never run and the
    // signals wait for the event loop.
    sinyalleriEngelle();
}

} // namespace core
