#pragma once
// What a composer wrote into a handler, read back for assertions: method, URL, headers, body kind
// and the body (as JSON where it is JSON), and the handler factories of the composer tests.

#include <json/json.h>

#include <map>
#include <memory>
#include <string>

#include "Calendar/Core/CalendarRequestRecords.h"
#include "Calendar/Core/Callbackable2.h"

namespace composed_request {

using Handler = kWebService_Biz::kCalendarAPIBaseRequestHandler;
using Text = Pmx::CStringT<char>;

// A handler of class H as the clients send it, its URL started with the given service domain.
template <class H> std::unique_ptr<H> Make(const char *domain = "") {
    auto h = std::make_unique<TX_webservice::Callbackable2<H>>();
    h->request.url = domain;
    return h;
}

inline Json::Value ReadJsonText(const std::string &text) {
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string errors;
    if (!reader->parse(text.data(), text.data() + text.size(), &root, &errors)) return Json::Value("not JSON: " + text);
    return root;
}

// One multipart part as the batch composers write it.
inline std::string BatchPart(const std::string &contentId, const std::string &requestLine) {
    return "\r\n--END_OF_PART\r\nContent-Type: application/http\r\nContent-ID: " + contentId +
           "\r\nContent-Transfer-Encoding:binary\r\n\r\n" + requestLine + "\r\n";
}
inline const std::string kBatchEnd = "\r\n--END_OF_PART--\r\n";

inline std::string Header(const Handler &h, const char *name) {
    auto it = h.request.headers.find(name);
    return it == h.request.headers.end() ? std::string() : it->second.str();
}

} // namespace composed_request
