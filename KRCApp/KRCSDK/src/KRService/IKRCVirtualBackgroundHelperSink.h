#pragma once
// What the virtual-background helper tells the public layer: the room's list (absent when the room sent none), a
// change of the selected background or of its detection, and the room's question whether a background may be loaded.

#include <pmx/OptionalField.h>

#include "Util/KRCRoomInfoRecords.h"
#include "Util/KRCRoomStateRecords.h"

namespace KRC {

class IKRCVirtualBackgroundHelperSink {
public:
    virtual ~IKRCVirtualBackgroundHelperSink() = default;
    virtual void OnUpdateVirtualBackgroundList(const Pmx::OptionalField<KRCVirtualBackgroundList> & /*list*/) {}
    virtual void OnUpdateVirtualBackgroundStatus(const KRCVBUpdateNot & /*update*/) {}
    virtual void OnVBLoadingNeedConfirmNotification(int /*isNeedConfirm*/) {}
};

} // namespace KRC
