#pragma once
// Shared helpers of the main-window tests: a temporary program folder wired into the session, and a way
// to act on a modal dialog once it is up.

#include "core/session.h"

#include <QTemporaryDir>
#include <functional>

class QWidget;

namespace coremain {

// A temporary program folder and desktop, set as the session's folders; the session is put back to its
// empty start afterwards.
class ProgramFolder
{
public:
    ProgramFolder();
    ~ProgramFolder();
    QString path() const { return m_dir.path() + QStringLiteral("/program/"); }
    QString desktop() const { return m_dir.path() + QStringLiteral("/Masaüstü"); }
    QString gridFolder() const { return path() + QStringLiteral("TV_iniDosyalar/"); }
    void write(const QString &relative, const QByteArray &content) const;

private:
    QTemporaryDir m_dir;
};

// Runs `act` on the first modal widget of class T once it is shown (polling); gives up after 5 s.
void whenModal(const char *className, std::function<void(QWidget *)> act);

} // namespace coremain
