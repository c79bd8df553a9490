#pragma once
// What the module's own calendar request forms share (CalendarOldRequests.cpp for Google's and the
// common ones, KaloCalendarOldRequests.cpp for the maker's): the form table entry, the field
// reader and the builders.

#include <cstdint>
#include <string>

#include <json/json.h>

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

const OldForm *FindOldForm(int32_t type);
std::string WriteCompact(const Json::Value &value);
// Appends "?name=value" or "&name=value", the value percent-encoded.
void AddQuery(std::string &url, const char *name, const std::string &value);
// Method, URL, headers and body of the request under the API root (Google's "/calendar/v3" or
// the maker's "/kcalendar/v1"). False, with the reason (no field value in it), when the fields do
// not make a request.
bool BuildOldCall(const CalendarAPIBaseRequest &request, const OldForm &form, const std::string &domain, HttpJob &job,
                  std::string &why, const char *root = "/calendar/v3");

// The maker's forms (KaloCalendarOldRequests.cpp): the form of a maker type (null for another
// type) and its call.
const OldForm *FindKaloOldForm(int32_t type);
bool BuildKaloOldCall(const CalendarAPIBaseRequest &request, const OldForm &form, const std::string &domain,
                      HttpJob &job, std::string &why);

} // namespace calendar_old_requests

} // namespace TX_webservice
