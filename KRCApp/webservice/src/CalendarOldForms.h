#pragma once
// What the calendar request forms of the module share (CalendarOldRequests.cpp and the form files
// beside it): the form record, the field reader and the URL and JSON helpers. Private to the module.

#include <json/json.h>

#include <cstdint>
#include <string>

#include <knetutils/KaloUrlUtils.h>

#include "webservice/CalendarAPIRequests.h"

#include "HttpWorker.h"

namespace TX_webservice {

namespace calendar_old_requests {

struct OldForm {
    int32_t type;
    const char *name; // for the log
    const char *method;
    bool noContentOk; // 204 is success (the deleting types and the stop)
};

inline std::string WriteCompact(const Json::Value &value) {
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "";
    return Json::writeString(writer, value);
}

// What the builder reads of the fields; an absent text reads as empty.
class FieldReader {
public:
    explicit FieldReader(const CalendarRequestFields &f) : m_f(f) {}
    std::string Text(const char *name) const {
        const std::string *v = m_f.FindText(name);
        return v ? *v : std::string();
    }
    int64_t Number(const char *name, int64_t fallback) const {
        const int64_t *v = m_f.FindNumber(name);
        return v ? *v : fallback;
    }
    // The text percent-encoded as one path segment; false (nothing appended) when it is empty.
    bool Segment(std::string &url, const char *name) const {
        const std::string v = Text(name);
        if (v.empty()) return false;
        url += "/" + kNet::PercentEncode(v);
        return true;
    }

private:
    const CalendarRequestFields &m_f;
};

inline void AddQuery(std::string &url, const char *name, const std::string &value) {
    url += url.find('?') == std::string::npos ? "?" : "&";
    url += name;
    url += "=" + kNet::PercentEncode(value);
}

void SetIfNotEmpty(Json::Value &object, const char *member, const std::string &value);

// Appends name=value to the URL's query when the field has a value.
inline void AddQueryIfNotEmpty(std::string &url, const FieldReader &r, const char *name) {
    const std::string value = r.Text(name);
    if (!value.empty()) AddQuery(url, name, value);
}

// The end of every JSON form: its content type when it has a JSON body, the answer it accepts and
// its URL.
inline bool FinishJsonCall(HttpJob &job, std::string &&url, bool jsonBody) {
    if (jsonBody) job.headers.push_back("Content-Type: application/json");
    job.headers.push_back("Accept: application/json");
    job.url = std::move(url);
    return true;
}

const OldForm *FindOldForm(int32_t type);
// Method, URL, headers and body of the request under the API root (Google's "/calendar/v3" or
// the maker's "/kcalendar/v1"). False, with the reason (no field value in it), when the fields do
// not make a request.
bool BuildOldCall(const CalendarAPIBaseRequest &request, const OldForm &form, const std::string &domain, HttpJob &job,
                  std::string &why, const char *root = "/calendar/v3");
// The maker's event, calendar, settings and access-rule forms (KaloCalendarOldRequests.cpp): the
// form of a maker type (null for another type) and its call.
const OldForm *FindKaloOldForm(int32_t type);
bool BuildKaloOldCall(const CalendarAPIBaseRequest &request, const OldForm &form, const std::string &domain,
                      HttpJob &job, std::string &why);

// The Google event attachment forms (GoogleCalendarAttachmentRequests.cpp): the form of a type, or
// null; method, URL, headers and body of a request of one of them (false, with the reason, when
// its fields make no request).
const OldForm *FindGoogleAttachmentForm(int32_t type);
bool BuildGoogleAttachmentCall(const CalendarAPIBaseRequest &request, const OldForm &form, const std::string &domain,
                               HttpJob &job, std::string &why);
// The maker's resource, profile, attachment and ICS forms (KaloCalendarResourceRequests.cpp).
const OldForm *FindKaloResourceForm(int32_t type);
// Method, URL, headers and body of one of them; false, with the reason (no field value in it),
// when the fields do not make a request.
bool BuildKaloResourceCall(const CalendarRequestFields &fields, const OldForm &form, const std::string &domain,
                           HttpJob &job, std::string &why);

} // namespace calendar_old_requests

} // namespace TX_webservice
