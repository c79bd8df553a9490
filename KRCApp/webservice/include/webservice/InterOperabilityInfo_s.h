#pragma once
// Per other vendor's meeting service, how the room joins its meetings (part of the account's
// profile and of the room's pairing information).

#include <cstdint>
#include <vector>

#include <pmx/CStringT.h>
#include <pmx/OptionalField.h>

namespace TX_webservice {

enum RemoteControlMeetingType : int32_t {
    RemoteControlMeetingTypeUnknown = 0,
    RemoteControlMeetingTypeWebex = 1,
    RemoteControlMeetingTypeSkype = 2,
    RemoteControlMeetingTypeGotomeeting = 3,
    RemoteControlMeetingTypeTeams = 4,
    RemoteControlMeetingTypeBluejeans = 5,
    RemoteControlMeetingTypeGoogleMeet = 6,
    RemoteControlMeetingTypeFuze = 7,
    RemoteControlMeetingTypeKalo = 100, // the maker's own meetings
};

// How the room can join the meetings of one other vendor. joinMethod holds join-method codes (0, 1).
struct KRInterOperabilityInfo_s {
    Pmx::OptionalField<RemoteControlMeetingType> meetingType;
    Pmx::OptionalField<bool> supportJoinMeeting;
    Pmx::OptionalField<bool> supportJoinWebClient;
    Pmx::OptionalField<Pmx::CStringT<char>> extraText1; // carried along; nothing in the core reads it
    Pmx::OptionalField<Pmx::CStringT<char>> extraText2; // carried along; nothing in the core reads it
    std::vector<int32_t> joinMethod;
    Pmx::OptionalField<bool> showOnHomeScreen;
    Pmx::OptionalField<bool> enablePexip;
    Pmx::OptionalField<Pmx::CStringT<char>> extraText3; // carried along; nothing in the core reads it
    Pmx::OptionalField<bool> supportSipJoin;
    Pmx::OptionalField<bool> supportPhoneJoin;
};

} // namespace TX_webservice
