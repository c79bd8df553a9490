#pragma once
// The core webinar breakout-room helper of one room: its sinks and the queries the other core helpers ask of it.
// Registered in the room session as "KRCWebinarBO"; it reads the meeting context at the moment of each query.

#include <memory>
#include <vector>

#include "Common/EnableCreate.h"
#include "KRService/IKRCWebinarBOHelper.h"

namespace KRC {

class KRCKaloRoomsService;
class KRCMeetingContext;

inline constexpr const char *kWebinarBOHelperName = "KRCWebinarBO";

class KRCWebinarBOHelper : public IKRCWebinarBOHelper, public EnableCreate<KRCWebinarBOHelper> {
public:
    KRCWebinarBOHelper(EnableCreate<KRCWebinarBOHelper>::Private, KRCKaloRoomsService *roomsService);
    ~KRCWebinarBOHelper() override;
    KRCWebinarBOHelper(const KRCWebinarBOHelper &) = delete;
    KRCWebinarBOHelper &operator=(const KRCWebinarBOHelper &) = delete;

    void CleanupPreMeetingData() override {}
    void CleanupMeetingData() override {}
    void AddSink(std::weak_ptr<IKRCWebinarBOHelperSink> sink) override;
    bool IsWebinarBOEnabled() override;
    // Also needs the webinar and participant helpers, and the room itself supporting webinar breakout rooms.
    bool IsWebinarBOAvaiable() override;
    bool AmIInWebinarBO() override;
    bool IsBOStarted() override;

private:
    KRCMeetingContext *GetMeetingContext() const;

    std::vector<std::weak_ptr<IKRCWebinarBOHelperSink>> m_sinks;
    KRCKaloRoomsService *m_pKaloRoomsService = nullptr; // not owned; outlives the helper
};

} // namespace KRC
