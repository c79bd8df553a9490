#pragma once
// The simulated room's view layout in a meeting beyond the gallery grid and wall view: the video thumbnail, the pages
// of participant videos, floating share, non-video participants, 49 per gallery page, the video order, automatic
// speaker switching, the dynamic layout, the confidence monitor, the attendee view, its screens' layouts and
// share-content-only, the screen index, the thumbnails' position and the spotlight. Each request is checked field by
// field; one the room would refuse is recorded as a violation, answered with a non-zero result and changes nothing;
// an accepted one pushes the notice the room pushes for the change.

#include <vector>

#include "KaloPresence/kalobox_control.pb.h"
#include "RoomDeviceModels.h"
#include "RoomModel.h"

namespace roomsim {

class RoomLayoutModel {
public:
    explicit RoomLayoutModel(RoomModel &model);

    // False when the request is not one of these layout requests; the caller answers it then.
    bool HandleMeeting(const pb::MeetingRequestProto &request, DeviceOutcome &out);

    // The room's layout state as its notices report it when the meeting begins, one notice per part.
    std::vector<pb::MeetingNotificationProto> Report() const;

    struct Button {
        int layout = 0; // the wire's screen layout
        bool enable = true, visible = true;
    };
    struct Screen {
        int index = 0;  // the wire's meeting screen
        int layout = 0; // the layout it shows
        std::vector<Button> buttons;
    };

    // State for the tests, in the room's wire values.
    std::vector<Screen> screens; // by default one screen in the gallery, offering active video, gallery and dynamic
    bool canShareContentOnly = true, shareContentOnly = false;
    bool audioOptionVisible = true, audioParticipantsShown = false;
    int thumbPosition = 3, thumbSize = 1; // up-right, size 1
    int pageTurns = 0;                    // net pages turned forward
    bool floatingShare = false;
    bool showUpTo49 = false;
    int videoOrder = 0;
    bool hasSavedOrder = true, savedOrderEnabled = true, followHostOrder = false;
    bool autoSwitchSpeaker = false;
    int dynamicLayout = 0;
    int confidenceLayout = 0;
    bool sharedContentAvailable = false;
    int attendeeView = 1;
    bool attendeeShareContentOnly = true;
    bool screenIndexShown = false;
    int thumbnailsPosition = 0;
    std::vector<int> spotlighted; // user ids, in the order they were spotlighted
    static constexpr size_t kMaxSpotlights = 9;

    pb::MeetingNotificationProto ScreensNotice() const;
    pb::MeetingNotificationProto SpotlightNotice() const;

private:
    void Thumb(const pb::MeetingRequestProto &request, DeviceOutcome &out);
    void Page(const pb::MeetingRequestProto &request, DeviceOutcome &out);
    void FloatingShare(const pb::MeetingRequestProto &request, DeviceOutcome &out);
    void AudioParticipants(const pb::MeetingRequestProto &request, DeviceOutcome &out);
    void UpTo49(const pb::MeetingRequestProto &request, DeviceOutcome &out);
    void Order(const pb::MeetingRequestProto &request, DeviceOutcome &out);
    void AutoSwitch(const pb::MeetingRequestProto &request, DeviceOutcome &out);
    void Dynamic(const pb::MeetingRequestProto &request, DeviceOutcome &out);
    void Confidence(const pb::MeetingRequestProto &request, DeviceOutcome &out);
    void AttendeeView(const pb::MeetingRequestProto &request, DeviceOutcome &out);
    void ScreenLayout(const pb::MeetingRequestProto &request, DeviceOutcome &out);
    void ScreenIndex(const pb::MeetingRequestProto &request, DeviceOutcome &out);
    void ThumbnailsPosition(const pb::MeetingRequestProto &request, DeviceOutcome &out);
    void Spotlight(const pb::MeetingRequestProto &request, DeviceOutcome &out);
    Screen *FindScreen(int index);
    bool AnyScreenIn(int layout) const;

    RoomModel &m_model;
};

} // namespace roomsim
