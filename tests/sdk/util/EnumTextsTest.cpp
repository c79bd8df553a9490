/*
 * Pins the texts and names that the enumerations turn into, for listed values as well as for
 * numbers that no enumerator has. Most tests are tables of actual and expected text, run through
 * one helper that reports a mismatch by its row. Events have two separate lookups, a text and a
 * name, and the name also serves as the key under which an event travels. One test therefore walks
 * through the numbers of both event enumerations and makes sure that no two events share a name.
 */
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

#include "Util/KRCCollaborationEnums.h"
#include "Util/KRCContactEnums.h"
#include "Util/KRCDeviceEnums.h"
#include "Util/KRCEventKey.h"
#include "Util/KRCMeetingEnums.h"
#include "Util/KRCMeetingEvent.h"
#include "Util/KRCProAVEnums.h"
#include "Util/KRCPtEvent.h"
#include "Util/KRCSharingEnums.h"

using namespace KRC;

namespace {

// Lets the tables ask for numbers without an enumerator, such as 136 for a room-level event, which
// is how the fallbacks are reached.
template <typename E> E As(int value) { return static_cast<E>(value); }

// Goes through the enumeration's own << operator. An unscoped enumeration without one would still
// compile here and print its bare number, so the expected words also prove that the operator was
// chosen.
template <typename E> std::string Streamed(int value) {
    std::ostringstream os;
    os << As<E>(value);
    return os.str();
}

struct TextCase {
    // Owns its characters, so a text taken from a temporary string stays valid until ExpectAll
    // compares it.
    std::string actual;
    const char *expected;
};

// A mismatch does not end the loop, so one run shows each wrong row. Rows are counted from 0
// within the list passed in, so a row inserted in the middle renumbers those after it.
void ExpectAll(const std::vector<TextCase> &cases) {
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(cases[i].actual, cases[i].expected) << "case " << i;
}

} // namespace

// Text and name come from different lookups and fail differently: without a text the result is a
// fallback carrying the number, without a name it is empty. The fallback prints the number as
// unsigned 32-bit, so -1 becomes 4294967295.
TEST(EventTexts, RoomLevelEventTextsAndNames) {
    ExpectAll({
        {StringFromKRCPtEvent(KRCPtEventUnknown).str(), "KRCPtEventUnknown"},
        {StringFromKRCPtEvent(KRCPtEventCommonResponse).str(), "CommonResponse"},
        {StringFromKRCPtEvent(KRCPtEventCoverScreen).str(), "CoverScreen"},
        // The SIP history and camera boundary events print differently from their names.
        {StringFromKRCPtEvent(KRCPtEventSIPCloudHistory).str(), "PBXCloudHistory"},
        {EventNameFromKRCPtEvent(KRCPtEventSIPCloudHistory), "KRCPtEventSIPCloudHistory"},
        {StringFromKRCPtEvent(KRCPtEventCameraBoundary).str(), "ConfigCameraBoundary"},
        {EventNameFromKRCPtEvent(KRCPtEventCameraBoundary), "KRCPtEventCameraBoundary"},
        // Valid events above 120 have names but no text of their own.
        {StringFromKRCPtEvent(KRCPtEventWhiteboardSynchronization).str(), "UnknownKRCPtEvent(121)"},
        {EventNameFromKRCPtEvent(KRCPtEventWhiteboardSynchronization), "KRCPtEventWhiteboardSynchronization"},
        {StringFromKRCPtEvent(KRCPtEventVRTRecord).str(), "UnknownKRCPtEvent(135)"},
        {EventNameFromKRCPtEvent(KRCPtEventVRTRecord), "KRCPtEventVRTRecord"},
        {StringFromKRCPtEvent(As<KRCPtEvent>(-1)).str(), "UnknownKRCPtEvent(4294967295)"},
        {EventNameFromKRCPtEvent(KRCPtEventUnknown), "KRCPtEventUnknown"},
        {EventNameFromKRCPtEvent(KRCPtEventUploadKaloLogs), "KRCPtEventUploadKaloLogs"},
        // Events that no parser posts by name, the unused 128 and numbers out of range.
        {EventNameFromKRCPtEvent(KRCPtEventConnectKR), ""},
        {EventNameFromKRCPtEvent(KRCPtEventJoinTestMeeting), ""},
        {EventNameFromKRCPtEvent(As<KRCPtEvent>(128)), ""},
        {EventNameFromKRCPtEvent(As<KRCPtEvent>(136)), ""},
    });
}

// The texts have gaps inside the range, not just at its end: 84, 151 and 164 fall back although
// 165 and later numbers may have texts. A fallback text says nothing about the name, since 84 and
// 170 both have one. Unlike its room-level counterpart, the unknown meeting event has no name.
TEST(EventTexts, MeetingEventTextsAndNames) {
    ExpectAll({
        {StringFromKRCMeetingEvent(KRCMeetingEventUnknown).str(), "Unknown"},
        {StringFromKRCMeetingEvent(KRCMeetingEventMeetingNewChatMessage).str(), "MeetingNewChatMessage"},
        {StringFromKRCMeetingEvent(KRCMeetingEventLTTCaptionMessage).str(), "UnknownKRCMeetingEvent(84)"},
        {EventNameFromKRCMeetingEvent(KRCMeetingEventLTTCaptionMessage), "KRCMeetingEventLTTCaptionMessage"},
        {StringFromKRCMeetingEvent(KRCMeetingEventScreenLayoutControl).str(), "ScreenLayoutControl"},
        {StringFromKRCMeetingEvent(KRCMeetingEventMeetingQA).str(), "UnknownKRCMeetingEvent(151)"},
        {StringFromKRCMeetingEvent(KRCMeetingEventDocsShareSettingsInfo).str(), "UnknownKRCMeetingEvent(164)"},
        {StringFromKRCMeetingEvent(KRCMeetingEventHDMIShareAudioPlayback).str(), "HDMIShareAudioPlayback"},
        {StringFromKRCMeetingEvent(KRCMeetingEventIncomingShareAlert).str(), "IncomingShareAlert"},
        {EventNameFromKRCMeetingEvent(KRCMeetingEventIncomingShareAlert), "KRCMeetingEventIncomingShareAlert"},
        {StringFromKRCMeetingEvent(KRCMeetingEventPexipMeetingSettings).str(), "UnknownKRCMeetingEvent(170)"},
        {EventNameFromKRCMeetingEvent(KRCMeetingEventPexipMeetingSettings), "KRCMeetingEventPexipMeetingSettings"},
        {EventNameFromKRCMeetingEvent(KRCMeetingEventOnKRWUserChange), "KRCMeetingEventOnKRWUserChange"},
        {EventNameFromKRCMeetingEvent(KRCMeetingEventUnknown), ""},
        {EventNameFromKRCMeetingEvent(KRCMeetingEventChatMessage), ""},
        {EventNameFromKRCMeetingEvent(As<KRCMeetingEvent>(171)), ""},
    });
}

// A parser posts and a helper files its handler under the event's key; the key is the name its enumeration's table
// gives, so two events under one name would reach each other's handlers, and a name without its enumeration's prefix
// could be a room-level and a meeting event at once.
TEST(EventTexts, EveryNamedEventTravelsUnderANameOfItsOwn) {
    // Keys are built at compile time, so a wrong number or name here breaks the build instead of
    // failing a run.
    static_assert(KRCEventKey(KRCMeetingEventNDIUsage).number == 56);
    static_assert(KRCEventKey(KRCPtEventHWIODevice).name == EventNameFromKRCPtEvent(KRCPtEventHWIODevice));
    // An event without a name has no key: KRCEventKey(KRCPtEventConnectKR) does not compile.
    static_assert(!HasEventKey(KRCPtEventConnectKR) && !HasEventKey(KRCMeetingEventUnknown));

    // Maps each name to the first event found under it. Both enumerations share the one map, so a
    // clash between a room-level and a meeting event is caught too.
    std::map<std::string, std::string> owner;
    const auto take = [&](const std::string &name, const std::string &prefix, const std::string &event) {
        // An empty name means that the event does not travel; without this exit the second such
        // event would be reported as a duplicate.
        if (name.empty()) return;
        // Searching backwards from position 0 can only match at the very start, so this tests for
        // a prefix.
        EXPECT_EQ(name.rfind(prefix, 0), 0u) << event << " travels as " << name;
        // On a duplicate, emplace changes nothing and returns the entry already there, so the
        // message can name both events.
        const auto [it, fresh] = owner.emplace(name, event);
        EXPECT_TRUE(fresh) << event << " and " << it->second << " both travel as " << name;
    };
    // The bound lies beyond the last numbers in use, 135 and 170 in the tables above; numbers
    // without an event give an empty name and are skipped. An enumeration that grows past 199
    // needs a higher bound, or its new events go unchecked.
    for (uint32_t n = 0; n < 200; ++n) {
        take(EventNameFromKRCPtEvent(As<KRCPtEvent>(n)), "KRCPtEvent", "room-level event " + std::to_string(n));
        take(EventNameFromKRCMeetingEvent(As<KRCMeetingEvent>(n)), "KRCMeetingEvent",
             "meeting event " + std::to_string(n));
    }
    // Guards against an empty success: if the lookups returned nothing, each call of take would
    // leave early and no check would have run.
    EXPECT_GT(owner.size(), 250u);
}

// Each group asks for values at the edges of its enumeration: the first and last listed, the
// number just outside, and holes in between. Some enumerations list -1 as a real value, so there
// the first number outside is -2.
TEST(EnumTexts, ListedValuesAndFallbacks) {
    // Fallbacks are compared letter by letter, because the wording differs from one function to
    // the next: some put blanks inside the parentheses, some give no number at all. The sign
    // differs too: the backstage status prints -2 as it is, while the recording error prints -1 as
    // 4294967295.
    ExpectAll({
        // Meeting and webinar family: ranges that begin at -1, spelt-as-is patterns.
        {StringFromMeetingType(KRCMeetingTypePSTNCalloutMeeting).str(), "PSTN-Callout Meeting"},
        {StringFromKRCBackstageStatus(KRCBackstageStatusUnknown).str(), "Unknown"},
        {StringFromKRCBackstageStatus(As<KRCBackstageStatus>(-2)).str(), "unknownKRCBackstageStatus(-2)"},
        {StringFromKRCConfInstType(As<KRCConfInstType>(4)).str(), "unknownConfInstType(4)"},
        {StringFromNotificationEmailType(As<KRCNotificationEmailType>(2)).str(), "unknown KRCNotificationEmailType(2)"},
        {StringFromKRCMeetingQADisplayType(As<KRCMeetingQADisplayType>(-2)).str(),
         "unknownKRCMeetingQADisplayType( -2 )"},
        {StringFromConfRecordingError(0).str(), "Storage Full"},
        {StringFromConfRecordingError(-1).str(), "unknownConfRecordingError(4294967295)"},
        {StringFromKRCReactionFeedback(KRCReactionFeedbackIAmAway).str(), "I am away"},
        {StringFromKRCReactionFeedback(As<KRCReactionFeedback>(7)).str(), "Unknown"},
        // Sharing family: gaps inside a range and values far from the rest.
        {StringFromKRCScreenLayout(KRCScreenLayoutNone).str(), "None"},
        {StringFromKRCScreenLayout(As<KRCScreenLayout>(9)).str(), "UnknownKRCScreenLayout(9)"},
        {StringFromKRCMeetingScreen(As<KRCMeetingScreen>(99)).str(), "UnknownKRCMeetingScreen(99)"},
        {StringFromKRCMeetingScreen(KRCMeetingScreenConfidence).str(), "Confidence"},
        {StringFromKRCShareType(KRCShareTypeUnsupported).str(), "Unsupported"},
        {StringFromKRCShareType(As<KRCShareType>(3)).str(), "unknownShareType(3)"},
        {StringFromKRCCanNotPinShareReason(As<KRCCanNotPinShareReason>(0)).str(), "UnknownKRCCanNotPinShareReason(0)"},
        {StringFromKRCCanNotPinVideoReason(As<KRCCanNotPinVideoReason>(-1)).str(), "Unknown(4294967295)"},
        {StringFromKRCHDMI60FPSShareInfoDisableReason(KRCHDMI60FPSShareDisableReasonUnknown).str(),
         "hdmi 60fps share is not available for unknown reason."},
        {StringFromKRCSharingState(As<KRCSharingState>(5)).str(), "unknownKRCSharingState(5)"},
        // Device family.
        {StringFromKRCMicRecordTestStatus(As<KRCMicRecordTestStatus>(0)).str(), "unknownKRCMicRecordTestStatus(0)"},
        {StringFromWhiteboardCameraActionType(As<KRCWhiteboardCameraActionType>(8)).str(),
         "whiteboard camera request type not found"},
        {StringFromDeviceType(As<KRCDeviceType>(3)).str(), "Unknown"},
        {StringFromKRCAudioCheckupCommand(As<KRCAudioCheckupCommand>(2)).str(), "unknownKRCAduioCheckupCommand(2)"},
        {StringFromVirtualAudioDeviceVendor(1).str(), "unknownVirtualAudioDeviceVendor(1)"},
        {StringFromKRCThemeType(As<KRCThemeType>(4)).str(), "unknownKRCThemeType(4)"},
        // Pro-AV family: blanks inside the parentheses, sparse channel counts, 60 before 50.
        {StringFromHWIODeviceResult(As<KRCHWIODeviceResult>(8)).str(), "unknownKRCHWIODeviceResult( 8 )"},
        {StringFromHWIODeviceResult(KRCHWIODeviceResultUnknownError).str(), "UnknownError"},
        {StringFromHWIOAudioChannels(As<KRCHWIOAudioChannels>(3)).str(), "unknownHWIOAudioChannels( 3 )"},
        {StringFromHWIOAudioChannels(KRCHWIOAudioChannelsThirtyTwo).str(), "Channels ThirtyTwo"},
        {StringFromHWIOVideoFrameRate(As<KRCHWIOVideoFrameRate>(4)).str(), "Framerate 60fps"},
        {StringFromHWIOVideoFrameRate(As<KRCHWIOVideoFrameRate>(5)).str(), "Framerate 50fps"},
        {StringFromAudioSignalType(As<KRCNetworkAudioSignalType>(3)).str(), "unknownAudioSingalType( 3 )"},
        {StringFromChannelType(KRCNetworkAudioChannelTypeUnknown).str(), "CHANNEL_UNKNOWN"},
        {StringFromKRCNDIFrameRate(KRCNDIFrameRate59_94FPS).str(), "59.94fps"},
        // Whiteboard family: 0 is "Unknown", -1 is not listed.
        {StringFromKRCWhiteboardSharePrivilegeType(As<KRCWhiteboardSharePrivilegeType>(0)).str(), "Unknown"},
        {StringFromKRCWhiteboardSharePrivilegeType(As<KRCWhiteboardSharePrivilegeType>(-1)).str(),
         "unknownKRCWhiteboardSharePrivilegeType(-1)"},
        {StringFromKRCWhiteboardInitiatePrivilegeType(As<KRCWhiteboardInitiatePrivilegeType>(-1)).str(),
         "unknownKRCWhiteboardInitiatePrivilegeType(-1)"},
        {StringFromKRCAskKMCToChangeWhiteboardOwnerAction(KRCAskKMCClaimAssetsOwnershipActionAskKMCToSave).str(),
         "AskKMCToSave"},
        // Phone and login family.
        {StringFromKRCLoginType(As<KRCLoginType>(5)).str(), "Unknown"},
        {StringFromKRCLoginType(As<KRCLoginType>(6)).str(), "Unknown"},
        {StringFromKRCLoginType(As<KRCLoginType>(-1)).str(), "Unknown"},
        {StringFromKRCLoginType(KRCLoginTypeSSO).str(), "SSO"},
        {StringFromKRCIMBuddyType(As<KRCIMBuddyType>(3)).str(), "unknownKRCIMBuddyType(3)"},
        {stringFromPSTNCallOutStatus(KRCPSTNCallOutStatusBlockTooFrequent).str(), "BlockTooFrequent"},
        {stringFromPSTNCallOutStatus(As<KRCPSTNCallOutStatus>(17)).str(), "unknownKRCPSTNCallOutStatus(17)"},
        {StringFromKRCThirdPartyMeetingServiceProvider(As<KRCThirdPartyMeetingServiceProvider>(9)).str(),
         "unknownMeetingListItemServiceProvider(9)"},
    });
}

TEST(EnumTexts, StreamOperatorsWriteOnlyTheText) {
    // The fallback here is the same for these enumerations and keeps the sign, as in
    // unsupport(-2). Where a range ends depends on the type: 15 is still listed for the consent
    // type and 16 is not, and its -1 has a text of its own.
    ExpectAll({
        {Streamed<KRCConsentType>(15), "max"},
        {Streamed<KRCConsentType>(16), "unsupport(16)"},
        {Streamed<KRCConsentType>(-1), "unknown"},
        {Streamed<KRCWebinarBOSessionEvent>(8), "SyncInfo"},
        {Streamed<KRCWebinarBOSessionEvent>(9), "unsupport(9)"},
        {Streamed<KRCWebinarBOUserUpdateEvent>(-2), "unsupport(-2)"},
        {Streamed<KRCParticipantListType>(8), "WebinarSubscribedBO"},
        {Streamed<KRCCompanionKRCommonRequestType>(1), "unsupport(1)"},
        {Streamed<KRCCompanionKRDisconnectReason>(1), "ReachMaxConnection"},
    });
    // The operator returns the stream, so items chain.
    std::ostringstream os;
    // The second value has no text, so the fallback is also shown to leave the chain intact.
    os << "a=" << KRCMeetingFeatureTypeNewBO << ", b=" << As<KRCMeetingFeatureType>(3);
    EXPECT_EQ(os.str(), "a=NewBO, b=unsupport(3)");
}

// The value is a set of bits: 1 for desktop, 2 for app and 4 for a portion of the screen. The text
// gives the whole number first and then the names of the bits it knows.
TEST(EnumTexts, DirectPresentationSharingBits) {
    auto bits = [](int value) {
        return StringFromKPCDirectPresentationSharingType(As<KRCDirectPresentationSharingType>(value)).str();
    };
    // 12 is 8 + 4: the number stays 12, but only the 4 has a name. With none of the three low bits
    // set there is no list: 8 gives unknown(8), and so does -8 with its own number, as its low
    // three bits are clear in two's complement. Zero is a case apart and prints no number.
    ExpectAll({
        {bits(0), "unknown"},
        {bits(1), "1, [desktop]"},
        {bits(3), "3, [desktop, app]"},
        {bits(7), "7, [desktop, app, portion of screen]"},
        {bits(12), "12, [portion of screen]"},
        {bits(8), "unknown(8)"},
        {bits(-8), "unknown(-8)"},
    });
}
