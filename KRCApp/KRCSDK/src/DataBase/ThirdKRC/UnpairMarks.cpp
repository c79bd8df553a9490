#include "DataBase/ThirdKRC/UnpairMarks.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <openssl/evp.h>

namespace KRC {
namespace {

constexpr char kMarkHexDigits[] = "0123456789abcdef";

std::string MarkName(const std::string &roomID) {
    std::string name;
    name.reserve(roomID.size() * 2);
    for (const unsigned char c : roomID) {
        name.push_back(kMarkHexDigits[c >> 4]);
        name.push_back(kMarkHexDigits[c & 0xf]);
    }
    return name;
}

int MarkHexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The room id a mark's file name stands for; empty for a name that is none.
std::string RoomOfMark(const char *name) {
    std::string id;
    const std::string text(name);
    if (text.empty() || text.size() % 2 != 0 || text.size() > UnpairMarks::kMaxRoomIDBytes * 2) return id;
    for (size_t i = 0; i < text.size(); i += 2) {
        const int high = MarkHexValue(text[i]), low = MarkHexValue(text[i + 1]);
        if (high < 0 || low < 0) return std::string();
        id.push_back(static_cast<char>(high << 4 | low));
    }
    return id;
}

// The folder's entries reach the disk with it: a mark made is there after a crash.
void SyncFolder(const std::string &folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// The first 32 hex digits of the SHA-256 of the store's folder; empty when it cannot be had.
std::string FolderHash(const std::string &directory) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(directory.data(), directory.size(), digest, &length, EVP_sha256(), nullptr) != 1 || length < 16)
        return std::string();
    std::string hash;
    for (unsigned int i = 0; i < 16; ++i) {
        hash.push_back(kMarkHexDigits[digest[i] >> 4]);
        hash.push_back(kMarkHexDigits[digest[i] & 0xf]);
    }
    return hash;
}

// The runtime directory's folder for the store in `directory`: "krc-unpaired-" and the store folder's hash. Empty
// without a usable runtime directory.
std::string RuntimeFolder(const std::string &directory) {
    const char *runtime = std::getenv("XDG_RUNTIME_DIR");
    const std::string hash = FolderHash(directory);
    if (!runtime || runtime[0] != '/' || hash.empty()) return std::string();
    return std::string(runtime) + "/krc-unpaired-" + hash;
}

std::string &SharedFolder() {
    static std::string folder = "/var/tmp";
    return folder;
}

// The user's own folder of the shared one for the store in `directory`: "krc-unpaired-<uid>-" and the store
// folder's hash.
std::string OwnSharedFolder(const std::string &directory) {
    const std::string hash = FolderHash(directory);
    if (hash.empty()) return std::string();
    return SharedFolder() + "/krc-unpaired-" + std::to_string(::geteuid()) + "-" + hash;
}

// A folder no one but the user may enter or change, and no link to one: others may write where it is made.
bool OwnFolder(const std::string &folder) {
    struct stat info {};
    return ::lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() &&
           (info.st_mode & 077) == 0;
}

bool MakeMark(const std::string &folder, const std::string &name, bool mustBeOwn) {
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
    if (mustBeOwn && !OwnFolder(folder)) return false;
    const std::string path = folder + "/" + name;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return false;
    ::close(fd);
    SyncFolder(folder);
    return true;
}

} // namespace

std::vector<std::string> UnpairMarks::Folders() const {
    std::vector<std::string> folders;
    if (m_directory.empty()) return folders;
    folders.push_back(m_directory + "/unpaired");
    // Only while it is the user's own: read or changed otherwise, another user could add or take away unpairs.
    if (std::string shared = OwnSharedFolder(m_directory); !shared.empty() && OwnFolder(shared))
        folders.push_back(std::move(shared));
    if (std::string runtime = RuntimeFolder(m_directory); !runtime.empty()) folders.push_back(std::move(runtime));
    return folders;
}

std::string UnpairMarks::Keep(const std::string &roomID) const {
    if (roomID.empty() || roomID.size() > kMaxRoomIDBytes || m_directory.empty()) return {};
    const std::string name = MarkName(roomID);
    const std::string shared = OwnSharedFolder(m_directory);
    for (const auto &[folder, mustBeOwn] : {std::pair{m_directory + "/unpaired", false}, std::pair{shared, true},
                                            std::pair{RuntimeFolder(m_directory), false}})
        if (!folder.empty() && MakeMark(folder, name, mustBeOwn)) return folder;
    return {};
}

void UnpairMarks::SetSharedFolder(const std::string &folder) { SharedFolder() = folder; }

void UnpairMarks::Drop(const std::string &roomID) const {
    if (roomID.empty() || roomID.size() > kMaxRoomIDBytes) return;
    const std::string name = MarkName(roomID);
    for (const std::string &folder : Folders())
        if (::unlink((folder + "/" + name).c_str()) == 0) SyncFolder(folder);
}

std::vector<std::string> UnpairMarks::Rooms() const {
    std::vector<std::string> rooms;
    for (const std::string &folder : Folders()) {
        DIR *entries = ::opendir(folder.c_str());
        if (!entries) continue;
        while (const dirent *entry = ::readdir(entries)) {
            if (rooms.size() >= kMaxMarks) break;
            std::string room = RoomOfMark(entry->d_name);
            if (!room.empty() && std::find(rooms.begin(), rooms.end(), room) == rooms.end())
                rooms.push_back(std::move(room));
        }
        ::closedir(entries);
    }
    return rooms;
}

} // namespace KRC
