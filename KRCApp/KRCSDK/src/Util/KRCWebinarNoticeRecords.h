#pragma once
// What the room tells about a webinar it takes part in (role changes, attendee counts and lists, attendee control,
// session branding, the production studio), the backstage request record, and the webinar breakout session's
// requests and the typed records its helper hands to its sinks.

#include <cstdint>
#include <vector>

#include <pmx/CStringT.h>
#include <pmx/OptionalField.h>

#include "Util/KRCParticipantRecords.h"
#include "Util/KRCWebinarRecords.h"

// The room's own webinar role change, as the room sends it.
enum KRCWebinarRoleChangedState : int32_t {
    KRCWebinarRoleChangedStateNone = 0,
    KRCWebinarRoleChangedStatePromote = 1,
    KRCWebinarRoleChangedStateDepromote = 2,
};

namespace KRC {

// Which attendee list a dynamic list response pages.
enum KRCDynamicWebinarAttendeeListType : int32_t {
    KRCDynamicWebinarAttendeeListTypeNone = 0,
    KRCDynamicWebinarAttendeeListTypeAttendee = 1,
    KRCDynamicWebinarAttendeeListTypeUnencrypted = 2,
};

struct KRCWebinarAttendeeBaseInfoNOT {
    int32_t attendeeCount = 0;
    int32_t raisedHandCount = 0;
    bool needRefresh = false;
};

struct KRCWebinarUnencryptedInfoNOT {
    int32_t unencryptedAttendeeCount = 0;
    int32_t unencryptedPhoneCount = 0;
};

// One page of an attendee list the controller asked for.
struct KRCDynamicWebinarAtteendeeListRes {
    int32_t result = 0;
    Pmx::CStringT<char> requestID;
    Pmx::CStringT<char> keywords;
    KRCParticipantsInfo participantsInfo;
    KRCDynamicWebinarAttendeeListType listType = KRCDynamicWebinarAttendeeListTypeNone;
};

// actionType 1: an attendee needs promotion to talk (userID, username); 2: the panelist limit is reached.
struct KRCWebinarAttendeeControlNOT {
    int32_t actionType = 0;
    int32_t userID = 0;
    Pmx::CStringT<char> username;
    int32_t maximumCapacity = 0;
};

struct KRCWebinarParticipantCountNOT {
    int32_t panelistCount = 0;
    int32_t attendeeCount = 0; // view-only attendees
};

struct KRCProtoColor {
    uint32_t red = 255;
    uint32_t green = 255;
    uint32_t blue = 255;
};

struct KRCSessionBrandingVB {
    Pmx::CStringT<char> fileID;
    Pmx::CStringT<char> vbID;
};

struct KRCSessionBrandingNameTag {
    Pmx::CStringT<char> nameTagID;
    Pmx::CStringT<char> name;
    KRCProtoColor bgColor;
    KRCProtoColor textColor;
    KRCProtoColor accentColor;
};

// action 0: answer to a get, 1: answer to a set, 2: the room's virtual-background support changed; -1 unknown.
struct KRCSessionBrandingNOT {
    int32_t action = -1;
    Pmx::OptionalField<int32_t> result;
    std::vector<KRCSessionBrandingVB> vbs;
    std::vector<KRCSessionBrandingNameTag> nameTags;
    int32_t myVbSupportStatus = 0;
};

struct KRCProductionStudioNOT {
    bool isProducerPublishing = false;
};

// One backstage request; which fields are sent depends on the action.
struct KRCBackstageReq {
    int32_t action = 0;
    int32_t showVideoPreview = 0;
    float webinarVolume = 0;
    int32_t moveAll = 0;
    int32_t includeSelf = 0;
    std::vector<int> userIds;
    int32_t showWebinarLiveFeed = 0;
    int32_t allowMove = 0;
};

struct KRCWebinarBOSessionReq {
    KRCWebinarBOSessionAction action = KRCWebinarBOSessionActionNone;
    int32_t roomID = 0;
    int32_t isAttendeeAgreeDisclaimer = 0;
};

struct KRCWebinarBOListRoomUsersDetailInfoReq {
    std::vector<int> userIds;
};

// What the webinar breakout helper tells its sinks, one record per session event.
struct KRCWebinarBOSessionOpenNot {
    KRCWebinarBOSessionInfo sessionInfo;
    std::vector<KRCNewBOInfo> newBORInfoList;
    int32_t isAttendeeAgreeJoinDisclaimer = 0;
    Pmx::OptionalField<KRCNewBOInfo> targetRoom;
};

struct KRCWebinarBOSessionEditNot {
    KRCWebinarBOSessionInfo sessionInfo;
    std::vector<KRCNewBOInfo> newBORInfoList;
    int32_t isAttendeeAgreeJoinDisclaimer = 0;
};

struct KRCWebinarBOSessionClosedNot {
    KRCWebinarBOSessionInfo sessionInfo;
};

struct KRCWebinarBOHostInviteNot {
    KRCWebinarBOSessionInfo sessionInfo;
    int32_t isAttendeeAgreeJoinDisclaimer = 0;
    KRCNewBOInfo targetRoom;
};

struct KRCWebinarBOSessionLocalStateChangedNot {
    KRCWebinarBOSessionInfo sessionInfo;
    Pmx::OptionalField<KRCNewBOInfo> targetRoom;
    Pmx::OptionalField<KRCNewBOInfo> fromRoom;
    int32_t errorType = 0;
    int32_t errorCode = 0;
};

struct KRCWebinarBOAttendeeAgreeDisclaimerChangedNot {
    int32_t isAttendeeAgreeJoinDisclaimer = 0;
};

struct KRCWebinarBOSessionSyncNot {
    KRCWebinarBOSessionInfo sessionInfo;
    std::vector<KRCNewBOInfo> newBORInfoList;
    int32_t isAttendeeAgreeJoinDisclaimer = 0;
    Pmx::OptionalField<KRCNewBOInfo> targetRoom;
    Pmx::OptionalField<KRCNewBOInfo> fromRoom;
    int32_t errorType = 0;
    int32_t errorCode = 0;
};

} // namespace KRC
