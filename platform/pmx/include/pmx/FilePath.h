#pragma once
#include <string>

#include "pmx/CStringT.h"

namespace Pmx {

class FilePath {
public:
    FilePath() = default;
    explicit FilePath(std::string path) : m_path(std::move(path)) {}
    const std::string& value() const { return m_path; }
    bool empty() const { return m_path.empty(); }
    // Joins a component with exactly one separator.
    FilePath Append(const std::string& component) const;
    FilePath DirName() const;
    std::string BaseName() const;
    bool Exists() const;
    bool operator==(const FilePath& o) const { return m_path == o.m_path; }

private:
    std::string m_path;
};

class CFileName {
public:
    // The temporary directory, with a trailing '/'.
    static CStringT<char> GetTempPath();
    // The user's own state directory ($XDG_STATE_HOME, or ~/.local/state when that is unset or not
    // absolute), with a trailing '/'; empty when no home directory is known.
    static CStringT<char> GetUserStatePath();
    // Creates the directory and its parents; true when it exists afterwards.
    static bool CreateDirectory(const CStringT<char>& path, unsigned int mode);
};

} // namespace Pmx
