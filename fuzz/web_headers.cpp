// The reply headers of the web-service module's exchanges, as a server sends them: the kept header lines, their
// split into names and values for a calendar request's reply, and the file name a download takes from a
// "Content-Disposition" header.
// Input: byte 0 bit 0 keeps the header lines (as a job that asks for them); then header lines separated by "\n",
// each handed over with "\r\n" as libcurl hands it.
// Checked: at most 200 lines are kept, each with a ":" and without its line end, and a status line starts them
// over; every kept line with a name splits into that name and the rest after the ":" and its blanks, in order; a
// file name comes only from a Content-Disposition line, a quoted one holds no quote and an unquoted one
// ends before a ";" and the line end; a name the download takes stays inside the download folder.

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "FuzzCheck.h"
#include "FuzzRun.h"
#include "HttpWorker.h"

namespace {

std::string Lower(std::string s) {
    for (char &c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    FUZZ_READING(size);
    if (size == 0) return 0;
    const bool keep = data[0] & 1;
    const std::string text(reinterpret_cast<const char *>(data + 1), size - 1);
    TX_webservice::HttpResult result;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start) + "\r\n";
        start = end + 1;
        const std::string before = result.fileName;
        result.fileName = "\x01unset";
        TX_webservice::ReadReplyHeader(line, keep, result);
        if (result.fileName == "\x01unset") {
            result.fileName = before;
        } else {
            FUZZ_CHECK(Lower(line).rfind("content-disposition:", 0) == 0);
            const std::string &name = result.fileName;
            const size_t at = Lower(line).find("filename=");
            FUZZ_CHECK(at != std::string::npos);
            if (line.compare(at + 9, 1, "\"") == 0) {
                FUZZ_CHECK(name.find('"') == std::string::npos);
            } else {
                FUZZ_CHECK(name.find(';') == std::string::npos && name.find("\r\n") == std::string::npos);
            }
            // Taken as the file's name, it names a file of the folder itself.
            if (TX_webservice::IsSafeFileName(name)) {
                FUZZ_CHECK(!name.empty() && name.size() <= 255 && name != "." && name != "..");
                FUZZ_CHECK(name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
                           name.find('\0') == std::string::npos);
            }
        }
        if (!keep) {
            FUZZ_CHECK(result.headers.empty());
        } else if (line.rfind("HTTP/", 0) == 0) {
            FUZZ_CHECK(result.headers.empty());
        }
        FUZZ_CHECK(result.headers.size() <= 200);
        for (const std::string &h : result.headers)
            FUZZ_CHECK(h.find(':') != std::string::npos && (h.empty() || (h.back() != '\r' && h.back() != '\n')));
    }
    const std::vector<std::pair<std::string, std::string>> split = TX_webservice::SplitReplyHeaderLines(result.headers);
    size_t next = 0;
    for (const auto &[name, value] : split) {
        while (next < result.headers.size() && result.headers[next].compare(0, name.size() + 1, name + ":") != 0)
            ++next;
        FUZZ_CHECK(next < result.headers.size());
        const std::string &line = result.headers[next++];
        FUZZ_CHECK(!name.empty() && name.find(':') == std::string::npos);
        FUZZ_CHECK(line.size() >= value.size() && line.compare(line.size() - value.size(), value.size(), value) == 0);
        const size_t gap = line.size() - value.size() - name.size() - 1;
        FUZZ_CHECK(line.find_first_not_of(" \t", name.size() + 1) >= name.size() + 1 + gap);
        FUZZ_CHECK(value.empty() || (value[0] != ' ' && value[0] != '\t'));
    }
    return 0;
}
