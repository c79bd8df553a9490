// What the application side costs when the room reports its outputs: one NDI usage notification (12 outputs with
// their pinned sources), one HWIO device list (a card with 16 output channels) and one Dante connection update (64
// transmit channels), each decoded, routed, converted, stored and applied through the public helper (bounds,
// public records, the application's sink). The floor beside each is the bare protobuf parse of the same bytes:
// compare BM_ApplyToPublicSink/<n> with BM_BareParse/<n> of the same run (n: 0 NDI, 1 HWIO, 2 Dante). The
// public NDI helper tells its sink of a usage that changed only (the meeting's stored usage reports changes):
// the NDI case alternates two usages that differ in their gallery's page count, so that every one reaches the
// sink. The headline is the process's processor time (all_threads_us), the routing thread's (thread_us)
// beside it; main prints the ratios to the floors. BM_HelperCall: one public HWIO operation the other way, down to
// the core helper's request (see below).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include <pmx/Logging.h>

#include "Common/KRCServiceManager.h"
#include "Internal/CoreCommand.h"
#include "Internal/CoreResult.h"
#include "Internal/DataUtil/CameraRecordsConvert.h"
#include "Internal/DataUtil/DeviceRecordsConvert.h"
#include "Internal/DataUtil/NetworkAudioRecordsConvert.h"
#include "KRService/KRCKaloRoomsService.h"
#include "KaloPresence/kalobox_control.pb.h"
#include "MedianRatioReporter.h"
#include "ProcessCpu.h"
#include "RoomOutputPayloads.h"
#include "ServiceComponents/DanteOutputHelper.h"
#include "ServiceComponents/HWIOHelper.h"
#include "ServiceComponents/NDIHelper.h"
#include "SessionController.h"

namespace {

namespace kp = us::kalo::kalopresence;
using namespace benchpayloads;
constexpr const char *kRoomId = "bench-proav";

using benchsession::SessionController;

// turn 1 of NDI: the same outputs with another page count of the gallery (a usage that changed).
std::string Bytes(int64_t which, int turn = 0) {
    kp::KaloPresenceMessage message = which == 0 ? NdiUsage(12) : which == 1 ? HwioList(16) : DanteUpdate(64);
    if (which == 0 && turn == 1)
        message.mutable_meeting_notification()->mutable_ndi_usage()->mutable_ndi_usage_info()->set_gallery_page_count(
            4);
    return message.SerializeAsString();
}

// The application's sinks: each keeps what it is told.
struct AppSink : KRCSDK::INDIHelperSink, KRCSDK::IHWIOHelperSink, KRCSDK::IDanteOutputHelperSink {
    int calls = 0;
    size_t rows = 0;
    void OnNDIUsageSettingsNotification(const KRCSDK::NDIUsageSettings &) override {}
    void OnNDIUsageNotification(const KRCSDK::NDIUsageInfo &i) override { ++calls, rows = i.ndiSources.size(); }
    void OnNDIAvailableSourcesNotification(const std::vector<KRCSDK::NDISource> &) override {}
    void OnNDIDeviceListNotification(const std::vector<KRCSDK::Device> &) override {}
    void OnPersistentNDISourcesNotification(const std::vector<KRCSDK::NDIPinnedSource> &) override {}
    void OnHWIOListDevicesResult(int, const KRCSDK::HWIOInfo &i) override {
        ++calls, rows = i.deviceInfos.empty() ? 0 : i.deviceInfos[0].channelInfos.size();
    }
    void OnHWIOConfigureDeviceResult(int, const KRCSDK::HWIODeviceConfiguration &) override {}
    void OnHWIOAssignDeviceResult(int, const KRCSDK::HWIOAssignDeviceInfo &) override {}
    void OnHWIODeviceUpdated(const KRCSDK::HWIODeviceUpdate &) override {}
    void OnHWIOServiceStatusUpdated(bool) override {}
    void OnHWIOSetVideoConvertPreferenceResult(int, const KRCSDK::HWIOVideoConvertPreference &) override {}
    void OnCreateLocalNetworkAudioDevice(int, const KRCSDK::LocalNetworkAudioDeviceInfo &) override {}
    void OnDestroyLocalNetworkAudioDevice(int) override {}
    void OnLocalNetworkAudioDeviceError(const KRCSDK::NetworkAudioError &) override {}
    void OnLocalNetworkAudioDeviceInfoNotification(const KRCSDK::LocalNetworkAudioDeviceInfo &) override {}
    void OnBindUserAudioConnectionSuccess(const Connections &) override {}
    void OnBindUserAudioConnectionError(int, int, const Channel &, KRCSDK::AudioSignalType) override {}
    void OnUnbindUserAudioConnectionSuccess(const Connections &) override {}
    void OnUnbindUserAudioConnectionError(int, int, KRCSDK::AudioSignalType) override {}
    void OnBindMixedAudioConnectionSuccess(const Connections &) override {}
    void OnBindMixedAudioConnectionError(int, const Channel &, KRCSDK::AudioSignalType) override {}
    void OnUnbindMixedAudioConnectionSuccess(const Connections &) override {}
    void OnUnbindMixedAudioConnectionError(int, KRCSDK::AudioSignalType) override {}
    void OnUnbindAllAudioConnection(int, const Connections &) override {}
    void OnListAllAudioConnection(int, const Connections &) override {}
    void OnUpdateAudioConnection(const Connections &l) override { ++calls, rows = l.size(); }
    void OnUnbindChannelAudioConnectionSuccess(const Connections &) override {}
    void OnUnbindChannelAudioConnectionError(int, const Channel &) override {}
    void OnListAllUnbindChannel(int, const std::vector<Channel> &) override {}
    void OnBindShareContentAudioConnectionSuccess(const Connections &) override {}
    void OnBindShareContentAudioConnectionError(int, const Channel &, KRCSDK::AudioSignalType) override {}
    void OnUnbindShareContentAudioConnectionSuccess(const Connections &) override {}
    void OnUnbindShareContentAudioConnectionError(int, KRCSDK::AudioSignalType) override {}
};

void BM_ApplyToPublicSink(benchmark::State &state) {
    KRC::KRCInitService<4>::func = [] {
        return std::shared_ptr<KRC::IKRCService>(std::make_shared<SessionController>());
    };
    KRC::KRCServiceManager::SharedInstance();
    {
        KRC::KRCKaloRoomsService session(kRoomId, 0);
        PairOverBroker(session);
        SessionController::Session() = &session;
        auto ndi = KRCSDK::CNDIHelper::CreateHelper(kRoomId);
        auto hwio = KRCSDK::CHWIOHelper::CreateHelper(kRoomId);
        auto dante = KRCSDK::CDanteOutputHelper::CreateHelper(kRoomId);
        AppSink sink;
        ndi->RegisterSink(&sink);
        hwio->RegisterSink(&sink);
        dante->RegisterSink(&sink);
        logging::SetMinLogLevel(3);
        const std::string wires[2] = {Bytes(state.range(0), 0), Bytes(state.range(0), 1)};
        const std::string &wire = wires[0];
        size_t turn = 0;
        benchcpu::Meter meter;
        for (auto _ : state)
            Route(session, wires[turn++ & 1]);
        meter.Finish(state);
        logging::SetMinLogLevel(2);
        const size_t expected = state.range(0) == 0 ? 12 : state.range(0) == 1 ? 16 : 64;
        if (sink.calls != state.iterations() || sink.rows != expected)
            state.SkipWithError("the notification did not reach the application's sink whole");
        state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * wire.size()));
        SessionController::Session() = nullptr;
    }
    KRC::IKRCServiceManager::DestroyInstance();
}
BENCHMARK(BM_ApplyToPublicSink)->Arg(0)->Arg(1)->Arg(2);

void BM_BareParse(benchmark::State &state) { BareParse(state, Bytes(state.range(0))); }
BENCHMARK(BM_BareParse)->Arg(0)->Arg(1)->Arg(2);

// A public helper operation end to end to the room's core helper: the HWIO helper's ListHWIODevices (log line, the
// core HWIO helper found, the precondition frame with its look-ups and telemetry, the core request built and encoded;
// the session holds no link, so nothing leaves the process). bound:0 is the helper as built, which finds its core
// helper at the call; bound:1 runs the same frame and core call on a core helper found once before the loop (a weak
// reference locked at each call); bound:2 runs that frame, compiled in the same place as bound:1's, on the core
// helper found at the call as the helper finds it, so that bound:2 against bound:1 is the look-up alone and
// bound:0 against bound:1 adds what the helper's own copy of the frame costs besides. main prints both.
struct CallingController : SessionController {
    std::shared_ptr<krctest::FakePreMeetingHelper> verified = std::make_shared<krctest::FakePreMeetingHelper>();
    std::weak_ptr<KRC::IKRCRoomService> GetServiceHelper(const krctest::Text &room,
                                                         const krctest::Text &name) override {
        if (name.str() == "KRCPreMeetingHelper") return verified; // a verified link, so the frame lets the call on
        return SessionController::GetServiceHelper(room, name);
    }
    // The telemetry is answered, not kept (a run makes millions of events).
    bool ThirdParty_TrackingEvent(const KRC::ThirdKRCTrackingInfo &, const krctest::Text &) override { return true; }
};

KRCSDK::KRCSDKError ServiceCheck(KRCSDK::APICheckType kind, KRC::IKRCHWIOHelper &core) {
    return kind == KRCSDK::APICheckTypeFeatureOption && !core.IsHWIOServiceAvailable()
               ? KRCSDK::KRCSDKErrorHWIONotSupported
               : KRCSDK::KRCSDKErrorSuccess;
}

void BM_HelperCall(benchmark::State &state) {
    KRC::KRCInitService<4>::func = [] {
        return std::shared_ptr<KRC::IKRCService>(std::make_shared<CallingController>());
    };
    KRC::KRCServiceManager::SharedInstance();
    {
        KRC::KRCKaloRoomsService session(kRoomId, 0);
        SessionController::Session() = &session;
        KRC::KRCHWIOInfo status;
        status.isServiceAvailable = 1;
        status.isFeatureAllowed = 1;
        session.GetRawPreMeetingContext()->SetHWIOServiceStatus(status);
        auto hwio = KRCSDK::CHWIOHelper::CreateHelper(kRoomId);
        const std::weak_ptr<KRC::IKRCHWIOHelper> bound =
            KRCSDK::Utils::GetCoreHelper<KRC::IKRCHWIOHelper>(kRoomId, "KRCHWIO");
        const Pmx::CStringT<char> room(kRoomId), className("CHWIOHelper");
        logging::SetMinLogLevel(3);
        int unexpected = 0;
        benchcpu::Meter meter;
        // The frame as the helper runs it, on the core helper the loop's variant hands it.
        const auto frame = [&](const std::shared_ptr<KRC::IKRCHWIOHelper> &core) {
            KRC_TP_OP_LOG(2, "ListHWIODevices") << "tracking ";
            return KRCSDK::CoreCommand(core, room, className, "ListHWIODevices", 511, ServiceCheck,
                                       [](KRC::IKRCHWIOHelper &helper) {
                                           return KRCSDK::ConvertKRCErrorToSDKError(helper.HWIOListDevices());
                                       }) != KRCSDK::KRCSDKErrorFailed;
        };
        if (state.range(0) == 0) {
            for (auto _ : state)
                unexpected += hwio->ListHWIODevices() != KRCSDK::KRCSDKErrorFailed;
        } else if (state.range(0) == 1) {
            for (auto _ : state)
                unexpected += frame(bound.lock());
        } else {
            for (auto _ : state)
                unexpected += frame(KRCSDK::Utils::GetCoreHelper<KRC::IKRCHWIOHelper>(room));
        }
        meter.Finish(state);
        logging::SetMinLogLevel(2);
        // The request is made and handed to the session, which has no link: every call ends in 1 (not sent).
        if (unexpected != 0) state.SkipWithError("the call did not reach the core helper's request");
        SessionController::Session() = nullptr;
    }
    KRC::IKRCServiceManager::DestroyInstance();
}
BENCHMARK(BM_HelperCall)->Arg(0)->Arg(1)->Arg(2)->ArgName("bound");

// The look-up alone, what BM_HelperCall/bound:0 adds to bound:1: found:0 the room's core HWIO helper found through the
// controller service by its name (Utils::GetCoreHelper), found:1 the weak reference kept from a look-up before the loop
// locked. Calling thread only: nothing here leaves it.
void BM_CoreLookUp(benchmark::State &state) {
    KRC::KRCInitService<4>::func = [] {
        return std::shared_ptr<KRC::IKRCService>(std::make_shared<CallingController>());
    };
    KRC::KRCServiceManager::SharedInstance();
    {
        KRC::KRCKaloRoomsService session(kRoomId, 0);
        SessionController::Session() = &session;
        const Pmx::CStringT<char> room(kRoomId);
        const std::weak_ptr<KRC::IKRCHWIOHelper> bound = KRCSDK::Utils::GetCoreHelper<KRC::IKRCHWIOHelper>(room);
        size_t found = 0;
        if (state.range(0) == 0) {
            for (auto _ : state)
                found += KRCSDK::Utils::GetCoreHelper<KRC::IKRCHWIOHelper>(room) != nullptr;
        } else {
            for (auto _ : state)
                found += bound.lock() != nullptr;
        }
        if (found != size_t(state.iterations())) state.SkipWithError("the core helper was not found");
        SessionController::Session() = nullptr;
    }
    KRC::IKRCServiceManager::DestroyInstance();
}
BENCHMARK(BM_CoreLookUp)->Arg(0)->Arg(1)->ArgName("found");

} // namespace

// Each kind's application against the bare parse of its bytes, from the medians of the run's repetitions.
int main(int argc, char **argv) {
    benchmark::Initialize(&argc, argv);
    benchratio::MedianRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\napplied to the public sink / bare parse (processor time per notification):\n");
    const char *kinds[] = {"NDI", "HWIO", "Dante"};
    for (int kind = 0; kind < 3; ++kind) {
        const std::string n = std::to_string(kind);
        const std::string label = std::string("BM_ApplyToPublicSink/") + n + " " + kinds[kind];
        benchcpu::PrintRatio(reporter, "BM_ApplyToPublicSink/" + n, "BM_BareParse/" + n, label.c_str());
    }
    std::printf("\na HWIO helper call, core helper found at the call / found once before the loop:\n");
    benchcpu::PrintRatio(reporter, "BM_HelperCall/bound:0", "BM_HelperCall/bound:1",
                         "BM_HelperCall/bound:0 the helper");
    benchcpu::PrintRatio(reporter, "BM_HelperCall/bound:2", "BM_HelperCall/bound:1",
                         "BM_HelperCall/bound:2 its frame, looked up");
    benchmark::Shutdown();
    return 0;
}
