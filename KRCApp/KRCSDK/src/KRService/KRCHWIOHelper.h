#pragma once
// The room's core helper for HWIO devices: sends the HWIO requests, keeps the HWIO service status
// in the pre-meeting context and hands every HWIO notification to its sinks, an assignment's answer
// only when it answers an assignment still awaiting one. Registered in the room session as "KRCHWIO".

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Common/EnableCreate.h"
#include "KRService/IKRCHWIOHelper.h"
#include "Request/KRCRequestHWIO.h"

namespace KRC {

class KRCKaloRoomsService;
class KRCMessage;
class KRCNotification;
class KRCPreMeetingContext;
struct KRCHWIODeviceNOT;

class KRCHWIOHelper : public IKRCHWIOHelper, public EnableCreate<KRCHWIOHelper> {
public:
    KRCHWIOHelper(EnableCreate<KRCHWIOHelper>::Private, KRCKaloRoomsService *roomsService);
    ~KRCHWIOHelper() override;
    KRCHWIOHelper(const KRCHWIOHelper &) = delete;
    KRCHWIOHelper &operator=(const KRCHWIOHelper &) = delete;

    // IKRCHWIOHelper
    void AddSink(std::weak_ptr<IKRCHWIOHelperSink> sink) override;
    bool HWIOListDevices() override;
    bool HWIOConfigureDevice(const KRCHWIODeviceConfiguration &configuration) override;
    bool HWIOAssignDevice(const KRCHWIOAssignDeviceInfo &info) override;
    bool IsHWIOServiceAvailable() override;
    bool HWIOSetVideoConvertPreference(const KRCHWIOVideoConvertPreference &preference) override;

    void OnParseDone(KRCNotification *notification);
    void HandleHWIODeviceNot(const KRCMessage *message);

private:
    using Handler = void (KRCHWIOHelper::*)(const KRCMessage *);
    KRCPreMeetingContext *GetPreMeetingContext() const;
    // Whether the assignment answer names an assignment sent and not answered yet (it is then answered): the oldest
    // of its device and channel (channel 0 and no channel alike: the answer's reader makes them so), or, when the
    // answer names none, the oldest.
    bool AnswersAwaitedAssignment(const KRCHWIODeviceNOT &answer);

    // The assignments sent whose answer has not come, oldest first; past the bound the oldest are forgotten (a room
    // that answers none of them does not grow the list).
    static constexpr size_t kMostAwaitedAssignments = 64;
    std::deque<KRCHWIOAssignDeviceInfo> m_awaitedAssignments;

    std::map<std::string, Handler> m_handlers;
    KRCRequestHWIO m_request;
    std::vector<std::weak_ptr<IKRCHWIOHelperSink>> m_sinks;
    KRCKaloRoomsService *m_pKaloRoomsService = nullptr; // not owned
};

} // namespace KRC
