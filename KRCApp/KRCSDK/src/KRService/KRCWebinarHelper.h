#pragma once
// The core webinar helper of one room: its sinks and the queries the other core helpers ask of it.
// Registered in the room session as "KRCWebinar"; it reads the meeting context at the moment of each query.

#include <memory>
#include <vector>

#include "Common/EnableCreate.h"
#include "KRService/IKRCWebinarHelper.h"

namespace KRC {

class KRCKaloRoomsService;
class KRCMeetingContext;

inline constexpr const char *kWebinarHelperName = "KRCWebinar";

class KRCWebinarHelper : public IKRCWebinarHelper, public EnableCreate<KRCWebinarHelper> {
public:
    KRCWebinarHelper(EnableCreate<KRCWebinarHelper>::Private, KRCKaloRoomsService *roomsService);
    ~KRCWebinarHelper() override;
    KRCWebinarHelper(const KRCWebinarHelper &) = delete;
    KRCWebinarHelper &operator=(const KRCWebinarHelper &) = delete;

    void CleanupPreMeetingData() override {}
    void CleanupMeetingData() override {}
    void AddSink(std::weak_ptr<IKRCWebinarHelperSink> sink) override;
    bool IsInWebinarForGR() override;
    bool IsInBackstage() override;
    bool IsInMainSession() override;
    bool IsInDebriefSession() override;

private:
    KRCMeetingContext *GetMeetingContext() const;

    std::vector<std::weak_ptr<IKRCWebinarHelperSink>> m_sinks;
    KRCKaloRoomsService *m_pKaloRoomsService = nullptr; // not owned; outlives the helper
};

} // namespace KRC
