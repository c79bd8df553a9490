#pragma once
// Calls the common service's sink while it is alive; otherwise logs the call it could not make.

#include <memory>

#include "Common/IKRCCommonServiceSink.h"
#include "Util/KRCLog.h"

namespace KRC {

template <typename Fn>
void CallCommonServiceSink(const std::weak_ptr<IKRCCommonServiceSink> &weak, const void *owner, const char *method,
                           const char *callText, Fn &&fn) {
    if (std::shared_ptr<IKRCCommonServiceSink> sink = weak.lock()) {
        fn(*sink);
        return;
    }
    KRC_LOG_OBJ(4, owner, method) << "Unsafe Call:[ "
                                  << "m_pSink"
                                  << "](expired) call " << callText << " ";
}

} // namespace KRC
