/*
 * Declares one aggregate that gathers the state of a meeting, reusing the record types of the
 * other headers. It has no methods, so whoever fills or reads it must keep the members consistent.
 * Most members are optional, which lets a reader tell a part that was not reported from one
 * reported with default values. The few plain members cannot make that difference: their initial
 * value also stands for "nothing received".
 */
#pragma once
// The whole state of the meeting the room is in, as the init-connect response, the
// conference-ready and the silent-mode notifications carry it.

#include <cstdint>
#include <vector>

#include <pmx/CStringT.h>
#include <pmx/OptionalField.h>

#include "Util/KRCAudioVideoRecords.h"
#include "Util/KRCBreakoutRecords.h"
#include "Util/KRCCaptionRecords.h"
#include "Util/KRCMeetingInfo.h"
#include "Util/KRCMeetingQueryRecords.h"
#include "Util/KRCMeetingStateRecords.h"
#include "Util/KRCNetworkAudioBroadcast.h"
#include "Util/KRCNetworkAudioRecords.h"
#include "Util/KRCParticipantRecords.h"
#include "Util/KRCRecordingRecords.h"
#include "Util/KRCRoomStateRecords.h"
#include "Util/KRCScreenLayoutRecords.h"
#include "Util/KRCSharingEnums.h"
#include "Util/KRCSharingRecords.h"
#include "Util/KRCWebinarRecords.h"
#include "Util/KappProtoDef_s.h"

namespace KRC {

// Many optional members wrap an int32_t flag and so have three states: absent, present with 0, and
// present with non-zero. Testing the field itself asks about presence, as
// KRCExtendMeetingTimeNot's dump does, so a present 0 passes such a test. Read the value
// separately before acting on it.
struct KRCMeetingInitInfos {
    Pmx::OptionalField<KRCMeetingInfo> meetingInfo;
    // Not optional: 0 means unlocked as well as not reported.
    int32_t meetingLocked = 0;
    Pmx::OptionalField<KRCAudioStatus> audioStatus;
    Pmx::OptionalField<KRCVideoStatus> videoStatus;
    Pmx::OptionalField<KRCVideoLayoutStatus> videoLayoutStatus;
    Pmx::OptionalField<KRCSharingStatus> sharingStatus;
    Pmx::OptionalField<KRCParticipantsInfo> participantsInfo;
    Pmx::OptionalField<KRCVideoPageStatus> videoPageStatus;
    Pmx::OptionalField<KRCMeetingRecordingInfo> meetingRecordingInfo;
    // An empty list covers both "no numbers" and "no list received".
    std::vector<Pmx::CStringT<char>> inCallingNumberList;
    Pmx::OptionalField<KRCVideoThumbInfo> videoThumbInfo;
    Pmx::OptionalField<KRCClosedCaptionInfo> closedCaptionInfo;
    Pmx::OptionalField<int32_t> onEntryMuted;
    Pmx::OptionalField<KRCCameraSharingStatus> cameraSharingStatus;
    Pmx::OptionalField<int32_t> canRaiseHandForAttendee;
    Pmx::OptionalField<int32_t> genericSettingsReceived;
    Pmx::OptionalField<KRCGenericSettings> genericSettings;
    Pmx::OptionalField<int32_t> audioParticipantsShowed;
    Pmx::OptionalField<int32_t> canAutoIntoWaitingRoomOnEntry;
    Pmx::OptionalField<int32_t> canAttendeesUnmuteThemselves;
    Pmx::OptionalField<int32_t> displayTopBanner;
    // A present 0 is a reported count of zero messages, which differs from an absent count.
    Pmx::OptionalField<int32_t> chatMessageCount;
    Pmx::OptionalField<int32_t> isShowChatNotificationOnKR;
    Pmx::OptionalField<int32_t> isShowChatListOnKR;
    Pmx::OptionalField<KRCAudioTroubleShootingStatus> audioTroubleShootingStatus;
    Pmx::OptionalField<Pmx::CStringT<char>> selectedVirtualBackgroundID;
    Pmx::OptionalField<KRCLiveTranscriptionInfo> liveTranscriptionInfo;
    Pmx::OptionalField<KRCInterpretLanguageInfoList> interpretLanguageInfoList;
    Pmx::OptionalField<KRCWhiteboardShareStatus> whiteboardShareStatus;
    Pmx::OptionalField<int32_t> allowAttendeesRenameThemselves;
    Pmx::OptionalField<int32_t> allowPlayJoinAndLeaveSound;
    Pmx::OptionalField<KRCSharingAnnotationInfo> sharingAnnotationInfo;
    Pmx::OptionalField<int32_t> showUpTo49PerPageInGallery;
    Pmx::OptionalField<KRCBreakoutSessionInfo> breakoutSessionInfo;
    Pmx::OptionalField<int32_t> hideProfilePictures;
    Pmx::OptionalField<int32_t> hasRemoteControlAdmin;
    Pmx::OptionalField<int32_t> hasRemoteControlAssistant;
    Pmx::OptionalField<int32_t> liveStreamUnencrypted;
    Pmx::OptionalField<int32_t> needPromptStartRecordingDisclaimer;
    Pmx::OptionalField<int32_t> canAttendeeViewParticipantCount;
    Pmx::OptionalField<KRCReactionStatisticsInfo> reactionStatisticsInfo;
    Pmx::OptionalField<KRCNDIUsageInfo> ndiUsageInfo;
    Pmx::OptionalField<KRCArchivingStatusInfo> archivingStatusInfo;
    // Has the same type as participantsInfo, backstageParticipantsInfo and
    // webinarBOParticipantsInfo. The compiler will not notice if one list is assigned to another,
    // so check the member name when copying.
    Pmx::OptionalField<KRCParticipantsInfo> boParticipantsInfo;
    // Compare with 2 to find out whether the mode is on; a plain non-zero test would also accept
    // 1, the ending state.
    int32_t focusModeStatus = 0; // 0 off, 1 ending, 2 on
    // Held apart from focusModeStatus, and nothing in this struct ties the two together, so
    // setting one leaves the other as it was.
    bool focusModeEnabled = false;
    Pmx::OptionalField<int32_t> canAttendeesStartVideo;
    Pmx::OptionalField<KRCLiveStreamStatusInfo> liveStreamStatusInfo;
    Pmx::OptionalField<KRCAttendeesWhiteboardsInfo> attendeesWhiteboardsInfo;
    Pmx::OptionalField<KRCHiFiMusicModeInfo> hifiMusicMode;
    Pmx::OptionalField<KRCNewLTTCaptionInfo> newLTTCaptionInfo;
    Pmx::OptionalField<KRCReactionStatus> reactionStatus;
    // Same type as archivingStatusInfo but not optional, so it can be read without a presence
    // test, and a default record may simply mean that no status arrived.
    KRCArchivingStatusInfo kaloPhoneACRStatusInfo;
    Pmx::OptionalField<kalo_data::KappProtoDef_s> appsProto;
    Pmx::OptionalField<KRCPAAPCollectionOption> meetingPAAPCollectionOption;
    Pmx::OptionalField<KRCBackstageInfo> backstageInfo;
    // Shares its type with videoPageStatus, yet the two are separate states and updating one must
    // not overwrite the other.
    Pmx::OptionalField<KRCVideoPageStatus> liveWebinarGalleryInfo;
    Pmx::OptionalField<KRCAttendeeViewLayout> attendeeViewLayout;
    Pmx::OptionalField<KRCParticipantsInfo> backstageParticipantsInfo;
    Pmx::OptionalField<KRCWhiteboardSettingsInfo> whiteboardSettingsInfo;
    Pmx::OptionalField<KRCMeetingQueryInfo> meetingQueryInfo;
    Pmx::OptionalField<KRCNetworkAudioBroadcastNOT> networkAudioBroadcast;
    Pmx::OptionalField<KRCParticipantsInfo> webinarBOParticipantsInfo;
    int32_t animatedReactions = 0;
    Pmx::OptionalField<KRCConfRecordingSettingsInfo> recordSettingsInfo;
};

} // namespace KRC
