#pragma once
// The room's core helper for NDI outputs: sends the NDI requests, keeps the NDI settings, devices,
// persistent sources and the meeting's NDI usage in the contexts and tells its sinks. Registered in
// the room session as "KRCNDI".

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Common/EnableCreate.h"
#include "KRService/IKRCNDIHelper.h"
#include "Request/KRCRequestNDI.h"

namespace KRC {

class KRCKaloRoomsService;
class KRCMessage;
class KRCNotification;
class KRCPreMeetingContext;
class KRCMeetingContext;

class KRCNDIHelper : public IKRCNDIHelper, public EnableCreate<KRCNDIHelper> {
public:
    KRCNDIHelper(EnableCreate<KRCNDIHelper>::Private, KRCKaloRoomsService *roomsService);
    ~KRCNDIHelper() override;
    KRCNDIHelper(const KRCNDIHelper &) = delete;
    KRCNDIHelper &operator=(const KRCNDIHelper &) = delete;

    // IKRCNDIHelper
    void AddSink(std::weak_ptr<IKRCNDIHelperSink> sink) override;
    bool SetNDIUsageSetting(KRCNDIUsageSettingsAction action, const KRCNDIUsageSettings &settings) override;
    bool PinNDI(const KRCNDISource &source) override;
    bool UnpinNDI(const KRCNDISource &source) override;
    bool AddPersistentNDISource(const KRCNDISource &source) override;
    bool RemovePersistentNDISource(int ndiIndex) override;
    bool ListPersistentNDISources() override;
    bool IsNDISourcePinned(const KRCNDISource &source) override;
    bool IsNDIUsageAvailable() override;

    void OnParseDone(KRCNotification *notification);
    void HandleNDIUsageSettingsNot(const KRCMessage *message);
    void HandleNDIDeviceListNot(const KRCMessage *message);
    void HandleNDIUsageNot(const KRCMessage *message);

private:
    using Handler = void (KRCNDIHelper::*)(const KRCMessage *);
    KRCPreMeetingContext *GetPreMeetingContext() const;
    KRCMeetingContext *GetMeetingContext() const;

    std::map<std::string, Handler> m_handlers;
    KRCRequestNDI m_request;
    std::vector<std::weak_ptr<IKRCNDIHelperSink>> m_sinks;
    KRCKaloRoomsService *m_pKaloRoomsService = nullptr; // not owned
};

} // namespace KRC
