#pragma once
// Keys of the local databases. Each key is 32 random bytes in a file of its own (mode 0600) in a
// directory only the user can enter (0700), outside the database files. A key is made once, the
// first time it is asked for, and never replaced: a key file that cannot be read as a key is an
// error, not a reason to make a new one over data encrypted with the old.

#include <string>

namespace pmxbiz {

class SystemInfoProvider {
public:
    static constexpr size_t kKeyBytes = 32;

    // The key for (keyId, keyVersion), made when it does not exist yet. False when it cannot be
    // read or made; `key` is then left empty.
    static bool GetDatabaseKey(int keyId, int keyVersion, std::string &key);
    // Moves a key file that is there but cannot be a key (a regular file not of kKeyBytes bytes)
    // to its name with `suffix` appended, so that the next GetDatabaseKey makes a fresh key; for
    // the owner of a database whose rows that key could never read, set aside with it. False, and
    // nothing moved, for a missing, readable or unreachable key file.
    static bool SetUnusableKeyAside(int keyId, int keyVersion, const std::string &suffix);

    // Where the keys live: $XDG_DATA_HOME/kalo-rooms-controller/keys (or ~/.local/share/...),
    // unless a directory was set.
    static std::string KeyDirectory();
    static void SetKeyDirectory(const std::string &directory);
};

} // namespace pmxbiz
