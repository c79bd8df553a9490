/*
 * Carries public meeting-list requests to the room's core helper and hands the core's reports to
 * the registered sinks. Each meeting operation logs, looks up the core helper, runs the shared
 * checks and only then calls the core; its return value tells how the request went, while lists
 * and results arrive through the On... handlers. Operations on a listed meeting share
 * WithEquivalentMeeting, which replaces the caller's public item with the room's own record.
 * Handlers store what must be remembered before they call the sinks. Initialize has to run first,
 * because it registers this object with the core.
 */
#include "ServiceComponents/MeetingListHelper.h"
#include "Internal/CoreResult.h"

#include <algorithm>

#include <pmx/Time.h>

#include "Internal/CoreHelperNames.h"
#include "Internal/DataUtil/EnumConverters.h"
#include "Internal/DataUtil/MeetingRecordsConvert.h"
#include "KRCSDKLog.h"
#include "KRService/IKRCMeetingListHelper.h"
#include "ServiceComponents/SinkList.h"
#include "Util/KRCTimeUtil.h"
#include "Utils.h"

namespace KRCSDK {

namespace {
constexpr const char *kMeetingListHelperClassName = "CMeetingListHelper";

} // namespace

// m_className is set before the lookup, since the operations pass it to the checks whether or not
// the core helper was found here.
void CMeetingListHelper::Initialize() {
    m_className = kMeetingListHelperClassName;
    auto core = GetKRCMeetingListHelper().lock();
    if (!core) {
        KRC_TP_UNSAFE_EXPIRED(this, "Initialize", "GetKRCMeetingListHelper()", "AddSink(GetSharedPtr())");
        return;
    }
    // The core is given a weak pointer, so the registration does not keep this helper alive. The
    // helper must already be owned by a shared_ptr at this point; otherwise lock() yields null and
    // nothing is registered.
    if (const std::shared_ptr<CMeetingListHelper> self = GetWeakPtr().lock())
        core->AddSink(std::weak_ptr<KRC::IKRCMeetingListHelperSink>(self));
}

void CMeetingListHelper::CleanupPreMeetingData() {
    KRC_TP_OP_LOG(2, "CleanupPreMeetingData") << "tracking ";
    // The item and its flag change together: the item has meaning only while the flag is true.
    // After this, CloseAutoReleaseMeetingAlert answers KRCSDKErrorOperationNotAllowed until the
    // room reports another alert.
    m_autoReleaseItem = KRC::KRCMeetingItem();
    m_hasAutoReleaseItem = false;
}

// The core helper is looked up by room ID on each call and not stored. Callers lock the result and
// hold it for the length of one operation, and treat null as not initialized.
std::weak_ptr<KRC::IKRCMeetingListHelper> CMeetingListHelper::GetKRCMeetingListHelper() const {
    return Utils::GetCoreHelper<KRC::IKRCMeetingListHelper>(m_roomID);
}

// --- sinks ---------------------------------------------------------------------------------------

std::vector<IMeetingListHelperSink *>::iterator CMeetingListHelper::FindSink(IMeetingListHelperSink *sink) {
    // Sinks are matched by address, so two distinct objects of the same class count as two sinks.
    return std::find(m_sinks.begin(), m_sinks.end(), sink);
}

void CMeetingListHelper::AddSink(IMeetingListHelperSink *sink) {
    if (!sink) return;
    // A sink listed twice would receive each event twice, so a repeated registration is logged and
    // dropped.
    if (FindSink(sink) != m_sinks.end()) {
        KRC_TP_OP_LOG(4, "AddSink") << "[CMeetingListHelper::AddSink] The callback has been registered! ";
        return;
    }
    m_sinks.push_back(sink);
}

void CMeetingListHelper::RemoveSink(IMeetingListHelperSink *sink) {
    if (!sink) return;
    const auto it = FindSink(sink);
    if (it == m_sinks.end()) {
        KRC_TP_OP_LOG(4, "RemoveSink") << "[CMeetingListHelper::RemoveSink] Failed to find the specified callback! ";
        return;
    }
    m_sinks.erase(it);
}

// Success is returned in every case: a null sink is ignored silently and a duplicate leaves only a
// log line. The pointer is stored without ownership, so the caller must deregister the sink before
// destroying it.
KRCSDKError CMeetingListHelper::RegisterSink(IMeetingListHelperSink *sink) {
    AddSink(sink);
    return KRCSDKErrorSuccess;
}

KRCSDKError CMeetingListHelper::DeregisterSink(IMeetingListHelperSink *sink) {
    RemoveSink(sink);
    return KRCSDKErrorSuccess;
}

// Over a copy taken after the helper's own state changed: a sink may register or deregister inside
// its callback.
template <typename Fn> void CMeetingListHelper::CallSinks(Fn &&fn) { CallEachSink(m_sinks, fn); }

// --- operations ----------------------------------------------------------------------------------

KRCSDKError CMeetingListHelper::ListMeeting() {
    KRC_TP_OP_LOG(2, "ListMeeting") << "tracking ";
    auto core = GetKRCMeetingListHelper().lock();
    if (!core) return KRCSDKErrorNotInitialized;
    const KRCSDKError checked = Utils::RunChecks(m_roomID, m_className, "ListMeeting", kEverySession, &Pass);
    if (checked != KRCSDKErrorSuccess) return checked;
    // Only the outcome of the request is returned. The meetings themselves reach the sinks through
    // OnUpdateMeetingList.
    return ConvertKRCErrorToSDKError(core->ListMeeting());
}

KRCSDKError CMeetingListHelper::ScheduleCalendarEvent(ScheduleCalendarEventParam param) {
    KRC_TP_OP_LOG(2, "ScheduleCalendarEvent") << "tracking ";
    auto core = GetKRCMeetingListHelper().lock();
    if (!core) return KRCSDKErrorNotInitialized;
    const KRCSDKError checked =
        Utils::RunChecks(m_roomID, m_className, "ScheduleCalendarEvent", kEverySession, [&](APICheckType kind) {
            // Both times must be present, but they are only tested for being empty: their format
            // and order are not examined here. Other kinds of check pass through this lambda with
            // success.
            if (kind == APICheckTypeParameter && (param.startTime.empty() || param.endTime.empty()))
                return KRCSDKErrorInvalidParameter;
            return KRCSDKErrorSuccess;
        });
    if (checked != KRCSDKErrorSuccess) return checked;

    // The core record is built only after the checks have passed. Name, password, times and
    // attendees come from the caller; the remaining fields set below are fixed here or taken from
    // the core.
    KRC::KRCMeetingItem item;
    item.meetingName = Pmx::CStringT<char>(param.meetingName);
    item.meetingPassword = Pmx::CStringT<char>(param.meetingPassword);
    item.startTime = Pmx::CStringT<char>(param.startTime);
    item.endTime = Pmx::CStringT<char>(param.endTime);
    for (const std::string &attendee : param.attendees)
        item.attendees.emplace_back(attendee);
    item.isPrivate = 0;
    item.meetingNumber = Pmx::CStringT<char>();
    item.scheduledFrom = 1;
    // The location cannot be chosen by the caller; it is whatever schedule location the core
    // helper holds at this moment.
    item.location = core->GetScheduleLocation();
    KRC_TP_OP_LOG(2, "ScheduleCalendarEvent")
        << ", meetingName:" << MaskedLength(item.meetingName) << ", startTime:" << MaskedLength(item.startTime)
        << ", endTime:" << MaskedLength(item.endTime) << ", attendees count:" << item.attendees.size()
        << ", location:" << MaskedLength(item.location) << " ";
    return ConvertKRCErrorToSDKError(core->ScheduleCalendarEvent(item, 0, param.scheduleRequestFlag ? 1 : 0));
}

// The item is resolved to the room's own record before the checks run, because the parameter check
// needs to know whether the lookup succeeded. The callback receives that record, not the caller's
// copy, so outdated fields in the caller's item do not reach the core.
template <typename Call>
KRCSDKError CMeetingListHelper::WithEquivalentMeeting(const char *api, const MeetingItem &item, Call &&call) {
    KRC_TP_OP_LOG(2, api) << "tracking ";
    auto core = GetKRCMeetingListHelper().lock();
    if (!core) return KRCSDKErrorNotInitialized;
    const KRC::KRCMeetingItem *equivalent = Utils::GetEquivalentMeeting(item, m_roomID);
    const KRCSDKError checked = Utils::RunChecks(m_roomID, m_className, api, kEverySession, [&](APICheckType kind) {
        if (kind == APICheckTypeParameter && !equivalent) {
            KRC_TP_OP_LOG(3, "operator()") << "invalid meeting, meeting number:" << MaskedLength(item.meetingNumber)
                                           << ", meeting name:" << MaskedLength(item.meetingName) << " ";
            return KRCSDKErrorMeetingNotFound;
        }
        return KRCSDKErrorSuccess;
    });
    if (checked != KRCSDKErrorSuccess) return checked;
    // Dereferencing is allowed here because a null record has already made the parameter check
    // fail with KRCSDKErrorMeetingNotFound. A change to the checks must keep that guarantee.
    return ConvertKRCErrorToSDKError(call(*core, *equivalent));
}

KRCSDKError CMeetingListHelper::DeleteCalendarEvent(const MeetingItem &item) {
    return WithEquivalentMeeting("DeleteCalendarEvent", item,
                                 [](KRC::IKRCMeetingListHelper &core, const KRC::KRCMeetingItem &equivalent) {
                                     return core.DeleteCalendarEvent(equivalent, Pmx::CStringT<char>());
                                 });
}

KRCSDKError CMeetingListHelper::CheckInCalendarEvent(const MeetingItem &item) {
    return WithEquivalentMeeting("CheckInCalendarEvent", item,
                                 [](KRC::IKRCMeetingListHelper &core, const KRC::KRCMeetingItem &equivalent) {
                                     return core.CheckInCalendarEvent(equivalent);
                                 });
}

KRCSDKError CMeetingListHelper::CheckOutCalendarEvent(const MeetingItem &item) {
    return WithEquivalentMeeting(
        "CheckOutCalendarEvent", item, [](KRC::IKRCMeetingListHelper &core, const KRC::KRCMeetingItem &equivalent) {
            // The changes go into a copy, since the core is also given the unchanged booking.
            KRC::KRCMeetingItem copy = equivalent;
            const Pmx::Time now = Pmx::Time::Now();
            // A booking without a start time is taken to begin at local midnight of the current
            // day.
            Pmx::Time start =
                copy.startTime.empty() ? Pmx::Time::LocalMidnight(now) : Pmx::Time::FromStringT(copy.startTime);
            KRC_TP_OP_LOG(2, "CheckOutCalendarEvent") << ", now in ms:" << now.ToMillisecondsSinceEpoch()
                                                      << ", start in ms:" << start.ToMillisecondsSinceEpoch() << " ";
            // Keeps the start from lying after the end. Checking out at 14:20 of a 14:00 to 15:00
            // booking gives 14:00 to 14:20; checking out early, at 13:50, gives a booking of no
            // length, 13:50 to 13:50.
            if (now < start) start = now;
            copy.startTime = KRC::PmxTimeToUTCString(start);
            copy.endTime = KRC::PmxTimeToUTCString(now);
            // The booking now ends at a definite moment, so it can no longer be marked as lasting
            // all day.
            copy.isAllDayEvent = 0;
            KRC_TP_OP_LOG(2, "CheckOutCalendarEvent")
                << ", startTime:" << copy.startTime.c_str() << ", endTime:" << copy.endTime.c_str() << " ";
            // The room receives the booking as it was and as it is to become.
            return core.CheckOutCalendarEvent(equivalent, copy);
        });
}

KRCSDKError CMeetingListHelper::ShowUpcomingMeetingAlert(const MeetingItem &item) {
    return WithEquivalentMeeting(
        "ShowUpcomingMeetingAlert", item, [](KRC::IKRCMeetingListHelper &core, const KRC::KRCMeetingItem &equivalent) {
            // The comparison is strict: a 10:00 meeting is passed as 1 at 10:05 and as 0 at 9:55
            // or at exactly 10:00.
            const bool started = Pmx::Time::FromStringT(equivalent.startTime) < Pmx::Time::Now();
            return core.ShowUpcomingMeetingAlert(started ? 1 : 0, equivalent.meetingName, equivalent.startTime,
                                                 Pmx::CStringT<char>(), equivalent);
        });
}

KRCSDKError CMeetingListHelper::CloseUpcomingMeetingAlert() {
    KRC_TP_OP_LOG(2, "CloseUpcomingMeetingAlert") << "tracking ";
    auto core = GetKRCMeetingListHelper().lock();
    if (!core) return KRCSDKErrorNotInitialized;
    const KRCSDKError checked =
        Utils::RunChecks(m_roomID, m_className, "CloseUpcomingMeetingAlert", kEverySession, &Pass);
    if (checked != KRCSDKErrorSuccess) return checked;
    return ConvertKRCErrorToSDKError(core->CloseUpcomingMeetingAlert());
}

KRCSDKError CMeetingListHelper::CloseAutoReleaseMeetingAlert() {
    KRC_TP_OP_LOG(2, "CloseAutoReleaseMeetingAlert") << "tracking ";
    auto core = GetKRCMeetingListHelper().lock();
    if (!core) return KRCSDKErrorNotInitialized;
    const KRCSDKError checked =
        Utils::RunChecks(m_roomID, m_className, "CloseAutoReleaseMeetingAlert", kEverySession, [&](APICheckType kind) {
            // There must be a current alert, because its stored meeting is the argument of the
            // core call. That meeting is not cleared here; it goes when the room reports the alert
            // hidden or when CleanupPreMeetingData runs.
            if (kind == APICheckTypeBusinessLogic && !m_hasAutoReleaseItem) return KRCSDKErrorOperationNotAllowed;
            return KRCSDKErrorSuccess;
        });
    if (checked != KRCSDKErrorSuccess) return checked;
    return ConvertKRCErrorToSDKError(core->CloseAutoReleaseMeetingAlert(m_autoReleaseItem));
}

// --- the room's events ---------------------------------------------------------------------------

void CMeetingListHelper::OnUpdateMeetingList(const KRC::KRCMeetingList &list) {
    KRC_TP_OP_LOG(2, "OnUpdateMeetingList") << "tracking ";
    // A copy is needed because the incoming list is const and the check-in status may be
    // overwritten below.
    std::vector<KRC::KRCMeetingItem> items = list.meetingItems;
    std::vector<MeetingItem> delivered;
    delivered.reserve(items.size());
    for (KRC::KRCMeetingItem &item : items) {
        // The search runs over the list of the previous delivery, so m_meetingList must not be
        // replaced until the loop has ended.
        const auto previous = std::find_if(m_meetingList.begin(), m_meetingList.end(),
                                           [&](const MeetingItem &p) { return Utils::IsSameMeetingItem(p, item); });
        // The status has to be set before the conversion so that the public item carries it. If a
        // meeting was delivered as checked in and the new list shows it without that status, it is
        // still delivered as checked in.
        if (previous != m_meetingList.end() && previous->isCheckedIn) item.checkInStatus = Pmx::CStringT<char>("1");
        delivered.push_back(FromKRCMeetingItem(m_roomID, item));
    }
    // List and result are both stored before the sinks are called, as the callbacks are handed
    // these very members. An empty incoming list clears the stored one and is still reported.
    m_meetingList = std::move(delivered);
    m_listResult = static_cast<ListMeetingResult>(FromKRCListMeetingResult(list.result));
    CallSinks([&](IMeetingListHelperSink &s) { s.OnUpdateMeetingList(m_listResult, m_meetingList); });
}

void CMeetingListHelper::OnUpdatedScheduleCalendarEventNotification(unsigned int result) {
    KRC_TP_OP_LOG(2, "OnUpdatedScheduleCalendarEventNotification") << "tracking ";
    // Two codes have a meaning of their own and the rest count as failure: 0 gives Success, 3403
    // gives Conflict, and 3404, for example, gives Failed.
    const ScheduleCalendarEventResult mapped = result == 0      ? ScheduleCalendarEventResultSuccess
                                               : result == 3403 ? ScheduleCalendarEventResultConflict
                                                                : ScheduleCalendarEventResultFailed;
    CallSinks([&](IMeetingListHelperSink &s) { s.OnUpdatedScheduleCalendarEventNotification(mapped); });
}

void CMeetingListHelper::OnUpdatedDeleteCalendarEventNotification(unsigned int result) {
    KRC_TP_OP_LOG(2, "OnUpdatedDeleteCalendarEventNotification") << "tracking ";
    // Codes above 3 are folded into 3 so that the cast stays within 0 to 3: 2 stays 2, while 7
    // becomes 3.
    const auto mapped = static_cast<DeleteCalendarEventResult>(std::min(result, 3u));
    CallSinks([&](IMeetingListHelperSink &s) { s.OnUpdatedDeleteCalendarEventNotification(mapped); });
}

void CMeetingListHelper::OnShowUpcomingMeetingAlertResult(int result, const Pmx::CStringT<char> & /*requestID*/,
                                                          const KRC::KRCMeetingItem &item) {
    KRC_TP_OP_LOG(2, "OnShowUpcomingMeetingAlertResult") << "tracking ";
    // Converted once, outside the callback, so that all sinks receive the same item.
    const MeetingItem converted = FromKRCMeetingItem(m_roomID, item);
    CallSinks([&](IMeetingListHelperSink &s) { s.OnShowUpcomingMeetingAlertResult(result, converted); });
}

void CMeetingListHelper::OnCloseUpcomingMeetingAlertResult(int result, const Pmx::CStringT<char> & /*requestID*/) {
    KRC_TP_OP_LOG(2, "OnCloseUpcomingMeetingAlertResult") << "tracking ";
    CallSinks([&](IMeetingListHelperSink &s) { s.OnCloseUpcomingMeetingAlertResult(result); });
}

void CMeetingListHelper::OnShowAutoReleaseMeetingAlertNotification(int isShow, const KRC::KRCMeetingItem &item) {
    KRC_TP_OP_LOG(2, "OnShowAutoReleaseMeetingAlertNotification") << "tracking ";
    // Hiding the alert only clears the stored meeting. The method returns before CallSinks, so
    // sinks are told of alerts that appear, not of those that go.
    if (!isShow) {
        m_autoReleaseItem = KRC::KRCMeetingItem();
        m_hasAutoReleaseItem = false;
        return;
    }
    // Stored before the sinks are called, so a sink may call CloseAutoReleaseMeetingAlert from
    // within its callback. A second alert replaces the meeting of the first.
    m_autoReleaseItem = item;
    m_hasAutoReleaseItem = true;
    const MeetingItem converted = FromKRCMeetingItem(m_roomID, item);
    CallSinks([&](IMeetingListHelperSink &s) { s.OnShowAutoReleaseMeetingAlertNotification(converted); });
}

} // namespace KRCSDK
