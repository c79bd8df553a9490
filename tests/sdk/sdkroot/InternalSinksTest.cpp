// The internal sinks' answers to the core: the new-device report, the client GUID, the device
// capability and the proxy prompt, from whichever root sink is registered.

#include <gtest/gtest.h>

#include "KRCSDKCommonServiceSink.h"
#include "KRCSDKThirdServiceSink.h"
#include "RecordingRoomSinks.h"
#include "SdkFixture.h"

namespace internal_sinks_test {

using namespace KRCSDK;

namespace {

// Checks what KRCSDKCommonServiceSink and KRCSDKThirdServiceSink answer when the core asks them
// about the device and the client. Each test makes its own sink, asks it with no root sink
// registered where that answer matters, then registers GeneralSink, which returns fixed strings
// and 3 for the proxy prompt, or the recording application sink, and asks again. Registration
// order counts in the first test: the general sink goes in first and the application sink second
// on the same object, and the last expectations rest on both being held.
struct GeneralSink : IKRCSDKSink {
    std::string OnGetDeviceManufacturer() override { return "maker"; }
    std::string OnGetDeviceModel() override { return "model-g"; }
    std::string OnGetDeviceSerialNumber() override { return "serial-g"; }
    std::string OnGetDeviceMacAddress() override { return "mac"; }
    std::string OnGetDeviceIP() override { return "10.0.0.9"; }
    std::string OnGetFirmwareVersion() override { return "fw-g"; }
    std::string OnGetAppName() override { return "app-g"; }
    std::string OnGetAppVersion() override { return "9"; }
    std::string OnGetAppDeveloper() override { return "dev"; }
    std::string OnGetAppContact() override { return "contact"; }
    std::string OnGetAppContentDirPath() override { return ""; }
    int OnPromptToInputUserNamePasswordForProxyServer(const std::string &, unsigned, const std::string &) override {
        return 3;
    }
};

class InternalSinksTest : public krctest::SdkFixture {};

TEST_F(InternalSinksTest, NewDeviceReportOfEachEdition) {
    KRCSDKCommonServiceSink sink;
    // With no root sink registered the request must come back as it was constructed: present stays
    // 0 and the optional device_id holds no value.
    TX_webservice::KRNewDeviceInfoRequest_s untouched;
    sink.OnKRGetNewDeviceInfo(untouched);
    EXPECT_EQ(untouched.present, 0);
    EXPECT_FALSE(untouched.info.device_id.has_value());

    GeneralSink general;
    sink.RegisterSDKSink(&general);
    // Each registration gets a new request, because optional fields filled by an earlier answer
    // would spoil the checks for absent fields further down.
    TX_webservice::KRNewDeviceInfoRequest_s request;
    sink.OnKRGetNewDeviceInfo(request);
    EXPECT_EQ(request.present, 1);
    EXPECT_EQ(request.info.device_id->str(), "controller-device");
    EXPECT_EQ(request.info.os->str(), "mac");
    // The version does not come from the registered sink, which answers "9" to OnGetAppVersion;
    // the serial number two lines down does.
    EXPECT_EQ(request.info.app_version->str(), "6.5.0.812");
    EXPECT_EQ(request.info.app_display_version->str(), "6.5.0 (812)");
    EXPECT_EQ(request.info.serial_number->str(), "serial-g");
    EXPECT_EQ(*request.info.app_type, 8);

    krctest::RecordingRootSink app;
    // Adding the application sink does not displace the general one: the report now follows the
    // application sink, while the proxy prompt at the end still returns GeneralSink's 3.
    sink.RegisterSDKSink(&app);
    TX_webservice::KRNewDeviceInfoRequest_s appRequest;
    sink.OnKRGetNewDeviceInfo(appRequest);
    EXPECT_EQ(appRequest.info.device_id->str(), "app-device");
    EXPECT_EQ(appRequest.info.app_id->str(), "app");
    EXPECT_EQ(*appRequest.info.app_type, 8);
    // Present but empty is a different answer from absent, so both are checked; the ASSERT also
    // guards the dereference that follows.
    ASSERT_TRUE(appRequest.info.mdm_device_id.has_value());
    EXPECT_TRUE(appRequest.info.mdm_device_id->empty());
    // The general report filled this field and the serial number; the application report must
    // leave both without a value.
    EXPECT_FALSE(appRequest.info.app_display_version.has_value());
    EXPECT_FALSE(appRequest.info.serial_number.has_value());

    // With both registered: the GUID comes from the application sink, the proxy prompt goes to the
    // general sink.
    EXPECT_EQ(sink.OnGetClientGUID().str(), "app-device");
    EXPECT_EQ(sink.OnPromptToInputUserNamePasswordForProxyServer("proxy", 8080, "realm"), 3);
    EXPECT_EQ(sink.GetDeviceWorkMode(), 8);
}

TEST_F(InternalSinksTest, DeviceCapabilityStatusOutsideItsRangeIsNotCopied) {
    KRCSDKCommonServiceSink sink;
    KRC::KRCDeviceCapability capability;
    // The 2 is a marker: the application sink answers 4, so finding 2 again at the end shows that
    // the status was skipped and not reset to a default.
    capability.microphoneAccessStatus = 2;
    sink.OnGetDeviceCapability(capability); // no application sink: untouched
    EXPECT_EQ(capability.hasMicrophone, 0);
    krctest::RecordingRootSink app; // answers status 4
    sink.RegisterSDKSink(&app);
    sink.OnGetDeviceCapability(capability);
    // This field moving from 0 to 1 proves that the answer was copied, so the unchanged status
    // below is a decision about that one field and not a call that did nothing.
    EXPECT_EQ(capability.hasMicrophone, 1);
    EXPECT_EQ(capability.ultrasoundCapability, 0);
    EXPECT_EQ(capability.microphoneAccessStatus, 2);
}

TEST_F(InternalSinksTest, ControllerSinkOfTheApplicationEditionAnswersEmpty) {
    KRCSDKThirdServiceSink sink;
    // Before a root sink is registered the strings are empty; after registration the firmware
    // version is the one GeneralSink returns.
    EXPECT_TRUE(sink.OnGetAppName().empty());
    EXPECT_TRUE(sink.OnGetAppContentDirPath().empty());
    GeneralSink general;
    sink.RegisterSDKSink(&general);
    EXPECT_EQ(sink.OnGetFirmwareVersion().str(), "fw-g");
}

TEST_F(InternalSinksTest, CommonSinkFixedAnswers) {
    KRCSDKCommonServiceSink sink;
    KRC::IKRCCommonServiceSink &core = sink; // asked through the core's interface, as the common service does
    // One default item goes in, so the size check after the table can show that the query neither
    // cleared nor extended the list.
    std::vector<kalo_data::KaloCertItem_s> certs(1);
    // The calls run while the table is being initialised, in row order and before the loop starts.
    // The long long column lets different return types share one table; an empty() that holds
    // counts as 1.
    const struct {
        const char *question;
        long long answer;
        long long expected;
    } rows[] = {
        {"OnQueryAllTrustedCertsForKPController", core.OnQueryAllTrustedCertsForKPController(certs), 0},
        {"OnAddTrustedCertForKPController", core.OnAddTrustedCertForKPController(kalo_data::KaloCertItem_s()), 0},
        {"OnGetSSLVerifyInfo", core.OnGetSSLVerifyInfo(), 1},
        {"OnNotifyCertItemVerifyFailed", core.OnNotifyCertItemVerifyFailed(TX_webservice::VerifyCertEvent_s()), 1},
        {"OnGetDeviceLocale", core.OnGetDeviceLocale(), 0},
        {"GetDeviceWorkMode", core.GetDeviceWorkMode(), 8},
        {"GetASAMStatus", core.GetASAMStatus(), 0},
        {"isRunningInDarkMode", core.isRunningInDarkMode(), 0},
        {"OnGetClientSubAgent is empty", core.OnGetClientSubAgent().empty(), 1},
        {"OnGetPairedKRDeviceID is empty", core.OnGetPairedKRDeviceID().empty(), 1},
        {"OnGetPairedKRDeviceType is empty", core.OnGetPairedKRDeviceType().empty(), 1},
        {"GetWebviewVersion is empty", core.GetWebviewVersion().empty(), 1},
    };
    for (const auto &row : rows)
        EXPECT_EQ(row.answer, row.expected) << row.question;
    EXPECT_EQ(certs.size(), 1u) << "the list is left untouched";
}

} // namespace

} // namespace internal_sinks_test
