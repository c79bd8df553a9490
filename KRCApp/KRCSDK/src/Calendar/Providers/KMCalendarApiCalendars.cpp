// The maker calendar accessor's calendar operations that the web-service module composes itself:
// calendar-list entries, calendars, the user's settings, the colours, a calendar's access rules
// and the members of a group invited to an event. The Google completions of the same operations
// report most answers; the settings update and the group listing are reported here.

#include <pmx/Logging.h>

#include "Calendar/Parsers/KaloCalendarApiParser.h"
#include "Calendar/Providers/GoogleModuleRequestFills.h"
#include "Calendar/Providers/KMCalendarApiAccessor.h"
#include "Calendar/Providers/MyKaloCalendarAPIRequest.h"

namespace kalo_calendarapp {

int KMCalendarApiAccessor::InsertCalendarList(const InsertCalendarListQueryParam_ &query, CalText &requestId) {
    // The maker's calendar-list colours go as given.
    return EmitKaloModuleRequest<TX_webservice::KaloCalendarAPIInsertCalendarListRequest>(
        "InsertCalendarList", &KMCalendarApiAccessor::OnInsertCalendarListDone,
        [&](TX_webservice::KaloCalendarAPIInsertCalendarListRequest &r) {
            r.calendarId = query.texts[0];
            r.summaryOverride = query.texts[1];
            r.backgroundColor = query.texts[2];
            r.foregroundColor = query.texts[3];
            r.value = query.value;
            r.text = query.text;
            r.values = query.values;
            r.reminders = query.reminders;
        },
        requestId);
}

int KMCalendarApiAccessor::DeleteCalendarList(const CalText &calendarId, CalText &requestId) {
    return EmitKaloModuleRequest<TX_webservice::KaloCalendarAPIDeleteCalendarListRequest>(
        "DeleteCalendarList", &KMCalendarApiAccessor::OnDeleteCalendarListDone,
        [&](TX_webservice::KaloCalendarAPIDeleteCalendarListRequest &r) { r.calendarId = calendarId; }, requestId);
}

int KMCalendarApiAccessor::GetCalendarList(const CalText &calendarId, CalText &requestId) {
    return EmitKaloModuleRequest<TX_webservice::KaloCalendarAPIGetCalendarListRequest>(
        "GetCalendarList", &KMCalendarApiAccessor::OnGetCalendarListDone,
        [&](TX_webservice::KaloCalendarAPIGetCalendarListRequest &r) { r.calendarId = calendarId; }, requestId);
}

int KMCalendarApiAccessor::GetCalendar(const CalText &calendarId, CalText &requestId) {
    return EmitKaloModuleRequest<TX_webservice::KaloCalendarAPIGetCalendarRequest>(
        "GetCalendar", &KMCalendarApiAccessor::OnGetCalendarDone,
        [&](TX_webservice::KaloCalendarAPIGetCalendarRequest &r) { r.calendarId = calendarId; }, requestId);
}

int KMCalendarApiAccessor::DeleteCalendar(const CalText &calendarId, CalText &requestId) {
    return EmitKaloModuleRequest<TX_webservice::KaloCalendarAPIDeleteCalendarRequest>(
        "DeleteCalendar", &KMCalendarApiAccessor::OnDeleteCalendarDone,
        [&](TX_webservice::KaloCalendarAPIDeleteCalendarRequest &r) { r.calendarId = calendarId; }, requestId);
}

int KMCalendarApiAccessor::InsertCalendar(const InsertCalendarQueryParam_ &query, CalText &requestId) {
    return EmitKaloModuleRequest<TX_webservice::KaloCalendarAPIInsertCalendarRequest>(
        "InsertCalendar", &KMCalendarApiAccessor::OnInsertCalendarDone,
        [&](TX_webservice::KaloCalendarAPIInsertCalendarRequest &r) { google_module_fills::Fill(r, query); },
        requestId);
}

int KMCalendarApiAccessor::PatchCalendar(const PatchCalendarQueryParam_ &query, CalText &requestId) {
    if (query.fieldMap.find("calendarID") == query.fieldMap.end()) return 0;
    return EmitKaloModuleRequest<TX_webservice::KaloCalendarAPIPatchCalendarRequest>(
        "PatchCalendar", &KMCalendarApiAccessor::OnPatchCalendarDone,
        [&](TX_webservice::KaloCalendarAPIPatchCalendarRequest &r) { google_module_fills::Fill(r, query); }, requestId);
}

int KMCalendarApiAccessor::ListCalendarUserSettings(CalText &requestId, int32_t value1, int32_t value2) {
    return EmitKaloModuleRequest<TX_webservice::KaloCalendarAPIListCalendarUserSettingsRequest>(
        "ListCalendarUserSettings", &KMCalendarApiAccessor::OnListCalendarUserSettingsDone,
        [&](TX_webservice::KaloCalendarAPIListCalendarUserSettingsRequest &r) {
            r.value1 = value1;
            r.value2 = value2;
        },
        requestId);
}

int KMCalendarApiAccessor::UpdateCalendarUserSettings(const UpdateCalendarUserSettingsQueryParam_ &query,
                                                      CalText &requestId) {
    return EmitKaloModuleRequest<TX_webservice::KaloCalendarAPIUpdateUserSettingsRequest>(
        "UpdateCalendarUserSettings", &KMCalendarApiAccessor::OnUpdateCalendarUserSettingsDone,
        [&](TX_webservice::KaloCalendarAPIUpdateUserSettingsRequest &r) { r.settings = query.settings; }, requestId);
}

int KMCalendarApiAccessor::GetColors(CalText &requestId) {
    return EmitKaloModuleRequest<TX_webservice::KaloCalendarAPIGetColorsRequest>(
        "GetColors", &KMCalendarApiAccessor::OnGetColorsDone, [](TX_webservice::KaloCalendarAPIGetColorsRequest &) {},
        requestId);
}

int KMCalendarApiAccessor::ListCalendarACLRules(const ListCalendarACLRulesQueryParam_ &query, CalText &requestId) {
    return EmitKaloModuleRequest<TX_webservice::KaloCalendarAPIListCalendarACLRulesRequest>(
        "ListCalendarACLRules", &KMCalendarApiAccessor::OnListCalendarACLRulesDone,
        [&](TX_webservice::KaloCalendarAPIListCalendarACLRulesRequest &r) { r.calendarId = query.calendarId; },
        requestId);
}

int KMCalendarApiAccessor::InsertCalendarACLRules(const InsertCalendarACLRulesQueryParam_ &query, CalText &requestId) {
    return EmitKaloModuleRequest<TX_webservice::KaloCalendarAPIInsertCalendarACLRulesRequest>(
        "InsertCalendarACLRules", &KMCalendarApiAccessor::OnInsertCalendarACLRulesDone,
        [&](TX_webservice::KaloCalendarAPIInsertCalendarACLRulesRequest &r) { google_module_fills::Fill(r, query); },
        requestId);
}

int KMCalendarApiAccessor::PatchCalendarACLRules(const PatchCalendarACLRulesQueryParam_ &query, CalText &requestId) {
    return EmitKaloModuleRequest<TX_webservice::KaloCalendarAPIPatchCalendarACLRulesRequest>(
        "PatchCalendarACLRules", &KMCalendarApiAccessor::OnPatchCalendarACLRulesDone,
        [&](TX_webservice::KaloCalendarAPIPatchCalendarACLRulesRequest &r) { google_module_fills::Fill(r, query); },
        requestId);
}

int KMCalendarApiAccessor::DeleteCalendarACLRules(const CalText &calendarId, const CalText &ruleId,
                                                  CalText &requestId) {
    return EmitKaloModuleRequest<TX_webservice::KaloCalendarAPIDeleteCalendarACLRulesRequest>(
        "DeleteCalendarACLRules", &KMCalendarApiAccessor::OnDeleteCalendarACLRulesDone,
        [&](TX_webservice::KaloCalendarAPIDeleteCalendarACLRulesRequest &r) {
            r.calendarId = calendarId;
            r.ruleId = ruleId;
        },
        requestId);
}

int KMCalendarApiAccessor::GetCalendarACLRules(const CalText &calendarId, const CalText &ruleId, CalText &requestId) {
    return EmitKaloModuleRequest<TX_webservice::KaloCalendarAPIGetCalendarACLRulesRequest>(
        "GetCalendarACLRules", &KMCalendarApiAccessor::OnGetCalendarACLRulesDone,
        [&](TX_webservice::KaloCalendarAPIGetCalendarACLRulesRequest &r) {
            r.calendarId = calendarId;
            r.ruleId = ruleId;
        },
        requestId);
}

// ---- the group-member listing

int KMCalendarApiAccessor::ListEventGroupMembers(const ListEventGroupMembersQueryParam_ &query,
                                                 const CalText &pageToken, const CalText &groupRequestId,
                                                 CalText &requestId) {
    if (!m_pWebServiceAPI) return 0;
    auto *r =
        new MyKaloCalendarAPIListGroupMembersRequest(this, &KMCalendarApiAccessor::OnListEventGroupMembersDone, m_life);
    // A follow-up page that does not go out ends its listing: what it gathered must not leak into
    // a later listing of the same group.
    auto endListing = [&] {
        if (!groupRequestId.IsEmpty()) {
            m_mapPendingGroupMembers.erase(query.groupKey);
            EndChain(groupRequestId);
        }
        delete r;
        return 0;
    };
    if (!SetKaloCalendarAccessToken(r)) return endListing();
    r->text1 = query.text1;
    r->text2 = query.text2;
    r->groupKey = query.groupKey;
    r->pageToken = pageToken;
    r->groupRequestId = groupRequestId;
    if (!m_pWebServiceAPI->EmitRequest(r, 1)) {
        PMX_LOG(4) << "[KMCalendarApiAccessor::ListGroupMembers] Failed to emit request";
        return endListing();
    }
    requestId = r->requestID;
    PMX_LOG(2) << "[KMCalendarApiAccessor::ListGroupMembers] Emit request:" << requestId;
    if (groupRequestId.IsEmpty()) r->groupRequestId = r->requestID;
    if (pageToken.IsEmpty()) m_mapPendingGroupMembers.emplace(query.groupKey, std::vector<GoogleCalendarAttendee_>());
    return 1;
}

void KMCalendarApiAccessor::OnListEventGroupMembersDone(
    const TX_webservice::KaloCalendarAPIListGroupMembersRequest *r) {
    PMX_LOG(2) << "[KMCalendarApiAccessor::OnListGroupMembersDone]";
    if (!r) return;
    PMX_LOG(2) << "[KMCalendarApiAccessor::OnListGroupMembersDone] return code : " << r->resultCode;
    CalText next;
    auto pending = m_mapPendingGroupMembers.find(r->groupKey);
    if (pending != m_mapPendingGroupMembers.end() && r->resultCode == 0)
        KaloCalendarApiParser::ParseKaloListGroupMembers(r->responseBody, pending->second, next);
    KMCalendarAPIErrorInfo_s error;
    error.errorCode = static_cast<uint32_t>(r->resultCode);
    HandleListEventGroupMembers(r, next, error);
    delete r;
}

void KMCalendarApiAccessor::HandleListEventGroupMembers(const TX_webservice::KaloCalendarAPIListGroupMembersRequest *r,
                                                        const CalText &nextPageToken,
                                                        const KMCalendarAPIErrorInfo_s &error) {
    if (!r) return;
    KMCalendarAPIErrorInfo_s outcome = error;
    if (error.errorCode == 0 && !nextPageToken.IsEmpty()) {
        // A token seen before or one page too many ends the listing with what it gathered.
        if (MayFollowPage(r->groupRequestId, nextPageToken)) {
            ListEventGroupMembersQueryParam_ query;
            query.text1 = r->text1;
            query.text2 = r->text2;
            query.groupKey = r->groupKey;
            CalText unused;
            ListEventGroupMembers(query, nextPageToken, r->groupRequestId, unused);
            return;
        }
        outcome.errorCode = kUnreadPage;
    }
    EndChain(r->groupRequestId);
    auto pending = m_mapPendingGroupMembers.find(r->groupKey);
    if (pending == m_mapPendingGroupMembers.end()) return;
    if (m_pCalendarSink) m_pCalendarSink->HandleListGroupMembers(outcome, r->groupRequestId, pending->second);
    m_mapPendingGroupMembers.erase(pending);
}

// ---- completions: the Google completion reports, this one destroys the request

void KMCalendarApiAccessor::OnInsertCalendarListDone(const TX_webservice::KaloCalendarAPIInsertCalendarListRequest *r) {
    GoogleApiAccessor::OnInsertCalendarListDone(r);
    delete r;
}

void KMCalendarApiAccessor::OnDeleteCalendarListDone(const TX_webservice::KaloCalendarAPIDeleteCalendarListRequest *r) {
    GoogleApiAccessor::OnDeleteCalendarListDone(r);
    delete r;
}

void KMCalendarApiAccessor::OnGetCalendarListDone(const TX_webservice::KaloCalendarAPIGetCalendarListRequest *r) {
    GoogleApiAccessor::OnGetCalendarListDone(r);
    delete r;
}

void KMCalendarApiAccessor::OnGetCalendarDone(const TX_webservice::KaloCalendarAPIGetCalendarRequest *r) {
    GoogleApiAccessor::OnGetCalendarDone(r);
    delete r;
}

void KMCalendarApiAccessor::OnDeleteCalendarDone(const TX_webservice::KaloCalendarAPIDeleteCalendarRequest *r) {
    GoogleApiAccessor::OnDeleteCalendarDone(r);
    delete r;
}

void KMCalendarApiAccessor::OnInsertCalendarDone(const TX_webservice::KaloCalendarAPIInsertCalendarRequest *r) {
    GoogleApiAccessor::OnInsertCalendarDone(r);
    delete r;
}

void KMCalendarApiAccessor::OnPatchCalendarDone(const TX_webservice::KaloCalendarAPIPatchCalendarRequest *r) {
    GoogleApiAccessor::OnPatchCalendarDone(r);
    delete r;
}

void KMCalendarApiAccessor::OnListCalendarUserSettingsDone(
    const TX_webservice::KaloCalendarAPIListCalendarUserSettingsRequest *r) {
    GoogleApiAccessor::OnListCalendarUserSettingsDone(r);
    delete r;
}

void KMCalendarApiAccessor::OnGetColorsDone(const TX_webservice::KaloCalendarAPIGetColorsRequest *r) {
    GoogleApiAccessor::OnGetColorsDone(r);
    delete r;
}

void KMCalendarApiAccessor::OnListCalendarACLRulesDone(
    const TX_webservice::KaloCalendarAPIListCalendarACLRulesRequest *r) {
    GoogleApiAccessor::OnListCalendarACLRulesDone(r);
    delete r;
}

void KMCalendarApiAccessor::OnInsertCalendarACLRulesDone(
    const TX_webservice::KaloCalendarAPIInsertCalendarACLRulesRequest *r) {
    GoogleApiAccessor::OnInsertCalendarACLRulesDone(r);
    delete r;
}

void KMCalendarApiAccessor::OnPatchCalendarACLRulesDone(
    const TX_webservice::KaloCalendarAPIPatchCalendarACLRulesRequest *r) {
    GoogleApiAccessor::OnPatchCalendarACLRulesDone(r);
    delete r;
}

void KMCalendarApiAccessor::OnDeleteCalendarACLRulesDone(
    const TX_webservice::KaloCalendarAPIDeleteCalendarACLRulesRequest *r) {
    GoogleApiAccessor::OnDeleteCalendarACLRulesDone(r);
    delete r;
}

void KMCalendarApiAccessor::OnGetCalendarACLRulesDone(
    const TX_webservice::KaloCalendarAPIGetCalendarACLRulesRequest *r) {
    GoogleApiAccessor::OnGetCalendarACLRulesDone(r);
    delete r;
}

void KMCalendarApiAccessor::OnUpdateCalendarUserSettingsDone(
    const TX_webservice::KaloCalendarAPIUpdateUserSettingsRequest *r) {
    PMX_LOG(2) << "[KMCalendarApiAccessor::OnUpdateCalendarUserSettingsDone]";
    if (!r) return;
    PMX_LOG(2) << "[KMCalendarApiAccessor::OnUpdateCalendarUserSettingsDone] return code : " << r->resultCode;
    const uint32_t code = static_cast<uint32_t>(r->resultCode);
    CalendarUserSettings_ settings;
    if (code == 0) GoogleApiParser::ParseGoogleCalendarUserSettings(r->responseBody, settings);
    if (m_pCalendarSink) m_pCalendarSink->HandleUpdateCalendarUserSettings(code, r->requestID, settings);
    delete r;
}

} // namespace kalo_calendarapp
