/*
 * Runs SIP call, call transfer and phone service records of the core side through the converters
 * in PhoneRecordsConvert.h and checks the public records that come out. Each test fills a core
 * record, converts it and compares the public fields; the transfer test also goes from public to
 * core and back. The cases pin down three habits of the converters: enum values outside the known
 * range become a fallback, optional parts surface as separate flags, and text and lists come
 * through unchanged. The tests share no state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include "Internal/DataUtil/PhoneRecordsConvert.h"

using namespace KRCSDK;
using Text = Pmx::CStringT<char>;

namespace {

// Gives nearly every field its own value, so that two fields swapped in the converter show up as a
// mismatch and do not pass by luck.
TEST(PhoneRecords, FullCall) {
    KRC::KRCSIPCallInfo core;
    // The core status numbers differ from the public ones: 33 comes out as 15 here, and the guard
    // test below shows that the neighbouring 32 comes out as 0. The cast is needed because the
    // field is an enum, while the tests feed it plain numbers.
    core.status = static_cast<KRC::KRCSIPCallStatus>(33);
    core.callID = "call-1";
    core.peerName = "Bob";
    core.peerNumber = "+15550100";
    core.peerURI = "sip:bob@example.com";
    core.isIncomingCall = 1;
    core.selfInfo = KRC::KRCSIPCallMemberInfo{"Room", "100", Pmx::OptionalField<int32_t>(2)};
    core.conferenceInfo = KRC::KRCSIPCallConferenceInfo{KRC::KRCSIPCallConferenceRoleParticipant, "call-0"};
    // Two ways of having no usable attest level: the first member carries 3, which is out of
    // range, and the second leaves the optional empty. Both must read as -1 further down.
    core.remoteMembers = {{"Bob", "+15550100", Pmx::OptionalField<int32_t>(3)}, {"Eve", "200", {}}};
    core.elapsedCallTime = int64_t(95);
    core.relatedCallID = "call-2";
    core.transferFrom = "Ann";
    core.originalPeerUri = "sip:ann@example.com";
    core.peerSpamType = 3;
    core.peerAttestLevel = 0;
    core.redirectInfo = KRC::KRCSIPCallRedirectInfo{KRC::KRCSIPCallThirdpartyTypeTransfer, "Desk", "300"};
    KRC::KRCEmergencyCall emergency;
    emergency.address = KRC::KRCEmergencyCallAddress{2, "1 Main St"};
    core.emergencyCall = emergency;

    const SIPCallInfo call = FromKRCSIPCallInfo(core);
    EXPECT_EQ(call.status, 15);
    EXPECT_EQ(call.callID, "call-1");
    EXPECT_EQ(call.peerName, "Bob");
    EXPECT_EQ(call.peerNumber, "+15550100");
    EXPECT_EQ(call.peerURI, "sip:bob@example.com");
    EXPECT_TRUE(call.isIncomingCall);
    EXPECT_EQ(call.selfInfo.name, "Room");
    EXPECT_EQ(call.selfInfo.attestLevel, 2);
    EXPECT_EQ(call.conferenceInfo.role, 2);
    EXPECT_EQ(call.conferenceInfo.hostCallID, "call-0");
    // ASSERT stops the test on a wrong size; with EXPECT it would go on and index past the end of
    // the vector.
    ASSERT_EQ(call.remoteMembers.size(), 2u);
    EXPECT_EQ(call.remoteMembers[0].attestLevel, -1); // 3 is no level
    EXPECT_EQ(call.remoteMembers[1].name, "Eve");
    EXPECT_EQ(call.remoteMembers[1].attestLevel, -1);
    EXPECT_EQ(call.elapsedCallTime, 95);
    EXPECT_EQ(call.relatedCallID, "call-2");
    EXPECT_EQ(call.transferFrom, "Ann");
    EXPECT_EQ(call.originalPeerUri, "sip:ann@example.com");
    EXPECT_EQ(call.peerSpamType, 3);
    // Level 0 was set explicitly and has to stay 0, since -1 is the value that stands for an
    // absent level.
    EXPECT_EQ(call.peerAttestLevel, 0);
    EXPECT_EQ(call.redirectInfo.endType, 1);
    EXPECT_EQ(call.redirectInfo.endName, "Desk");
    EXPECT_EQ(call.redirectInfo.endNumber, "300");
    EXPECT_TRUE(call.isEmergencyCall);
    EXPECT_TRUE(call.hasEmergencyCallAddress);
    EXPECT_EQ(call.emergencyCallAddress.type, 2);
    EXPECT_EQ(call.emergencyCallAddress.address, "1 Main St");
}

TEST(PhoneRecords, EmptyCallAndGuards) {
    // A value-initialised core call shows the defaults of the public record. Attest levels and the
    // elapsed time use -1, so 0 stays a real value for them, whereas status, conference role and
    // spam type use 0.
    const SIPCallInfo empty = FromKRCSIPCallInfo(KRC::KRCSIPCallInfo{});
    EXPECT_EQ(empty.status, 0);
    EXPECT_EQ(empty.selfInfo.attestLevel, -1);
    EXPECT_EQ(empty.selfInfo.name, "");
    EXPECT_EQ(empty.conferenceInfo.role, 0);
    EXPECT_EQ(empty.elapsedCallTime, -1);
    EXPECT_EQ(empty.peerSpamType, 0);
    EXPECT_EQ(empty.peerAttestLevel, -1);
    EXPECT_FALSE(empty.isEmergencyCall);
    EXPECT_FALSE(empty.hasEmergencyCallAddress);
    EXPECT_TRUE(empty.remoteMembers.empty());

    // The first element is spelled std::pair so that the type of the list can be deduced; the
    // later braces then convert to it. Here 5 maps to 1 and 33 to 15, while 32, 0 and -1 all give
    // 0.
    for (const auto &[status, expected] : {std::pair{32, 0}, {33, 15}, {5, 1}, {0, 0}, {-1, 0}}) {
        KRC::KRCSIPCallInfo core;
        core.status = static_cast<KRC::KRCSIPCallStatus>(status);
        EXPECT_EQ(FromKRCSIPCallInfo(core).status, expected) << status;
    }
    // Core end type 4 becomes public 1, and the next value up, 5, already falls back to 0.
    for (const auto &[end, expected] : {std::pair{4, 1}, {5, 0}, {0, 0}}) {
        EXPECT_EQ(FromKRCSIPCallRedirectInfo(KRC::KRCSIPCallRedirectInfo{static_cast<KRC::KRCSIPCallThirdpartyType>(end), "", ""}).endType, expected) << end;
    }
    // The two flags have separate sources: the presence of emergencyCall sets isEmergencyCall, and
    // the presence of the address inside it sets hasEmergencyCallAddress.
    KRC::KRCSIPCallInfo noAddress; // emergency settings without an address
    noAddress.emergencyCall = KRC::KRCEmergencyCall{};
    EXPECT_FALSE(FromKRCSIPCallInfo(noAddress).hasEmergencyCallAddress);
    EXPECT_TRUE(FromKRCSIPCallInfo(noAddress).isEmergencyCall) << "the room flags the call all the same";
}

TEST(PhoneRecords, TransfersRoundTrip) {
    // Types 0 and 3 survive both directions. Type 4 turns into -1 on the way to the core, and that
    // -1 must stay -1 on the way back, so a second pass changes nothing more. The URI is kept even
    // when the type is not known.
    for (const auto &[type, expected] : {std::pair{0, 0}, {3, 3}, {4, -1}, {-1, -1}}) {
        const SIPCallTransferInfo transfer{type, "sip:x@example.com"};
        const KRC::KRCSIPCallTransferInfo core = ToKRCSIPCallTransferInfo(transfer);
        EXPECT_EQ(core.type, expected) << type;
        const SIPCallTransferInfo back = FromKRCSIPCallTransferInfo(core);
        EXPECT_EQ(back.type, expected) << type;
        EXPECT_EQ(back.peerURI, "sip:x@example.com");
    }
}

TEST(PhoneRecords, PhoneServiceWithItsCloudInformation) {
    KRC::KRCSIPService core;
    // Another renumbered status: core 6 is expected as public 3.
    core.status = static_cast<KRC::KRCSIPServiceStatus>(6);
    core.userName = "room@example.com";
    core.displayName = "Room";
    core.responseCode = 200;
    core.responseDescription = "OK";
    // Before the cloud information is attached, the flag is false and the nested public record
    // still exists with empty fields, so reading it needs no check first.
    EXPECT_FALSE(FromKRCSIPService(core).hasCloudPBXServiceInfo);
    EXPECT_EQ(FromKRCSIPService(core).cloudPBXServiceInfo.extension, "");

    KRC::KRCCloudPBXServiceInfo pbx;
    pbx.extension = "100";
    pbx.companyNumber = "+15550000";
    pbx.directNumbers = {"+15550001", "+15550002"};
    pbx.countryCode = "1";
    pbx.countryName = "US";
    pbx.areaCode = "555";
    pbx.callerIDs = {{"Main", "+15550000", "e1"}, {"Direct", "+15550001", "e2"}};
    pbx.formattedCompanyNumber = "+1 555 0000";
    pbx.formattedDirectNumbers = {"+1 555 0001"};
    KRC::KRCEmergencyCall emergency; // no address, custom numbers still copied
    emergency.locationPermission = 1;
    emergency.customEmergencyNumbers = {"933", "911"};
    pbx.emergencyCall = emergency;
    core.cloudPBXServiceInfo = pbx;

    const SIPService service = FromKRCSIPService(core);
    EXPECT_EQ(service.status, 3);
    EXPECT_EQ(service.userName, "room@example.com");
    EXPECT_EQ(service.displayName, "Room");
    EXPECT_EQ(service.responseCode, 200);
    EXPECT_EQ(service.responseDescription, "OK");
    ASSERT_TRUE(service.hasCloudPBXServiceInfo);
    const CloudPBXServiceInfo &info = service.cloudPBXServiceInfo;
    EXPECT_EQ(info.extension, "100");
    EXPECT_EQ(info.companyNumber, "+15550000");
    EXPECT_EQ(info.directNumbers, (std::vector<std::string>{"+15550001", "+15550002"}));
    EXPECT_EQ(info.countryCode, "1");
    EXPECT_EQ(info.countryName, "US");
    EXPECT_EQ(info.areaCode, "555");
    ASSERT_EQ(info.callerIDs.size(), 2u);
    EXPECT_EQ(info.callerIDs[1].name, "Direct");
    EXPECT_EQ(info.callerIDs[1].number, "+15550001");
    EXPECT_EQ(info.callerIDs[1].extensionID, "e2");
    EXPECT_EQ(info.formattedCompanyNumber, "+1 555 0000");
    EXPECT_EQ(info.formattedDirectNumbers, std::vector<std::string>{"+1 555 0001"});
    // With no address in the emergency settings, the nested address keeps its defaults, type 0 and
    // empty text, while the permission and the custom numbers beside it are still filled in.
    EXPECT_EQ(info.emergencyCall.address.type, 0);
    EXPECT_EQ(info.emergencyCall.address.address, "");
    EXPECT_TRUE(info.emergencyCall.locationPermission);
    EXPECT_EQ(info.emergencyCall.customEmergencyNumbers, (std::vector<std::string>{"933", "911"}));

    // Address types 1 and 2 pass through; 3 and 0 both give 0.
    for (const auto &[type, expected] : {std::pair{1, 1}, {2, 2}, {3, 0}, {0, 0}})
        EXPECT_EQ(FromKRCEmergencyCallAddress(KRC::KRCEmergencyCallAddress{type, "x"}).type, expected) << type;
}

} // namespace
