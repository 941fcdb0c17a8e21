#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

// Replaces the file at path with bytes (stands in for ReplaceFile): the bytes go to a temporary
// file in the same folder, reach the disk, and only then take the file's name, so on any failure
// the old file stays as it was and the result is false. A link is followed, also one whose
// target does not exist yet, and its target written; the link stays. In a sticky folder everyone
// may write to, only a link of the user's or of the folder's owner is followed, as the kernel
// does; another gives false and nothing is written. A file the user may not write is left alone
// (false). The new file keeps the old one's permissions exactly, and its owner, group and ACL;
// a new file gets 0666 less the umask. Where the folder refuses the temporary file for want of
// permission or for its longer name, or the writer may not give a new file the old one's owner,
// group or ACL (a colleague's document in a shared folder), a file the user may write is written
// in place instead, and its old bytes put back should that fail. On a failure *problem, when
// given, says what went wrong, naming the file ("The file /a/b.xml cannot be written (Permission
// denied)."), and that the file may be damaged where its old bytes could not be put back.
bool WriteFileAtomically(const QString& path, const QByteArray& bytes, QString* problem = nullptr);

// Replaces target by a copy of source in the same way, also a read-only target (which only needs
// the folder to be writable; one the user may not write becomes theirs, keeping its group where
// they may). The source is read as a user file of at most maxBytes, the limit of
// the kind copied: anything else (missing, no regular file, unreadable, larger) gives false with
// the target untouched. A source that is the target itself succeeds and changes nothing. On a
// failure *problem, when given, says what went wrong with which of the two files.
bool CopyFileAtomically(const QString& source, const QString& target, qint64 maxBytes,
                        QString* problem = nullptr);

} // namespace platform
