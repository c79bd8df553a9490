#pragma once
// Unpairs the store could not take (a full disk, a read-only home, a file another process holds),
// kept until a start of the core can write the store: one empty file a room, named by the hex of
// the room's id, in the first of these folders that takes it:
//  1. "unpaired" beside the store (an empty file needs no block of a full disk, only an entry in its folder);
//  2. for a store's folder that cannot be written (a read-only home), a folder of the user's own under /var/tmp,
//     which outlives a logout and a restart: "krc-unpaired-<uid>-<hash of the store's folder>", made 0700 and used
//     only while it is a folder (no link) the user owns that no one else may enter;
//  3. a folder of the user's runtime directory named after the store's folder, which lasts only for as long as the
//     user's session does.
// Marks are read from all three.

#include <string>
#include <vector>

namespace KRC {

class UnpairMarks {
public:
    // Room ids longer than this get no mark (the file name holds twice as many hex digits).
    static constexpr size_t kMaxRoomIDBytes = 120;
    // Marks read at most, over all folders.
    static constexpr size_t kMaxMarks = 256;

    // The folder of the store; no mark is kept or read before it is set.
    void SetStoreDirectory(const std::string &directory) { m_directory = directory; }
    // The folder the room's mark is in now (the first of the three that takes it), empty when none took it.
    std::string Keep(const std::string &roomID) const;
    // Removes the room's mark from every folder.
    void Drop(const std::string &roomID) const;
    // The rooms marked, each once.
    std::vector<std::string> Rooms() const;
    // The shared folder the user's own folder of the second place is made in: "/var/tmp" unless a test set another.
    static void SetSharedFolder(const std::string &folder);

private:
    std::vector<std::string> Folders() const;

    std::string m_directory;
};

} // namespace KRC
