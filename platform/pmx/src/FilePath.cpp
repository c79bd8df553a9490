#include "pmx/FilePath.h"

#include <cerrno>
#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Pmx {

FilePath FilePath::Append(const std::string& component) const {
    if (m_path.empty()) return FilePath(component);
    std::string c = component;
    while (!c.empty() && c.front() == '/') c.erase(0, 1);
    return FilePath(m_path.back() == '/' ? m_path + c : m_path + "/" + c);
}

FilePath FilePath::DirName() const {
    const size_t p = m_path.find_last_of('/');
    if (p == std::string::npos) return FilePath(".");
    if (p == 0) return FilePath("/");
    return FilePath(m_path.substr(0, p));
}

std::string FilePath::BaseName() const {
    const size_t p = m_path.find_last_of('/');
    return p == std::string::npos ? m_path : m_path.substr(p + 1);
}

bool FilePath::Exists() const {
    struct stat st {};
    return ::stat(m_path.c_str(), &st) == 0;
}

CStringT<char> CFileName::GetTempPath() {
    const char* tmp = std::getenv("TMPDIR");
    std::string dir = (tmp && *tmp) ? tmp : "/tmp";
    if (dir.back() != '/') dir += '/';
    return CStringT<char>(dir);
}

CStringT<char> CFileName::GetUserStatePath() {
    std::string dir;
    const char* state = std::getenv("XDG_STATE_HOME");
    if (state && state[0] == '/') {
        dir = state;
    } else {
        const char* home = std::getenv("HOME");
        std::string homeDir = home && home[0] == '/' ? home : "";
        if (homeDir.empty()) {
            if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir && pw->pw_dir[0] == '/') homeDir = pw->pw_dir;
        }
        if (homeDir.empty()) return CStringT<char>();
        dir = homeDir + "/.local/state";
    }
    if (dir.back() != '/') dir += '/';
    return CStringT<char>(dir);
}

bool CFileName::CreateDirectory(const CStringT<char>& path, unsigned int mode) {
    const std::string& p = path.str();
    if (p.empty()) return false;
    for (size_t i = 1; i <= p.size(); ++i) {
        if (i == p.size() || p[i] == '/') {
            const std::string part = p.substr(0, i);
            if (::mkdir(part.c_str(), mode) != 0 && errno != EEXIST) return false;
        }
    }
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

} // namespace Pmx
