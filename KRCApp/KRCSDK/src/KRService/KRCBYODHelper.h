#pragma once
// The room's core helper for bring-your-own-device mode: sends the BYOD requests, keeps the room's
// BYOD state in the pre-meeting context and tells its sinks the room's notices and answers.
// Registered as "KRCBYOD".

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Common/EnableCreate.h"
#include "KRService/IKRCBYODHelper.h"
#include "Request/KRCRequestBYOD.h"

namespace KRC {

class KRCKaloRoomsService;
class KRCMessage;
class KRCNotification;
class KRCPreMeetingContext;

class KRCBYODHelper : public IKRCBYODHelper, public EnableCreate<KRCBYODHelper> {
public:
    KRCBYODHelper(EnableCreate<KRCBYODHelper>::Private, KRCKaloRoomsService *roomsService);
    ~KRCBYODHelper() override;
    KRCBYODHelper(const KRCBYODHelper &) = delete;
    KRCBYODHelper &operator=(const KRCBYODHelper &) = delete;

    void AddSink(std::weak_ptr<IKRCBYODHelperSink> sink) override;
    bool ActiveBYODMode(int agreeToActiveBYODMode, int agreeToHDMI) override;
    bool SetBYODCameraControl(KRCCameraControlAction action, KRCCameraControlState state) override;
    bool SetBYODAutoFramingOn(int on) override;
    bool SetBYODMicroPhoneMuted(int muted) override;
    bool SetBYODSpeakerVolume(int volume) override;
    bool EnterOrExitBYODMode(int enter) override;
    bool MakeEmergencyCallInBYODMode() override;

    void OnParseDone(KRCNotification *notification);
    void HandleBYODMode(const KRCMessage *message);
    void HandleBYODModeNoti(const KRCMessage *message);
    void HandleBYODModeResp(const KRCMessage *message);

private:
    using Handler = void (KRCBYODHelper::*)(const KRCMessage *);
    KRCPreMeetingContext *GetPreMeetingContext() const;

    std::map<std::string, Handler> m_handlers;
    KRCRequestBYOD m_request;
    std::vector<std::weak_ptr<IKRCBYODHelperSink>> m_sinks;
    KRCKaloRoomsService *m_pKaloRoomsService = nullptr; // not owned
};

} // namespace KRC
