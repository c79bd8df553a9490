#include "RecordFile.h"

#include <fcntl.h>
#include <unistd.h>

namespace ns_kalo_telemetry {

RecordFile::~RecordFile() {
    if (m_file) std::fclose(m_file);
}

bool RecordFile::Append(const std::string &line) {
    if (m_path.empty()) return false;
    if (!m_file) {
        const int fd = ::open(m_path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0) return false;
        m_file = ::fdopen(fd, "a");
        if (!m_file) {
            ::close(fd);
            return false;
        }
    }
    return std::fputs(line.c_str(), m_file) >= 0 && std::fputc('\n', m_file) != EOF;
}

void RecordFile::Flush() {
    if (m_file) std::fflush(m_file);
}

} // namespace ns_kalo_telemetry
