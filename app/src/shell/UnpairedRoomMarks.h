#pragma once
// Rooms the operator unpaired while the keychain would not take the paired rooms' list (a full disk, a read-only
// home): one empty file a room, named by the hex of its id, in "avdesk-unpaired-rooms" of the user's runtime
// directory, which lasts for the user's session and is not on the disk that failed. The next start leaves a marked room
// out of the list it reads, so that it does not pair the room again, and the marks go once the keychain took a list.
// Nothing of the keychain's value is kept here, only the ids of rooms left out. No runtime directory: no marks.

#include <QString>
#include <QStringList>

namespace UnpairedRoomMarks {

// Ids longer than this get no mark; at most kMaxMarks are read.
constexpr int kMaxIdBytes = 120;
constexpr int kMaxMarks = 256;

// True when every room has its mark.
bool mark(const QStringList &roomIds);
void drop(const QStringList &roomIds);
void dropAll();
QStringList marked();

} // namespace UnpairedRoomMarks
