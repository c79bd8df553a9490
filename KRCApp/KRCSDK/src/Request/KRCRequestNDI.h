#pragma once
// NDI commands: the room-wide NDI settings and the assignment of video sources to NDI outputs.

#include <cstdint>

#include "Request/KRCRequest.h"
#include "Util/KRCProAVEnums.h"
#include "Util/KRCProAVRecords.h"

namespace KRC {

class KRCRequestNDI : public KRCRequest {
public:
    using KRCRequest::KRCRequest;

    // The wire actions of a source-usage request.
    enum NDIUsageAction : int32_t { kActionPin = 0, kActionUnpin = 1, kActionPersistList = 2 };

    bool SetNDIUsageSetting(KRCNDIUsageSettingsAction action, const KRCNDIUsageSettings &settings);
    bool PinNDI(const KRCNDISource &source);
    bool UnpinNDI(const KRCNDISource &source);
    bool AddPersistentNDISource(const KRCNDISource &source);
    bool RemovePersistentNDISource(int32_t ndiIndex);
    bool ListPersistentNDISources();
    // Shared builder of the source operations; source and persistent may be null.
    bool NDIUsageRequest(NDIUsageAction action, const KRCNDISource *source, const int32_t *persistent);
};

} // namespace KRC
