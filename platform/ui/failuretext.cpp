/*
 * Appends the path and the reason to the sentence, testing the reason trimmed, so one made of
 * blanks adds no line.
 */
#include "platform/ui/failuretext.h"

#include <QDir>

namespace ui {

QString failureText(const QString &sentence, const QString &path, const QString &reason)
{
    QString text = sentence;
    if (!path.isEmpty())
        text += QStringLiteral("\r\n") + QDir::toNativeSeparators(path);
    if (!reason.trimmed().isEmpty())
        text += QStringLiteral("\r\n") + reason.trimmed();
    return text;
}

} // namespace ui
