#pragma once
// The NDI output helper of one room: reads and changes the room's NDI usage settings, pins and unpins sources on the
// room's NDI outputs, keeps persistent sources, and keeps the list of sources the room can send to an output now
// (six categories rebuilt from the meeting's state, merged in a fixed order). Created by the room's meeting service
// through the helper base with the room ID, then initialised once.

#include "Internal/CoreCommand.h"

#include <vector>

#include "KRCSDKHelperBase.h"
#include "KRService/IKRCNDIHelper.h"
#include "ServiceComponents/INDIHelper.h"
#include "ServiceComponents/SinkList.h"

namespace KRC {
class KRCNotification;
class IKRCParticipantList;
}

namespace KRCSDK {

class CNDIHelper : public INDIHelper, public KRC::IKRCNDIHelperSink, public KRCSDKHelperBase<CNDIHelper> {
public:
    CNDIHelper(Private key, const Pmx::CStringT<char> &roomID) : KRCSDKHelperBase(key, roomID) {}
    ~CNDIHelper() override = default;

    // Names the class, registers with the room's core NDI helper and observes the room's NDI state.
    void Initialize() override;
    // Empties the category lists and the available list without telling the sinks.
    void CleanupMeetingData() override;

    // INDIHelper
    KRCSDKError RegisterSink(INDIHelperSink *sink) override;
    KRCSDKError DeregisterSink(INDIHelperSink *sink) override;
    KRCSDKError SetNDIResolution(NDIResolution resolution) override;
    KRCSDKError SetNDIFrameRate(NDIFrameRate frameRate) override;
    KRCSDKError SetNDIEnableInPreMeeting(bool enable) override;
    KRCSDKError SetNDIOutputCount(int count) override;
    KRCSDKError GetAvailableNDISources(std::vector<NDISource> &sources) override;
    KRCSDKError GetNDIPinnedSources(std::vector<NDIPinnedSource> &sources) override;
    KRCSDKError PinNDI(const NDISource &source, int ndiIndex) override;
    KRCSDKError UnpinNDI(const NDISource &source, int ndiIndex) override;
    KRCSDKError GetNDIDeviceList(std::vector<Device> &devices) override;
    KRCSDKError AddPersistentNDISource(const NDISource &source, int ndiIndex) override;
    KRCSDKError RemovePersistentNDISource(int ndiIndex) override;
    KRCSDKError ListPersistentNDISources() override;

    // KRC::IKRCNDIHelperSink: settings and usage reach the sinks through the contexts' change notifications.
    void OnNDIUsageSettingsNotification(const KRC::KRCNDIUsageSettings &) override {}
    void OnNDIUsageNotification(const KRC::KRCNDIUsageInfo &) override {}
    void OnPersistentNDISourcesNotification(const std::vector<KRC::KRCNDISource> &sources) override;
    void OnNDIDeviceListNotification(const std::vector<KRC::KRCDevice> &devices) override;

    // Observers on the room's notification centre.
    void OnNotificationReceived(KRC::KRCNotification *notification);
    void OnNDIAvailableSourcesChanged(KRC::KRCNotification *notification);

private:
    // The six category refreshes; each answers whether its list changed.
    bool RefreshActiveSpeaker();
    bool RefreshShareSources();
    bool RefreshSpotLightSources();
    bool RefreshPinSources();
    bool RefreshGallerySources();
    bool RefreshUserSources();
    // Whether a usage report can change the user sources: NDI usage is not available (they are emptied), or they were
    // not built from the meeting's current list since usage last came. A report never changes the participants; the
    // list's own announcement rebuilds them from what changed in it, so a report does not walk the whole list again.
    bool UsageReachesUserSources();
    std::vector<KRC::KRCNDISource> MergeSources() const;
    bool IsSupportMoreOutputTypesInNDI() const;
    // Replaces list by built when the two differ; answers whether it did.
    static bool Replace(std::vector<KRC::KRCNDISource> &list, const std::vector<KRC::KRCNDISource> &built);
    // The common step of every refresh: empties list while NDI usage is not available.
    template <typename Build> bool Refresh(std::vector<KRC::KRCNDISource> &list, Build &&build);

    // The frame of a command: core helper, pre-meeting context, checks, then the core call.
    template <typename Check, typename Call>
    KRCSDKError Command(const char *api, uint64_t mask, Check &&check, Call &&call);

    std::vector<INDIHelperSink *> m_sinks; // not owned
    std::vector<KRC::KRCNDISource> m_activeSpeakerSources;
    std::vector<KRC::KRCNDISource> m_shareSources;
    std::vector<KRC::KRCNDISource> m_spotlightSources;
    std::vector<KRC::KRCNDISource> m_pinSources;
    std::vector<KRC::KRCNDISource> m_gallerySources;
    std::vector<KRC::KRCNDISource> m_userSources;
    // The participant list m_userSources were last built from while NDI usage was available; null once emptied.
    const KRC::IKRCParticipantList *m_userSourcesList = nullptr;
    std::vector<KRC::KRCNDISource> m_availableSources;
    // The room's core helpers, looked up afresh on each call and held only for it; null while the room has none.
    std::shared_ptr<KRC::IKRCNDIHelper> GetKRCNDIHelper() const;
    std::shared_ptr<KRC::IKRCParticipantHelper> GetKRCParticipantHelper() const;
};

} // namespace KRCSDK
