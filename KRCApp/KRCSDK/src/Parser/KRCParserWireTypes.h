#pragma once
// Forward declarations of the room-control wire messages the parser base converts, so that the
// parsers' headers need not pull in the generated schema.

namespace us::kalo::kalopresence {
class PTIMContactItem;
class MediaDeviceInfo;
class VirtualAudioDeviceDesc;
class ComDeviceItem;
class H323RoomDeviceItem;
class PTMeetingListItem;
class ThirdPartyMeeting;
class CountryCodeList;
class PTResponseProto;
class InitConnectRES;
class PTInitInfos;
class MeetingInitInfos;
} // namespace us::kalo::kalopresence

namespace KRC {
namespace wire = us::kalo::kalopresence;
} // namespace KRC
