#pragma once
// Unpairs the store could not take (a full disk, a read-only home, a file another process holds),
// kept until a start of the core can write the store: one empty file a room, named by the hex of
// the room's id, in the folder "unpaired" beside the store; when that folder takes no file (a
// read-only home), in a folder of the user's runtime directory named after the store's folder,
// which lasts for as long as the user's session does. An empty file needs no block of a full disk,
// only an entry in its folder.

#include <string>
#include <vector>

namespace KRC {

class UnpairMarks {
public:
    // Room ids longer than this get no mark (the file name holds twice as many hex digits).
    static constexpr size_t kMaxRoomIDBytes = 120;
    // Marks read at most, over both folders.
    static constexpr size_t kMaxMarks = 256;

    // The folder of the store; no mark is kept or read before it is set.
    void SetStoreDirectory(const std::string &directory) { m_directory = directory; }
    // True when the room's mark is in one of the two folders.
    bool Keep(const std::string &roomID) const;
    // Removes the room's mark from both folders.
    void Drop(const std::string &roomID) const;
    // The rooms marked, each once.
    std::vector<std::string> Rooms() const;

private:
    std::vector<std::string> Folders() const;

    std::string m_directory;
};

} // namespace KRC
