#pragma once
// NDI commands: the room-wide NDI settings and the assignment of video sources to NDI outputs.

#include <cstdint>

#include "Request/KRCRequest.h"
#include "Util/KRCProAVEnums.h"
#include "Util/KRCProAVRecords.h"

namespace us::kalo::kalopresence {
enum NDIUsageREQ_NDIUsageAction : int;
} // namespace us::kalo::kalopresence

namespace KRC {

class KRCRequestNDI : public KRCRequest {
public:
    using KRCRequest::KRCRequest;

    bool SetNDIUsageSetting(KRCNDIUsageSettingsAction action, const KRCNDIUsageSettings &settings);
    bool PinNDI(const KRCNDISource &source);
    bool UnpinNDI(const KRCNDISource &source);
    bool AddPersistentNDISource(const KRCNDISource &source);
    bool RemovePersistentNDISource(int32_t ndiIndex);
    bool ListPersistentNDISources();
    // Shared builder of the source operations; source and persistent may be null.
    bool NDIUsageRequest(us::kalo::kalopresence::NDIUsageREQ_NDIUsageAction action, const KRCNDISource *source,
                         const int32_t *persistent);
};

} // namespace KRC
