#pragma once
// What the core polling helper tells the public layer, after the meeting context holds the new poll state. Records are
// valid only during the call.

#include <vector>

#include "Util/KRCPollingRecords.h"

namespace KRC {

class IKRCPollingHelperSink {
public:
    virtual ~IKRCPollingHelperSink() = default;
    virtual void OnUpdatePollingBasicInfo(const KRCPollingNOT & /*info*/) {}
    virtual void OnUpdateDetailPollingInfo(const KRCPollingInfo & /*poll*/) {}
    virtual void OnPollingStatusChange(const KRCPollingInfo & /*poll*/, KRCPollingRoleType /*roleType*/,
                                       const Pmx::CStringT<char> & /*inchargeDeviceID*/) {}
    virtual void OnPollingDocReceived(const Pmx::OptionalField<KRCPollingInfo> & /*detailPollingInfo*/,
                                      const std::vector<KRCPollingInfo> & /*pollingInfos*/,
                                      int /*isPollingButtonVisible*/) {}
    virtual void OnPollingResultUpdated(const KRCPollingInfo & /*poll*/) {}
    virtual void OnPollingActionNotification(const KRCPollingUserAction & /*pollingAction*/) {}
    virtual void OnTakeInChargeNotification(const Pmx::CStringT<char> & /*inchargeDeviceID*/) {}
    virtual void OnPollingDisplayOnKRNotification(int /*isShowOnKrOption*/) {}
    virtual void OnPollingIsShowPollOverlay(int /*isShowPollOverlay*/) {}
    virtual void OnPollingRoleChanged(KRCPollingRoleType /*roleType*/, int /*isPollingButtonVisible*/) {}
    virtual void OnPollingSessionInactiveNotification(int /*isPollSessionInactive*/) {}
    virtual void OnPollingOptionsUpdated(const std::vector<KRCPollingOption> & /*pollingOptions*/) {}
    virtual void OnPollingAnswerUpdated(const KRCPollingQuestionInfo & /*syncQuestion*/) {}
};

} // namespace KRC
