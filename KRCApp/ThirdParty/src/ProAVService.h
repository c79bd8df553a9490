#pragma once
// The professional-AV service of one room: reads and changes the output overlays and the behaviour of unassigned
// outputs, tells the application of the room's confirmed values and hands out the room's Dante output and HWIO
// helpers. Created by the room object through the helper base with the room ID, initialised once.

#include "Internal/CoreCommand.h"

#include <memory>

#include "IProAVService.h"
#include "KRCSDKHelperBase.h"
#include "KRService/IKRCVideoHelper.h"
#include "ServiceComponents/SinkList.h"

namespace KRC {
class KRCNotification;
class IKRCVideoHelper;
class IKRCPreMeetingContext;
} // namespace KRC

namespace KRCSDK {

class CDanteOutputHelper;
class CHWIOHelper;

class CProAVService : public IProAVService, public KRC::IKRCVideoHelperSink, public KRCSDKHelperBase<CProAVService> {
public:
    CProAVService(Private key, const Pmx::CStringT<char> &roomID) : KRCSDKHelperBase(key, roomID) {}
    ~CProAVService() override;

    // Names the class, registers with the room's core video helper and observes the stored values.
    void Initialize() override;
    // Passed on to the Dante output helper, then the HWIO helper.
    void CleanupPreMeetingData() override;
    void CleanupMeetingData() override;

    // IProAVService
    KRCSDKError RegisterSink(IProAVServiceSink *sink) override;
    KRCSDKError DeregisterSink(IProAVServiceSink *sink) override;
    IDanteOutputHelper *GetDanteOutputHelper() override;
    IHWIOHelper *GetHWIOHelper() override;
    KRCSDKError GetProAVVideoOverlaySettings(ProAVVideoOverlaySettings &settings) override;
    KRCSDKError EnableProAVVideoActiveSpeakerGreenOutline(bool enable) override;
    KRCSDKError EnableProAVVideoReactionIcons(bool enable) override;
    KRCSDKError EnableProAVVideoRaiseHandIcon(bool enable) override;
    KRCSDKError EnableProAVVideoMuteIcon(bool enable) override;
    KRCSDKError EnableProAVVideoPollOverlay(bool enable) override;
    KRCSDKError EnableProAVVideoNameStrap(bool enable) override;
    KRCSDKError SetProAVVideoNameStrapPosition(ProAVVideoNameStrapPosition position) override;
    KRCSDKError SetProAVUnassignedBehavior(const ProAVUnassignedBehavior &behavior) override;
    KRCSDKError GetProAVUnassignedBehavior(ProAVUnassignedBehavior &behavior) override;

    // KRC::IKRCVideoHelperSink: only logged; the sinks hear the value through the context's change notification.
    void OnProAVVideoOverlaySettingsNotification(const KRC::KRCProAVVideoOverlaySettings &settings) override;

    // Observer of "kvoProAVVideoOverlaySettings" and "kvoProAVUnassignedBehavior".
    void OnNotificationReceived(KRC::KRCNotification *notification);

private:
    // One overlay switch: feature rule, "nothing to do" when the stored switch equals enable, then the core call.
    template <typename Call>
    KRCSDKError EnableOverlay(const char *api, bool enable, int32_t KRC::KRCProAVVideoOverlaySettings::*field,
                              Call &&call);
    template <typename Check, typename Call> KRCSDKError Command(const char *api, Check &&check, Call &&call);

    std::vector<IProAVServiceSink *> m_sinks; // not owned
    std::shared_ptr<CDanteOutputHelper> m_pDanteOutputHelper;
    std::shared_ptr<CHWIOHelper> m_pHWIOHelper;
    // The room's core helpers, looked up afresh on each call and held only for it; null while the room has none.
    std::shared_ptr<KRC::IKRCVideoHelper> GetKRCVideoHelper() const;
};

} // namespace KRCSDK
