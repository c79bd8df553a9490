// The multipart/mixed batch answers: one part per inner request, each holding a whole inner HTTP
// response. The answer is cut at its delimiter lines ("--" and the boundary at the start of a
// line) and every part is read within its own bytes; lengths are signed, so a short or garbled
// part is an empty record instead of a read past the body. Each part is read once, as one inner
// response; its own headers are not judged.

#include <string>

#include <pmx/Logging.h>

#include "Calendar/Parsers/GoogleApiParser.h"
#include "Calendar/Parsers/GoogleApiParserJson.h"

namespace kalo_calendarapp {

namespace google_batch_parser {

namespace cj = calendar_json;
using Text = Pmx::CStringT<char>;
using HeaderMap = GoogleApiParser::HeaderMap;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string Trimmed(const std::string &s, size_t from, size_t to) {
    while (from < to && IsBlank(s[from])) ++from;
    while (to > from && IsBlank(s[to - 1])) --to;
    return s.substr(from, to - from);
}

// The boundary parameter of a multipart/mixed content type, quoted or not; false when the media
// type is another one, the parameter is missing or empty, or its quotes are not closed.
bool BoundaryOf(const Text &contentType, std::string &boundary) {
    const std::string &s = contentType.str();
    size_t pos = s.find(';');
    if (pos == std::string::npos || Text(Trimmed(s, 0, pos)).CompareNoCase("multipart/mixed") != 0) return false;
    while (pos < s.size()) {
        ++pos; // past ';'
        const size_t eq = s.find('=', pos);
        if (eq == std::string::npos) return false;
        const Text name(Trimmed(s, pos, eq));
        size_t at = eq + 1;
        while (at < s.size() && (s[at] == ' ' || s[at] == '\t')) ++at;
        std::string value;
        if (at < s.size() && s[at] == '"') {
            ++at;
            bool closed = false;
            for (; at < s.size(); ++at) {
                if (s[at] == '\\' && at + 1 < s.size()) {
                    value += s[++at];
                } else if (s[at] == '"') {
                    closed = true;
                    ++at;
                    break;
                } else {
                    value += s[at];
                }
            }
            if (!closed) return false;
        } else {
            while (at < s.size() && s[at] != ';' && !IsBlank(s[at])) value += s[at++];
        }
        if (name.CompareNoCase("boundary") == 0) {
            if (value.empty() || value.find_first_of("\r\n") != std::string::npos) return false;
            boundary = value;
            return true;
        }
        pos = s.find(';', at);
        if (pos == std::string::npos) break;
    }
    return false;
}

struct Delimiter {
    size_t at;      // the first '-' of the delimiter line
    size_t partAt;  // where the part after it begins (past the line's CRLF); npos when none follows
    bool closing;   // "--boundary--"
};

// The delimiter lines of the body in order, up to and including the closing one.
std::vector<Delimiter> Delimiters(const std::string &body, const std::string &boundary) {
    std::vector<Delimiter> out;
    const std::string dash = "--" + boundary;
    size_t from = 0;
    while (from <= body.size()) {
        const size_t at = body.find(dash, from);
        if (at == std::string::npos) break;
        from = at + dash.size();
        if (at != 0 && (at < 2 || body.compare(at - 2, 2, "\r\n") != 0)) continue; // not at a line start
        Delimiter d{at, std::string::npos, body.compare(from, 2, "--") == 0};
        if (!d.closing) {
            const size_t lineEnd = body.find("\r\n", from);
            if (lineEnd != std::string::npos) d.partAt = lineEnd + 2;
        }
        out.push_back(d);
        if (d.closing) break;
    }
    return out;
}

// Splits the answer and calls read(record, headerMap, bodyText) for each part, the record
// default-made with its status at -1. Returns 0 without a record when the boundary or two
// delimiter lines are missing. Log lines carry the caller's name and never a part's text.
template <typename Record, typename Read>
int SplitBatch(const Text &body, const Text &contentType, std::vector<Record> &out, const char *function,
               bool logMissingBoundary, Read read) {
    std::string boundary;
    if (!BoundaryOf(contentType, boundary)) {
        if (logMissingBoundary) PMX_LOG(4) << function << " can't find [multipart/mixed; boundary=] in headers";
        return 0;
    }
    const std::string &s = body.str();
    const std::vector<Delimiter> delimiters = Delimiters(s, boundary);
    if (delimiters.size() < 2) return 0;
    if (!delimiters.back().closing)
        PMX_LOG(3) << function << ": the answer has no closing delimiter, its last piece is left";
    for (size_t i = 0; i + 1 < delimiters.size(); ++i) {
        Record record;
        const Delimiter &prev = delimiters[i];
        const int64_t start = prev.partAt == std::string::npos ? -1 : static_cast<int64_t>(prev.partAt);
        const int64_t end = static_cast<int64_t>(delimiters[i + 1].at) - 2; // the CRLF before the next line
        const int64_t length = start < 0 ? -1 : end - start;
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

int GoogleApiParser::ParseBatchListEventsResponse(const Text &body, Text contentType,
                                                  std::vector<TX_webservice::GCCalendarBatchListEventsResponse_s> &out) {
    return gbp::SplitBatch(body, contentType, out, "ParseBatchListEventsResponse", true, gbp::ListRead{this});
}

int GoogleApiParser::ParseBatchGetCalendarUserSettingsResponse(const Text &body, Text contentType,
                                                               std::vector<GCCalendarBatchGetUserSettingsResponse_s> &out) {
    return gbp::SplitBatch(body, contentType, out, "ParseBatchGetCalendarUserSettingsResponse", true,
                         gbp::SettingsRead{});
}

int GoogleApiParser::ParseGoogleBatchResponseHeader(const Text &header, HeaderMap &headers, Text &requestId) {
    if (header.IsEmpty()) {
        PMX_LOG(4) << "ParseGoogleBatchResponseHeader" << " input is empty";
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
        PMX_LOG(4) << "ParseGoogleBatchRepsonseHeaderOfBody" << " input is empty";
        return 0;
    }
    const std::string &s = part.str();
    const size_t split = s.find("\r\n\r\n");
    const std::string head = s.substr(0, split);
    const std::string body = split == std::string::npos ? std::string() : s.substr(split + 4);
    const size_t statusEnd = head.find("\r\n");
    const std::string statusLine = head.substr(0, statusEnd);
    const std::string rest = statusEnd == std::string::npos ? std::string() : head.substr(statusEnd + 2);

    HeaderMap inner;
    Text unusedId;
    if (rest.empty())
        PMX_LOG(4) << "ParseGoogleBatchRepsonseHeaderOfBody" << " responseHeader is empty";
    else
        ParseGoogleBatchResponseHeader(rest, inner, unusedId);
    if (!statusLine.empty()) {
        // "HTTP/1.1 200 OK": the second word is the code; a code that does not read leaves the status.
        const size_t first = statusLine.find(' ');
        if (first != std::string::npos) {
            const size_t second = statusLine.find(' ', first + 1);
            const std::string code =
                gbp::Trimmed(statusLine, first + 1, second == std::string::npos ? statusLine.size() : second);
            uint32_t value = 0;
            if (calendar_json::ToUInt32(code, value)) status = (value == 200 || value == 204) ? 0u : value;
        }
    }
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
