#pragma once
// The simulated room's calendar: its booked meetings (the model's calendar), answered as a room
// would. A list request gets the list; a booking, deletion, check-in or check-out changes the
// calendar, pushes its result and the new list; the upcoming-meeting alert is answered with the
// echoed request; closing the auto-release alert takes it down. Every request is checked field by
// field and what a room would refuse is recorded as a violation.

#include <string>
#include <vector>

#include "KaloPresence/kalobox_control.pb.h"
#include "RoomDeviceModels.h"
#include "RoomModel.h"

namespace roomsim {

class RoomMeetingList {
public:
    explicit RoomMeetingList(RoomModel &model) : m_model(model) {}

    // False when the request is not about the calendar; the caller answers it then.
    bool HandlePt(const pb::PTRequestProto &request, DeviceOutcome &out);

    // The room's list notification for the current calendar.
    pb::PTNotificationProto ListNotification() const;
    // The room shows (or takes down) the auto-release alert of the booking at index.
    pb::PTNotificationProto AutoReleaseAlert(bool show, int index) const;

    // State for the tests: the last upcoming-meeting alert phase asked for (-1 none), check-ins seen.
    int LastAlertPhase() const { return m_lastAlertPhase; }
    int AutoReleaseClosed() const { return m_autoReleaseClosed; }

private:
    // The booking the item names (same event id, else same number, name and start), or -1.
    int Find(const pb::PTMeetingListItem &item) const;

    RoomModel &m_model;
    int m_lastAlertPhase = -1;
    int m_autoReleaseClosed = 0;
    int m_nextBooking = 1;
};

} // namespace roomsim
