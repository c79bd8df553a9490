#pragma once
// The simulated room's own video and its virtual backgrounds: the video that a controller starts and stops in a
// meeting (with the room's notice of its new state), the camera preview, and the background list that the room
// offers, the selected background (in the meeting or in the preview outside one) and the green screen. Each request
// is checked field by field; one the room would refuse is recorded as a violation, answered with a non-zero result
// and changes nothing. Plain data; the simulator keeps one on its I/O thread.

#include <string>
#include <vector>

#include "KaloPresence/kalobox_control.pb.h"
#include "RoomDeviceModels.h"
#include "RoomModel.h"

namespace roomsim {

class RoomVideoModel {
public:
    explicit RoomVideoModel(RoomModel &model);

    // False when the request is not a video or background request; the caller answers it then.
    bool HandlePt(const pb::PTRequestProto &request, DeviceOutcome &out);
    bool HandleMeeting(const pb::MeetingRequestProto &request, DeviceOutcome &out);
    // The background list of the init snapshot, while the room offers one.
    void FillSnapshot(pb::PTInitInfos &infos) const;

    // The room's list notice: without a list while the room offers none.
    pb::PTNotificationProto ListNotification() const;
    // The room's own video notice, with its current state.
    pb::MeetingNotificationProto MyVideoNotification() const;

    static constexpr const char *kBlurID = "kr_virtual_background_blur_id";

    // State for the tests (the room's own video lives in the room model).
    bool offersBackgrounds = true;
    std::vector<pb::VirtualBackground> backgrounds;
    pb::VirtualBackgroundList options; // the list's options; its backgrounds are ignored
    std::string selected;              // the selected background, empty for none
    bool greenScreen = false;
    bool previewShown = false;
    int viewOpenedCount = 0;
    std::vector<std::string> selections;   // accepted selections, "meeting:<id>" or "preview:<id>", in order
    std::vector<std::string> redetections; // "meeting:<id>" or "preview"

private:
    void Update(const pb::VirtualBackgroundUpdateREQ &update, bool inMeeting, DeviceOutcome &out);
    void MyVideo(const pb::MeetingRequestProto &request, DeviceOutcome &out);
    bool KnownBackground(const std::string &id) const;
    pb::VirtualBackgroundUpdateNOT UpdateNotice(bool detecting) const;

    RoomModel &m_model;
};

} // namespace roomsim
