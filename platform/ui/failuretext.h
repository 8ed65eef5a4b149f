#pragma once
// A failure told to the user: the program's own sentence first, as it always stands, then the folder or file
// concerned and the reason, each on a line of its own, so that whoever reads it knows what to fix.

#include <QString>

namespace ui {

// "<sentence>\r\n<path>\r\n<reason>"; an empty path or reason leaves its line out.
QString failureText(const QString &sentence, const QString &path, const QString &reason);

} // namespace ui
