#pragma once
// Rooms the operator unpaired while the keychain would not take the paired rooms' list (a full disk, a read-only
// home): one empty file a room, named by the hex of its id. The next start leaves a marked room out of the list it
// reads, so that it does not pair the room again, and the marks go once the keychain took a list. Nothing of the
// keychain's value is kept here, only the ids of rooms left out.
//
// A mark goes to the first of these folders that takes it:
//  1. "unpaired-rooms" in the program's folder of the user's state directory ($XDG_STATE_HOME, else
//     ~/.local/state): it lasts, and an empty file needs no block of a full disk;
//  2. a folder of the user's own under /var/tmp, for a home that cannot be written: /var/tmp outlives a logout and a
//     restart, unlike /tmp and the runtime directory. The folder is "avdesk-unpaired-rooms-<uid>-<hash of the state
//     folder>", made 0700, and used only while it is a folder (not a link) the user owns that no one else may enter,
//     so that another user can neither read the ids nor place marks or links in it;
//  3. "avdesk-unpaired-rooms" of the user's runtime directory ($XDG_RUNTIME_DIR), which lasts only for the user's
//     session: a logout or a restart empties it.
// Marks are read from all three.

#include <QString>
#include <QStringList>

namespace UnpairedRoomMarks {

// Ids longer than this get no mark; at most kMaxMarks are read.
constexpr int kMaxIdBytes = 120;
constexpr int kMaxMarks = 256;

// How long the marks made last.
enum class Kept {
    Lasting,     // past a logout and a restart
    ThisSession, // until the user's session ends (the runtime directory)
    Nowhere,     // no folder took them: the next start pairs the rooms again
};

Kept mark(const QStringList &roomIds);
void drop(const QStringList &roomIds);
void dropAll();
QStringList marked();

// The shared folder the user's own folder of the second place is made in; "/var/tmp" unless a test set another.
void setSharedFolder(const QString &folder);

} // namespace UnpairedRoomMarks
