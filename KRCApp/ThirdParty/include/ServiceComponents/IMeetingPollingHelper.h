#pragma once
// The public helper for the polls of the room's meeting: the application asks for a poll's details, starts, closes,
// shares, stops sharing, reopens and submits polls, sends an attendee's answer to one question, changes the poll
// options, takes charge of the room's polls, sets what the room shows of a poll and its overlay, and downloads a
// question's image. The sink hears of the room's poll state after the SDK stored it.

#include <cstdint>
#include <string>
#include <vector>

#include "DataUtil/FeatureRecords.h"
#include "DataUtil/InteractionRecords.h"
#include "DataUtil/MeetingFeatureStatusRecords.h"
#include "KRCSDKError.h"

namespace KRCSDK {

// The room's part in the meeting's polls.
enum PollingRoleType : int32_t {
    PollingRoleTypeNone = 0,
    PollingRoleTypeHost = 1,
    PollingRoleTypePanelist = 2,
    PollingRoleTypeAttendee = 3,
};

// The option of a PollingOption.
enum PollingOptionKind : int32_t {
    PollingOptionKindAllowRandomOrder = 0,
    PollingOptionKindShowQuestionOneByOne = 1,
    PollingOptionKindShowAnswerToAll = 2,
    PollingOptionKindAllowPanelistToVote = 3,
};

// What the room's own screen shows of a poll. displayType: 0 the question, 1 its image, 2 the answers; questionIndex
// -1 means none.
struct PollingDisplayOnKRInfo {
    bool isShowOnKrOption = false;
    bool isShow = false;
    int32_t displayType = 0;
    std::string pollingID;
    std::string questionID;
    int32_t questionIndex = -1;
};

// The room's poll state as one report.
struct PollingBasicInfo {
    PollingRoleType roleType = PollingRoleTypeNone;
    bool isPollingButtonVisible = false;
    bool isPollSessionInactive = false;
    bool isSelfInCharge = false;
    PollingInfo detailPollingInfo;
    std::vector<PollingInfo> pollingInfos;
    bool isShowOnKrOption = false;
    bool isInRandomOrder = false;
    bool isShowAnswerToAll = false;
    bool isAllowPanelistVote = false;
    bool isShowQuestionOneByOne = false;
    bool isShowPollOverlay = false;
};

// Every callback has an empty default, so an application overrides only what it needs.
class IMeetingPollingHelperSink {
public:
    virtual ~IMeetingPollingHelperSink() = default;
    virtual void OnUpdatePollingBasicInfo(const PollingBasicInfo & /*info*/) {}
    virtual void OnUpdateDetailPollingInfo(const PollingInfo & /*poll*/) {}
    virtual void OnPollingStatusChange(const PollingInfo & /*poll*/, PollingRoleType /*roleType*/,
                                       const std::string & /*inchargeDeviceID*/) {}
    virtual void OnPollingDocReceived(const PollingInfo & /*detailPollingInfo*/,
                                      const std::vector<PollingInfo> & /*pollingInfos*/,
                                      bool /*isPollingButtonVisible*/) {}
    virtual void OnPollingResultUpdated(const PollingInfo & /*poll*/) {}
    virtual void OnPollingActionNotification(const PollingUserAction & /*action*/) {}
    virtual void OnTakeInChargeNotification(bool /*isSelfInCharge*/) {}
    virtual void OnPollingDisplayOnKRNotification(bool /*isShowOnKrOption*/) {}
    virtual void OnPollingIsShowPollOverlay(bool /*isShowPollOverlay*/) {}
    virtual void OnPollingRoleChanged(PollingRoleType /*roleType*/, bool /*isPollingButtonVisible*/) {}
    virtual void OnPollingSessionInactiveNotification(bool /*isPollSessionInactive*/) {}
    virtual void OnPollingOptionsUpdated(const std::vector<PollingOption> & /*options*/) {}
    virtual void OnPollingAnswerUpdated(const PollingQuestionInfo & /*question*/) {}
    // A question image that DownloadQuestionImage asked for; result as the download reports it.
    virtual void OnDownloadingFinished(const std::string & /*localFilePath*/, unsigned int /*result*/) {}
};

class IMeetingPollingHelper {
public:
    virtual ~IMeetingPollingHelper() = default;
    // A null sink is ignored, a registered one is not added twice; the sink is not owned. Both return 0.
    virtual KRCSDKError RegisterSink(IMeetingPollingHelperSink *sink) = 0;
    virtual KRCSDKError DeregisterSink(IMeetingPollingHelperSink *sink) = 0;
    virtual KRCSDKError GetPollingDetail(const std::string &pollingID) = 0;
    // Start, close, share, stop and reopen are the host's; submit is an attendee's, of an open poll whose required
    // questions are answered.
    virtual KRCSDKError OperatePolling(PollingActionType actionType, const std::string &pollingID) = 0;
    // An attendee's answer to one question of the open poll, checked before it is sent.
    virtual KRCSDKError SyncAnswer(const PollingQuestionInfo &question) = 0;
    virtual KRCSDKError UpdatePollingOption(const PollingOption &option) = 0;
    virtual KRCSDKError TakeInChargePolling() = 0;
    virtual KRCSDKError IsSelfInChargePolling(bool &isSelfInCharge) = 0;
    virtual KRCSDKError GetMyPollingRoleType(PollingRoleType &roleType) = 0;
    virtual KRCSDKError UpdateDisplayOnKRInfo(const PollingDisplayOnKRInfo &info) = 0;
    virtual KRCSDKError EnableShowPollOverlay(bool enable, const std::string &pollingID, const std::string &questionID,
                                              int questionIndex) = 0;
    virtual KRCSDKError ShowPollOverlay(bool show, const std::string &pollingID, const std::string &questionID,
                                        int questionIndex) = 0;
    // The image arrives through OnDownloadingFinished.
    virtual KRCSDKError DownloadQuestionImage(const std::string &imageUrl, const std::string &localFilePath) = 0;
};

} // namespace KRCSDK
