#pragma once
// The simulated room's whiteboards: the room's own cloud whiteboard (open or not, whether the room prompts the
// controller about it, the state of its web view), the meeting's whiteboard settings (who may share, who may start,
// locked or not), whether attendees may share whiteboards, the meeting's cloud whiteboard sources and the whiteboard
// device in the meeting. Each whiteboard request is checked field by field: one the room would refuse is recorded as
// a violation, answered with a non-zero result and changes nothing; an accepted one pushes what the room reports
// after it. Plain data; the simulator keeps one on its I/O thread.

#include <string>
#include <vector>

#include "KaloPresence/kalobox_control.pb.h"
#include "RoomDeviceModels.h"
#include "RoomModel.h"

namespace roomsim {

// One answer of the controller to the room's prompt: confirmed or cancelled, with the web view's state it sent.
struct WhiteboardChoice {
    bool confirm = false;
    int webWbState = -1;
};

struct SimWhiteboardSource {
    int presenterUserId = 0;
    int dcsUserId = 0;
    std::string docId;
};

class RoomWhiteboardModel {
public:
    explicit RoomWhiteboardModel(RoomModel &model) : m_model(model) {}

    // False when the request is not a whiteboard request; the caller answers it then.
    bool HandlePt(const pb::PTRequestProto &request, DeviceOutcome &out);
    bool HandleMeeting(const pb::MeetingRequestProto &request, DeviceOutcome &out);

    // The room's notices: its cloud whiteboard (room-level), its web view's state, the whiteboard settings, whether
    // attendees may share whiteboards, the meeting's cloud whiteboard sources, and the whiteboard device joining
    // (or, with a false join, leaving: its user id is kept in the notice and cleared here).
    pb::PTNotificationProto StatusNotice() const;
    pb::MeetingNotificationProto WebViewNotice(int webWbState, int errorCode) const;
    pb::MeetingNotificationProto SettingsNotice() const;
    pb::MeetingNotificationProto AttendeesNotice() const;
    pb::MeetingNotificationProto SourcesNotice() const;
    pb::MeetingNotificationProto DeviceNotice(bool join, int userId);

    bool open = false;
    bool shouldPrompt = false;
    std::string docId;
    // The wire's values: share 0 host grab, 1 anyone grab; initiate 0 host only, 1 internal users, 2 everyone.
    int sharePrivilege = 0;
    int initiatePrivilege = 0;
    bool locked = false;
    bool attendeesSupported = true;
    bool attendeesEnabled = false;
    std::vector<SimWhiteboardSource> sources;
    int deviceUserId = 0;                  // the whiteboard device in the meeting (0: none)
    std::vector<WhiteboardChoice> choices; // the controller's answers to the prompt, in order
    int closes = 0;                        // cloud whiteboards closed by the controller

private:
    void UserChoice(const pb::MeetingRequestProto &request, DeviceOutcome &out);
    void Settings(const pb::MeetingRequestProto &request, DeviceOutcome &out);
    void Attendees(const pb::MeetingRequestProto &request, DeviceOutcome &out);

    RoomModel &m_model;
};

} // namespace roomsim
