#pragma once
// The module's record file: JSON lines appended to a file created with mode 0600.

#include <cstdio>
#include <string>

namespace ns_kalo_telemetry {

class RecordFile {
public:
    explicit RecordFile(std::string path) : m_path(std::move(path)) {}
    ~RecordFile();
    RecordFile(const RecordFile &) = delete;
    RecordFile &operator=(const RecordFile &) = delete;

    bool Enabled() const { return !m_path.empty(); }
    bool Append(const std::string &line);
    void Flush();

private:
    std::string m_path;
    FILE *m_file = nullptr;
};

} // namespace ns_kalo_telemetry
