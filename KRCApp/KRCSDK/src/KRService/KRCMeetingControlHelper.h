#pragma once
// The core meeting-control helper of one room: forwards the meeting-wide controls to its request object
// unchanged. Registered in the room session as "KRCMeetingControl". Everything runs on the SDK thread.

#include <memory>
#include <vector>

#include "Common/EnableCreate.h"
#include "KRService/IKRCMeetingControlHelper.h"
#include "Request/KRCRequestMeetingControl.h"

namespace KRC {

class KRCKaloRoomsService;

inline constexpr const char *kMeetingControlHelperName = "KRCMeetingControl";

class KRCMeetingControlHelper : public IKRCMeetingControlHelper, public EnableCreate<KRCMeetingControlHelper> {
public:
    KRCMeetingControlHelper(EnableCreate<KRCMeetingControlHelper>::Private, KRCKaloRoomsService *roomsService);
    ~KRCMeetingControlHelper() override;
    KRCMeetingControlHelper(const KRCMeetingControlHelper &) = delete;
    KRCMeetingControlHelper &operator=(const KRCMeetingControlHelper &) = delete;

    void CleanupPreMeetingData() override {}
    void CleanupMeetingData() override {}

    void AddSink(std::weak_ptr<IKRCMeetingControlHelperSink> sink) override;
    int LockMeeting(int lock) override { return m_request.LockMeeting(lock); }
    int ShowTopBanner(int show) override { return m_request.ShowTopBanner(show); }
    int ConfirmArchivingFail() override { return m_request.ConfirmArchivingFail(); }
    int StartFocusMode(int start) override { return m_request.StartFocusMode(start); }
    int ShareMyPronouns(int share) override { return m_request.ShareMyPronouns(share); }
    int EnableHiFiMusicMode(int enable) override { return m_request.EnableHiFiMusicMode(enable); }

private:
    KRCRequestMeetingControl m_request;
    std::vector<std::weak_ptr<IKRCMeetingControlHelperSink>> m_sinks;
    KRCKaloRoomsService *m_pKaloRoomsService = nullptr; // not owned; outlives the helper
};

} // namespace KRC
