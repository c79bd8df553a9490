#pragma once
// Content-sharing records: the room's own sharing state, share sources, incoming shares and the
// room's local sharing inputs.

#include <cstdint>
#include <ostream>

#include <pmx/CStringT.h>
#include <pmx/OptionalField.h>

#include "Util/KRCMeetingEnums.h"
#include "Util/KRCSharingEnums.h"

namespace KRC {

// The room's own sharing state in the meeting. sharingStatus: 0 none, 1 connecting, 2 sending,
// 3 receiving, 4 sending and receiving.
struct KRCSharingStatus {
    int32_t sharingStatus = 0;
    int32_t isPaused = 0;
    int32_t canShareToBO = 0; // sharing into breakout rooms is allowed
    int32_t isSharingToBO = 0;
};

// One share source of the meeting.
struct KRCShareSource {
    int32_t userID = 0;
    int32_t sourceID = 0;
    int32_t isSharingAudio = 0;
    int32_t isAudioMuted = 0;
    KRCConfInstType fromType{};
    KRCShareType shareType{};
};

// A share arriving from the meeting that the room may show.
struct KRCIncomingMeetingShare {
    int32_t userID = 0;
    Pmx::CStringT<char> shareUserName;
    KRCConfInstType fromType{};
    int32_t isShow = 0;
    KRCShareType shareType = KRCShareTypeNone; // none until the room names the kind
    int32_t sourceID = 0;
    int32_t selfIsAnnotated = 0; // the room's own share is being annotated
};

// Sharing state of the room's whiteboard device.
struct KRCKRWSharingStatus {
    int32_t isSharing = 0;
    int32_t canShareToBO = 0;
    int32_t isSharingToBO = 0;
};

// The room's local sharing inputs: AirPlay, a capture card, direct presentation.
struct KRCAirplayBlackMagicStatus {
    Pmx::OptionalField<Pmx::CStringT<char>> wifiName;
    Pmx::OptionalField<Pmx::CStringT<char>> serverName;
    Pmx::OptionalField<Pmx::CStringT<char>> password;
    Pmx::OptionalField<Pmx::CStringT<char>> directPresentationPairingCode;
    Pmx::OptionalField<Pmx::CStringT<char>> directPresentationSharingKey;
    KRCDirectPresentationSharingType directPresentationSharingType{};
    KRCSharingInstructionDisplayState shareInstructionDisplayState{};
    int32_t isAirHostClientConnected = 0;
    int32_t isBlackMagicConnected = 0;
    int32_t isBlackMagicDataAvailable = 0;
    int32_t isSharingBlackMagic = 0;
    int32_t isDirectPresentationConnected = 0;
    int32_t isBlackMagicSharingLocallyAvailable = 0;
    int32_t isBlackMagicSharingLocally = 0;
};

std::ostream &operator<<(std::ostream &os, const KRCSharingStatus &r);
std::ostream &operator<<(std::ostream &os, const KRCShareSource &r);
std::ostream &operator<<(std::ostream &os, const KRCIncomingMeetingShare &r);
std::ostream &operator<<(std::ostream &os, const KRCKRWSharingStatus &r);
std::ostream &operator<<(std::ostream &os, const KRCAirplayBlackMagicStatus &r);

} // namespace KRC
