#pragma once
// The core breakout-room helper of one room: its sinks and the queries the other core helpers ask of it.
// Registered in the room session as "KRCBreakoutRoom"; it reads the meeting context at the moment of each query.

#include <memory>
#include <vector>

#include "Common/EnableCreate.h"
#include "KRService/IKRCBreakoutRoomHelper.h"

namespace KRC {

class KRCKaloRoomsService;
class KRCMeetingContext;

inline constexpr const char *kBreakoutRoomHelperName = "KRCBreakoutRoom";

class KRCBreakoutRoomHelper : public IKRCBreakoutRoomHelper, public EnableCreate<KRCBreakoutRoomHelper> {
public:
    KRCBreakoutRoomHelper(EnableCreate<KRCBreakoutRoomHelper>::Private, KRCKaloRoomsService *roomsService);
    ~KRCBreakoutRoomHelper() override;
    KRCBreakoutRoomHelper(const KRCBreakoutRoomHelper &) = delete;
    KRCBreakoutRoomHelper &operator=(const KRCBreakoutRoomHelper &) = delete;

    void CleanupPreMeetingData() override {}
    void CleanupMeetingData() override {}
    void AddSink(std::weak_ptr<IKRCBreakoutRoomHelperSink> sink) override;
    int IsInMainSession() override;
    int IsInSubSession() override;
    int IsBOStarted() override;

private:
    KRCMeetingContext *GetMeetingContext() const;

    std::vector<std::weak_ptr<IKRCBreakoutRoomHelperSink>> m_sinks;
    KRCKaloRoomsService *m_pKaloRoomsService = nullptr; // not owned; outlives the helper
};

} // namespace KRC
