// The pre-meeting service's part in the room's sign-in and its paired-controller notices: room
// messages in (as the pre-meeting parser posts them), sink calls, the sign-in record and the
// pre-meeting context out.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <pmx/Logging.h>

#include "Common/KRCCommonService.h"
#include "Common/KRCServiceManager.h"
#include "Common/KRCServiceNames.h"
#include "KRService/KRCKaloRoomsService.h"
#include "KRService/KRCPreMeetingContext.h"
#include "KRService/KRCPreMeetingService.h"
#include "Parser/KRCRoomMessage.h"
#include "RoomCrypto.h"
#include "RoomSimulator.h"
#include "SessionTestEnv.h"
#include "Util/KRCHomeScreenRecords.h"
#include "Util/KRCLoginRecords.h"
#include "Util/KRCNotificationCenter.h"
#include "Util/KRCWebSettingsUpdate.h"

using namespace sessiontest;

namespace {

constexpr const char *kRoom = "room-signin";

class SignInSink : public RecordingSink {
public:
    std::vector<std::string> signIn;
    void OnHaaSKaloPresenceLoginSuccess(const Pmx::CStringT<char> &activation,
                                        const Pmx::CStringT<char> &deploy) override {
        signIn.push_back("haas:" + activation.str() + ":" + deploy.str());
    }
    void RoDoruPresenceLoginResult(int result, const Pmx::OptionalField<KRC::KRCLoginCredential> &c) override {
        signIn.push_back("login:" + std::to_string(result) + (c.has_value() ? ":credential" : ""));
    }
    void OnEnforceLogoutNotification(const KRC::KRCEnforceLogoutNOT &n) override {
        signIn.push_back("enforce:" + std::to_string(n.leftTimeInSeconds));
    }
    void RoDoruPresenceSignedOutNotification(const KRC::KRCLogoutNot &) override { signIn.push_back("signedOut"); }
    void OnOtherDeviceLoginNotification(const KRC::KRCOtherDeviceLoginNot &) override { signIn.push_back("other"); }
    void OnPairedDeviceInfoNotification(const KRC::KRCPairedDeviceInfoNot &n) override {
        signIn.push_back("paired:" + std::to_string(n.companionModeItems.size()));
    }
    void OnKMCPairQRCodeNotification(const Pmx::CStringT<char> &url) override { signIn.push_back("qr:" + url.str()); }
    void OnAvailableInstantMeetingDurationNotification(unsigned long long minutes) override {
        signIn.push_back("minutes:" + std::to_string(minutes));
    }
    void OnKRConnectionReceivedData(int kind, const void *data, unsigned int size) override {
        signIn.push_back("raw:" + std::to_string(kind) + ":" + std::string(static_cast<const char *>(data), size));
    }
};

class PreMeetingSignIn : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(core.ok()) << "the web-service module did not load";
        session = std::make_unique<KRC::KRCKaloRoomsService>(kRoom, 0);
        sink = std::make_shared<SignInSink>();
        Service().AddSink(sink);
    }
    KRC::KRCPreMeetingService &Service() {
        return *dynamic_cast<KRC::KRCPreMeetingService *>(session->GetPreMeetingHelper());
    }
    KRC::KRCCommonService &Common() {
        return *std::dynamic_pointer_cast<KRC::KRCCommonService>(
            KRC::IKRCServiceManager::GetInstance()->GetService(KRC::kCommonServiceName));
    }
    template <typename T>
    void Post(const char *event, const T &payload, int kind = KRC::KRCRoomMessageTypeNotification) {
        KRC::KRCRoomMessage<T> message(0, event, kind, payload);
        KRC::KRCRoomMessageNotification notification(KRC::KRCChannel::kPreMeeting);
        notification.SetValue(&message);
        KRC::KRCNotificationCenterManager::SharedInstance()->GetNotificationCenter(kRoom)->PostNotification(
            &notification);
    }
    static KRC::KRCLoginCredentialNot Credential(int result, int loginType, const char *activation,
                                                 const char *deploy) {
        KRC::KRCLoginCredentialNot n;
        n.loginResult = result;
        KRC::KRCLoginCredential c;
        c.loginType = static_cast<KRC::KRCLoginType>(loginType);
        c.roomEmail = "room@example.invalid";
        c.kaloToken = "tok-SECRET-1";
        c.roomToken = "roomtok-SECRET-2";
        c.activationCode = activation;
        c.deployCode = deploy;
        n.credential = c;
        return n;
    }

    logging::ScopedLogCapture log;
    CoreUp core;
    std::unique_ptr<KRC::KRCKaloRoomsService> session;
    std::shared_ptr<SignInSink> sink;
};

} // namespace

TEST(LoginTypeFromSNSType, MapsTheWebsSignInKinds) {
    const std::vector<std::pair<int, int>> cases = {{0, 3},   {2, 0},   {11, 4}, {24, 7}, {100, 1},
                                                    {101, 8}, {102, 2}, {-1, 2}, {1, 2}};
    for (const auto &[sns, login] : cases)
        EXPECT_EQ(static_cast<int>(loginTypeFromSNSType(sns)), login) << sns;
}

TEST_F(PreMeetingSignIn, LoginResultsReachTheSinksAndTheSignInRecord) {
    // A hardware-as-a-service activation goes to its own callback only.
    Post("KRCPtEventPassLoginCredential", Credential(0, 1, "act-9", "dep-7"));
    EXPECT_EQ(sink->signIn, (std::vector<std::string>{"haas:act-9:dep-7"}));

    // Without a deploy code it is an ordinary login: the controller is not signed in, so the room's
    // sign-in becomes the account's (a phone login is stored as none) and the link must verify again.
    sink->signIn.clear();
    Post("KRCPtEventPassLoginCredential", Credential(0, 4, "act-9", ""));
    EXPECT_EQ(sink->signIn, (std::vector<std::string>{"login:0:credential"}));
    const KRC::KRCLoginInfo &login = Common().GetLoginInfo();
    EXPECT_FALSE(login.userProfile.has_value()) << "no account of the web is signed in by it";
    EXPECT_EQ(login.userProfile->snsType, 102);
    EXPECT_EQ(login.userProfile->loginToken.str(), "tok-SECRET-1");
    EXPECT_EQ(login.userProfile->email.str(), "room@example.invalid");
    ASSERT_TRUE(login.roomConnectionInfo.has_value());
    EXPECT_EQ(login.roomConnectionInfo.value().krToken.str(), "roomtok-SECRET-2");
    EXPECT_EQ(Service().IsConnectionVerified(), 0);
    EXPECT_TRUE(log.Contains("auto logging in with Phone..."));

    // A refused login marks the unverified session verified and reaches the sinks with its result.
    sink->signIn.clear();
    Post("KRCPtEventPassLoginCredential", Credential(5, 1, "", ""));
    EXPECT_EQ(sink->signIn, (std::vector<std::string>{"login:5:credential"}));
    EXPECT_EQ(Service().IsConnectionVerified(), 1);

    // A success without a token tells no one.
    sink->signIn.clear();
    KRC::KRCLoginCredentialNot empty = Credential(0, 1, "", "");
    empty.credential.Get().kaloToken = "";
    Post("KRCPtEventPassLoginCredential", empty);
    EXPECT_TRUE(sink->signIn.empty());

    // The controller's own sign-in: a verified room is asked to log in (false), an unverified one
    // starts the handshake again (true).
    EXPECT_FALSE(Service().NotifyKaloPresenceControllerLoggedin());
    EXPECT_EQ(Service().IsConnectionVerified(), 0);
    EXPECT_TRUE(log.Contains("making request - login None on KR"));
    EXPECT_TRUE(Service().NotifyKaloPresenceControllerLoggedin());
    EXPECT_TRUE(log.Contains("init kalo presence connection..."));

    EXPECT_FALSE(log.Contains("SECRET")) << "no token reaches the log";
}

TEST_F(PreMeetingSignIn, ARoomLoginMatchingTheControllersRefreshesTheRoomToken) {
    KRC::KRCLoginInfo &login = Common().GetLoginInfo();
    login.userProfile = KRC::KRCUserProfile();
    login.userProfile->snsType = 100; // work e-mail
    login.roomSettings = KRC::KRCRoomSettings();
    login.roomConnectionInfo = KRC::KRCRoomConnectionInfo();
    // The session keeps no room settings of its own, so only an empty room e-mail matches.
    KRC::KRCLoginCredentialNot note = Credential(0, 1, "", "");
    note.credential.Get().roomEmail = "";
    Post("KRCPtEventPassLoginCredential", note);
    EXPECT_EQ(Common().GetLoginInfo().roomConnectionInfo.value().krToken.str(), "roomtok-SECRET-2");
    // The token goes on to the session, which takes it only for a full-access controller's link.
    EXPECT_TRUE(log.Contains("only full access controller should update connection info"));
    EXPECT_TRUE(log.Contains("update room token, length = 16"));
    EXPECT_TRUE(Service().IsLoggedIn(static_cast<KRC::KRCLoginType>(1), ""));
    EXPECT_FALSE(Service().IsLoggedIn(static_cast<KRC::KRCLoginType>(1), "room@example.invalid"));
    EXPECT_FALSE(Service().IsLoggedIn(static_cast<KRC::KRCLoginType>(0), ""));
}

// A finished sign-in gives the session the account's user id, when the account has a profile; a sign-off that does not
// keep the session forgets it.
TEST_F(PreMeetingSignIn, SignInGivesTheSessionTheAccountsUserId) {
    KRC::KRCLoginInfo &login = Common().GetLoginInfo();
    login.userProfile.reset();
    session->SignInFinished();
    EXPECT_TRUE(session->GetAccountJID().empty());
    KRC::KRCUserProfile profile;
    profile.jid = "user-9@chat.example.invalid";
    login.userProfile = profile;
    session->SignInFinished();
    EXPECT_EQ(session->GetAccountJID().str(), "user-9@chat.example.invalid");
    session->SignOff(true);
    EXPECT_EQ(session->GetAccountJID().str(), "user-9@chat.example.invalid");
    session->SignOff(false);
    EXPECT_TRUE(session->GetAccountJID().empty());
    login.userProfile.reset();
}

TEST_F(PreMeetingSignIn, NoticesOfTheRoomReachTheContextAndTheSinks) {
    KRC::KRCEnforceLogoutNOT enforce;
    enforce.isShow = 1;
    enforce.leftTimeInSeconds = 30;
    Post("KRCPtEventEnforceLogout", enforce);
    Post("KRCPtEventLogout", KRC::KRCLogoutNot());
    Post("KRCPtEventOtherDeviceLogin", KRC::KRCOtherDeviceLoginNot());

    KRC::KRCPairedDeviceInfoNot paired;
    paired.companionModeItems.resize(2);
    Post("KRCPtEventOperatePairedDevice", paired, KRC::KRCRoomMessageTypeRequest); // a request changes nothing
    EXPECT_EQ(session->GetRawPreMeetingContext()->m_CompanionModeItems.size(), 0u);
    Post("KRCPtEventOperatePairedDevice", paired);
    EXPECT_EQ(session->GetRawPreMeetingContext()->m_CompanionModeItems.size(), 2u);
    Post("KRCPtEventOperatePairedDevice", KRC::KRCPairedDeviceInfoNot());
    EXPECT_TRUE(session->GetRawPreMeetingContext()->m_CompanionModeItems.empty());

    KRC::KRCPairQRCodeNot qr;
    Post("KRCPtEventKMCPairKey", qr);
    EXPECT_TRUE(log.Contains("param error"));
    qr.pairQRCodeUrl = Pmx::CStringT<char>("https://pair.example.invalid/q/1");
    Post("KRCPtEventKMCPairKey", qr);
    EXPECT_EQ(session->GetRawPreMeetingContext()->GetKMCPairKey().str(), "https://pair.example.invalid/q/1");

    EXPECT_EQ(sink->signIn, (std::vector<std::string>{"enforce:30", "signedOut", "other", "paired:2", "paired:0",
                                                      "qr:https://pair.example.invalid/q/1"}));
}

// A web-settings push goes by its kind: the QR action and the apps' answer are posted on the room's centre with
// their text, kind 0 is logged, a kind the room does not send is ignored; none of them reaches the sinks or
// writes a line of its own.
TEST_F(PreMeetingSignIn, WebSettingsPushesGoByTheirKind) {
    struct Case {
        int kind;
        const char *posted; // the name posted with the text, or "" for none
        bool logsUnknown;
    };
    const Case cases[] = {{4, "nnQRAction", false},
                          {5, "nnKaloAppsNotifyResponse", false},
                          {0, "", true},
                          {8, "", false},
                          {-3, "", false}};
    std::vector<std::string> posts;
    KRC::KRCNotificationCenter *center = session->GetNotificationCenter();
    for (const char *name : {"nnQRAction", "nnKaloAppsNotifyResponse"})
        center->AddObserver(name, this, [&posts](KRC::KRCNotification *n) {
            auto *value = dynamic_cast<KRC::KRCValueNotification<Pmx::CStringT<char>> *>(n);
            posts.push_back(n->GetName() + "=" + (value ? value->GetValue().str() : "<wrong type>"));
        });
    for (const Case &c : cases) {
        posts.clear();
        log.Clear();
        KRC::KRCUpdateWebSettingsNot push;
        push.type = c.kind;
        push.data = "payload-" + std::to_string(c.kind);
        Post("KRCPtEventUpdateWebSettings", push);
        const std::vector<std::string> expected =
            *c.posted ? std::vector<std::string>{std::string(c.posted) + "=" + push.data.str()}
                      : std::vector<std::string>{};
        EXPECT_EQ(posts, expected) << c.kind;
        EXPECT_EQ(log.Contains("unknown web setting data!"), c.logsUnknown) << c.kind;
        EXPECT_EQ(log.Count("HandleUpdateWebSettingsNot"), c.logsUnknown ? 1u : 0u) << c.kind;
    }
    EXPECT_TRUE(sink->signIn.empty());
    center->RemoveObserver(this);
}

// The init request names the account's sign-in kind and always carries the device capability.
TEST_F(PreMeetingSignIn, TheInitRequestCarriesTheAccountsLoginType) {
    Common().GetLoginInfo().userProfile->snsType = 100; // work e-mail
    roomsim::RoomSimOptions options;
    options.roomId = kRoom;
    roomsim::RoomSimulator sim(options);
    ASSERT_TRUE(sim.Start()) << sim.error();
    const RoomLink link = TcpLinkTo(sim);
    session->SetupKaloRoomConnection(3, link.info, link.encryption);
    ASSERT_EQ(Service().DoConnectWithKaloPresence(), 0);
    ASSERT_TRUE(RunUntil([&] { return sink->Has("init"); })) << sink->Joined();
    bool seen = false;
    for (const auto &frame : sim.Requests()) {
        if (!frame.IsPtRequest(pb::PTRequestProto::PT_INIT_CONNECT)) continue;
        seen = true;
        const auto &init = frame.envelope.pt_request().init_connect();
        ASSERT_TRUE(init.has_login_type());
        EXPECT_EQ(init.login_type(), pb::InitConnectREQ::LOGIN_TYPE_WORK_EMAIL);
        EXPECT_TRUE(init.has_device_capability());
    }
    EXPECT_TRUE(seen);
    session.reset(); // before the room goes
}

// The room's instant-meeting minutes reach the sinks unchanged (all 64 bits); the third-party controller's room
// information goes to the session of such a controller and to no sink.
TEST_F(PreMeetingSignIn, AvailableMinutesAndTheThirdPartyControllersRoomInformation) {
    Post("KRCPtEventAvailableRoomTime", 45ull);
    Post("KRCPtEventAvailableRoomTime", 0x10000000005ull);
    EXPECT_EQ(sink->signIn, (std::vector<std::string>{"minutes:45", "minutes:" + std::to_string(0x10000000005ull)}));

    sink->signIn.clear();
    session->SetupKaloRoomConnection(3, KRC::KRCRoomConnectionInfo());
    KRC::KRCThirdPartyKRCNot note;
    note.roomInfo.roomName = "Huddle 4";
    note.roomInfo.shortName = "H4";
    Post("KRCPtEventThirdPartyKRC", note);
    EXPECT_EQ(session->GetRoomInfoForPairedController().roomName.str(), "Huddle 4");
    EXPECT_EQ(session->GetRoomInfoForPairedController().shortName.str(), "H4");
    EXPECT_TRUE(sink->signIn.empty());
    EXPECT_TRUE(sink->calls.empty());
}

// The service's routing and sinks: an event without a handler is ignored, a sink registered twice
// is called once, a sink that is gone is logged once and pruned, and the decoded bytes of every
// received message reach the sinks as kind 1.
TEST_F(PreMeetingSignIn, EventsAreRoutedByNameAndEachLiveSinkIsCalledOnce) {
    KRC::KRCMeetingList list;
    Post("KRCPtEventListMeeting", list); // the channel carries it; this service has no handler
    EXPECT_TRUE(sink->calls.empty());
    EXPECT_TRUE(sink->signIn.empty());

    log.Clear();
    Service().AddSink(sink);
    EXPECT_EQ(log.Count("Sink: Add Fail (The callback has been registered!)"), 1u);
    auto gone = std::make_shared<SignInSink>();
    Service().AddSink(gone);
    gone.reset();

    KRC::KRCCoverScreenInfo cover;
    cover.isShow = 1;
    log.Clear();
    Post("KRCPtEventCoverScreen", cover);
    Post("KRCPtEventCoverScreen", cover);
    EXPECT_EQ(sink->Joined(), "cover:1 cover:1");
    // Headed by the handler that made the call.
    EXPECT_EQ(log.Count("::HandleCoverScreenNot] Unsafe Call: 1 of m_sinks(expired) call "
                        "OnCoverScreenNotification(coverScreenInfo)"),
              1u);

    KRC::KRCValueNotification<Pmx::CStringT<char>> raw("nnProtoDataAfterParse");
    raw.SetValue(Pmx::CStringT<char>(std::string("ab\0c", 4)));
    session->GetNotificationCenter()->PostNotification(&raw);
    EXPECT_EQ(sink->signIn, (std::vector<std::string>{std::string("raw:1:ab\0c", 10)}));
    // The raw-data name without its bytes reaches no sink and is not taken for another name.
    log.Clear();
    KRC::KRCNotification bare("nnProtoDataAfterParse");
    session->GetNotificationCenter()->PostNotification(&bare);
    EXPECT_EQ(sink->signIn.size(), 1u);
    EXPECT_EQ(log.Count("unhandled notification: "), 0u);
}
