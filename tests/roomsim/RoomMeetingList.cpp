/*
 * Answers the controller's calendar requests for a simulated room, with the bookings held in the
 * shared model's calendar. HandlePt switches on the request type, writes violations, a result code
 * and pushes into the outcome, and returns true for a type it knows even when it refuses the
 * request. Deletions and updates first locate their booking through Find. A change to the calendar
 * has to come before ListNotification is called, because that message copies the calendar as it
 * stands.
 */
#include "RoomMeetingList.h"

namespace roomsim {

namespace {
using R = pb::PTRequestProto;

} // namespace

// An item with a non-empty event id is matched by that id alone: if no booking has it the result
// is -1, even when number, name and start all agree. Without an id those three must match
// together. The first match wins, so of two bookings alike in all three the earlier one is
// returned.
int RoomMeetingList::Find(const pb::PTMeetingListItem &item) const {
    const auto &calendar = m_model.calendar;
    for (size_t i = 0; i < calendar.size(); ++i) {
        const auto &b = calendar[i];
        if (item.has_event_id() && !item.event_id().empty()) {
            if (b.event_id() == item.event_id()) return static_cast<int>(i);
            continue;
        }
        if (b.meeting_number() == item.meeting_number() && b.meeting_name() == item.meeting_name() &&
            b.start_time() == item.start_time())
            return static_cast<int>(i);
    }
    return -1;
}

// An empty calendar still gives a successful answer, with no meetings in it.
pb::PTNotificationProto RoomMeetingList::ListNotification() const {
    pb::PTNotificationProto n;
    n.set_type(R::PT_LIST_MEETING);
    auto *list = n.mutable_list_meeting();
    list->set_is_success(true);
    for (const auto &item : m_model.calendar)
        *list->mutable_list()->add_meetings() = item;
    return n;
}

// The meeting is attached only when the alert is shown and index lies inside the calendar;
// otherwise the notification carries the show flag alone. Taking the alert down therefore passes
// -1.
pb::PTNotificationProto RoomMeetingList::AutoReleaseAlert(bool show, int index) const {
    pb::PTNotificationProto n;
    n.set_type(R::PT_AUTO_RELEASE_ALERT);
    auto *alert = n.mutable_auto_release_alert();
    alert->set_show(show);
    if (show && index >= 0 && index < static_cast<int>(m_model.calendar.size()))
        *alert->mutable_meeting_item() = m_model.calendar[index];
    return n;
}

bool RoomMeetingList::HandlePt(const pb::PTRequestProto &request, DeviceOutcome &out) {
    switch (request.type()) {
    case R::PT_LIST_MEETING:
        if (!request.has_list_meeting()) out.violations.push_back("list meeting: no list_meeting");
        out.pushes.push_back(Wrap(ListNotification()));
        return true;
    case R::PT_UPCOMING_MEETING_ALERT: {
        // The answer echoes the request; the phase decides whether the alert shows.
        if (!request.has_meeting_alert() || !request.meeting_alert().has_phase()) {
            out.violations.push_back("upcoming alert: no phase");
            out.result = 1;
            return true;
        }
        const auto &alert = request.meeting_alert();
        // Stored before the meeting is checked, so a phase that arrives without its meeting is
        // still the last one seen.
        m_lastAlertPhase = alert.phase();
        if (alert.phase() != pb::UpcomingMeetingAlertREQ::MEETING_ALERT_PHASE_CLOSE && !alert.has_meeting_item())
            out.violations.push_back("upcoming alert: shown without a meeting");
        return true;
    }
    case R::PT_SCHEDULE_CALENDAR_EVENT: {
        pb::PTNotificationProto result;
        result.set_type(R::PT_SCHEDULE_CALENDAR_EVENT);
        // An unset submessage reads as the default instance in protobuf, so this reference is
        // valid before has_schedule_calendar is tested.
        const auto &req = request.schedule_calendar();
        if (!request.has_schedule_calendar() || !req.has_event_item() || req.event_item().start_time().empty() ||
            req.event_item().end_time().empty() || !req.has_schedule_type()) {
            out.violations.push_back("schedule: incomplete booking");
            // The refusal travels in the pushed result and out.result stays as it was; a refused
            // list item update does the reverse.
            result.mutable_schedule_canlendar_event()->set_result(1);
            out.pushes.push_back(Wrap(result));
            return true;
        }
        pb::PTMeetingListItem booking = req.event_item();
        // The room's own id replaces one sent with the booking. The counter only goes up: after
        // sim-booking-1 and sim-booking-2, deleting the second still makes the next one
        // sim-booking-3.
        booking.set_event_id("sim-booking-" + std::to_string(m_nextBooking++));
        m_model.calendar.push_back(booking);
        result.mutable_schedule_canlendar_event()->set_result(0);
        out.pushes.push_back(Wrap(result));
        out.pushes.push_back(Wrap(ListNotification()));
        return true;
    }
    case R::PT_DELETE_CALENDAR_EVENT: {
        pb::PTNotificationProto result;
        result.set_type(R::PT_DELETE_CALENDAR_EVENT);
        const int index =
            request.delete_calendar().has_event_item() ? Find(request.delete_calendar().event_item()) : -1;
        if (index < 0) {
            out.violations.push_back("delete: no such booking");
            result.mutable_delete_canlendar_event()->set_result(1);
            out.pushes.push_back(Wrap(result));
            return true;
        }
        m_model.calendar.erase(m_model.calendar.begin() + index);
        result.mutable_delete_canlendar_event()->set_result(0);
        out.pushes.push_back(Wrap(result));
        out.pushes.push_back(Wrap(ListNotification()));
        return true;
    }
    case R::PT_UPDATE_MEETING_LIST_ITEM: {
        const auto &update = request.update_meeting_list_item();
        const int index = update.has_old() ? Find(update.old()) : -1;
        if (index < 0 || !update.has_new_() || (update.update_type() != 1 && update.update_type() != 2)) {
            out.violations.push_back("update meeting list item: no such booking or no new state");
            out.result = 1;
            return true;
        }
        // This only records a violation; the new state is stored and pushed all the same.
        if (update.update_type() == 1 && update.new_().check_in_status() != "1")
            out.violations.push_back("check in: new state not checked in");
        pb::PTMeetingListItem changed = update.new_();
        // The stored id is kept whatever the new state says, so later requests can still find the
        // booking by it. It must be read before the next line overwrites the entry.
        changed.set_event_id(m_model.calendar[index].event_id());
        m_model.calendar[index] = changed;
        out.pushes.push_back(Wrap(ListNotification()));
        return true;
    }
    case R::PT_AUTO_RELEASE_ALERT:
        if (!request.has_auto_release_alert() || !request.auto_release_alert().has_meeting_item()) {
            out.violations.push_back("auto release: no meeting");
            out.result = 1;
            return true;
        }
        ++m_autoReleaseClosed;
        out.pushes.push_back(Wrap(AutoReleaseAlert(false, -1)));
        return true;
    case R::PT_TRANSFER_MEETING:
        if (!request.has_transfer_meeting() || request.transfer_meeting().device_id().empty() ||
            request.transfer_meeting().meeting_number().empty())
            out.violations.push_back("transfer meeting: no device or meeting");
        return true;
    default:
        // An unknown type leaves out untouched, so the caller can fill it.
        return false;
    }
}

} // namespace roomsim
