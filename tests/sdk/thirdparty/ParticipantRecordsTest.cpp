/*
 * Checks the conversion of core participant records, and of the smaller records around them, into
 * public SDK structs: tags, breakout rooms, pin states, slide control and recording requests. Jid
 * fields are not copied but exchanged through process-wide resolvers, using the room id that is
 * passed along with the record. The fixture installs the outgoing resolver for each test, and the
 * round-trip test adds the incoming one itself. Other cases fix the fallbacks for unknown enum
 * values, the reading of flag words, and the order of converted lists.
 */
#include <gtest/gtest.h>

#include "Internal/DataUtil/IdentityConversion.h"
#include "Internal/DataUtil/ParticipantRecordsConvert.h"

using namespace KRCSDK;
using Text = Pmx::CStringT<char>;

namespace {

// Identity fields go through the room's id scopes; here a stand-in that shows scope and room.
class ParticipantRecordsTest : public testing::Test {
protected:
    void SetUp() override {
        SetExternalIDResolver([](ExternalIDScope scope, const Text &roomId, const Text &internalId) {
            // An empty internal id stays empty instead of turning into "m:room-1:", which is what
            // lets tests expect "" for a participant or tag without a jid.
            if (internalId.empty()) return std::string();
            return std::string(scope == ExternalIDScope::Meeting ? "m:" : "p:") + roomId.str() + ":" + internalId.str();
        });
    }
    // Clears the outgoing resolver alone. A test that installs the incoming one has to remove it
    // itself.
    void TearDown() override { SetExternalIDResolver(nullptr); }

    const Text m_room{"room-1"};
};

// Just the id and the jid vary between tags; the other values are fixed, so expectations can
// repeat them as literals.
KRC::KRCSmartTagUser Tag(int32_t id, const char *jid) {
    KRC::KRCSmartTagUser tag;
    tag.tagID = id;
    tag.name = "Voice";
    tag.bindNodeId = 16778240;
    // The length 6 is given explicitly because the data contains a zero byte: built from the bare
    // literal, the string would stop after four bytes and the test would no longer cover binary
    // avatar data.
    tag.avatarData = Text(std::string("\x89PNG\0\x01", 6));
    tag.avatarUrl = "https://avatar";
    tag.defaultName = "Speaker 1";
    tag.bindEmail = "ann@example.com";
    tag.bindJid = jid;
    return tag;
}

TEST_F(ParticipantRecordsTest, FullParticipant) {
    KRC::KRCParticipant core;
    core.id = 16778240;
    core.userGUID = "guid-1";
    core.userType = KRC::KRCUserTypePureCallIn;
    core.name = "Ann";
    core.pronouns = "she/her";
    core.avatarUrl = "https://a";
    core.isMySelf = 1;
    core.isHost = 2; // only 1 counts
    core.isOriginalOrAlthost = 1;
    core.isCohost = 1;
    core.isGuest = 1;
    core.isViewOnlyUser = 1;
    core.isViewOnlyUserCanTalk = 1;
    core.canRecord = 1;
    core.isRecording = 1;
    core.recordingDisabled = 1;
    core.isInSilentMode = 1;
    core.isLeavingSilentMode = 1;
    core.audioStatus = KRC::KRCAudioStatus{KRC::KRCAudioTypeVoIP, 1, 1};
    KRC::KRCVideoStatus video;
    video.sending = 1;
    core.videoStatus = video;
    // The second word is the single one set, and amIControlling is expected to be true, so this
    // also checks that the position within the record is right.
    core.cameraControlStatus = KRC::KRCCameraControlStatus{0, 1, 0, 0, 0};
    core.handStatus = KRC::KRCHandStatus{1, 42.0, KRC::KRCHandSkinTone3};
    core.reactionEmoji = "U+1F44D";
    // A feedback value that is not kept: 7 comes out as 0, while the emoji next to it is copied
    // unchanged.
    core.reactionFeedback = 7;
    core.isInterpreter = 1;
    core.activeLanguage = KRC::KRCInterpretLanguageInfo{3, "fr", "French", "icon"};
    core.userFlagBeforePronouns = 1;
    core.isVirtualAssistant = 1;
    core.isCompanionModeUser = 1;
    core.isCompanionKRUser = 1;
    KRC::KRCBreakoutRoomStatus bo;
    bo.breakoutID = "bo-1";
    bo.userStatus = 2;
    bo.supportForceJoinAndLeave = 1;
    bo.supportTGMoveToMainSession = 1;
    bo.isValidBreakoutRoomUser = 1;
    core.breakoutRoomStatus = bo;
    core.userFlag53 = 1;
    core.isSupportGreenRoom = 1;
    core.isInGreenRoom = 1;
    core.isJoiningGreenRoom = 1;
    // The second tag has an empty jid on purpose: it must keep its place in the list and come out
    // with an empty bindJid.
    core.smartNameTagUsers = {Tag(1, "jid-a"), Tag(2, "")};
    core.smartSpeakerTagUsers = {Tag(3, "jid-b")};
    core.uniqueJoinIndex = 9;
    // The first number is the joined room and the second the assigned one, in the reverse order of
    // the checks below: 12345 is joined, 678 assigned. Core status 3 becomes public 2. The last
    // word is 0, and it overrides the participant's own isViewOnlyUser of 1.
    core.webinarBOUserInfo = KRC::KRCWebinarBOUserInfo{12345, 678, static_cast<KRC::KRCWebinarBOUserStatus>(3), 1, 0};
    core.attendeeJid = "jid-c";
    // Here 2 is expected to read as true, unlike isHost above, where 2 reads as false. Don't fold
    // both into one helper without keeping this difference.
    core.canIRequestAudioControl = 2;
    core.canBeRequestedAudioControl = 1;

    // Goes through the generic convert template with the room as first argument; the next test
    // calls FromKRCParticipant directly. Both entry points need the room because the jids are
    // resolved per room.
    const MeetingParticipant p = convert<MeetingParticipant, KRC::KRCParticipant>(m_room, core);
    EXPECT_EQ(p.userID, 16778240);
    EXPECT_EQ(p.userGuid, "guid-1");
    EXPECT_EQ(p.userType, 2);
    EXPECT_EQ(p.userName, "Ann");
    EXPECT_EQ(p.pronouns, "she/her");
    EXPECT_EQ(p.avatarUrl, "https://a");
    EXPECT_TRUE(p.isMyself);
    EXPECT_FALSE(p.isHost);
    EXPECT_TRUE(p.isOriginalOrAltHost);
    EXPECT_TRUE(p.isCohost);
    EXPECT_TRUE(p.isGuest);
    EXPECT_FALSE(p.isViewOnlyUser); // the webinar breakout view decides
    EXPECT_TRUE(p.isViewOnlyUserCanTalk);
    EXPECT_TRUE(p.canRecord);
    EXPECT_TRUE(p.isRecording);
    EXPECT_TRUE(p.hostControlFlag);
    EXPECT_TRUE(p.isInSilentMode);
    EXPECT_TRUE(p.isLeavingSilentMode);
    EXPECT_EQ(p.audioStatus.audioType, 1);
    EXPECT_TRUE(p.audioStatus.isMuted);
    EXPECT_TRUE(p.videoStatus.isSending);
    EXPECT_TRUE(p.cameraControlStatus.amIControlling);
    EXPECT_TRUE(p.handStatus.isRaised);
    EXPECT_EQ(p.handStatus.raisedTime, 42);
    EXPECT_EQ(p.handStatus.skinTone, 3);
    EXPECT_EQ(p.reactionEmoji, "U+1F44D");
    EXPECT_EQ(p.reactionFeedback, 0);
    EXPECT_TRUE(p.isInterpreter);
    EXPECT_EQ(p.activeLanguage.language, 3);
    EXPECT_EQ(p.activeLanguage.languageID, "fr");
    EXPECT_EQ(p.activeLanguage.displayName, "French");
    EXPECT_EQ(p.activeLanguage.iconContent, "icon");
    EXPECT_TRUE(p.roomUserFlag);
    EXPECT_TRUE(p.isVirtualAssistant);
    EXPECT_TRUE(p.isCompanionModeUser);
    EXPECT_TRUE(p.isCompanionKRUser);
    EXPECT_EQ(p.breakoutRoomStatus.breakoutID, "bo-1");
    EXPECT_EQ(p.breakoutRoomStatus.userStatus, 2);
    EXPECT_TRUE(p.breakoutRoomStatus.supportsForceJoinAndLeave);
    EXPECT_FALSE(p.breakoutRoomStatus.supportsSelfChooseRoom);
    EXPECT_TRUE(p.breakoutRoomStatus.supportsMoveToMainSession);
    EXPECT_TRUE(p.breakoutRoomStatus.isBreakoutRoomUser);
    EXPECT_TRUE(p.extraRoomUserFlag);
    EXPECT_TRUE(p.isSupportGreenRoom);
    EXPECT_TRUE(p.isInGreenRoom);
    EXPECT_TRUE(p.isJoiningGreenRoom);
    // The size must hold before the elements are indexed, hence ASSERT.
    ASSERT_EQ(p.smartNameTagUsers.size(), 2u);
    EXPECT_EQ(p.smartNameTagUsers[0].tagID, 1);
    EXPECT_EQ(p.smartNameTagUsers[0].bindJid, "m:room-1:jid-a");
    // Built with the same explicit length as in Tag, so the comparison covers the bytes from the
    // zero byte onwards too.
    EXPECT_EQ(p.smartNameTagUsers[0].avatarData, std::string("\x89PNG\0\x01", 6));
    EXPECT_EQ(p.smartNameTagUsers[0].name, "Voice");
    EXPECT_EQ(p.smartNameTagUsers[0].avatarUrl, "https://avatar");
    EXPECT_EQ(p.smartNameTagUsers[0].bindNodeId, 16778240);
    EXPECT_EQ(p.smartNameTagUsers[0].bindEmail, "ann@example.com");
    EXPECT_EQ(p.smartNameTagUsers[0].defaultName, "Speaker 1");
    EXPECT_EQ(p.smartNameTagUsers[1].bindJid, "");
    ASSERT_EQ(p.smartSpeakerTagUsers.size(), 1u);
    EXPECT_EQ(p.smartSpeakerTagUsers[0].bindJid, "m:room-1:jid-b");
    EXPECT_EQ(p.uniqueJoinIndex, 9);
    EXPECT_EQ(p.webinarBOAssignedRoomID, "678");
    EXPECT_EQ(p.webinarBOJoinedRoomID, "12345");
    EXPECT_EQ(p.webinarBOUserStatus, 2);
    EXPECT_EQ(p.attendeeJid, "m:room-1:jid-c");
    EXPECT_TRUE(p.canIRequestAudioControl);
    EXPECT_TRUE(p.canBeRequestedAudioControl);
    EXPECT_FALSE(p.amIControllingAudio);
}

// Starts without the optional sub-records and then adds just the webinar breakout information,
// which shows what its presence changes: the source of the view-only flag, whether the join index
// is read, and the room ids.
TEST_F(ParticipantRecordsTest, EmptyParticipantAndWebinarBreakoutStates) {
    KRC::KRCParticipant core;
    core.isViewOnlyUser = 1;
    core.uniqueJoinIndex = 9; // only read inside webinar breakout sessions
    core.userType = static_cast<KRC::KRCUserType>(5);
    const MeetingParticipant p = FromKRCParticipant(m_room, core);
    EXPECT_TRUE(p.isViewOnlyUser);
    EXPECT_EQ(p.userType, 0);
    EXPECT_EQ(p.uniqueJoinIndex, 0);
    EXPECT_EQ(p.webinarBOAssignedRoomID, "");
    EXPECT_EQ(p.webinarBOJoinedRoomID, "");
    // -1 says that there is no webinar breakout information at all. With the information present,
    // even an unknown status gives 1, as the loop below shows.
    EXPECT_EQ(p.webinarBOUserStatus, -1);
    EXPECT_EQ(p.activeLanguage.language, -1);
    EXPECT_EQ(p.breakoutRoomStatus.userStatus, -1);
    EXPECT_EQ(p.audioStatus.audioType, 0);
    EXPECT_FALSE(p.handStatus.isRaised);
    EXPECT_EQ(p.attendeeJid, "");
    EXPECT_TRUE(p.smartNameTagUsers.empty());

    // Core states 2 and 3 share public 2; 0 and 1 share public 1, which is also where the unknown
    // values 4 and -1 end up.
    for (const auto &[status, expected] : {std::pair{0, 1}, {1, 1}, {2, 2}, {3, 2}, {4, 1}, {-1, 1}}) {
        core.webinarBOUserInfo =
            KRC::KRCWebinarBOUserInfo{0, 0, static_cast<KRC::KRCWebinarBOUserStatus>(status), 0, 1};
        const MeetingParticipant bo = FromKRCParticipant(m_room, core);
        EXPECT_EQ(bo.webinarBOUserStatus, expected) << status;
        EXPECT_TRUE(bo.isViewOnlyUser);
        EXPECT_EQ(bo.uniqueJoinIndex, 9);
        // A room number of 0 is still written as "0". The empty string is what comes out when the
        // whole record is absent, as checked above.
        EXPECT_EQ(bo.webinarBOAssignedRoomID, "0");
    }

    // Removed in the middle of the test, which is harmless for TearDown as it sets the same null
    // again. With no resolver, the internal jid must be dropped rather than passed out as it is.
    SetExternalIDResolver(nullptr); // no scope to ask: no id leaves
    core.attendeeJid = "jid-x";
    EXPECT_EQ(FromKRCParticipant(m_room, core).attendeeJid, "");
}

TEST_F(ParticipantRecordsTest, SmartTagUsersRoundTripThroughTheirIds) {
    // The reverse lookup knows what the forward one handed out.
    SetInternalIDResolver([](const Text &roomId, const std::string &externalId) {
        const std::string prefix = "m:" + roomId.str() + ":";
        return externalId.rfind(prefix, 0) == 0 ? Text(externalId.substr(prefix.size())) : Text();
    });
    const KRC::KRCSmartTagUser core = Tag(4, "jid-a");
    const SmartTagUser user = FromKRCSmartTagUser(m_room, core);
    // Back to the core form using the same room. The remaining fields must survive both directions
    // unchanged, including the avatar bytes with their embedded zero.
    const KRC::KRCSmartTagUser back = ToKRCSmartTagUser(m_room, user);
    EXPECT_EQ(back.tagID, 4);
    EXPECT_EQ(back.name.str(), "Voice");
    EXPECT_EQ(back.bindNodeId, 16778240);
    EXPECT_EQ(back.avatarData.str(), core.avatarData.str());
    EXPECT_EQ(back.avatarUrl.str(), "https://avatar");
    EXPECT_EQ(back.defaultName.str(), "Speaker 1");
    EXPECT_EQ(back.bindEmail.str(), "ann@example.com");
    EXPECT_EQ(back.bindJid.str(), "jid-a");
    // An id of another room, or one no scope knows, does not come back.
    EXPECT_EQ(ToKRCSmartTagUser(Text("room-2"), user).bindJid, Text());
    // Needed for two reasons: the check below wants the behaviour without a resolver, and TearDown
    // doesn't clear this one, so it would otherwise stay installed for later tests.
    SetInternalIDResolver(nullptr);
    EXPECT_EQ(ToKRCSmartTagUser(m_room, user).bindJid, Text());
}

// The list holds weak pointers, so an entry may have expired by the time it is converted. Such
// entries are left out without a placeholder, and the output can be shorter than the input.
TEST_F(ParticipantRecordsTest, WeakListSkipsGoneParticipantsInOrder) {
    auto a = std::make_shared<KRC::KRCParticipant>();
    auto b = std::make_shared<KRC::KRCParticipant>();
    auto c = std::make_shared<KRC::KRCParticipant>();
    a->id = 1;
    b->id = 2;
    c->id = 3;
    // Covers both kinds of dead entry: b expires through the reset below, and the third pointer
    // never referred to anything. With ids 3, 2, none, 1 the result is 3, 1, so the order is the
    // list's and not sorted by id.
    std::vector<std::weak_ptr<KRC::KRCParticipant>> list = {c, b, std::weak_ptr<KRC::KRCParticipant>(), a};
    // b is the sole owner, since the list holds it weakly, so this destroys the participant. a and
    // c stay owned by their local pointers until the test ends.
    b.reset();
    const auto out = ConvertList<MeetingParticipant, std::weak_ptr<KRC::KRCParticipant>>(m_room, list);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].userID, 3);
    EXPECT_EQ(out[1].userID, 1);
    EXPECT_TRUE((ConvertList<MeetingParticipant, std::weak_ptr<KRC::KRCParticipant>>(
                     m_room, std::vector<std::weak_ptr<KRC::KRCParticipant>>{}))
                    .empty());
}

TEST_F(ParticipantRecordsTest, BreakoutRoomsTagsPinsSlidesAndRecordingRequests) {
    // The core status is unsigned, hence the u suffixes. 1 and 3 are kept, while 0 and 4 lie just
    // outside and become -1. 0xFFFFFFFF checks that the largest value is also treated as unknown.
    for (const auto &[status, expected] : {std::pair{0u, -1}, {1u, 1}, {3u, 3}, {4u, -1}, {0xFFFFFFFFu, -1}}) {
        KRC::KRCBreakoutRoomStatus bo;
        bo.userStatus = status;
        bo.supportSelfChooseRoom = 2;
        // The one flag set to 1, and so the one expected to be true among neighbours holding 2.
        bo.supportCohostStartAndStop = 1;
        bo.supportForceJoinAndLeave = 2; // a word of 2 is not the room's 1: each flag reads false
        bo.supportTGMoveToMainSession = 2;
        bo.isValidBreakoutRoomUser = 2;
        EXPECT_EQ(FromKRCBreakoutRoomStatus(bo).userStatus, expected) << status;
        EXPECT_FALSE(FromKRCBreakoutRoomStatus(bo).supportsSelfChooseRoom);
        EXPECT_TRUE(FromKRCBreakoutRoomStatus(bo).supportsCohostStartAndStop);
        EXPECT_FALSE(FromKRCBreakoutRoomStatus(bo).supportsForceJoinAndLeave);
        EXPECT_FALSE(FromKRCBreakoutRoomStatus(bo).supportsMoveToMainSession);
        EXPECT_FALSE(FromKRCBreakoutRoomStatus(bo).isBreakoutRoomUser);
    }
    const BreakoutRoomInfo fromInfo = FromKRCBreakoutRoomInfo(KRC::KRCBreakoutRoomInfo{"b-1", "Room A", {"g"}});
    EXPECT_EQ(fromInfo.sessionBID, "b-1");
    EXPECT_EQ(fromInfo.sessionName, "Room A");
    // This core record identifies the room by number, while the public one uses text: 12345
    // becomes "12345". The -7 below shows that the sign is kept.
    const BreakoutRoomInfo fromNew =
        convert<BreakoutRoomInfo, KRC::KRCNewBOInfo>(KRC::KRCNewBOInfo{12345, "Room B", 4});
    EXPECT_EQ(fromNew.sessionBID, "12345");
    EXPECT_EQ(fromNew.sessionName, "Room B");
    EXPECT_EQ((convert<BreakoutRoomInfo, KRC::KRCNewBOInfo>(KRC::KRCNewBOInfo{-7, "", 0}).sessionBID), "-7");

    // An invited attendee has no tag yet, so the tag id is -1 rather than 0. Fields that the
    // attendee record doesn't supply stay at zero or empty, and the jid is resolved in the meeting
    // scope like that of a real tag.
    const SmartTagUser invited = convert<SmartTagUser, KRC::KRCMeetingInvitationAttendee>(
        m_room, {"Bob", "bob@example.com", "https://b", "jid-b"});
    EXPECT_EQ(invited.tagID, -1);
    EXPECT_EQ(invited.name, "Bob");
    EXPECT_EQ(invited.bindEmail, "bob@example.com");
    EXPECT_EQ(invited.avatarUrl, "https://b");
    EXPECT_EQ(invited.bindJid, "m:room-1:jid-b");
    EXPECT_EQ(invited.bindNodeId, 0);
    EXPECT_EQ(invited.avatarData, "");
    EXPECT_EQ(invited.defaultName, "");

    KRC::KRCPinStatusOfScreen pin;
    pin.screenIndex = 1;
    pin.canBePinned = 1;
    pin.pinnedUserIDs = {5, 6};
    // Past the accepted range, so 0 is expected. The value -1, tried further down, is kept as it
    // is; the fallback is therefore not the same as for the share type, where unknown values turn
    // into -1.
    pin.screenLayout = static_cast<KRC::KRCScreenLayout>(13);
    pin.pinnedShareSourceID = 8;
    pin.pinnedShareType = KRC::KRCShareType(2);
    // The unknown 3 in the middle becomes -1 and keeps its slot, so positions in pinTypes still
    // match those in shareTypes.
    pin.shareTypes = {0, 3, 1};
    pin.canPinShare = 1;
    // 0 is not passed through: the public reason is expected to be 1, although canPinShare is set.
    // The later value 2 is kept.
    pin.canNotPinShareReason = static_cast<KRC::KRCCanNotPinShareReason>(0);
    pin.isKRW = 1;
    pin.pinnedShareUserID = 16778240;
    const ScreenStatusForPin s = FromKRCPinStatusOfScreen(pin);
    EXPECT_EQ(s.screenIndex, 1);
    EXPECT_TRUE(s.canBePinned);
    EXPECT_EQ(s.pinnedUserIDs, (std::vector<int32_t>{5, 6}));
    EXPECT_EQ(s.screenLayout, 0);
    EXPECT_EQ(s.pinnedShareSourceID, 8);
    EXPECT_EQ(s.pinType, 2);
    EXPECT_EQ(s.pinTypes, (std::vector<int32_t>{0, -1, 1}));
    EXPECT_TRUE(s.canPinShare);
    EXPECT_EQ(s.canNotPinShareReason, 1);
    EXPECT_TRUE(s.isKRW);
    EXPECT_FALSE(s.isThumbnailScreen);
    EXPECT_EQ(s.pinnedShareUserID, 16778240);
    // Reuses the same record with three fields changed, to reach the other side of the layout,
    // reason and share type rules.
    pin.screenLayout = static_cast<KRC::KRCScreenLayout>(-1);
    pin.canNotPinShareReason = static_cast<KRC::KRCCanNotPinShareReason>(2);
    pin.pinnedShareType = KRC::KRCShareType(3);
    EXPECT_EQ(FromKRCPinStatusOfScreen(pin).screenLayout, -1);
    EXPECT_EQ(FromKRCPinStatusOfScreen(pin).canNotPinShareReason, 2);
    EXPECT_EQ(FromKRCPinStatusOfScreen(pin).pinType, -1);

    const SlideControlInfo slide = convert<SlideControlInfo, KRC::KRCSlideControlInfo>({7, "Presenter", 3});
    EXPECT_EQ(slide.userID, 7);
    EXPECT_EQ(slide.userName, "Presenter");
    EXPECT_EQ(slide.shareSourceID, 3);

    // A recording request keeps its kind when it is local or cloud, and only the sender's name besides.
    struct RecordingCase {
        int32_t coreType;
        int32_t publicType;
    };
    for (const RecordingCase c :
         {RecordingCase{0, 0}, RecordingCase{1, 1}, RecordingCase{2, -1}, RecordingCase{-1, -1}}) {
        // Adds the core type to failure messages within this iteration, so a failing row can be
        // identified without a message on each check.
        SCOPED_TRACE(c.coreType);
        KRC::KRCRecordingRequestInfo request;
        request.recordingType = static_cast<KRC::KRCRequestRecordingType>(c.coreType);
        request.reqID = "req-9";
        request.senderID = 16778240;
        request.senderName = "Ann";
        request.isShow = 1;
        const RecordingRequestInfo r = convert<RecordingRequestInfo, KRC::KRCRecordingRequestInfo>(request);
        EXPECT_EQ(r.recordingType, c.publicType);
        EXPECT_EQ(r.senderName, "Ann");
    }
    // A default request reads as type 0, a valid kind, and not as the -1 used for unknown ones.
    EXPECT_EQ(FromKRCRecordingRequestInfo(KRC::KRCRecordingRequestInfo()).recordingType, 0);
    EXPECT_EQ(FromKRCRecordingRequestInfo(KRC::KRCRecordingRequestInfo()).senderName, "");
}

} // namespace
