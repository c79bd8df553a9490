/*
 * Hands out database keys from one file per key, filling a new file with OpenSSL random bytes when
 * none exists. GetDatabaseKey prepares the directory, tries to open the key file and, only if it
 * is missing, writes a temporary file and links it into place. SetUnusableKeyAside renames a file
 * of the wrong size, so the next request finds none and makes a key. g_mutex guards the directory
 * settings and orders key work within the process; between processes, the link decides whose key
 * stands.
 */
#include "pmxbiz/SystemInfoProvider.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <set>

#include <openssl/crypto.h>
#include <openssl/rand.h>

#include <pmx/FilePath.h>
#include <pmx/Logging.h>

namespace pmxbiz {
namespace {

std::mutex g_mutex;
std::string g_directory;
// Directories this process has made or narrowed to 0700 (under g_mutex): a key is asked for at
// every open of a database, and its directory need not be made and narrowed again each time.
std::set<std::string> g_preparedDirectories;

// Makes the key directory when it is missing and narrows it to its owner; false when it cannot
// be had.
bool PrepareDirectory(const std::string &dir) {
    if (dir.empty() || !Pmx::CFileName::CreateDirectory(dir.c_str(), 0700)) return false;
    ::chmod(dir.c_str(), 0700);
    g_preparedDirectories.insert(dir);
    return true;
}

std::string DefaultDirectory() {
    std::string base;
    // A relative XDG_DATA_HOME is ignored, as the XDG base directory specification asks. With no
    // usable HOME either, the empty result makes PrepareDirectory fail.
    if (const char *xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') {
        base = xdg;
    } else if (const char *home = std::getenv("HOME"); home && *home) {
        base = std::string(home) + "/.local/share";
    } else {
        return std::string();
    }
    return base + "/kalo-rooms-controller/keys";
}

bool ReadKeyFile(int fd, std::string &key) {
    struct stat st {};
    // Checked on the open descriptor, not the path, so the file examined is the one that is read.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
        st.st_size != static_cast<off_t>(SystemInfoProvider::kKeyBytes))
        return false;
    // 077 selects the group and other bits: 0644 & 077 is 044, so such a file is narrowed to its
    // owner.
    if ((st.st_mode & 077) != 0) ::fchmod(fd, 0600);
    std::string buf(SystemInfoProvider::kKeyBytes, '\0');
    size_t got = 0;
    while (got < buf.size()) {
        ssize_t n = ::read(fd, &buf[got], buf.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // Reached on a read error or when the file ends early; the partial key is wiped before
            // its buffer is freed.
            OPENSSL_cleanse(buf.data(), buf.size());
            return false;
        }
        got += static_cast<size_t>(n);
    }
    // The caller's string changes only here, once all the bytes are in, and the swap leaves no
    // second copy of the key behind.
    key.swap(buf);
    return true;
}

bool WriteAll(int fd, const unsigned char *data, size_t size) {
    size_t done = 0;
    while (done < size) {
        ssize_t n = ::write(fd, data + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    // The data reaches the disk before the caller links the file to its final name, so that name
    // does not come to stand for unwritten bytes.
    return ::fsync(fd) == 0;
}

} // namespace

std::string SystemInfoProvider::KeyDirectory() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_directory.empty() ? DefaultDirectory() : g_directory;
}

void SystemInfoProvider::SetKeyDirectory(const std::string &directory) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_directory = directory;
}

namespace {
std::string KeyPath(const std::string &dir, int keyId, int keyVersion) {
    return dir + "/database-" + std::to_string(keyId) + "-v" + std::to_string(keyVersion) + ".key";
}
} // namespace

bool SystemInfoProvider::SetUnusableKeyAside(int keyId, int keyVersion, const std::string &suffix) {
    // KeyDirectory takes g_mutex itself and std::mutex is not recursive, so it must be called
    // before the lock below.
    const std::string dir = KeyDirectory();
    if (dir.empty() || suffix.empty()) return false;
    std::lock_guard<std::mutex> lock(g_mutex);
    const std::string path = KeyPath(dir, keyId, keyVersion);
    struct stat st {};
    // lstat does not follow a symbolic link, so a link is refused as not being a regular file. A
    // file of exactly kKeyBytes stays put, since it may be the key to existing data.
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size == static_cast<off_t>(kKeyBytes))
        return false;
    if (::rename(path.c_str(), (path + suffix).c_str()) != 0) {
        PMX_LOG(4) << "SystemInfoProvider: unusable key file cannot be set aside, errno " << errno;
        return false;
    }
    PMX_LOG(3) << "SystemInfoProvider: unusable key file of " << st.st_size << " bytes set aside";
    return true;
}

bool SystemInfoProvider::GetDatabaseKey(int keyId, int keyVersion, std::string &key) {
    key.clear();
    const std::string dir = KeyDirectory();
    std::lock_guard<std::mutex> lock(g_mutex);
    const bool prepared = g_preparedDirectories.count(dir) != 0;
    if (!prepared && !PrepareDirectory(dir)) {
        PMX_LOG(4) << "SystemInfoProvider: key directory unavailable";
        return false;
    }
    const std::string path = KeyPath(dir, keyId, keyVersion);

    // With O_NOFOLLOW a symbolic link under this name fails with an error other than ENOENT, so it
    // ends below in a refusal and not in a new key.
    int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0) {
        bool ok = ReadKeyFile(fd, key);
        ::close(fd);
        if (!ok) PMX_LOG(4) << "SystemInfoProvider: key file unreadable, kept as it is";
        return ok;
    }
    // Only a missing file may lead to a new key. After an error such as EACCES a key may well
    // exist, and a replacement could not read the data encrypted with it.
    if (errno != ENOENT) {
        PMX_LOG(4) << "SystemInfoProvider: key file cannot be opened, errno " << errno;
        return false;
    }
    // The directory was made earlier in this process but may be gone since: made again before a
    // key is written into it.
    if (prepared && !PrepareDirectory(dir)) {
        PMX_LOG(4) << "SystemInfoProvider: key directory unavailable";
        return false;
    }

    unsigned char fresh[kKeyBytes];
    if (RAND_bytes(fresh, sizeof fresh) != 1) return false;
    // Made under a temporary name and linked into place, so a crash never leaves a short key.
    const std::string tmp = path + ".tmp";
    ::unlink(tmp.c_str());
    // O_EXCL makes the open fail if the name has reappeared since the unlink, so the bytes go into
    // a file created here with mode 0600.
    fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    bool ok = fd >= 0 && WriteAll(fd, fresh, sizeof fresh);
    if (fd >= 0) ::close(fd);
    int linkError = 0;
    // link fails with EEXIST where rename would overwrite, so a key that another process put in
    // place first survives.
    if (ok && ::link(tmp.c_str(), path.c_str()) != 0) {
        linkError = errno;
        ok = false;
    }
    ::unlink(tmp.c_str());
    if (ok) {
        // Syncing the directory makes the new name itself last through a crash. It is best effort:
        // the key is returned even if this fails.
        if (int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dfd >= 0) {
            ::fsync(dfd);
            ::close(dfd);
        }
        key.assign(reinterpret_cast<const char *>(fresh), sizeof fresh);
    } else if (linkError == EEXIST) {
        // Another process made it first: use theirs.
        fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        ok = fd >= 0 && ReadKeyFile(fd, key);
        if (fd >= 0) ::close(fd);
    }
    // The stack copy is wiped whether or not the key was stored; on success the caller's string
    // already holds the bytes.
    OPENSSL_cleanse(fresh, sizeof fresh);
    if (!ok) PMX_LOG(4) << "SystemInfoProvider: database key could not be made";
    return ok;
}

} // namespace pmxbiz
