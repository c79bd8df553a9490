// What the application side costs when the room reports its outputs: one NDI usage notification (12 outputs with
// their pinned sources), one HWIO device list (a card with 16 output channels) and one Dante connection update (64
// transmit channels), each decoded, routed, converted, stored and applied through the public helper (bounds,
// public records, the application's sink). The floor beside each is the bare protobuf parse of the same bytes:
// compare BM_ApplyToPublicSink/<n> with BM_BareParse/<n> of the same run (n: 0 NDI, 1 HWIO, 2 Dante).

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <pmx/Logging.h>

#include "Common/KRCServiceManager.h"
#include "FakeControllerService.h"
#include "KRService/KRCKaloRoomsService.h"
#include "KaloPresence/kalobox_control.pb.h"
#include "RoomOutputPayloads.h"
#include "ServiceComponents/DanteOutputHelper.h"
#include "ServiceComponents/HWIOHelper.h"
#include "ServiceComponents/NDIHelper.h"
#include "Internal/DataUtil/CameraRecordsConvert.h"
#include "Internal/DataUtil/DeviceRecordsConvert.h"
#include "Internal/DataUtil/NetworkAudioRecordsConvert.h"

namespace {

namespace kp = us::kalo::kalopresence;
using namespace benchpayloads;
constexpr const char *kRoomId = "bench-proav";

// The controller service of the benchmark: its room's helpers and contexts are those of one session.
struct SessionController : krctest::FakeControllerService {
    static KRC::KRCKaloRoomsService *&Session() {
        static KRC::KRCKaloRoomsService *session = nullptr;
        return session;
    }
    std::weak_ptr<KRC::IKRCRoomService> GetServiceHelper(const krctest::Text &, const krctest::Text &name) override {
        return Session() ? Session()->GetServiceHelper(name) : std::weak_ptr<KRC::IKRCRoomService>();
    }
    std::weak_ptr<KRC::IKRCPreMeetingContext> GetPreMeetingContext(const krctest::Text &) override {
        return Session() ? Session()->GetPreMeetingContext() : std::weak_ptr<KRC::KRCPreMeetingContext>();
    }
    std::weak_ptr<KRC::IKRCMeetingContext> GetMeetingContext(const krctest::Text &) override {
        return Session() ? Session()->GetMeetingContext() : std::weak_ptr<KRC::KRCMeetingContext>();
    }
};

std::string Bytes(int64_t which) {
    return (which == 0 ? NdiUsage(12) : which == 1 ? HwioList(16) : DanteUpdate(64)).SerializeAsString();
}

// The application's sinks: each keeps what it is told.
struct AppSink : KRCSDK::INDIHelperSink, KRCSDK::IHWIOHelperSink, KRCSDK::IDanteOutputHelperSink {
    int calls = 0;
    size_t rows = 0;
    void OnNDIUsageSettingsNotification(const KRCSDK::NDIUsageSettings &) override {}
    void OnNDIUsageNotification(const KRCSDK::NDIUsageInfo &i) override { ++calls, rows = i.sources.size(); }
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
        SessionController::Session() = &session;
        auto ndi = KRCSDK::CNDIHelper::CreateHelper(kRoomId);
        auto hwio = KRCSDK::CHWIOHelper::CreateHelper(kRoomId);
        auto dante = KRCSDK::CDanteOutputHelper::CreateHelper(kRoomId);
        AppSink sink;
        ndi->RegisterSink(&sink);
        hwio->RegisterSink(&sink);
        dante->RegisterSink(&sink);
        logging::SetMinLogLevel(3);
        const std::string wire = Bytes(state.range(0));
        for (auto _ : state)
            Route(session.GetParserManager(), wire);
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

} // namespace
