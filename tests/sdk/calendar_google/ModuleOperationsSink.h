/*
 * Gives tests a sink that remembers the latest answer of a module operation, and a filled
 * calendar-list entry to send. Each override passes the code and request id to Note, which also
 * counts the call and names its kind, and then stores the payload where it keeps one. A new answer
 * overwrites the shared code and id, while records of other kinds stay from earlier answers. A
 * test should therefore check the count and the kind before it reads a record.
 */
#pragma once
// What the calendar service sink hears of the accessors' module operations: each answer's kind,
// code and request id, and the records it carried.

#include <string>
#include <vector>

#include "Calendar/Core/CalendarRequestRecords.h"
#include "Calendar/Core/IKMCalendarServiceSink.h"

namespace calendar_google_test {

using namespace kalo_calendarapp;

// A calendar-list entry with every field set: the four texts (calendar, name, colours), the value, the fifth text,
// the values and two reminders.
inline InsertCalendarListQueryParam_ WholeCalendarListEntry(const char *calendarId) {
    InsertCalendarListQueryParam_ p;
    p.texts = {calendarId, "Board room", "#d50000", "#ffffff"};
    // 2 to the power of 40 does not fit in 32 bits, so a value narrowed on its way would no longer
    // match.
    p.value = 1LL << 40;
    p.text = "fifth";
    p.values = {3, -1};
    p.reminders.resize(2);
    p.reminders[0].method = 1;
    p.reminders[0].minutes = 30;
    p.reminders[1].minutes = 5;
    return p;
}

struct ModuleOperationsSink : kalo_calendarapp::IKMCalendarServiceSink {
    using IKMCalendarServiceSink::HandleListGroupMembers;

    int calls = 0;
    // Counts member answers apart from calls, which they also increase.
    int groupCalls = 0;
    std::string last;
    // Starts at 1, so a code of 0 proves that a successful answer came in and is not just the
    // initial value.
    uint32_t code = 1;
    CalText id, calendarId, ruleId;
    GOOGCalendarEvent_s event;
    std::vector<TX_webservice::GCCalendarBatchResponse_s> patched;
    CalendarListResource_ entry;
    CalendarResource_ calendar;
    CalendarUserSettings_ settings;
    std::vector<CalendarACLRule_> rules;
    int32_t value1 = 0, value2 = -1;
    std::vector<std::string> members;

    void Note(const char *name, uint32_t c, const CalText &requestId) {
        ++calls;
        last = name;
        code = c;
        id = requestId;
    }
    void HandleCalendarEventReqResponse(uint32_t c, const CalText &r, const GOOGCalendarEvent_s &e) override {
        Note("event", c, r);
        event = e;
    }
    void HandleBatchPatchEvents(uint32_t c, const CalText &r,
                                const std::vector<TX_webservice::GCCalendarBatchResponse_s> &p) override {
        Note("batch patch", c, r);
        patched = p;
    }
    void HandleCalendarListReqResponse(uint32_t c, const CalText &r, const CalendarListResource_ &e) override {
        Note("entry", c, r);
        entry = e;
    }
    void HandleCalendarReqResponse(uint32_t c, const CalText &r, const CalendarResource_ &cal) override {
        Note("calendar", c, r);
        calendar = cal;
    }
    void HandleDeleteCalendar(uint32_t c, const CalText &r) override { Note("calendar deleted", c, r); }
    void HandleACLRuleList(uint32_t c, const CalText &r, const CalText &cal,
                                    const std::vector<CalendarACLRule_> &list) override {
        Note("rules", c, r);
        calendarId = cal;
        rules = list;
    }
    // Only the calendar id is kept; the rule itself is ignored, and rules still holds the last
    // list answer.
    void HandleACLRuleReqResponse(uint32_t c, const CalText &r, const CalText &cal,
                                       const CalendarACLRule_ &) override {
        Note("rule", c, r);
        calendarId = cal;
    }
    void HandleDeleteACLRule(uint32_t c, const CalText &r, const CalText &cal, const CalText &rule) override {
        Note("rule deleted", c, r);
        calendarId = cal;
        ruleId = rule;
    }
    void HandleGetColors(uint32_t c, const CalText &r, const CalendarColorsResource &) override {
        Note("colors", c, r);
    }
    void HandleListCalendarUserSettings(uint32_t c, const CalText &r, const CalendarUserSettings_ &s, int32_t v1,
                                        int32_t v2) override {
        Note("settings", c, r);
        settings = s;
        value1 = v1;
        value2 = v2;
    }
    void HandleUpdateCalendarUserSettings(uint32_t c, const CalText &r, const CalendarUserSettings_ &s) override {
        Note("settings updated", c, r);
        settings = s;
    }
    void HandleListGroupMembers(const KMCalendarAPIErrorInfo_s &e, const CalText &r,
                                std::vector<GoogleCalendarAttendee_> &list) override {
        // This callback has no plain code argument, so the code is taken from the error
        // information.
        Note("members", e.errorCode, r);
        ++groupCalls;
        // Emptied first, so members holds the last answer's addresses only and an empty list
        // leaves it empty.
        members.clear();
        for (const auto &m : list)
            members.push_back(m.email.str());
    }
};

} // namespace calendar_google_test
