/*
 * Finds the operation a numbered room response belongs to with one array access. The hand-kept
 * list of event and route pairs is expanded at compile time into an array with a slot for each
 * event number, and the lookup checks the range and reads the slot. To route another event, adding
 * its pair to the list is enough.
 */
#include "Parser/KRCPTResponseRoutes.h"

#include <array>

#include "KaloPresence/kalobox_control.pb.h"

namespace KRC {

namespace {

using Pt = us::kalo::kalopresence::PTRequestProto;
using Route = KRCPTResponseRoute;

struct RouteOf {
    Pt::PtEvent event;
    Route route;
};

// The order of the pairs is free. An event left out gets None, and one listed twice silently takes
// the route of its later pair.
constexpr RouteOf kRoutes[] = {
    // The generic acknowledgement.
    {Pt::PT_VERIFY_CONNECT, Route::CommonCmd},
    {Pt::PT_JOIN_MEETING, Route::CommonCmd},
    {Pt::PT_LIST_MEETING, Route::CommonCmd},
    {Pt::PT_LOGOUT, Route::CommonCmd},
    {Pt::PT_CONNECT_MEETING_ERROR, Route::CommonCmd},
    {Pt::PT_CALL_STATUS, Route::CommonCmd},
    {Pt::PT_KM_IM_START_MEETING, Route::CommonCmd},
    {Pt::PT_AUTO_ANSWER_CALL, Route::CommonCmd},
    {Pt::PT_INVITE_H323_ROOM, Route::CommonCmd},
    {Pt::PT_SWITCH_CONTROLLER_TAB, Route::CommonCmd},
    {Pt::PT_CONTROLLER_INFO, Route::CommonCmd},
    {Pt::PT_CAMERA_PRESET, Route::CommonCmd},
    {Pt::PT_SCHEDULE_CALENDAR_EVENT, Route::CommonCmd},
    {Pt::PT_DELETE_CALENDAR_EVENT, Route::CommonCmd},
    {Pt::PT_CAMERA_INTELLIGENT_VAVU, Route::CommonCmd},
    {Pt::PT_HDMI_CEC, Route::CommonCmd},
    {Pt::PT_PASS_LOGIN_CREDENTIAL, Route::CommonCmd},
    {Pt::PT_JOIN_TEST_MEETNG, Route::CommonCmd},
    {Pt::PT_SEND_EMAIL, Route::CommonCmd},
    {Pt::PT_START_MEETING_WITH_HOSTKEY, Route::CommonCmd},
    {Pt::PT_TRANSFER_MEETING, Route::CommonCmd},
    {Pt::PT_DYNAMIC_CLOUD_CONTACTS_LIST, Route::CommonCmd},
    // Each to its own operation.
    {Pt::PT_INIT_CONNECT, Route::InitConnect},
    {Pt::PT_START_PMI, Route::StartPMI},
    {Pt::PT_START_MEETING, Route::StartMeeting},
    {Pt::PT_USAGE_TRACKING, Route::UsageTracking},
    {Pt::PT_SET_DEVICE, Route::SetDevice},
    {Pt::PT_UPLOAD_KALO_LOGS, Route::UploadKaloLogs},
    {Pt::PT_TEST_SPEAKER, Route::TestSpeaker},
    {Pt::PT_UPCOMING_MEETING_ALERT, Route::UpcomingMeetingAlert},
    {Pt::PT_ADJUST_SCREENS, Route::AdjustScreens},
    {Pt::PT_UPGRADE_DEVICE_ROM, Route::UpgradeDeviceRom},
    {Pt::PT_BYOD_MODE, Route::BYODMode},
    {Pt::PT_SIP_CALL, Route::SIPCall},
    {Pt::PT_PBX_HISTORY_MEDIA_PLAY, Route::PBXHistoryMediaPlay},
    {Pt::PT_MIRROR_SELF_VIDEO, Route::MirrorSelfVideo},
    {Pt::PT_INTEGRATION_MEETING, Route::IntegrationMeeting},
    {Pt::PT_KM_INCOMING_CALL, Route::AnswerIncomingCall},
    {Pt::PT_START_LOCAL_PRESENT_MEETING, Route::StartLocalPresentation},
};

// Protobuf's ARRAYSIZE is the highest declared number plus one, so the last event still has a
// slot.
constexpr int kEvents = Pt::PtEvent_ARRAYSIZE;

// The routes indexed by event, made once from kRoutes.
constexpr std::array<Route, kEvents> MakeRouteByEvent() {
    // The empty braces zero each slot, and zero means None only because None is the first
    // enumerator. Putting another one before it would give unlisted events a route.
    std::array<Route, kEvents> byEvent{};
    for (const RouteOf &r : kRoutes)
        byEvent[static_cast<size_t>(r.event)] = r.route;
    return byEvent;
}

constexpr std::array<Route, kEvents> kRouteByEvent = MakeRouteByEvent();

} // namespace

KRCPTResponseRoute PTResponseRoute(int event) {
    // Both ends are tested before the cast, since -1 as a size_t would be a huge index. kEvents
    // itself is already outside and gives None.
    return event >= 0 && event < kEvents ? kRouteByEvent[static_cast<size_t>(event)] : Route::None;
}

} // namespace KRC
