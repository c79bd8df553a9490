#pragma once
// What the builders of the module's calendar requests share (CalendarOldRequests.cpp and the
// maker's resource forms in KaloCalendarResourceRequests.cpp): a request type's form, the reader
// of the request's fields and the query and JSON helpers. Private to the module.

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

std::string WriteCompact(const Json::Value &value);
// Appends name=value (the value percent-encoded) to the URL's query.
void AddQuery(std::string &url, const char *name, const std::string &value);
void SetIfNotEmpty(Json::Value &object, const char *member, const std::string &value);

// The maker's resource, profile, attachment and ICS forms (KaloCalendarResourceRequests.cpp).
const OldForm *FindKaloResourceForm(int32_t type);
// Method, URL, headers and body of one of them; false, with the reason (no field value in it),
// when the fields do not make a request.
bool BuildKaloResourceCall(const CalendarRequestFields &fields, const OldForm &form, const std::string &domain,
                           HttpJob &job, std::string &why);

} // namespace calendar_old_requests

} // namespace TX_webservice
