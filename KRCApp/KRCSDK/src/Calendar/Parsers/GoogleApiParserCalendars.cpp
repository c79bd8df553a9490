// The Google-format answers besides events: calendar lists and folders, a calendar, access rules,
// user settings and the working-hours setting, free/busy and the user profile.

#include <pmx/Logging.h>

#include "Calendar/Core/KaloCalendarTimeUtil.h"
#include "Calendar/Parsers/GoogleApiParser.h"
#include "Calendar/Parsers/GoogleApiParserJson.h"
#include <pmx/JsonValue.h>
#include <pmx/StringNumber.h>

namespace kalo_calendarapp {

namespace google_calendar_parser {

namespace cj = calendar_json;
using Text = Pmx::CStringT<char>;

// Reads the text; logs the function's line with the reader's error text when it does not read.
bool ReadLogged(const Text &text, Json::Value &root, const char *failureLine) {
    std::string errors;
    if (cj::ReadText(text, root, errors)) return true;
    PMX_LOG(4) << failureLine << errors;
    return false;
}

// The id/value pair of one setting item: 0 with the given function's line when it is not usable.
bool SettingPair(const Json::Value &item, const char *function, Text &id, Text &value) {
    // Both callers check that the item is an object first; jsoncpp's isMember may not be used on
    // an array or a scalar.
    if (!item.isMember("id") || !item.isMember("value")) {
        PMX_LOG(3) << "[GoogleApiParser::" << function << "] One item do not have key id or value";
        return false;
    }
    const Json::Value &idValue = item["id"];
    const Json::Value &valueValue = item["value"];
    // isMember is also true for a key written with an explicit null, so null is tested on its own.
    if (idValue.isNull() || valueValue.isNull()) {
        PMX_LOG(3) << "[GoogleApiParser::" << function << "] One item has no id or no value";
        return false;
    }
    // asString would turn a number or a bool into text, so the type is checked first: {"value":
    // "60"} is taken and {"value": 60} is refused.
    if (!idValue.isString() || !valueValue.isString()) {
        PMX_LOG(3) << "[GoogleApiParser::" << function << "] One item is not string!";
        return false;
    }
    id = idValue.asString();
    value = valueValue.asString();
    // By now id and value are already overwritten, so the caller may use them only when the result
    // is true.
    if (id.IsEmpty() || value.IsEmpty()) {
        PMX_LOG(3) << "[GoogleApiParser::" << function << "] id string or value string is empty";
        return false;
    }
    return true;
}

// Gives the text field of s that belongs to a setting id, or null for an id outside the table. The
// pointer points into s and is valid only as long as s is. A new plain text setting needs just one
// more row here; defaultGuestPermissions has no row because it is a number and its caller handles
// it before coming here.
Text *SettingField(CalendarUserSettings_ &s, const Text &id) {
    const std::pair<const char *, Text CalendarUserSettings_::*> fields[] = {
        {"dateFieldOrder", &CalendarUserSettings_::dateFieldOrder},
        {"defaultEventLength", &CalendarUserSettings_::defaultEventLength},
        {"format24HourTime", &CalendarUserSettings_::format24HourTime},
        {"hideInvitations", &CalendarUserSettings_::hideInvitations},
        {"hideWeekends", &CalendarUserSettings_::hideWeekends},
        {"locale", &CalendarUserSettings_::locale},
        {"remindOnRespondedEventsOnly", &CalendarUserSettings_::remindOnRespondedEventsOnly},
        {"showDeclinedEvents", &CalendarUserSettings_::showDeclinedEvents},
        {"showInstantMeeting", &CalendarUserSettings_::showInstantMeeting},
        {"displaySecondaryTimezone", &CalendarUserSettings_::displaySecondaryTimezone},
        {"secondaryTimezone", &CalendarUserSettings_::secondaryTimezone},
        {"primaryTimezoneLabel", &CalendarUserSettings_::primaryTimezoneLabel},
        {"secondaryTimezoneLabel", &CalendarUserSettings_::secondaryTimezoneLabel},
        {"timezone", &CalendarUserSettings_::timezone},
        {"useKeyboardShortcuts", &CalendarUserSettings_::useKeyboardShortcuts},
        {"weekStart", &CalendarUserSettings_::weekStart},
        {"workingHours", &CalendarUserSettings_::workingHours},
        {"displayWorkDay", &CalendarUserSettings_::displayWorkDay},
        {"customLabels", &CalendarUserSettings_::customLabels},
        {"autoAddKaloMeeting", &CalendarUserSettings_::autoAddKaloMeeting},
        {"defaultAddOnType", &CalendarUserSettings_::defaultAddOnType},
        {"dateViewSelected", &CalendarUserSettings_::dateViewSelected},
        {"displayAnytimeMeeting", &CalendarUserSettings_::displayAnytimeMeeting},
        {"reducePastEventBrightness", &CalendarUserSettings_::reducePastEventBrightness},
        {"addInvitations", &CalendarUserSettings_::addInvitations},
        {"viewCalendarsSideBySideInDayView", &CalendarUserSettings_::viewCalendarsSideBySideInDayView},
        {"showWeekNumbers", &CalendarUserSettings_::showWeekNumbers},
        {"showWorldClock", &CalendarUserSettings_::showWorldClock},
        {"worldClocks", &CalendarUserSettings_::worldClocks},
    };
    for (const auto &field : fields)
        if (id == field.first) return &(s.*field.second);
    return nullptr;
}

// Exact match against a name table; the index, or -1.
int IndexOf(const Text &text, std::initializer_list<const char *> names) {
    // The position in the list is the result, and callers store it or use it as an index, so the
    // order of the names is part of the stored data. For "user" in {"default", "user", "group",
    // "domain"} the result is 1.
    int i = 0;
    for (const char *name : names) {
        if (text == name) return i;
        ++i;
    }
    return -1;
}

} // namespace google_calendar_parser

namespace gcp = google_calendar_parser;
namespace cj = calendar_json;

// Reads one page of the calendar list. Calendars and folders are appended to what the vectors
// already hold, so successive pages can be gathered in the same ones, while the page token is
// replaced. Each 0 is returned before any output is touched.
int GoogleApiParser::ParseGoogleCalendarList(const Text &text, std::vector<CalendarListResource_> &calendars,
                                             std::vector<CalendarFolder_> &folders, Text &nextPageToken) {
    Json::Value root;
    if (!gcp::ReadLogged(text, root, "[GoogleApiParser::ParseGoogleCalendarList] Failed to parse JSON data for:"))
        return 0;
    PMX_LOG(2) << "[GoogleApiParser::ParseGoogleCalendarList]: input = "
               << "*****";
    // The object check comes first because a lookup by key is not allowed on an array. A page with
    // an empty items array is a success with no calendars; a page without items is a failure.
    if (!root.isObject() || !root["items"].isArray()) return 0;
    for (const Json::Value &element : root["items"]) {
        if (element.isNull()) continue;
        CalendarListResource_ entry;
        // The result can be ignored: a refused element returns before anything is filled, so its
        // id stays empty and the check below drops it. That check also asks for an access role,
        // which the parser itself does not require.
        ParseGoogleCalendarListInJson(element, entry);
        if (!entry.id.IsEmpty() && !entry.accessRole.IsEmpty())
            calendars.push_back(std::move(entry));
        else
            PMX_LOG(3) << "ParseGoogleCalendarList"
                       << ":"
                       << " One item has no id or no accessRole";
    }
    // Folders are optional, and the result is not used because it is 0 for an empty folder list
    // too, which must not fail the page.
    if (root["folders"].isArray()) ParseCalendarFoldersInJson(root["folders"], folders);
    // Cleared first so that the last page, which has no token, cannot leave the token of an
    // earlier page behind and make it look as if more pages follow.
    nextPageToken.clear();
    Pmx::ReadJsonText(root, "nextPageToken", nextPageToken, false);
    return 1;
}

// Reads an answer that is itself one calendar, without an items array around it. Unlike the list
// version it does not ask for an access role: an entry with a text id is enough.
int GoogleApiParser::ParseGoogleCalendarList(const Text &text, CalendarListResource_ &calendar) {
    Json::Value root;
    if (!gcp::ReadLogged(text, root, "[GoogleApiParser::ParseGoogleCalendarList] Failed to parse JSON input for:"))
        return 0;
    PMX_LOG(2) << "[GoogleApiParser::ParseGoogleCalendarList]: input = "
               << "*****";
    if (root.isNull()) return 0;
    return ParseGoogleCalendarListInJson(root, calendar);
}

// Fills one calendar from its JSON object; only a missing or non-text id makes it fail, and then
// nothing has been written. The value is const here, so looking up an absent key gives a null
// value and adds nothing to the tree. It is not static because the two colour lookups need the
// object's colour tables.
int GoogleApiParser::ParseGoogleCalendarListInJson(const Json::Value &value, CalendarListResource_ &calendar) {
    if (!value.isObject() || !value["id"].isString()) return 0;
    Pmx::ReadJsonText(value, "id", calendar.id, false);
    Pmx::ReadJsonText(value, "colorId", calendar.colorId, false);
    Text background;
    // The order matters. The answer's own colorId is read above, the background is then translated
    // to its new colour, and the second lookup works on that translated colour, not on the raw
    // one. As it writes to the same colorId, a match by background takes precedence over the id in
    // the answer.
    if (Pmx::ReadJsonText(value, "backgroundColor", background, false)) {
        GoogleOldColorsMatchNewColors(background, calendar.backgroundColor);
        GoogleBkColorToKaloCalColorId(calendar.backgroundColor, calendar.colorId);
    }
    Pmx::ReadJsonText(value, "foregroundColor", calendar.foregroundColor, false);
    Pmx::ReadJsonText(value, "summary", calendar.summary, false);
    // An entry without a summary, or with an empty one, is shown under its resource name instead.
    if (calendar.summary.IsEmpty()) Pmx::ReadJsonText(value, "resourceName", calendar.summary, false);
    Pmx::ReadJsonText(value, "summaryOverride", calendar.summaryOverride, false);
    Pmx::ReadJsonText(value, "description", calendar.description, false);
    Pmx::ReadJsonText(value, "timeZone", calendar.timeZone, false);
    Pmx::ReadJsonBool(value, "selected", calendar.selected);
    Pmx::ReadJsonBool(value, "hidden", calendar.hidden);
    Pmx::ReadJsonText(value, "accessRole", calendar.accessRole, false);
    Pmx::ReadJsonBool(value, "primary", calendar.primary);
    if (value["defaultAllDayReminders"].isArray())
        ParseCalendarReminders(value["defaultAllDayReminders"], calendar.defaultAllDayReminders);
    if (value["defaultReminders"].isArray())
        ParseCalendarReminders(value["defaultReminders"], calendar.defaultReminders);
    // Notification settings are optional: whatever does not lead to an array here is passed over
    // without failing the calendar.
    const Json::Value &notifications = Pmx::JsonMember(value["notificationSettings"], "notifications");
    if (notifications.isArray()) {
        for (const Json::Value &element : notifications) {
            if (!element.isObject()) continue;
            CalendarNotification_ notification;
            Text type;
            if (!Pmx::ReadJsonText(element, "method", notification.method, false) ||
                !Pmx::ReadJsonText(element, "type", type, false))
                continue;
            // The stored type is the position in this list, from 0 for "eventCreation" to 4 for
            // "agenda". A new name must go at the end, or the numbers of the others shift.
            notification.type =
                gcp::IndexOf(type, {"eventCreation", "eventChange", "eventCancellation", "eventResponse", "agenda"});
            // An unknown type drops this one notification; the others and the calendar are kept.
            if (notification.type < 0) continue;
            calendar.notifications.push_back(std::move(notification));
        }
    }
    Pmx::ReadJsonText(value, "userType", calendar.userType, false);
    return 1;
}

// Appends the folders that can be read and skips the rest. The result is 1 only when at least one
// was appended, so 0 can also mean an empty list and not just bad input.
int GoogleApiParser::ParseCalendarFoldersInJson(const Json::Value &folders, std::vector<CalendarFolder_> &out) {
    if (!folders.isArray()) return 0;
    bool appended = false;
    for (const Json::Value &element : folders) {
        if (element.isNull()) continue;
        CalendarFolder_ folder;
        // A folder may be half filled when it is refused; it is local to this round, so nothing of
        // it reaches the output.
        if (!ParseCalendarFolderInJson(element, folder)) continue;
        out.push_back(std::move(folder));
        appended = true;
    }
    return appended ? 1 : 0;
}

int GoogleApiParser::ParseCalendarFolderInJson(const Json::Value &value, CalendarFolder_ &folder) {
    if (!value.isObject()) return 0;
    // A folder may come without an id, but an id that is present and cannot be read refuses the
    // whole folder.
    if (value.isMember("id") && !Pmx::ReadJsonText(value, "id", folder.id, true)) return 0;
    Pmx::ReadJsonText(value, "name", folder.name, true);
    Pmx::ReadJsonInt64(value, "position", folder.position);
    Text order;
    // "custom" in upper or lower case gives 1 and other text gives 0; when orderBy cannot be read
    // the folder keeps the value it had.
    if (Pmx::ReadJsonText(value, "orderBy", order, true)) folder.orderBy = order.CompareNoCase("custom") == 0 ? 1 : 0;
    // No items key means a valid folder without items. A key that holds something other than an
    // array, such as "items": null, refuses the folder.
    if (!value.isMember("items")) return 1;
    const Json::Value &items = value["items"];
    if (!items.isArray()) return 0;
    for (const Json::Value &element : items) {
        if (!element.isObject()) continue;
        CalendarFolderItem_ item;
        Pmx::ReadJsonText(element, "id", item.id, true);
        Pmx::ReadJsonInt64(element, "position", item.position);
        folder.items.push_back(std::move(item));
    }
    return 1;
}

// Only the id decides the result. The other four fields are optional, and what their reads return
// is not looked at.
int GoogleApiParser::ParseGoogleCalendarInfo(const Text &text, CalendarResource_ &calendar) {
    Json::Value root;
    if (!gcp::ReadLogged(text, root, "[GoogleApiParser::ParseGoogleCalendarInfo] Failed to parse JSON input for:"))
        return 0;
    PMX_LOG(2) << "[GoogleApiParser::ParseGoogleCalendarInfo]: input = "
               << "*****";
    if (!Pmx::ReadJsonText(root, "id", calendar.id, true)) return 0;
    Pmx::ReadJsonText(root, "summary", calendar.summary, true);
    Pmx::ReadJsonText(root, "description", calendar.description, true);
    Pmx::ReadJsonText(root, "location", calendar.location, true);
    Pmx::ReadJsonText(root, "timeZone", calendar.timeZone, true);
    return 1;
}

// Appends each rule that can be read. A refused rule is left out without failing the answer, so 1
// with fewer rules than items, or with none, is possible.
int GoogleApiParser::ParseGoogleCalendarAclRules(const Text &text, std::vector<CalendarACLRule_> &rules) {
    Json::Value root;
    if (!gcp::ReadLogged(text, root, "[GoogleApiParser::ParseGoogleCalendarAclRules] Failed to parse JSON data for:"))
        return 0;
    PMX_LOG(2) << "[GoogleApiParser::ParseGoogleCalendarAclRules]: input = "
               << "*****";
    if (!root.isObject() || !root["items"].isArray()) return 0;
    for (const Json::Value &element : root["items"]) {
        if (!element.isObject()) continue;
        CalendarACLRule_ rule;
        if (ParseGoogleCalendarAclRuleInJson(element, rule)) rules.push_back(std::move(rule));
    }
    return 1;
}

int GoogleApiParser::ParseGoogleCalendarAclRule(const Text &text, CalendarACLRule_ &rule) {
    Json::Value root;
    if (!gcp::ReadLogged(text, root, "[GoogleApiParser::ParseGoogleCalendarAclRule] Failed to parse JSON input for:"))
        return 0;
    PMX_LOG(2) << "[GoogleApiParser::ParseGoogleCalendarAclRule]: input = "
               << "*****";
    if (root.isNull()) return 0;
    return ParseGoogleCalendarAclRuleInJson(root, rule);
}

// Needs an id and a role key; the scope is optional. Several checks come after fields have been
// written, so a rule for which this returns 0 can be partly filled and should be thrown away, as
// the list version does.
int GoogleApiParser::ParseGoogleCalendarAclRuleInJson(const Json::Value &value, CalendarACLRule_ &rule) {
    if (!value.isObject() || !value.isMember("id")) return 0;
    if (!Pmx::ReadJsonText(value, "id", rule.id, true)) return 0;
    if (!value.isMember("role")) return 0;
    Text role;
    if (Pmx::ReadJsonText(value, "role", role, true)) {
        // The codes have gaps, so the index of the name cannot be stored directly. The two lists
        // run in parallel and must keep the same length and order: "writer" is at index 3 and
        // becomes code 4.
        static const int32_t codes[] = {0, 1, 3, 4, 7};
        const int index = gcp::IndexOf(role, {"none", "freeBusyReader", "reader", "writer", "owner"});
        // A role name outside the list refuses the rule, so it is never kept with a role that the
        // answer did not give.
        if (index < 0) return 0;
        rule.role = codes[index];
    }
    const Json::Value &scope = value["scope"];
    if (scope.isObject() && scope.isMember("type")) {
        Text type;
        if (Pmx::ReadJsonText(scope, "type", type, true)) {
            // Here the index itself is the stored code: 0 for "default", 1 for "user", 2 for
            // "group" and 3 for "domain".
            const int index = gcp::IndexOf(type, {"default", "user", "group", "domain"});
            if (index < 0) return 0;
            rule.scopeType = index;
        }
        if (!Pmx::ReadJsonText(scope, "value", rule.scopeValue, true)) return 0;
    }
    // Every accepted rule gets the same list, whatever its own role: all the codes above except 0,
    // "none". The codes are appended, so the rule passed in must be a new one; reading into the
    // same rule twice would list them twice.
    for (int32_t code : {1, 3, 4, 7})
        rule.allowedRoles.push_back(code);
    return 1;
}

// Goes through the id/value items and copies each known one into its field. Unusable items and
// unknown ids are skipped, settings that the answer does not mention keep the value they had, and
// when an id occurs twice the later item wins.
int GoogleApiParser::ParseGoogleCalendarUserSettings(const Text &text, CalendarUserSettings_ &settings) {
    Json::Value root;
    if (!gcp::ReadLogged(text, root,
                         "[GoogleApiParser::ParseGoogleCalendarUserSettings] Failed to parse JSON input for:"))
        return 0;
    PMX_LOG(2) << "[GoogleApiParser::ParseGoogleCalendarUserSettings]: input = "
               << "*****";
    if (!root.isObject() || !root["items"].isArray()) return 0;
    for (const Json::Value &item : root["items"]) {
        if (!item.isObject()) continue;
        Text id, value;
        if (!gcp::SettingPair(item, "ParseGoogleCalendarUserSettings", id, value)) continue;
        // The one setting kept as a number goes through its setter. Text that does not read as an
        // unsigned number leaves the permissions as they were.
        if (id == "defaultGuestPermissions") {
            uint32_t permissions = 0;
            if (Pmx::StringToUInt(value, permissions)) settings.SetDefaultGuestPermissions(permissions);
            continue;
        }
        if (Text *field = gcp::SettingField(settings, id)) *field = value;
    }
    return 1;
}

// Reads an answer that is one setting object with id and value at the top level, not an items
// list. The batch reader of user settings calls it for each inner answer.
int GoogleApiParser::ParseGoogleCalendarWorkingHours(const Text &text, Text &workingHours) {
    Json::Value root;
    if (!gcp::ReadLogged(text, root,
                         "[GoogleApiParser::ParseGoogleCalendarWorkingHours] Failed to parse JSON input for:"))
        return 0;
    PMX_LOG(2) << "[GoogleApiParser::ParseGoogleCalendarWorkingHours]: input = "
               << "*****";
    if (!root.isObject()) return 0;
    Text id, value;
    // SettingPair relies on the object check just above.
    if (!gcp::SettingPair(root, "ParseGoogleCalendarWorkingHours", id, value)) return 0;
    // A well-formed setting with another id still returns 1 but leaves workingHours untouched, so
    // 1 alone does not tell the caller that hours were read.
    if (id == "workingHours") workingHours = value;
    return 1;
}

// Needs both time bounds and a calendars object. The bounds are written as they are read, so a 0
// can leave the response with one or both of them set.
int GoogleApiParser::ParseGoogleCalendarBusyStatus(const Text &text, GoogleCalendarGetFreeBusyResponse_ &response) {
    Json::Value root;
    if (!gcp::ReadLogged(text, root,
                         "[GoogleApiParser::ParseGoogleCalendarBusyStatus] Failed to parse JSON input for:"))
        return 0;
    PMX_LOG(2) << "[GoogleApiParser::ParseGoogleCalendarBusyStatus]: input = "
               << "*****";
    if (!root.isObject() || !root.isMember("timeMin") || !root.isMember("timeMax")) return 0;
    Text time;
    if (!Pmx::ReadJsonText(root, "timeMin", time, true)) return 0;
    response.timeMin = KaloCalendarTimeUtil::StringToTimeT(time);
    if (!Pmx::ReadJsonText(root, "timeMax", time, true)) return 0;
    response.timeMax = KaloCalendarTimeUtil::StringToTimeT(time);
    const Json::Value &calendars = root["calendars"];
    if (!calendars.isObject()) return 0;
    return ParseGoogleCalendarBusyPeriods(calendars, response);
}

// The calendars object is keyed by calendar id, and each value holds that calendar's busy array.
// jsoncpp walks object members in key order, so the response lists the calendars sorted by id and
// not as they stood in the answer.
int GoogleApiParser::ParseGoogleCalendarBusyPeriods(const Json::Value &calendars,
                                                    GoogleCalendarGetFreeBusyResponse_ &response) {
    if (!calendars.isObject()) return 0;
    for (auto it = calendars.begin(); it != calendars.end(); ++it) {
        const Json::Value &busy = Pmx::JsonMember(*it, "busy");
        // A calendar without a busy array is passed over, and the others are still read.
        if (!busy.isArray()) continue;
        GoogleCalendarBusyCalendar_ calendar;
        calendar.calendarId = it.name();
        for (const Json::Value &element : busy) {
            // A period needs both ends; one with just a start or just an end is skipped.
            if (!element.isObject() || !element.isMember("start") || !element.isMember("end")) continue;
            if (element["start"].isNull() || element["end"].isNull()) {
                PMX_LOG(3) << "[GoogleApiParser::ParseGoogleCalendarBusyPeriods] One item has no start or no end";
                continue;
            }
            GoogleCalendarBusyPeriod_ period;
            Text time;
            if (Pmx::ReadJsonText(element, "start", time, true))
                period.start = KaloCalendarTimeUtil::StringToTimeT(time);
            time.clear();
            if (Pmx::ReadJsonText(element, "end", time, true)) period.end = KaloCalendarTimeUtil::StringToTimeT(time);
            Pmx::ReadJsonText(element, "workingLocation", period.workingLocation, true);
            Pmx::ReadJsonText(element, "type", period.type, true);
            calendar.busy.push_back(std::move(period));
        }
        // A calendar without usable periods is left out. For {"a": {"busy": []}, "b": {"busy":
        // [one period]}} the response gets only b, and the result is still 1. A caller must
        // therefore read an absent calendar as "no busy time reported", which does not prove that
        // it was found and is free.
        if (!calendar.busy.empty()) response.calendars.push_back(std::move(calendar));
    }
    return 1;
}

int GoogleApiParser::ParseGoogleUserProfile(const Text &text, kalo_data::GoogleUserProfile_s &profile) {
    // Read as JSON, not with the flat key/value splitter of the web-service layer: that one cuts a
    // value at every comma, so a display name such as "Doe, Jane" would arrive broken.
    Json::Value root;
    std::string errors;
    // The object check belongs to the same test because the lookups by key below are not allowed
    // on an array or a scalar.
    if (!cj::ReadText(text, root, errors) || !root.isObject()) {
        PMX_LOG(4) << "[GoogleApiParser::ParseGoogleUserProfile] Failed to parse JSON input";
        return 0;
    }
    PMX_LOG(2) << "[GoogleApiParser::ParseGoogleUserProfile] Response is: "
               << "*****";
    // Each top-level value as text: strings as they are, other scalars in their JSON form.
    const auto valueText = [&root](const char *key) {
        // root is not const, so asking for an absent key adds a null member to this local tree.
        // The null matches neither test below and comes out as empty text.
        const Json::Value &member = root[key];
        if (member.isString()) return Text(member.asString());
        if (member.isBool() || member.isNumeric()) return Text(member.asString());
        return Text();
    };
    profile.id = valueText("id");
    // The address is kept in lower case, so code that compares it with another address has to
    // lower that one too.
    profile.email = cj::Lower(valueText("email").str());
    // Works for both the JSON value true and the text "true", as valueText gives "true" for each.
    // The flag is only ever cleared here: for a verified address it keeps the value that the
    // profile came in with.
    if (valueText("verified_email") != "true") profile.verified = 0;
    profile.name = valueText("name");
    profile.givenName = valueText("given_name");
    profile.familyName = valueText("family_name");
    profile.picture = valueText("picture");
    profile.gender = valueText("gender");
    profile.locale = valueText("locale");
    // Missing fields do not make the call fail: they are overwritten with empty text, so a caller
    // that needs an id or an address has to check for it.
    return 1;
}

} // namespace kalo_calendarapp
