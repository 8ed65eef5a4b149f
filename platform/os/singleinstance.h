#pragma once
// One running copy of the program per user: a lock file decides who is first, a local socket lets a
// second start ask the first to come to the front.

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>

#include <memory>

namespace os {

class SingleInstance : public QObject
{
    Q_OBJECT
public:
    // Takes the lock "<name>.lock" in the per-user runtime folder. When another process (or another
    // SingleInstance object) holds it, this one is secondary. A lock left by a process that has died is
    // taken over.
    explicit SingleInstance(const QString &name, QObject *parent = nullptr);
    ~SingleInstance() override;

    bool isPrimary() const { return m_primary; }
    // Lets the name go before the object ends (a program ending at once on a signal).
    void release();
    bool isSecondary() const { return !m_primary; }

    // Secondary only: asks the first instance, through its socket, to bring its window to the front.
    // Waits while the first may still be starting; true when the request was delivered.
    bool requestActivation(int timeoutMs = 2000);

    // Where the lock and the socket live (XDG_RUNTIME_DIR, else a private folder under the temp folder).
    static QString runtimeFolder();
    QString lockFilePath() const;
    QString socketPath() const;

signals:
    // Primary only: a second start asked for the window.
    void activationRequested();

private:
    void startServer();

    QString m_name;
    std::unique_ptr<QLockFile> m_lock;
    std::unique_ptr<QLocalServer> m_server;
    bool m_primary = false;
};

} // namespace os
