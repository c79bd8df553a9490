#pragma once
// Video commands of the room: its own video, pins on its screens, spotlight, another user's video, the host's
// request to start video, the attendees' video permission and hidden full-room views (meeting requests); the
// overlays drawn on the professional-AV outputs, what an output shows while nothing is assigned to it, and the
// video preview (room-level requests).

#include <cstdint>

#include <pmx/CStringT.h>
#include <pmx/OptionalField.h>

#include "KaloPresence/kalobox_control.pb.h"
#include "Request/KRCRequest.h"
#include "Util/KRCProAVRecords.h"
#include "Util/KRCVideoSettingsRecords.h"

namespace KRC {

// The overlay switches a request changes: a field that is not present stays off the wire. The switches are BOOL
// values (any non-zero value is true).
struct KRCProAVVideoOverlaySettingsReq {
    Pmx::OptionalField<int> isActiveSpeakerGreenOutlineEnabled;
    Pmx::OptionalField<int> isReactionIconsEnabled;
    Pmx::OptionalField<int> isRaiseHandIconEnabled;
    Pmx::OptionalField<int> isNameStrapEnabled;
    Pmx::OptionalField<int> nameStrapPosition;
    Pmx::OptionalField<int> isMuteIconEnabled;
    Pmx::OptionalField<int> isPollOverlayEnabled;
};

class KRCRequestVideo : public KRCRequest {
public:
    using KRCRequest::KRCRequest;

    // stop: non-zero stops the room's own video.
    bool UpdateMyVideo(int stop);
    bool ShowPinUserInstruction(int show);
    // userId and screen may be null; a screen other than 1 and 2 goes out as screen 0.
    bool SetPinVideo(us::kalo::kalopresence::PinVideoOnScreenREQ::PinVideoAction action, const int *userId,
                     const int *screen);
    bool PinUserOnScreen(int userId, int screen);
    bool UnpinUserFromScreen(int userId, int screen);
    bool UnpinUserFromAllScreens(int userId);
    bool AddPinUserOnScreen(int userId, int screen);
    bool RemoveAllPinUsers();
    bool AllowUserMultiPin(int userId, int allow);
    bool MuteUserVideo(int userId, int mute);
    bool AnswerHostRequestUnmuteVideo(int accepted);
    // userId may be null; cancel goes out only for spotlight (false) and remove spotlight (true).
    bool SetSpotlight(us::kalo::kalopresence::SetSpotlightREQ::SpotLightAction action, const int *userId);
    bool SpotlightUser(int userId);
    bool CancelSpotlightUser(int userId);
    bool AddSpotlightUser(int userId);
    bool removeAllspotlightUsers();
    bool AllowAttendeesStartVideo(int allow);
    bool HideFullRoomView(int hide, int userId);

    // Each overlay request carries the one switch it changes.
    bool EnableProAVVideoActiveSpeakerGreenOutline(int enable);
    bool EnableProAVVideoReactionIcons(int enable);
    bool EnableProAVVideoRaiseHandIcon(int enable);
    bool EnableProAVVideoNameStrap(int enable);
    bool EnableProAVVideoMuteIcon(int enable);
    bool EnableProAVVideoPollOverlay(int enable);
    // A position outside left, center and right is left out of the request.
    bool SetProAVVideoNameStrapPosition(KRCProAVVideoNameStrapPosition position);
    bool SetProAVUnassignedBehavior(const KRCProAVUnassignedBehavior &behavior);
    // Builds and sends one request; either record may be null.
    bool SetProAVOutput(us::kalo::kalopresence::ProAVOutputSettingsREQ::Action action,
                        const KRCProAVVideoOverlaySettingsReq *overlay, const KRCProAVUnassignedBehavior *behavior);
    // A type outside 0-2 and an empty event id are left out of the request; the id itself is never logged.
    bool ShowVideoPreview(int show, KRCPreviewVideoType type, const Pmx::CStringT<char> &eventId);
};

} // namespace KRC
