// The room's SIP service and its shared lines through the manager's routes: service-status
// notifications and the init snapshot's service in, posted records (or nothing) out, phone numbers
// never in the log.

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <pmx/Logging.h>

#include "KaloPresence/kalobox_control.pb.h"
#include "Parser/KRCParserManager.h"
#include "Parser/KRCParserSIPCall.h"
#include "ParserTestSupport.h"
#include "Util/KRCNotificationCenter.h"
#include "Util/KRCSIPServiceStatusNot.h"

namespace phone_parser_test {

using namespace KRC;
namespace pb = us::kalo::kalopresence;

namespace {

constexpr const char *kRoom = "room-phone";

// Collects what the phone channel posts while it lives.
class PhoneChannel {
public:
    PhoneChannel() { manager.SetRoomID(kRoom); }

    KRCParserManager manager;
    parsertest::ChannelWatch watch{kRoom, "nnPhoneCall", [this](const KRCMessage &m) {
                                       kinds.push_back(m.messageType);
                                       names.push_back(m.eventName);
                                       if (auto *p = RoomMessagePayload<KRCSIPCallServiceStatusNot>(&m)) status = *p;
                                       if (auto *p = RoomMessagePayload<KRCSIPService>(&m)) service = *p;
                                   }};
    std::vector<int> kinds;
    std::vector<std::string> names;
    KRCSIPCallServiceStatusNot status;
    KRCSIPService service;
};

// Every line the phone parser itself writes ends with one blank.
void ExpectParserLinesEndWithBlank(const logging::ScopedLogCapture &log) {
    for (const auto &line : log.Lines())
        if (line.text.find("::ParseSIP") != std::string::npos) EXPECT_EQ(line.text.back(), ' ') << line.text;
}

KRCParserSIPCall SIPParser() {
    KRCParserSIPCall parser;
    parser.SetRoomID(kRoom);
    return parser;
}

pb::PTNotificationProto StatusChange() {
    pb::PTNotificationProto n;
    n.set_type(pb::PTRequestProto::PT_SIP_CALL_SERVICE_STATUS);
    n.mutable_sip_service_status_change();
    return n;
}

void FillService(pb::SIPServiceInfo *s, int status) {
    s->set_sip_service_status(static_cast<pb::SIPServiceInfo::SIPServiceStatus>(status));
    s->set_user_name("sipuser");
    s->set_display_name("Room 4");
    s->set_response_code(200);
    auto *pbx = s->mutable_cloudpbx_service_info();
    pbx->set_extension("4711");
    pbx->set_company_number("+15550100100");
    pbx->add_direct_number("+15550100111");
    pbx->add_direct_number("+15550100112");
    pbx->set_country_code("US");
    auto *caller = pbx->add_caller_id();
    caller->set_name("Front desk");
    caller->set_number("+15550100199");
    pbx->set_enabled_state(2);
    pbx->set_flags(0x8000000000000001ULL);
    auto *emergency = pbx->mutable_emergency_call();
    emergency->mutable_emergency_call_addr()->set_address("1 Main St");
    emergency->mutable_emergency_call_addr()->set_address_type(
        static_cast<pb::EmergencyCallAddr::EmergencyAddressType>(3));
    emergency->add_custom_emergency_numbers("933");
}

TEST(PhoneServiceParser, ServiceWithUnknownStatusConvertsTheRestAndLogsNoNumber) {
    PhoneChannel channel;
    logging::ScopedLogCapture log;
    pb::PTNotificationProto n = StatusChange();
    FillService(n.mutable_sip_service_status_change()->mutable_info(), 7);
    ASSERT_TRUE(channel.manager.ParsePTNotificationProto(n));
    ASSERT_EQ(channel.kinds, std::vector<int>{3});
    EXPECT_EQ(channel.names[0], "KRCPtEventSIPCallServiceStatus");
    const KRCSIPCallServiceStatusNot &s = channel.status;
    EXPECT_TRUE(s.hasSIPService);
    EXPECT_EQ(s.sipService.status, KRCSIPServiceStatusIdle);
    EXPECT_EQ(s.sipService.userName, "sipuser");
    EXPECT_EQ(s.sipService.responseCode, 200);
    ASSERT_TRUE(s.sipService.cloudPBXServiceInfo.has_value());
    const KRCCloudPBXServiceInfo &pbx = s.sipService.cloudPBXServiceInfo.Get();
    EXPECT_EQ(pbx.directNumbers, (std::vector<Pmx::CStringT<char>>{"+15550100111", "+15550100112"}));
    ASSERT_EQ(pbx.callerIDs.size(), 1u);
    EXPECT_EQ(pbx.callerIDs[0].number, "+15550100199");
    EXPECT_EQ(pbx.isEnabled, 0); // enabled_state 2
    EXPECT_EQ(static_cast<uint64_t>(pbx.flags), 0x8000000000000001ULL);
    ASSERT_TRUE(pbx.emergencyCall.has_value());
    ASSERT_TRUE(pbx.emergencyCall.Get().address.has_value());
    EXPECT_EQ(pbx.emergencyCall.Get().address.Get().type, 0); // type 3 is not a known kind
    EXPECT_EQ(pbx.emergencyCall.Get().address.Get().address, "1 Main St");
    EXPECT_EQ(pbx.emergencyCall.Get().customEmergencyNumbers.size(), 1u);
    EXPECT_TRUE(s.lineCallerIDs.empty());
    EXPECT_TRUE(s.lineUsers.empty());
    for (const char *secret : {"+15550100100", "+15550100111", "+15550100199", "4711", "1 Main St"})
        EXPECT_FALSE(log.Contains(secret)) << secret;
}

TEST(PhoneServiceParser, EnabledStateAndKnownStatuses) {
    struct Row {
        int status;
        int enabledState; // -1: absent
        KRCSIPServiceStatus expectedStatus;
        int expectedEnabled;
    };
    const Row rows[] = {{6, 1, KRCSIPServiceStatusRegistered, 1},
                        {50, 2, KRCSIPServiceStatusInCall, 0},
                        {4, -1, KRCSIPServiceStatusRegistering, 0},
                        {-3, 1, KRCSIPServiceStatusIdle, 1}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.status);
        PhoneChannel channel;
        pb::PTNotificationProto n = StatusChange();
        auto *info = n.mutable_sip_service_status_change()->mutable_info();
        info->set_sip_service_status(static_cast<pb::SIPServiceInfo::SIPServiceStatus>(row.status));
        auto *pbx = info->mutable_cloudpbx_service_info();
        if (row.enabledState >= 0) pbx->set_enabled_state(row.enabledState);
        ASSERT_TRUE(channel.manager.ParsePTNotificationProto(n));
        EXPECT_EQ(channel.status.sipService.status, row.expectedStatus);
        EXPECT_EQ(channel.status.sipService.cloudPBXServiceInfo.Get().isEnabled, row.expectedEnabled);
    }
}

TEST(PhoneServiceParser, NotificationWithoutServiceStillCarriesTheLines) {
    PhoneChannel channel;
    logging::ScopedLogCapture log;
    pb::PTNotificationProto n = StatusChange();
    auto *change = n.mutable_sip_service_status_change();
    change->mutable_info()->set_user_name("no status"); // a service without its status is not taken
    auto *caller = change->add_line_caller_id();
    caller->set_type(static_cast<pb::SIPLineCallerID::SIPLineCallerIDType>(9));
    caller->set_number("+15550100123");
    caller->set_is_selected(true);
    for (const char *id : {"C", "A", "B"}) {
        auto *user = change->add_line_user();
        user->set_user_id(id);
        user->add_line()->set_line_id(std::string("line-") + id);
    }
    change->mutable_line_user(0)->set_extension_level(static_cast<pb::SIPLineUser::SIPLineUserExtensionLevel>(8));
    change->mutable_line_user(1)->set_extension_level(static_cast<pb::SIPLineUser::SIPLineUserExtensionLevel>(5));
    change->mutable_line_user(1)->mutable_line(0)->set_permission(4);
    ASSERT_TRUE(channel.manager.ParsePTNotificationProto(n));
    const KRCSIPCallServiceStatusNot &s = channel.status;
    EXPECT_FALSE(s.hasSIPService);
    EXPECT_TRUE(s.sipService.userName.empty());
    ASSERT_EQ(s.lineCallerIDs.size(), 1u);
    EXPECT_EQ(s.lineCallerIDs[0].type, 0);
    EXPECT_EQ(s.lineCallerIDs[0].isSelected, 1);
    ASSERT_EQ(s.lineUsers.size(), 3u);
    EXPECT_EQ(s.lineUsers[0].userID, "C");
    EXPECT_EQ(s.lineUsers[1].userID, "A");
    EXPECT_EQ(s.lineUsers[2].userID, "B");
    EXPECT_EQ(s.lineUsers[0].extensionLevel, 0);
    EXPECT_EQ(s.lineUsers[1].extensionLevel, 5);
    EXPECT_EQ(s.lineUsers[0].lines[0].permission, 1); // absent: usable
    EXPECT_EQ(s.lineUsers[1].lines[0].permission, 4);
    EXPECT_TRUE(log.Contains("sip_service_status is absent"));
    EXPECT_TRUE(log.Contains("unknownSIPLineCallerIDType(9)"));
    EXPECT_TRUE(log.Contains("unknownExtensionLevel(8)"));
    EXPECT_FALSE(log.Contains("+15550100123"));
    ExpectParserLinesEndWithBlank(log);
}

TEST(PhoneServiceParser, EmptyAndMissingNotifications) {
    {
        PhoneChannel channel;
        ASSERT_TRUE(channel.manager.ParsePTNotificationProto(StatusChange()));
        EXPECT_FALSE(channel.status.hasSIPService);
        EXPECT_TRUE(channel.status.lineCallerIDs.empty());
        EXPECT_TRUE(channel.status.lineUsers.empty());
    }
    {
        PhoneChannel channel;
        logging::ScopedLogCapture log;
        pb::PTNotificationProto n;
        n.set_type(pb::PTRequestProto::PT_SIP_CALL_SERVICE_STATUS);
        EXPECT_FALSE(channel.manager.ParsePTNotificationProto(n));
        EXPECT_TRUE(channel.kinds.empty());
        EXPECT_TRUE(log.Contains("sip_service_status_notfication is absent"));
    }
}

TEST(PhoneServiceParser, SnapshotServiceIsPostedAsAResponseOnlyWithItsStatus) {
    PhoneChannel channel;
    logging::ScopedLogCapture log;
    pb::SIPServiceInfo info;
    FillService(&info, 6);
    EXPECT_TRUE(SIPParser().ParseSIPServiceInfoRES(info));
    ASSERT_EQ(channel.kinds, std::vector<int>{2});
    EXPECT_EQ(channel.service.status, KRCSIPServiceStatusRegistered);
    EXPECT_TRUE(log.Contains("parsing SIP service, "));
    ExpectParserLinesEndWithBlank(log);
    info.clear_sip_service_status();
    EXPECT_FALSE(SIPParser().ParseSIPServiceInfoRES(info));
    EXPECT_EQ(channel.kinds.size(), 1u);
}

TEST(PhoneServiceParser, LogTexts) {
    // The wire enumerations are open: a number outside the declared set is named by its value.
    const auto status = [](int v) { return static_cast<wire::SIPCallStatusChangeNot_SIPCallStatus>(v); };
    const auto reason = [](int v) { return static_cast<wire::SIPCallTerminatedNot_SIPCallTerminateReason>(v); };
    EXPECT_EQ(KRCParserSIPCall::StringFromSIPCallStatus(status(34)), "StayOnPhone");
    EXPECT_EQ(KRCParserSIPCall::StringFromSIPCallStatus(status(32)), "unknownSIPCallStatus(32)");
    EXPECT_EQ(KRCParserSIPCall::StringFromSIPCallTerminateReason(reason(5)), "BySipServiceStoped");
    EXPECT_EQ(KRCParserSIPCall::StringFromSIPCallTerminateReason(reason(-1)), "unknownSIPCallTerminateReason(-1)");
}

} // namespace

} // namespace phone_parser_test
