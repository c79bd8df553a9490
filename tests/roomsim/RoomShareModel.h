#pragma once
// The simulated room's sharing and view layout in a meeting: its capture card and camera shares, the meeting's share
// sources (the room's own share among them), and the gallery grid and wall view of its screens. Each request is
// checked field by field; one the room would refuse is recorded as a violation, answered with a non-zero result and
// changes nothing; an accepted one pushes the notices a room pushes for the change.

#include <vector>

#include "KaloPresence/kalobox_control.pb.h"
#include "RoomDeviceModels.h"
#include "RoomLayoutModel.h"
#include "RoomModel.h"

namespace roomsim {

class RoomShareModel {
public:
    explicit RoomShareModel(RoomModel &model) : layout(model), m_model(model) {}

    // False when the request is not a sharing or layout request; the caller answers it then.
    bool HandleMeeting(const pb::MeetingRequestProto &request, DeviceOutcome &out);
    // The room starts or stops sharing into the breakout rooms (roomsOpen: the meeting's breakout rooms run),
    // answered with the sharing status.
    void ShareToBreakoutRooms(const pb::MeetingRequestProto &request, bool roomsOpen, DeviceOutcome &out);

    // The room's own user id in the meeting: its share sources carry it.
    static constexpr int kOwnUserID = 16777216;
    static constexpr int kMaxGrid = 7;

    // The rest of the room's view layout and its spotlight.
    RoomLayoutModel layout;

    // State for the tests.
    bool captureCardConnected = true; // data on the capture card: the room can share it
    bool sharingCaptureCard = false;
    bool sharingCamera = false;
    std::string sharedCamera;
    // Sharing into the meeting's breakout rooms: the meeting lets the room do it, and it does.
    bool canShareToBreakoutRooms = false, sharingToBreakoutRooms = false;
    std::vector<pb::ShareSource> otherSources; // shares of the meeting's participants
    int gridRow = 0, gridColumn = 0;
    bool inGallery = false;
    // The capture card's 60 fps share (offered when allowed) and playing a share's audio in the room.
    bool hdmi60Allowed = true, hdmi60On = false;
    bool hdmiAudioPlayback = false;
    // The meeting's document sharing, in the room's values: share privilege 0 host grab, 1 anyone grab; initiate
    // privilege 0 host only, 1 internal users, 2 all participants. Locked settings refuse every change.
    bool docsSupported = true, docsAllowParticipants = false, docsLocked = false;
    int docsSharePrivilege = 0, docsInitiatePrivilege = 0;
    // The notice of the meeting's document sharing as the room pushes it.
    pb::MeetingNotificationProto DocsNotice() const;

    // The meeting's share setting as the room reports it; a locked one refuses every change.
    pb::MeetingShareSetting shareSetting = DefaultShareSetting();
    static pb::MeetingShareSetting DefaultShareSetting();
    pb::MeetingNotificationProto ShareSettingNotice() const;
    // The meeting's share sources (the room's own share among them while it sends one).
    pb::MeetingNotificationProto SourcesNotice() const;
    // The shares whose slides the room may turn, and how many turns it passed on.
    std::vector<pb::SlideControlInfo> slideControl;
    int slideTurns = 0;
    pb::MeetingNotificationProto SlideNotice() const;
    // The room's screens and its whiteboard device's screens as they take pinned shares.
    std::vector<pb::MeetingScreenStatusForPin> pinScreens = DefaultPinScreens();
    std::vector<pb::MeetingScreenStatusForPin> krwPinScreens = DefaultPinScreens();
    static std::vector<pb::MeetingScreenStatusForPin> DefaultPinScreens();
    bool pinInstructionShown = false;
    // The incoming meeting share the room shows pinned (user 0: none).
    int incomingPinnedUser = 0, incomingPinnedSource = 0;

private:
    void CaptureCard(const pb::MeetingRequestProto &request, DeviceOutcome &out);
    void Camera(const pb::MeetingRequestProto &request, DeviceOutcome &out);
    void Stop(const pb::MeetingRequestProto &request, DeviceOutcome &out);
    void Grid(const pb::MeetingRequestProto &request, DeviceOutcome &out);
    void WallView(const pb::MeetingRequestProto &request, DeviceOutcome &out);
    void Hdmi60(const pb::MeetingRequestProto &request, DeviceOutcome &out);
    void HdmiAudio(const pb::MeetingRequestProto &request, DeviceOutcome &out);
    void Docs(const pb::MeetingRequestProto &request, DeviceOutcome &out);
    void MuteAudio(const pb::MeetingRequestProto &request, DeviceOutcome &out);
    void Pin(const pb::PinShareSourceOnScreenREQ &request, bool krw, DeviceOutcome &out);
    void Incoming(const pb::MeetingRequestProto &request, DeviceOutcome &out);
    void IncomingAlert(const pb::MeetingRequestProto &request, DeviceOutcome &out);
    void Slide(const pb::MeetingRequestProto &request, DeviceOutcome &out);
    void Setting(const pb::MeetingRequestProto &request, DeviceOutcome &out);
    // A share of the meeting by participant (the user id above its stream bits), source and, for the whiteboard
    // device, its flag; null when the room has none.
    pb::ShareSource *FindSource(int userID, int sourceID, bool krw);
    // The sharing status, the capture card's status and the share sources, as the room pushes them on a change.
    void PushSharing(DeviceOutcome &out) const;

    RoomModel &m_model;
};

} // namespace roomsim
