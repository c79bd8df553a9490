#pragma once
// The HWIO helper of one room: lists, configures and assigns the room's hardware video and audio channels, sets a
// channel's video convert preference and follows the HWIO service's availability. Created by the room's pro-AV
// service through the helper base with the room ID, then initialised once.

#include "Internal/CoreCommand.h"

#include "KRCSDKHelperBase.h"
#include "KRService/IKRCHWIOHelper.h"
#include "ServiceComponents/IHWIOHelper.h"
#include "ServiceComponents/SinkList.h"

namespace KRC {
class KRCNotification;
}

namespace KRCSDK {

class CHWIOHelper : public IHWIOHelper, public KRC::IKRCHWIOHelperSink, public KRCSDKHelperBase<CHWIOHelper> {
public:
    CHWIOHelper(Private key, const Pmx::CStringT<char> &roomID) : KRCSDKHelperBase(key, roomID) {}
    ~CHWIOHelper() override = default;

    // Names the class, registers with the room's core HWIO helper and observes the service status.
    void Initialize() override;

    // IHWIOHelper
    KRCSDKError RegisterSink(IHWIOHelperSink *sink) override;
    KRCSDKError DeregisterSink(IHWIOHelperSink *sink) override;
    KRCSDKError ListHWIODevices() override;
    KRCSDKError ConfigureHWIODevice(const HWIODeviceConfiguration &configuration) override;
    KRCSDKError AssignHWIODevice(const HWIOAssignDeviceInfo &info) override;
    KRCSDKError IsHWIOServiceAvailable(bool &available) override;
    KRCSDKError SetHWIOVideoConvertPreference(const HWIOVideoConvertPreference &preference) override;

    // KRC::IKRCHWIOHelperSink
    void OnHWIOListDevicesResult(int result, const KRC::KRCHWIOInfo &info) override;
    void OnHWIOConfigureDeviceResult(int result, const KRC::KRCHWIODeviceConfiguration &configuration) override;
    void OnHWIOAssignDeviceResult(int result, const KRC::KRCHWIOAssignDeviceInfo &info) override;
    void OnHWIODeviceUpdated(const KRC::KRCHWIODeviceUpdate &update) override;
    void OnHWIOServiceStatusUpdated(int isServiceAvailable) override;
    void OnHWIOSetVideoConvertPreferenceResult(int result,
                                               const KRC::KRCHWIOVideoConvertPreference &preference) override;

    // Observer of "kvoHWIOServiceStatus".
    void OnNotificationReceived(KRC::KRCNotification *notification);

private:
    // The sink list: no null entry, no sink twice, registration order kept.
    void AddSink(IHWIOHelperSink *sink);
    void RemoveSink(IHWIOHelperSink *sink);
    template <typename Check, typename Call> KRCSDKError Command(const char *api, Check &&check, Call &&call);

    std::vector<IHWIOHelperSink *> m_sinks; // not owned
    // The room's core helpers, looked up afresh on each call and held only for it; null while the room has none.
    std::shared_ptr<KRC::IKRCHWIOHelper> GetKRCHWIOHelper() const;
};

} // namespace KRCSDK
