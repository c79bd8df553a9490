// The public third-party meeting helper against fake core helpers: every operation's checks in their order and what
// reaches the core when they pass (PSTN call-outs, bridge and room-system starts, integration meetings, the room's
// interoperability); and the core's events as the application's sinks receive them.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <pmx/Logging.h>

#include "Internal/DataUtil/MeetingRecordsConvert.h"
#include "KRService/IKRCInviteHelper.h"
#include "SdkFixture.h"
#include "ServiceComponents/ThirdPartyMeetingHelper.h"
#include "Util/KRCKVONotification.h"

namespace third_party_meeting_helper_test {

using namespace KRCSDK;

namespace {

using Text = Pmx::CStringT<char>;

// Of the invite operations, only the one that takes an address leaves a trace. The others return
// false and record nothing, so a helper that wrongly used one of them would show up as a missing
// "invite" entry, not as an unexpected one.
struct FakeInviteCore : KRC::IKRCInviteHelper {
    std::vector<std::string> calls;
    void AddSink(std::weak_ptr<KRC::IKRCInviteHelperSink>) override {}
    bool InviteLegacyRoomSystems(const std::vector<KRC::KRCH323RoomDeviceItem> &) override { return false; }
    bool SendMeetingInviteEmail(const Text &, const Text &) override { return false; }
    bool InviteAttendees(const std::vector<Text> &) override { return false; }
    // This is the last step of a room-system start. It returns true whatever it is given, so the
    // cases below check what is sent, not a refused invitation.
    bool InviteLegacyRoomSystemWithIpOrE164Number(const Text &address, KRC::KRCRoomSystemProtocolType protocol,
                                                  int cancel) override {
        // The order is address, protocol, cancel flag. "invite sip:teams@x 2 0" is therefore a SIP
        // call that is not a cancel, and the H.323 cases show protocol 1 in the same place.
        calls.push_back("invite " + address.str() + " " + std::to_string(protocol) + " " + std::to_string(cancel));
        return true;
    }
};

// Each sink call as one line.
struct AppSink : IThirdPartyMeetingHelperSink {
    // All callbacks append to this one list, and tests compare it whole. An extra, missing or
    // reordered callback therefore fails the comparison just as a wrong value does.
    std::vector<std::string> calls;
    IntegrationMeetingInfo info;
    void OnAskToJoinThirdPartyMeeting(const MeetingItem &item) override {
        calls.push_back("ask " + item.meetingNumber + " " + std::to_string(item.thirdPartyMeeting.serviceProvider));
    }
    void OnPSTNCallOutNotification(PSTNCallOutStatus status) override {
        calls.push_back("pstn status " + std::to_string(status));
    }
    void OnPSTNCalloutResult(bool cancel, bool toMeeting, const std::string &number, const std::string &name) override {
        // The two flags are printed with no space between them, cancel first: "pstn result 10 555
        // Ann" means cancel true, toMeeting false, number 555, name Ann.
        calls.push_back("pstn result " + std::to_string(cancel) + std::to_string(toMeeting) + " " + number + " " +
                        name);
    }
    void OnRoomSystemJoinedNotification(unsigned int id, const std::string &name) override {
        calls.push_back("room system joined " + std::to_string(id) + " " + name);
    }
    void OnRoomSystemCallingStatusNotification(RoomSystemCallingStatus status) override {
        calls.push_back("room system status " + std::to_string(status));
    }
    void OnStartIntegrationMeetingResult(int result, int type) override {
        calls.push_back("start result " + std::to_string(result) + " " + std::to_string(type));
    }
    void OnUpdateIntegrationMeetingNotification(const IntegrationMeetingInfo &i) override {
        info = i;
        // The closing digits are audio muted, video muted and camera control, in that order. An
        // empty meeting ID leaves two spaces in a row, so a notice with nothing but state 4 reads
        // "update 0 4  000".
        calls.push_back("update " + std::to_string(i.provider) + " " + std::to_string(i.state) + " " + i.meetingID +
                        " " + std::to_string(i.isAudioMuted) + std::to_string(i.isVideoMuted) +
                        std::to_string(i.isSupportCameraControl));
    }
    void OnIntegrationMeetingErrorNotification(const IntegrationMeetingError &e) override {
        // The brackets keep an empty message visible in the recorded line.
        calls.push_back("error " + std::to_string(e.errorCode) + " [" + e.errorMessage + "]");
    }
    void OnIntegrationContentShareNotification(const ThirdPartyContentShareInfo &s) override {
        calls.push_back("share " + std::to_string(s.isAvailable) + " " + std::to_string(s.state));
    }
    void OnIntegrationLayoutNotification(const ThirdPartyLayoutInfo &l) override {
        calls.push_back("layout " + std::to_string(l.availableLayoutType) + " " + std::to_string(l.selectedLayoutType));
    }
    void OnSupportIntegrationTeamsChanged(bool s) override { calls.push_back("teams " + std::to_string(s)); }
    void OnSupportIntegrationTeamsForAdhocChanged(bool s) override { calls.push_back("adhoc " + std::to_string(s)); }
    void OnSupportIntegrationGoogleMeetChanged(bool s) override { calls.push_back("meet " + std::to_string(s)); }
};

// Builds a meeting as the core would list it. A negative provider leaves the third-party part
// unset, which makes it the room's own meeting. Empty SIP or H.323 text means the service offers
// no such address, and that decides how a room-system start dials.
KRC::KRCMeetingItem CoreItem(const std::string &number, int provider, const std::string &sip, const std::string &h323) {
    KRC::KRCMeetingItem item;
    item.meetingNumber = number;
    item.meetingName = "Weekly " + number;
    item.startTime = "2026-12-17T10:00:00Z";
    item.endTime = "2026-12-17T11:00:00Z";
    if (provider >= 0) {
        KRC::KRCThirdPartyMeeting meeting;
        meeting.serviceProvider = static_cast<KRC::KRCThirdPartyMeetingServiceProvider>(provider);
        meeting.meetingNumber = "987";
        meeting.sipAddress = sip;
        meeting.h323Address = h323;
        meeting.joinMeetingURL = "https://meet.example.invalid/x";
        KRC::KRCDialNumber dial;
        // The bridge case dials this number and expects "real#555 [#555_1]". The leading #
        // separates it from the plain "555" used by the ordinary call-outs.
        dial.phoneNumber = "#555";
        meeting.dialNumbers.push_back(dial);
        item.thirdPartyMeeting = meeting;
    }
    return item;
}

// One room, one helper and one registered sink, built anew for each test. The members must be
// public because a TEST_F body belongs to a derived class, and C++ refuses it protected access
// through a plain ThirdPartyMeetingHelperTest reference, which is what the set-up lambdas receive.
class ThirdPartyMeetingHelperTest : public krctest::SdkFixture {
public: // the cases' set-ups reach in
    void SetUp() override {
        // The base set-up has to come first, since the controller pointer is null until it has
        // run.
        SdkFixture::SetUp();
        room = &controller->Room("room");
        // The invite helper goes into the room before CreateHelper is called below. A helper
        // created for a room without it answers room-system starts with 2, as a later case shows.
        room->helpers["KRCInvite"] = invite;
        // The four items cover the address choices: 100 has a SIP address, 200 and 400 have H.323
        // addresses under different providers, and 300 has no third-party part. The tables below
        // refer to them by number, so changing one changes what those rows prove.
        room->meetingList->items = {CoreItem("100", 4, "sip:teams@x", ""), CoreItem("200", 3, "", "10.0.0.9"),
                                    CoreItem("300", -1, "", ""), CoreItem("400", 5, "", "10.0.0.7")};
        Status(KRC::KRCMeetingStatusNotInMeeting); // the room's notification centre exists from here on
        helper = CThirdPartyMeetingHelper::CreateHelper("room");
        helper->RegisterSink(&sink);
    }
    // Gives the item as an application would hold it. A number the room does not list, such as
    // "999", yields an item with nothing but that number filled in, which the start operations
    // must refuse with 202.
    MeetingItem Item(const std::string &number) {
        for (const auto &item : room->meetingList->items)
            if (item.meetingNumber.str() == number) return FromKRCMeetingItem("room", item);
        MeetingItem unknown;
        unknown.meetingNumber = number;
        return unknown;
    }
    // Sets the meeting status and the session type together so that they agree. Only the
    // in-meeting status gives a normal session, so a room that is still connecting has a joining
    // status with a session that is not in a meeting.
    void Status(KRC::KRCMeetingStatus status) {
        room->preMeetingContext->SetMeetingStatus(status);
        room->meeting->sessionType = status == KRC::KRCMeetingStatusInMeeting ? KRC::KRCConfSessionTypeNormal
                                                                              : KRC::KRCConfSessionTypeNotInMeeting;
    }
    // In an integration meeting in the given state (-1: none reported).
    void Integration(int state) {
        room->meetingContext->m_MeetingType = KRC::KRCMeetingTypeIntegrationMeeting;
        auto &info = room->preMeetingContext->m_IntegrationMeetingInfo;
        // Starting from an empty info drops whatever an earlier case reported. With -1 the state
        // then stays unset, which is not the same as reporting state 0.
        info = KRC::KRCIntegrationMeetingInfo();
        if (state >= 0) info.meetingState = state;
    }
    // Joins the recorded calls with "; " and gives an empty string when the core was not asked.
    // The meeting helper's calls come first and the invitations after them, whatever order they
    // were made in, so a result such as "room system call 1 0 100; invite ..." does not prove
    // which of the two was sent first.
    std::string CoreCalls() const {
        std::string all;
        for (const auto &c : room->meeting->calls)
            all += (all.empty() ? "" : "; ") + c;
        for (const auto &c : invite->calls)
            all += (all.empty() ? "" : "; ") + c;
        return all;
    }

    // As a member this exists before SetUp runs, so a check that some text is absent also covers
    // what was logged while the helper was being created.
    logging::ScopedLogCapture log;
    // The fixture shares ownership with the room's helper table. A case may erase the table entry
    // and the recorded calls can still be read here.
    std::shared_ptr<FakeInviteCore> invite = std::make_shared<FakeInviteCore>();
    krctest::FakeRoom *room = nullptr;
    std::shared_ptr<CThirdPartyMeetingHelper> helper;
    AppSink sink;
};

// One row of the first table: setup changes a freshly reset room, call makes a single request, and
// the result is compared with both the return code and the text from CoreCalls().
struct Case {
    const char *name;
    std::function<void(ThirdPartyMeetingHelperTest &)> setup;
    std::function<KRCSDKError(CThirdPartyMeetingHelper &)> call;
    int expected;
    const char *coreCalls; // empty: the core is not asked
};

} // namespace

// The codes and the core text are checked together because either alone would miss something. A
// code of 1 comes with a recorded request when the core did not take it, as in "pstn 30", while
// "leave without a reported state" also gives 1 with no request at all.
TEST_F(ThirdPartyMeetingHelperTest, ChecksComeInOrderAndOnlyAPassingCallReachesTheCore) {
    const auto none = [](ThirdPartyMeetingHelperTest &) {};
    const auto inMeeting = [](ThirdPartyMeetingHelperTest &t) { t.Status(KRC::KRCMeetingStatusInMeeting); };
    // The state is captured by value because the returned lambda runs later, in the loop, when the
    // parameter s no longer exists.
    const auto state = [](int s) { return [s](ThirdPartyMeetingHelperTest &t) { t.Integration(s); }; };
    // Unlike Integration(), this leaves the meeting type at none and sets just the state and the
    // room's status. State 6 alone does not block a start in the later table, so the 220 expected
    // here comes from the room being in a meeting.
    const auto stateAndStatus = [](int s, KRC::KRCMeetingStatus status) {
        return [s, status](ThirdPartyMeetingHelperTest &t) {
            t.room->preMeetingContext->m_IntegrationMeetingInfo.meetingState = s;
            t.Status(status);
        };
    };
    // The call-out rows show the steps: outside a meeting "pstn 30" must be accepted before the
    // number is dialled, so with sent at 0 the text ends there and the code is 1. In a meeting the
    // first step is skipped. The join rows show which integration states block: 2 and 4 give 220,
    // while 5 and 7 let the request through.
    const std::vector<Case> cases = {
        // Telephone call-outs
        {"call-out without a number", none, [](auto &h) { return h.CallOutPSTNUser("", false, true); }, 6, ""},
        {"call-out outside a meeting starts a PSTN meeting first", none,
         [](auto &h) { return h.CallOutPSTNUser("555", false, true); }, 0, "pstn 30; call out real555 [555_1] 0 1"},
        {"call-out in a meeting starts nothing", inMeeting,
         [](auto &h) { return h.CallOutPSTNUser("555", false, false); }, 0, "call out real555 [555_1] 0 0"},
        {"a PSTN meeting that is not handed over stops the call-out", [](auto &t) { t.room->meeting->sent = 0; },
         [](auto &h) { return h.CallOutPSTNUser("555", false, false); }, 1, "pstn 30"},
        {"no core meeting helper", [](auto &t) { t.room->hasMeetingHelper = false; },
         [](auto &h) { return h.CallOutPSTNUser("555", false, false); }, 2, ""},
        // Switching a PSTN call into a meeting
        {"switch outside a PSTN call", none, [](auto &h) { return h.SwitchPstnCallToMeeting(); }, 223, ""},
        {"switch in a PSTN call",
         [](auto &t) { t.room->meetingContext->m_MeetingType = KRC::KRCMeetingTypePSTNCalloutMeeting; },
         [](auto &h) { return h.SwitchPstnCallToMeeting(); }, 0, "switch pstn"},
        // Interoperability
        {"interoperability of provider 0", none,
         [](auto &h) {
             // Provider 0 is turned down with 6 before the core is asked, hence the empty core
             // text.
             InterOperabilityInfo info;
             return h.GetInterOperabilityInfoByMeetingType(ThirdPartyMeetingServiceProvider(0), info);
         },
         6, ""},
        // Integration meetings: starting and joining
        {"integration join while joining another integration meeting", state(2),
         [](auto &h) { return h.JoinIntegrationMeeting("id-1", "pw", ThirdPartyMeetingServiceProviderGoogleMeet); },
         220, ""},
        {"integration join while connected", state(4),
         [](auto &h) { return h.JoinIntegrationMeeting("id-1", "pw", ThirdPartyMeetingServiceProviderGoogleMeet); },
         220, ""},
        {"integration join while disconnecting", state(5),
         [](auto &h) { return h.JoinIntegrationMeeting("id-1", "pw", ThirdPartyMeetingServiceProviderGoogleMeet); }, 0,
         "integration join id-1 [pw] 6"},
        {"integration join after asking for the password", state(7),
         [](auto &h) { return h.JoinIntegrationMeeting("id-1", "pw", ThirdPartyMeetingServiceProviderGoogleMeet); }, 0,
         "integration join id-1 [pw] 6"},
        {"integration join while the room is in a meeting", stateAndStatus(6, KRC::KRCMeetingStatusInMeeting),
         [](auto &h) { return h.JoinIntegrationMeeting("id-1", "", ThirdPartyMeetingServiceProviderGoogleMeet); }, 220,
         ""},
        {"integration join with an unknown provider sends provider 0", none,
         [](auto &h) { return h.JoinIntegrationMeeting("id-1", "pw", ThirdPartyMeetingServiceProvider(9)); }, 0,
         "integration join id-1 [pw] 0"},
        {"integration join the room cannot make", [](auto &t) { t.room->meeting->viaWebClientOrPexip = 0; },
         [](auto &h) { return h.JoinIntegrationMeeting("id-1", "pw", ThirdPartyMeetingServiceProviderMicrosoftTeams); },
         239, ""},
        {"a Teams join without passcode on a room that allows it goes twice",
         [](auto &t) {
             // The double request needs the feature flag, an empty password and the Teams provider
             // together. This row has all three and expects two identical joins; the next two rows
             // take away the empty password and then the flag, and each expects one.
             KRC::KRCFeatureListInfo features;
             features.supportsJoinTeamsWithNoPasscode = 1;
             t.room->preMeetingContext->SetFeatureListInfo(features);
         },
         [](auto &h) { return h.JoinIntegrationMeeting("id-1", "", ThirdPartyMeetingServiceProviderMicrosoftTeams); },
         0, "integration join id-1 [] 4; integration join id-1 [] 4"},
        {"a Teams join with a passcode goes once",
         [](auto &t) {
             KRC::KRCFeatureListInfo features;
             features.supportsJoinTeamsWithNoPasscode = 1;
             t.room->preMeetingContext->SetFeatureListInfo(features);
         },
         [](auto &h) { return h.JoinIntegrationMeeting("id-1", "pw", ThirdPartyMeetingServiceProviderMicrosoftTeams); },
         0, "integration join id-1 [pw] 4"},
        {"a Teams join without passcode on another room goes once", none,
         [](auto &h) { return h.JoinIntegrationMeeting("id-1", "", ThirdPartyMeetingServiceProviderMicrosoftTeams); },
         0, "integration join id-1 [] 4"},
        // Integration meetings: in the meeting
        {"leave outside an integration meeting", none, [](auto &h) { return h.LeaveIntegrationMeeting(); }, 225, ""},
        {"leave without a reported state", state(-1), [](auto &h) { return h.LeaveIntegrationMeeting(); }, 1, ""},
        {"leave from the waiting room", state(3), [](auto &h) { return h.LeaveIntegrationMeeting(); }, 0,
         "integration leave"},
        {"mute in the waiting room", state(3), [](auto &h) { return h.MuteIntegrationAudio(true); }, 225, ""},
        {"rejoin when connected", state(4), [](auto &h) { return h.RejoinIntegrationMeeting(); }, 0,
         "integration rejoin"},
        {"mute when connected", state(4), [](auto &h) { return h.MuteIntegrationAudio(true); }, 0,
         "integration audio 1"},
        {"video when connected", state(4), [](auto &h) { return h.StopIntegrationVideo(false); }, 0,
         "integration video 0"},
        {"content share when connected", state(4), [](auto &h) { return h.StopIntegrationContentShare(true); }, 0,
         "integration share 1"},
        {"layout when connected", state(4), [](auto &h) { return h.ChangeIntegrationLayout(3); }, 0,
         "integration layout 3"},
        {"layout in a normal meeting whatever the state",
         [](auto &t) {
             // The order matters: Integration() sets the meeting type itself, so the normal type
             // has to be written after it. The 225 then shows that a connected state is not enough
             // without an integration meeting.
             t.Integration(4);
             t.room->meetingContext->m_MeetingType = KRC::KRCMeetingTypeNormalMeeting;
         },
         [](auto &h) { return h.ChangeIntegrationLayout(3); }, 225, ""},
        {"a request the core does not hand over",
         [](auto &t) {
             // The fake still records the request when sent is 0. That is how this row tells a
             // request the core did not take from one the helper stopped earlier, which would
             // leave the text empty.
             t.Integration(4);
             t.room->meeting->sent = 0;
         },
         [](auto &h) { return h.MuteIntegrationAudio(false); }, 1, "integration audio 0"},
    };
    // The rows share one room and one helper, so what any setup changes must be put back here. A
    // new row that touches another setting needs its reset added to this block, or the rows after
    // it will run on altered state.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        *room->meeting = krctest::FakeMeetingHelper();
        room->hasMeetingHelper = true;
        room->meetingContext->m_MeetingType = KRC::KRCMeetingTypeNone;
        room->preMeetingContext->m_IntegrationMeetingInfo = KRC::KRCIntegrationMeetingInfo();
        room->preMeetingContext->SetFeatureListInfo(KRC::KRCFeatureListInfo());
        invite->calls.clear();
        // This must follow the replacement of the fake meeting helper, because Status() writes the
        // session type into that object and the replacement would wipe it.
        Status(KRC::KRCMeetingStatusNotInMeeting);
        // The row's own changes come last so that they win over the resets.
        c.setup(*this);
        EXPECT_EQ(c.call(*helper), c.expected);
        EXPECT_EQ(CoreCalls(), c.coreCalls);
    }
}

// Both ways of starting are given an item chosen by number, and what reaches the core must carry
// that listed meeting's dial number or address. Numbers without another service's meeting behind
// them, 999 and 300, end in 202 with the core not asked.
TEST_F(ThirdPartyMeetingHelperTest, StartsOfOtherServicesUseTheRoomsOwnItem) {
    struct Start {
        const char *name;
        const char *number;
        KRC::KRCMeetingStatus status;
        std::function<void(ThirdPartyMeetingHelperTest &)> setup;
        // Picks which of the two start operations the row calls.
        bool viaRoomSystem; // else through the telephone bridge
        int expected;
        const char *coreCalls;
    };
    const auto none = [](ThirdPartyMeetingHelperTest &) {};
    // The room-system rows trace the address choice. Item 100 dials its SIP address with protocol
    // 2. Item 200 has only H.323, so protocol 1 is used with the service's meeting number appended
    // after "##". Item 400 also uses protocol 1, but its provider gets the bare address. In the
    // bridge rows a start that is not taken stops before dialling, leaving just "pstn third party
    // 200".
    const std::vector<Start> starts = {
        {"bridge: an item the room does not list", "999", KRC::KRCMeetingStatusNotInMeeting, none, false, 202, ""},
        {"bridge: the room's own meeting", "300", KRC::KRCMeetingStatusNotInMeeting, none, false, 202, ""},
        {"bridge: the room cannot dial the service", "200", KRC::KRCMeetingStatusNotInMeeting,
         [](auto &t) { t.room->meeting->viaPhone = 0; }, false, 238, ""},
        {"bridge: in a meeting", "200", KRC::KRCMeetingStatusInMeeting, none, false, 220, ""},
        {"bridge: while joining", "200", KRC::KRCMeetingStatusConnectingMeeting, none, false, 0,
         "pstn third party 200; call third party real#555 [#555_1]"},
        {"bridge: the start is not handed over", "200", KRC::KRCMeetingStatusNotInMeeting,
         [](auto &t) { t.room->meeting->sent = 0; }, false, 1, "pstn third party 200"},
        {"room system: no SIP", "100", KRC::KRCMeetingStatusNotInMeeting, [](auto &t) { t.room->meeting->viaSip = 0; },
         true, 237, ""},
        {"room system: in a meeting", "100", KRC::KRCMeetingStatusInMeeting, none, true, 220, ""},
        {"room system: SIP address over SIP", "100", KRC::KRCMeetingStatusNotInMeeting, none, true, 0,
         "room system call 1 0 100; invite sip:teams@x 2 0"},
        {"room system: GoToMeeting over H.323 with its number", "200", KRC::KRCMeetingStatusNotInMeeting, none, true, 0,
         "room system call 1 0 200; invite 10.0.0.9##987 1 0"},
        {"room system: another provider's H.323 address alone", "400", KRC::KRCMeetingStatusNotInMeeting, none, true, 0,
         "room system call 1 0 400; invite 10.0.0.7 1 0"},
        {"room system: no invite helper", "100", KRC::KRCMeetingStatusNotInMeeting,
         [](auto &t) { t.room->helpers.erase("KRCInvite"); }, true, 2, ""},
        {"integration: the room's own meeting", "300", KRC::KRCMeetingStatusNotInMeeting, none, false, 202, ""},
    };
    for (const Start &s : starts) {
        SCOPED_TRACE(s.name);
        *room->meeting = krctest::FakeMeetingHelper();
        // One row erases this entry, so it is restored for the rows after it, and before the
        // helper is created below.
        room->helpers["KRCInvite"] = invite;
        invite->calls.clear();
        // The status is set before the row's setup and after the meeting helper has been replaced,
        // since it also writes the session type into that replacement.
        Status(s.status);
        s.setup(*this);
        // Made for the room as the case set it up (without the invite helper, where the case takes it away).
        helper = CThirdPartyMeetingHelper::CreateHelper("room");
        helper->RegisterSink(&sink);
        const MeetingItem item = Item(s.number);
        EXPECT_EQ(s.viaRoomSystem ? helper->StartThirdPartyMeetingByRoomSystemCall(item)
                                  : helper->StartThirdPartyMeetingByPSTNCall(item),
                  s.expected);
        EXPECT_EQ(CoreCalls(), s.coreCalls);
    }
}

// Starting a listed meeting is stricter than joining by ID: states 5 and 7 give 220 here, whereas
// JoinIntegrationMeeting lets both through in the first table. State 0, state 6 and no reported
// state allow the start.
TEST_F(ThirdPartyMeetingHelperTest, IntegrationStartsFollowTheRoomsStateAndListOnlyLengths) {
    struct Start {
        const char *name;
        const char *number;
        int status;
        int state; // -1: not reported
        // Copied to the room's viaWebClient setting; 0 makes the start end in 229.
        int webClient;
        int expected;
    };
    const std::vector<Start> starts = {
        {"unlisted item", "999", 0, -1, 1, 202},     {"no other service", "300", 0, -1, 1, 202},
        {"no web client", "100", 0, -1, 0, 229},     {"room joining", "100", 1, -1, 1, 220},
        {"room in a meeting", "100", 2, -1, 1, 220}, {"disconnecting", "100", 0, 5, 1, 220},
        {"needs a password", "100", 0, 7, 1, 220},   {"state none", "100", 0, 0, 1, 0},
        {"disconnected", "100", 0, 6, 1, 0},         {"nothing reported", "100", 0, -1, 1, 0},
    };
    for (const Start &s : starts) {
        SCOPED_TRACE(s.name);
        *room->meeting = krctest::FakeMeetingHelper();
        room->meeting->viaWebClient = s.webClient;
        room->preMeetingContext->m_IntegrationMeetingInfo = KRC::KRCIntegrationMeetingInfo();
        // Writing 0 and not writing at all are separate rows, "state none" and "nothing reported".
        // The guard keeps -1 from being stored as if it were a state.
        if (s.state >= 0) room->preMeetingContext->m_IntegrationMeetingInfo.meetingState = s.state;
        Status(static_cast<KRC::KRCMeetingStatus>(s.status));
        EXPECT_EQ(helper->StartIntegrationMeeting(Item(s.number)), s.expected);
        // The rows that succeed all use item 100, so one fixed text is enough; a refused row must
        // leave the core untouched.
        EXPECT_EQ(CoreCalls(), s.expected == 0 ? "integration start 100" : "");
    }
    // The unlisted item is named only by lengths; ids and passwords never appear.
    EXPECT_TRUE(log.Contains("KRC_THIRDPARTY_SDK: operator() start meeting error, meeting number: length:3, "
                             "meeting name: "));
    // Only the log matters here, so the return code is not looked at. The ID has 17 characters and
    // the password 11, which are the lengths the next check expects; the provider is logged as the
    // number 6.
    helper->JoinIntegrationMeeting("secret-meeting-42", "pass-word-7", ThirdPartyMeetingServiceProviderGoogleMeet);
    EXPECT_TRUE(log.Contains("JoinIntegrationMeeting : meetingID =  length:17, password =  length:11, "
                             "ThirdPartyMeetingServiceProvider= 6 "));
    // These two checks search everything captured during the test, so new logging anywhere on this
    // path that prints the raw values will fail them.
    EXPECT_FALSE(log.Contains("secret-meeting-42"));
    EXPECT_FALSE(log.Contains("pass-word-7"));
}

// The helper remembers the name it gave a call-out and uses it once. The first cancel sends
// "555_1" with cancel flag 1; by the second the name has been used up, so the brackets are empty
// although the number is the same.
TEST_F(ThirdPartyMeetingHelperTest, ACancelNamesTheCalleeOfTheCallOutItCancels) {
    // Being in a meeting keeps the "pstn 30" start out of the expected text.
    Status(KRC::KRCMeetingStatusInMeeting);
    EXPECT_EQ(helper->CallOutPSTNUser("555", false, false), 0);
    EXPECT_EQ(helper->CallOutPSTNUser("555", true, false), 0);
    EXPECT_EQ(helper->CallOutPSTNUser("555", true, false), 0);
    EXPECT_EQ(CoreCalls(), "call out real555 [555_1] 0 0; call out real555 [555_1] 1 0; call out real555 [] 1 0");
    // The generated callee name contains the telephone number, so it must stay out of the log as
    // well.
    EXPECT_FALSE(log.Contains("555_1"));
}

TEST_F(ThirdPartyMeetingHelperTest, InteroperabilityIsCopiedOnlyForAKnownProvider) {
    TX_webservice::KRInterOperabilityInfo_s teams;
    teams.meetingType = TX_webservice::RemoteControlMeetingTypeTeams;
    teams.supportJoinWebClient = true;
    teams.supportSipJoin = true;
    // The key is the provider number, and 4 is the Teams provider asked for below.
    room->meeting->interOperability[4] = teams;
    InterOperabilityInfo info;
    // An arbitrary marker. If the refused call for provider 9 wrote to the caller's structure at
    // all, 77 would not survive the next check.
    info.meetingType = 77;
    EXPECT_EQ(helper->GetInterOperabilityInfoByMeetingType(ThirdPartyMeetingServiceProvider(9), info), 6);
    EXPECT_EQ(info.meetingType, 77);
    EXPECT_EQ(helper->GetInterOperabilityInfoByMeetingType(ThirdPartyMeetingServiceProviderMicrosoftTeams, info), 0);
    EXPECT_EQ(info.meetingType, 4);
    EXPECT_TRUE(info.supportJoinWebClient);
    EXPECT_TRUE(info.supportSipJoin);
    // The core left this flag unset while two others are true, so a copy that mixed up the fields
    // could show here.
    EXPECT_FALSE(info.supportPhoneJoin);
}

// The events are fired by calling the helper's core-side callbacks directly; the support changes
// at the end go through the pre-meeting context instead, which also proves the helper is listening
// to it.
TEST_F(ThirdPartyMeetingHelperTest, CoreEventsReachTheSinksConverted) {
    KRC::KRCIntegrationMeetingInfo full;
    full.serviceProvider = static_cast<KRC::KRCThirdPartyMeetingServiceProvider>(6);
    // State 9 is outside what the helper passes on and reaches the sink as 0, giving "update 6 0
    // m-1 101".
    full.meetingState = 9;
    full.meetingID = Text("m-1");
    full.isAudioMuted = 1;
    full.isVideoMuted = 0;
    full.supportCameraControl = 1;
    full.errorCode = 17;
    full.errorMessage = Text("no seat");
    full.hdmiContentShare = KRC::KRCIntegrationHDMIContentShare{1, 2, 1};
    full.layout = KRC::KRCIntegrationMeetingLayout{7, 2};
    // With nothing set but the state, the sink gets a single update. The error, content share and
    // layout callbacks must stay silent when their parts are absent.
    KRC::KRCIntegrationMeetingInfo bare;
    bare.meetingState = 4;

    struct Event {
        const char *name;
        std::function<void(CThirdPartyMeetingHelper &)> fire;
        // The whole expected list in order. For the full notice that is update, error, share,
        // layout.
        std::vector<std::string> sinkCalls;
    };
    // Values outside the known range become 0 instead of being passed through: call-out status 16
    // arrives as 16 but 17 as 0, and room-system status 77 as 0. Some room-system codes are
    // renumbered, 102 to 4 and 114 to 5, while 3 stays 3.
    const std::vector<Event> events = {
        {"a call-out status in range",
         [](auto &h) { h.OnPSTNCallOutNotification(KRC::KRCPSTNCallOutStatus(16)); },
         {"pstn status 16"}},
        {"a call-out status out of range",
         [](auto &h) { h.OnPSTNCallOutNotification(KRC::KRCPSTNCallOutStatus(17)); },
         {"pstn status 0"}},
        {"a failed call-out's result still arrives, without its code",
         [](auto &h) {
             // The sink callback has no parameter for the result, so a failed call-out is still
             // announced and the 5 is dropped. The switch flag of 2 arrives as false, while the
             // cancel flag of 1 arrives as true, giving "10".
             KRC::KRCPSTNCallOutRes r;
             r.result = 5;
             r.isCancel = 1;
             r.isSwitchToNormalMeeting = 2;
             r.phoneNumber = Text("555");
             r.userName = Text("Ann");
             h.OnPSTNCalloutResult(r);
         },
         {"pstn result 10 555 Ann"}},
        {"a room system joins",
         [](auto &h) {
             KRC::KRCH323RoomJoinedNot j;
             j.userId = 16778240;
             j.userName = Text("Board room");
             h.OnRoomSystemJoinedNotification(j);
         },
         {"room system joined 16778240 Board room"}},
        {"room system accepted",
         [](auto &h) { h.OnRoomSystemCallingStatusNotification(KRC::KRCRoomSystemCallingStatus(0)); },
         {"room system status 0"}},
        {"room system other status",
         [](auto &h) { h.OnRoomSystemCallingStatusNotification(KRC::KRCRoomSystemCallingStatus(3)); },
         {"room system status 3"}},
        {"room system status 102",
         [](auto &h) { h.OnRoomSystemCallingStatusNotification(KRC::KRCRoomSystemCallingStatus(102)); },
         {"room system status 4"}},
        {"room system without free ports",
         [](auto &h) { h.OnRoomSystemCallingStatusNotification(KRC::KRCRoomSystemCallingStatus(114)); },
         {"room system status 5"}},
        {"room system unknown status",
         [](auto &h) { h.OnRoomSystemCallingStatusNotification(KRC::KRCRoomSystemCallingStatus(77)); },
         {"room system status 0"}},
        {"the room asks to join another service's meeting",
         [](auto &h) { h.OnAskToJoinThirdPartyMeeting(CoreItem("500", 6, "", "")); },
         {"ask 500 6"}},
        {"an integration start's result",
         [](auto &h) {
             KRC::KRCIntergrationMeetingRes r;
             r.result = 3;
             r.serviceProvider = static_cast<KRC::KRCThirdPartyMeetingServiceProvider>(4);
             h.OnStartIntegrationMeetingResult(r);
         },
         {"start result 3 4"}},
        {"an integration notice without info", [](auto &h) { h.OnUpdateIntegrationMeetingNotification({}); }, {}},
        {"an integration notice with the state only",
         [bare](auto &h) {
             KRC::KRCIntegrationMeetingNot n;
             n.integrationMeetingInfo = bare;
             h.OnUpdateIntegrationMeetingNotification(n);
         },
         {"update 0 4  000"}},
        {"an integration notice with every block",
         [full](auto &h) {
             KRC::KRCIntegrationMeetingNot n;
             n.integrationMeetingInfo = full;
             h.OnUpdateIntegrationMeetingNotification(n);
         },
         {"update 6 0 m-1 101", "error 17 [no seat]", "share 1 1", "layout 7 2"}},
    };
    for (const Event &e : events) {
        SCOPED_TRACE(e.name);
        sink.calls.clear();
        e.fire(*helper);
        EXPECT_EQ(sink.calls, e.sinkCalls);
    }

    // The room's support of integration meetings, from the pre-meeting context's change notifications.
    sink.calls.clear();
    room->preMeetingContext->SetSupportIntegrationTeamsMeeting(1);
    room->preMeetingContext->SetSupportIntegrationTeamsMeetingForAdhoc(0);
    // Here a value of 2 counts as support and reaches the sink as "meet 1", unlike the switch flag
    // of 2 in the call-out result above.
    room->preMeetingContext->SetSupportIntegrationGoogleMeet(2);
    // A notification carrying a bool under this name and a null pointer must both be ignored. The
    // final comparison proves it, since it allows just the three lines from the setters.
    KRC::KRCKVONotification<bool> wrongType("kvoSupportIntegrationTeams");
    helper->OnNotificationReceived(&wrongType);
    helper->OnNotificationReceived(nullptr);
    EXPECT_EQ(sink.calls, (std::vector<std::string>{"teams 1", "adhoc 0", "meet 1"}));
}

TEST_F(ThirdPartyMeetingHelperTest, ASinkListHoldsEachSinkOnceAndASinkMayLeaveDuringItsCall) {
    // SetUp has already registered this sink. Registering it again still returns 0, and the log
    // line is the only sign that nothing was added.
    EXPECT_EQ(helper->RegisterSink(&sink), 0);
    EXPECT_EQ(log.Count("[CThirdPartyMeetingHelper::AddSink] The callback has been registered!"), 1u);
    AppSink other;
    EXPECT_EQ(helper->DeregisterSink(&other), 0);
    EXPECT_EQ(log.Count("[CThirdPartyMeetingHelper::RemoveSink] Failed to find the specified callback!"), 1u);

    // Removes itself from inside its own callback, which changes the sink list while the helper is
    // delivering an event.
    struct Leaving : AppSink {
        CThirdPartyMeetingHelper *helper = nullptr;
        void OnPSTNCallOutNotification(PSTNCallOutStatus s) override {
            AppSink::OnPSTNCallOutNotification(s);
            helper->DeregisterSink(this);
        }
    } leaving;
    leaving.helper = helper.get();
    // This sink is registered ahead of the other one so that its removal happens before the other
    // has been served. A delivery loop upset by the change could skip the other sink's "pstn
    // status 1".
    helper->RegisterSink(&leaving);
    helper->RegisterSink(&other);
    helper->OnPSTNCallOutNotification(KRC::KRCPSTNCallOutStatus(1));
    // The second event shows that the removal lasted: the leaving sink keeps one line while the
    // other has both.
    helper->OnPSTNCallOutNotification(KRC::KRCPSTNCallOutStatus(2));
    EXPECT_EQ(leaving.calls, (std::vector<std::string>{"pstn status 1"}));
    EXPECT_EQ(other.calls, (std::vector<std::string>{"pstn status 1", "pstn status 2"}));
}

} // namespace third_party_meeting_helper_test
