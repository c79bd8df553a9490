// The multipart/mixed batch answers: one part per inner request, each holding a whole inner HTTP
// response. The answer is cut where its boundary text occurs and every part is read within its own
// bytes; lengths are signed, so a short or garbled part is an empty record instead of a read past
// the body. Each part is read once, as one inner response; its own headers are not judged.

#include <string>

#include <pmx/Logging.h>
#include <pmx/StringNumber.h>

#include "Calendar/Parsers/GoogleApiParser.h"

namespace kalo_calendarapp {

namespace google_batch_parser {

using Text = Pmx::CStringT<char>;
using HeaderMap = GoogleApiParser::HeaderMap;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string Trimmed(const std::string &s, size_t from, size_t to) {
    while (from < to && IsBlank(s[from]))
        ++from;
    while (to > from && IsBlank(s[to - 1]))
        --to;
    return s.substr(from, to - from);
}

// The boundary is what follows the media type and its parameter name: the value from its 27th
// character on, whatever comes after the boundary included. False when the content type does not
// name a multipart/mixed boundary, and for an empty boundary, which would match everywhere.
bool BoundaryOf(const Text &contentType, std::string &boundary) {
    static const std::string kPrefix = "multipart/mixed; boundary=";
    const std::string &s = contentType.str();
    if (s.find(kPrefix) == std::string::npos || s.size() <= kPrefix.size()) return false;
    boundary = s.substr(kPrefix.size());
    return true;
}

// Where the boundary text occurs in the body, in order, each search going on past the last hit; at most
// limit positions (the search stops there).
std::vector<size_t> Occurrences(const std::string &body, const std::string &boundary, size_t limit) {
    std::vector<size_t> out;
    for (size_t at = body.find(boundary); at != std::string::npos && out.size() < limit;
         at = body.find(boundary, at + boundary.size()))
        out.push_back(at);
    return out;
}

// Splits the answer and calls read(record, bodyText) for each part, the record default-made with
// its status at -1. A part runs from the line break after one boundary to the line break and the
// two hyphens before the next; the last boundary closes the answer. Returns 0 without a record
// when the boundary is missing or occurs less than twice. The number of parts comes from the answer,
// so it is bounded: parts past GoogleApiParser::kMaxBatchParts are ignored, with one log line. Log
// lines carry the caller's name and never a part's text.
template <typename Record, typename Read>
int SplitBatch(const Text &body, const Text &contentType, std::vector<Record> &out, const char *function,
               bool logMissingBoundary, Read read) {
    std::string boundary;
    if (!BoundaryOf(contentType, boundary)) {
        if (logMissingBoundary) PMX_LOG(4) << function << " can't find [multipart/mixed; boundary=] in headers";
        return 0;
    }
    const std::string &s = body.str();
    // One occurrence more than the parts kept closes the last of them; one more again shows an excess.
    std::vector<size_t> at = Occurrences(s, boundary, GoogleApiParser::kMaxBatchParts + 2);
    if (at.size() < 2) return 0;
    if (at.size() > GoogleApiParser::kMaxBatchParts + 1) {
        at.resize(GoogleApiParser::kMaxBatchParts + 1);
        PMX_LOG(4) << function << " more parts than a batch holds, those after the first "
                   << GoogleApiParser::kMaxBatchParts << " ignored";
    }
    const int64_t boundaryLength = static_cast<int64_t>(boundary.size());
    for (size_t i = 0; i + 1 < at.size(); ++i) {
        Record record;
        // Signed: a part between boundaries too close together is an empty record, not a read past them.
        const int64_t start = static_cast<int64_t>(at[i]) + boundaryLength + 2;
        const int64_t length = static_cast<int64_t>(at[i + 1]) - start - 4;
        if (length >= 2) {
            const std::string part = s.substr(static_cast<size_t>(start), static_cast<size_t>(length));
            std::string header, text;
            if (part.compare(0, 2, "\r\n") == 0) {
                text = part.substr(2);
            } else {
                const size_t split = part.find("\r\n\r\n");
                if (split != std::string::npos) {
                    header = part.substr(0, split);
                    text = part.substr(split + 4);
                }
            }
            HeaderMap headers;
            GoogleApiParser::ParseGoogleBatchResponseHeader(header, headers, record.*Read::kRequestId);
            read(record, Text(std::move(text)));
        }
        out.push_back(std::move(record));
    }
    return 1;
}

struct PatchRead {
    static constexpr Text TX_webservice::GCCalendarBatchResponse_s::*kRequestId =
        &TX_webservice::GCCalendarBatchResponse_s::requestId;
    GoogleApiParser *parser;
    void operator()(TX_webservice::GCCalendarBatchResponse_s &record, const Text &text) const {
        parser->ParseGoogleBatchPatchEventsRepsonseBody(text, record);
    }
};

struct ListRead {
    static constexpr Text TX_webservice::GCCalendarBatchListEventsResponse_s::*kRequestId =
        &TX_webservice::GCCalendarBatchListEventsResponse_s::calendarId;
    GoogleApiParser *parser;
    void operator()(TX_webservice::GCCalendarBatchListEventsResponse_s &record, const Text &text) const {
        Text json;
        HeaderMap unused;
        unsigned int status = static_cast<unsigned int>(record.statusCode);
        if (GoogleApiParser::ParseGoogleBatchRepsonseHeaderOfBody(text, json, unused, status))
            record.statusCode = static_cast<int32_t>(status);
        // An empty body is read too: the page's parser logs it, and the list stays empty.
        Text nextPage, nextSync;
        parser->ParseGoogleCalendarData(json, nextPage, nextSync, record.events);
        record.nextPageToken = nextPage;
    }
};

struct SettingsRead {
    static constexpr Text GCCalendarBatchGetUserSettingsResponse_s::*kRequestId =
        &GCCalendarBatchGetUserSettingsResponse_s::calendarId;
    void operator()(GCCalendarBatchGetUserSettingsResponse_s &record, const Text &text) const {
        Text json;
        HeaderMap unused;
        unsigned int status = static_cast<unsigned int>(record.statusCode);
        if (GoogleApiParser::ParseGoogleBatchRepsonseHeaderOfBody(text, json, unused, status))
            record.statusCode = static_cast<int32_t>(status);
        GoogleApiParser::ParseGoogleCalendarWorkingHours(json, record.workingHours);
        record.text3 = record.calendarId;
    }
};

} // namespace google_batch_parser

namespace gbp = google_batch_parser;

int GoogleApiParser::ParseGoogleBatchPatchEventsResponse(const Text &body, Text contentType,
                                                         std::vector<TX_webservice::GCCalendarBatchResponse_s> &out) {
    return gbp::SplitBatch(body, contentType, out, "ParseGoogleBatchPatchEventsResponse", false, gbp::PatchRead{this});
}

int GoogleApiParser::ParseBatchListEventsResponse(
    const Text &body, Text contentType, std::vector<TX_webservice::GCCalendarBatchListEventsResponse_s> &out) {
    return gbp::SplitBatch(body, contentType, out, "ParseBatchListEventsResponse", true, gbp::ListRead{this});
}

int GoogleApiParser::ParseBatchGetCalendarUserSettingsResponse(
    const Text &body, Text contentType, std::vector<GCCalendarBatchGetUserSettingsResponse_s> &out) {
    return gbp::SplitBatch(body, contentType, out, "ParseBatchGetCalendarUserSettingsResponse", true,
                           gbp::SettingsRead{});
}

int GoogleApiParser::ParseGoogleBatchResponseHeader(const Text &header, HeaderMap &headers, Text &requestId) {
    if (header.IsEmpty()) {
        PMX_LOG(4) << "ParseGoogleBatchResponseHeader"
                   << " input is empty";
        return 0;
    }
    const std::string &s = header.str();
    size_t from = 0;
    while (from < s.size()) {
        size_t lineEnd = s.find("\r\n", from);
        if (lineEnd == std::string::npos) lineEnd = s.size();
        const std::string line = s.substr(from, lineEnd - from);
        from = lineEnd + 2;
        if (line.empty()) continue;
        const size_t colon = line.find(':');
        if (colon == std::string::npos) {
            headers.emplace(line, Text());
            continue;
        }
        const Text name(gbp::Trimmed(line, 0, colon));
        const Text value(gbp::Trimmed(line, colon + 1, line.size()));
        headers.emplace(name, value);
        if (name.CompareNoCase("Content-ID") != 0) continue;
        std::string id;
        for (char c : value.str())
            if (c != '<' && c != '>') id += c;
        if (id.find("response-") != std::string::npos) id.erase(0, 9);
        requestId = id.substr(0, id.find('-'));
    }
    return 1;
}

int GoogleApiParser::ParseGoogleBatchRepsonseHeaderOfBody(const Text &part, Text &json, HeaderMap &headers,
                                                          unsigned int &status) {
    (void)headers; // the inner response's headers are judged here, not handed out
    if (part.IsEmpty()) {
        PMX_LOG(4) << "ParseGoogleBatchRepsonseHeaderOfBody"
                   << " input is empty";
        return 0;
    }
    const std::string &s = part.str();
    const size_t split = s.find("\r\n\r\n");
    const std::string head = s.substr(0, split);
    const std::string body = split == std::string::npos ? std::string() : s.substr(split + 4);
    const size_t statusEnd = head.find("\r\n");
    const std::string statusLine = head.substr(0, statusEnd);
    const std::string rest = statusEnd == std::string::npos ? std::string() : head.substr(statusEnd + 2);

    if (!statusLine.empty()) {
        // "HTTP/1.1 200 OK": the second word is the code. A code that does not read leaves the status as
        // it was (-1, not read), so a garbled answer never reaches the caller as a success.
        const size_t first = statusLine.find(' ');
        if (first != std::string::npos) {
            const size_t second = statusLine.find(' ', first + 1);
            const Text code(
                gbp::Trimmed(statusLine, first + 1, second == std::string::npos ? statusLine.size() : second));
            uint32_t value = 0;
            if (Pmx::StringToUInt(code, value)) status = (value == 200 || value == 204) ? 0u : value;
        }
    }
    HeaderMap inner;
    Text unusedId;
    if (rest.empty())
        PMX_LOG(4) << "ParseGoogleBatchRepsonseHeaderOfBody"
                   << " responseHeader is empty";
    else
        ParseGoogleBatchResponseHeader(rest, inner, unusedId);
    json = body;
    return 1;
}

int GoogleApiParser::ParseGoogleBatchPatchEventsRepsonseBody(const Text &part,
                                                             TX_webservice::GCCalendarBatchResponse_s &response) {
    Text json;
    HeaderMap unused;
    unsigned int status = static_cast<unsigned int>(response.result);
    if (!ParseGoogleBatchRepsonseHeaderOfBody(part, json, unused, status)) return 1;
    response.result = static_cast<int32_t>(status);
    if (!json.IsEmpty()) ParseGoogleCalendarEvent(json, response.event);
    return 1;
}

} // namespace kalo_calendarapp
