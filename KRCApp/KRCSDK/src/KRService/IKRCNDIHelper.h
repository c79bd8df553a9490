#pragma once
// The room's NDI output operations as the public layer calls them.

#include <memory>

#include "KRService/IKRCNDIHelperSink.h"
#include "KRService/IKRCRoomService.h"
#include "Util/KRCProAVEnums.h"

namespace KRC {

class IKRCNDIHelper : public IKRCRoomService {
public:
    virtual void AddSink(std::weak_ptr<IKRCNDIHelperSink> sink) = 0;
    // Each request returns true when it was handed to the room session.
    virtual bool SetNDIUsageSetting(KRCNDIUsageSettingsAction action, const KRCNDIUsageSettings &settings) = 0;
    virtual bool PinNDI(const KRCNDISource &source) = 0;
    virtual bool UnpinNDI(const KRCNDISource &source) = 0;
    virtual bool AddPersistentNDISource(const KRCNDISource &source) = 0;
    virtual bool RemovePersistentNDISource(int ndiIndex) = 0;
    virtual bool ListPersistentNDISources() = 0;
    // From the meeting context's pinned sources; sends nothing.
    virtual bool IsNDISourcePinned(const KRCNDISource &source) = 0;
    // Settings reported, NDI enabled in the meeting, and at least one output.
    virtual bool IsNDIUsageAvailable() = 0;
};

} // namespace KRC
