// The facade's module requests of workspaces, hot desks, room calendars, calendar access tokens
// and the events service: each fills one request of the module, bound to the receiver's
// completion, and hands it over (EmitTagged).

#include "WebService/KRCWebService.h"

#include <cstdlib>

#include <pmx/Logging.h>
#include <pmx/StringNumber.h>

#include "Util/KRCLog.h"
#include "Util/KRCProtocolTime.h"
#include "Util/KRCRecordDump.h"
#include "WebService/MyDeskCalendarRequests.h"

namespace KRC {

using Text = Pmx::CStringT<char>;
using TextMap = std::map<Text, Text>;

// ---- Workspaces ----

bool KRCWebService::GetWorkspaceFeatures(const Text &workspace) {
    if (!GetTXWebService()) return false;
    auto *r = new MyGetWorkspaceFeaturesRequest(&m_receiver, &KRCWebServiceReceiver::OnGetWorkspaceFeaturesFinished);
    r->SetInputs(workspace);
    return EmitTagged(__func__, "[WebService::GetWorkspaceFeatures]", r, nullptr, false);
}

bool KRCWebService::VerifyWorkspaceReservation(const Text &first, const Text &second) {
    if (!GetTXWebService()) return false;
    auto *r = new MyVerifyWorkspaceReservationRequest(&m_receiver,
                                                      &KRCWebServiceReceiver::OnVerifyWorkspaceReservationFinished);
    r->SetInputs(first, second);
    return EmitTagged(__func__, "[WebService::VerifyWorkspaceReservation]", r, nullptr, false);
}

bool KRCWebService::BindWorkspaceEvent(const KRCMeetingItem &item, const Text &userText, const Text &lastText,
                                       Text &requestId) {
    if (!GetTXWebService()) return false;
    auto *r = new MyBindWorkspaceEventRequest(&m_receiver, &KRCWebServiceReceiver::OnBindWorkspaceEventFinished);
    r->SetInputs({item.scheduledBy, item.roomID, item.eventID, item.meetingName, item.startTime, item.endTime, userText,
                  item.meetingNumber, item.checkInStatus, lastText});
    return EmitTagged(__func__, "[WebService::BindWorkspaceEvent]", r, &requestId);
}

// ---- Hot desks ----

bool KRCWebService::HotDeskListEvents() {
    KRC_LINE_OBJ(2, this, __func__) << "making request - hot desk list events";
    if (!GetTXWebService()) return false;
    auto *r = new MyHotDeskListEventsRequest(&m_receiver, &KRCWebServiceReceiver::OnHotDeskListEventsFinished);
    return EmitTagged(__func__, "[WebService::HotDeskListEvents]", r);
}

bool KRCWebService::HotDeskBatchListEvents(const std::vector<Text> &ids, const Text &startTime, const Text &endTime,
                                           const Text &timeZone) {
    if (!GetTXWebService()) return false;
    auto *r =
        new MyHotDeskBatchListEventsRequest(&m_receiver, &KRCWebServiceReceiver::OnHotDeskBatchListEventsFinished);
    r->SetInputs(ids, startTime, endTime, timeZone);
    return EmitTagged(__func__, "[WebService::HotDeskBatchListEvents]", r);
}

bool KRCWebService::MyHotDeskReserveEvent(const Text &startTime, const Text &endTime, const Text &timeZone,
                                          const TextMap &customProperties) {
    if (!GetTXWebService()) return false;
    auto *r = new KRCMyHotDeskReserveEventRequest(&m_receiver, &KRCWebServiceReceiver::OnMyHotDeskReserveEventFinished);
    r->SetInputs(startTime, endTime, timeZone, customProperties);
    return EmitTagged(__func__, "[WebService::MyHotDeskReserveEvent]", r);
}

bool KRCWebService::OtherHotDeskReserveEvent(const Text &user, const Text &startTime, const Text &endTime,
                                             const Text &timeZone, const TextMap &customProperties) {
    if (!GetTXWebService()) return false;
    auto *r =
        new MyOtherHotDeskReserveEventRequest(&m_receiver, &KRCWebServiceReceiver::OnOtherHotDeskReserveEventFinished);
    r->SetUser(user);
    r->SetInputs(startTime, endTime, timeZone, customProperties);
    return EmitTagged(__func__, "[WebService::OtherHotDeskReserveEvent]", r);
}

namespace {
// The keyword a QR-code action is sent as; empty for none and for values outside the actions.
const char *QRActionKeyword(KRCGetQRAction action) {
    switch (action) {
    case KRCGetQRActionReserve:
        return "reserve";
    case KRCGetQRActionDelete:
        return "delete";
    case KRCGetQRActionCheckin:
        return "calcheckin";
    case KRCGetQRActionWorkspaceUnified:
        return "workspaceunified";
    default:
        return "";
    }
}
} // namespace

bool KRCWebService::HotDeskGetQRCode(KRCGetQRAction action, const Text &hotDeskID, const Text &deviceID,
                                     const Text &resourceID, const Text &eventID, Text &requestId) {
    KRC_LINE_OBJ(2, this, __func__) << "making request - hot desk get QR code, action="
                                    << StringFromKRCGetQRAction(action) << ", hotDeskID=" << TextLengthNote(hotDeskID)
                                    << ", deviceID=" << TextLengthNote(deviceID)
                                    << ", resourceID=" << TextLengthNote(resourceID)
                                    << ", eventID=" << MaskBackHalfForLog(eventID);
    if (!GetTXWebService()) return false;
    if (action == KRCGetQRActionDelete && eventID.empty()) {
        KRC_LINE_OBJ(4, this, __func__) << "[WebService::HotDeskGetQRCode] EventID is empty when delete action";
        return false;
    }
    auto *r = new MyHotDeskGetQRCodeRequest(&m_receiver, &KRCWebServiceReceiver::OnHotDeskGetQRCodeFinished);
    const bool withEvent = action == KRCGetQRActionDelete || action == KRCGetQRActionCheckin;
    r->SetInputs(QRActionKeyword(action), hotDeskID, deviceID, resourceID, withEvent ? &eventID : nullptr);
    return EmitTagged(__func__, "[WebService::HotDeskGetQRCode]", r, &requestId);
}

bool KRCWebService::HotDeskGetUserInfos(const std::vector<Text> &userIds, Text &requestId) {
    if (!GetTXWebService() || userIds.empty()) return false;
    auto *r = new MyHotDeskGetUserInfosRequest(&m_receiver, &KRCWebServiceReceiver::OnHotDeskGetUserInfosFinished);
    r->SetInputs(userIds);
    return EmitTagged(__func__, "[WebService::HotDeskGetUserInfos]", r, &requestId);
}

bool KRCWebService::HotDeskUpdateEvent(const Text &text1, const Text &text2, const Text &text3, const Text &text4,
                                       KRCHotDeskUpdateAction action, Text &requestId) {
    if (!GetTXWebService()) return false;
    auto *r = new MyHotDeskUpdateEventRequest(&m_receiver, &KRCWebServiceReceiver::OnHotDeskUpdateEventFinished);
    const bool known = action >= KRCHotDeskUpdateActionCheckIn && action <= KRCHotDeskUpdateActionExtend;
    r->SetInputs(text1, text2, text3, text4, known ? action : KRCHotDeskUpdateActionNone);
    return EmitTagged(__func__, "[WebService::HotDeskUpdateEvent]", r, &requestId);
}

bool KRCWebService::HotDeskDeleteEvent(const Text &eventId, Text &requestId) {
    if (!GetTXWebService()) return false;
    auto *r = new MyHotDeskDeleteEventRequest(&m_receiver, &KRCWebServiceReceiver::OnHotDeskDeleteEventFinished);
    r->SetInputs(eventId);
    return EmitTagged(__func__, "[WebService::HotDeskDeleteEvent]", r, &requestId);
}

// ---- Room calendars ----

bool KRCWebService::KaloCalendarListEvents(const Text &roomId, const Text &startTime, const Text &endTime,
                                           const Text &timeZone) {
    if (!GetTXWebService()) return false;
    auto *r =
        new MyKaloCalendarListEventsRequest(&m_receiver, &KRCWebServiceReceiver::RoDoruCalendarListEventsFinished);
    r->SetInputs(roomId, startTime, endTime, timeZone);
    return EmitTagged(__func__, "[WebService::KaloCalendarListEvents]", r);
}

bool KRCWebService::KaloCalendarBatchListEvents(const std::vector<Text> &roomIds, const Text &startTime,
                                                const Text &endTime, const Text &timeZone) {
    if (!GetTXWebService()) return false;
    auto *r = new MyKaloCalendarBatchListEventsRequest(&m_receiver,
                                                       &KRCWebServiceReceiver::RoDoruCalendarBatchListEventsFinished);
    r->SetInputs(roomIds, startTime, endTime, timeZone);
    return EmitTagged(__func__, "[WebService::KaloCalendarBatchListEvents]", r);
}

bool KRCWebService::KaloCalendarCreateEvent(const Text &roomId, const Text &startTime, const Text &endTime,
                                            const Text &timeZone, const Text &topic, const Text &description,
                                            const Text &location, const std::vector<Text> &attendees,
                                            const TextMap &customProperties, Text &requestId) {
    KRC_LINE_OBJ(2, this, __func__) << "making request - kalo calender create event, roomID=" << TextLengthNote(roomId)
                                    << ", startTime=" << startTime << ", endTime=" << endTime
                                    << ", timeZone=" << timeZone << ", topic=" << TextLengthNote(topic)
                                    << ", description=" << TextLengthNote(description)
                                    << ", location=" << TextLengthNote(location)
                                    << ", the count of attendees=" << attendees.size()
                                    << ", the count of customProperties=" << customProperties.size();
    if (!GetTXWebService()) return false;
    auto *r =
        new MyKaloCalendarCreateEventsRequest(&m_receiver, &KRCWebServiceReceiver::RoDoruCalendarCreateEventFinished);
    r->SetInputs({roomId, startTime, endTime, timeZone, topic, description, location, attendees, customProperties});
    return EmitTagged(__func__, "[WebService::KaloCalendarCreateEvent]", r, &requestId);
}

bool KRCWebService::KaloCalendarDeleteEvent(const Text &roomId, const Text &eventId, Text &requestId) {
    KRC_LINE_OBJ(2, this, __func__) << "making request - kalo calender delete event, roomID="
                                    << MaskFrontHalfForLog(roomId) << "eventID=" << MaskBackHalfForLog(eventId);
    if (!GetTXWebService()) return false;
    auto *r =
        new MyKaloCalendarDeleteEventsRequest(&m_receiver, &KRCWebServiceReceiver::RoDoruCalendarDeleteEventFinished);
    r->SetInputs(roomId, eventId);
    return EmitTagged(__func__, "[WebService::KaloCalendarDeleteEvent]", r, &requestId);
}

// ---- Calendar access tokens ----

bool KRCWebService::RequestEWSAccessToken() {
    if (!GetTXWebService()) return false;
    auto *r = new MyEWSGetAccessTokenRequest(&m_receiver, &KRCWebServiceReceiver::OnRequestEWSAccessTokenDone);
    return EmitTagged(__func__, "[WebService::RefreshEWSAccessToken]", r);
}

bool KRCWebService::RequestGraphCalendarAccessToken() {
    if (!GetTXWebService()) return false;
    auto *r =
        new MyGraphGetAccessTokenRequest(&m_receiver, &KRCWebServiceReceiver::OnRequestGraphCalendarAccessTokenDone);
    TX_webservice::ITXWebServiceAPI *api = GetTXWebService();
    if (api->EmitRequest(r, 1)) return true; // nothing is logged for this token
    delete r;
    return false;
}

// ---- The events service ----

bool KRCWebService::RequestKaloEventLobbyURL(const Text &eventId) {
    if (!GetTXWebService() || eventId.empty()) return false;
    auto *r = new MyGetKaloEventLobbyUrlRequest(&m_receiver, &KRCWebServiceReceiver::OnGetKaloEventLobbyURL);
    r->SetInputs(eventId);
    return EmitTagged(__func__, "[WebService::RequestKaloEventLobbyURL]", r);
}

bool KRCWebService::InvalidateKaloEventXAuthToken(const Text &token) {
    if (!GetTXWebService() || token.empty()) return false;
    auto *r = new MyGetRoDoruEventInvalidateXAuthToken(&m_receiver, &KRCWebServiceReceiver::OnInvalidateXAuthToken);
    r->SetInputs(token); // the token is never logged
    return EmitTagged(__func__, "[KRCWebService::InvalidateKaloEventXAuthToken]", r);
}

} // namespace KRC

namespace KRC {

// ---- Meetings through the module ----

bool KRCWebService::ScheduleMeeting(const Text &title, const Text &startTime, const Text &endTime, const Text &hostId,
                                    const Text &password, int canJBH, int enableWaitingRoom, Text &requestId) {
    KRC_LINE_OBJ(2, this, __func__) << "making request - schedule meeting, meetingTitle=" << kDumpMask
                                    << ", startTime=" << startTime << ", endTime=" << endTime
                                    << ", hostID=" << kDumpMask << ", password=" << TextLengthNote(password)
                                    << ", canJBH=" << DumpBoolWord(canJBH)
                                    << ", enableWaitingRoom=" << DumpBoolWord(enableWaitingRoom);
    TX_webservice::ITXWebServiceAPI *api = GetTXWebService();
    if (!api || title.empty() || startTime.empty() || endTime.empty()) return false;
    Pmx::CTime start, end;
    if (!getCTimeFromString(startTime, start) || !getCTimeFromString(endTime, end) || !start.IsValid() ||
        !end.IsValid())
        return false;
    TX_webservice::ITXMeetingOptionAPI *options = api->GetMeetingOptionAPI();
    TX_webservice::IMeetingOption *option = options ? options->CreateMeetingOption(nullptr, 0) : nullptr;
    if (!option) return false;
    option->SetTopic(title);
    option->SetStartTime(static_cast<time_t>(start.GetTime()));
    option->SetDurationMinutes(static_cast<int>((end.GetTime() - start.GetTime()) / 60));
    option->SetCanJoinBeforeHost(canJBH != 0);
    option->SetMeetingType(2);
    if (!hostId.empty()) option->SetHostId(hostId);
    option->SetHasPassword(!password.empty());
    option->SetPassword(Pmx::CSensitiveStringT<char>(password));
    option->SetAudioType(1);
    option->SetWaitingRoom(enableWaitingRoom != 0);
    const bool ok = api->ScheduleMeeting(option, Text(), Text(), requestId);
    options->ReleaseMeetingOption(option);
    return ok;
}

bool KRCWebService::DeleteMeeting(const Text &meetingNumber, Text &requestId) {
    KRC_LINE_OBJ(2, this, __func__) << "making request - delete meeting, meeting number=" << kDumpMask;
    TX_webservice::ITXWebServiceAPI *api = GetTXWebService();
    if (!api || meetingNumber.empty()) return false;
    TX_webservice::MeetingRecord_s meeting;
    Pmx::StringToInt64(meetingNumber, meeting.meetingNumber); // not a number: sent as 0
    return api->DeleteMeeting(requestId, meeting);
}

Text KRCWebService::GenerateRemoteControlRequestForListCalendar(const Text &target) {
    TX_webservice::ITXWebServiceAPI *api = GetTXWebService();
    if (!api || target.empty()) return Text();
    TX_webservice::ITXRemoteControlRequestBuilder *builder = api->GetRemoteControlRequestBuilder();
    if (!builder) return Text();
    TX_webservice::RemoteControlRequest_s request;
    request.target = target;
    request.kind = 6;
    request.flag1 = request.flag2 = request.flag3 = true;
    Text text;
    builder->BuildRequest(request, text);
    return text;
}

} // namespace KRC
