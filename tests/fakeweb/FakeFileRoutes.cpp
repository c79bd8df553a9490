// The file service of the fake web: files by id, served with their name in a Content-Disposition
// header, only with a session cookie "kak".

#include <map>
#include <mutex>

#include <httplib.h>

#include "FakeWeb.h"

namespace fakeweb {

namespace {
std::mutex g_filesMutex;
std::map<std::string, FakeFile> &Files() {
    static std::map<std::string, FakeFile> files{{"file-1", FakeFile{"download.bin", FakeFileBytes()}}};
    return files;
}
} // namespace

std::string FakeFileBytes() {
    std::string bytes(768 * 1024, '\0');
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>((i * 31 + 7) & 0xff);
    return bytes;
}

void SetFakeFile(const std::string &id, FakeFile file) {
    std::lock_guard<std::mutex> lock(g_filesMutex);
    Files()[id] = std::move(file);
}

void FakeWeb::RegisterFileRoutes(FakeWeb &web) {
    web.Route("GET", path::kFileDownloadById, [](const httplib::Request &req, httplib::Response &res, Context &) {
        const std::string cookie = req.get_header_value("Cookie");
        if (cookie.find("kak=") == std::string::npos) {
            res.status = 401;
            return;
        }
        FakeFile file;
        {
            std::lock_guard<std::mutex> lock(g_filesMutex);
            auto it = Files().find(req.get_param_value("file_id"));
            if (it == Files().end()) {
                res.status = 404;
                return;
            }
            file = it->second;
        }
        res.set_header("Content-Disposition", "attachment; filename=\"" + file.name + "\"");
        res.set_content(file.bytes, "application/octet-stream");
    });
}

} // namespace fakeweb
