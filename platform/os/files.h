#pragma once
// Files and folders the programs make for the user's data: who may read them, and why making one failed.

#include <QString>

#include <sys/types.h>

namespace os {

// The mode of a file of the user's data made in folder: read and write for its owner; also for the folder's
// group when the folder is setgid (a folder shared with a group, as DATALAR on a server computer, whose files
// the server must open: the new file then carries that group). Never anything for other users.
mode_t privateFileMode(const QString &folder);

// Gives a file privateFileMode() of its own folder, whatever the umask of whoever made it left. False (errno
// set) when it cannot, for instance for a file of another user.
bool setPrivateFileMode(const QString &path);

// Creates path exclusively with privateFileMode() of its folder (not narrowed by the umask): the open
// descriptor, or -1 with errno set.
int createPrivateFile(const QString &path);

// The system's error number as a short Turkish reason for a message ("yazma izni yok" ...).
QString fileErrorReason(int error);

// Makes path and its missing parents. False when it cannot (also when something that is not a folder stands
// in the way), with *reason the Turkish reason naming the folder at fault ("Yazma izni yok: <parent>").
bool makeFolder(const QString &path, QString *reason = nullptr);

} // namespace os
