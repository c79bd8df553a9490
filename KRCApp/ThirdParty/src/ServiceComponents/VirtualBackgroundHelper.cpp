/*
 * Lets the application preview, select, re-detect and download virtual backgrounds, and passes
 * changes on to its sinks. Initialize connects it to the room's core helper and to six notices of
 * the room's notification centre. An operation first gets the core object it needs, then puts its
 * rules to Utils::RunChecks, and calls the core only if they pass. Selecting and re-detecting use
 * one core call in a meeting and another, for the preview, outside it. Downloads finish later:
 * their request ids wait in m_pendingDownloads until OnDownloadingFinished claims them.
 */
#include "ServiceComponents/VirtualBackgroundHelper.h"

#include <algorithm>

#include "Common/IKRCCommonService.h"
#include "DataUtil/CameraRecords.h"
#include "Internal/CoreResult.h"
#include "Internal/DataUtil/CameraRecordsConvert.h"
#include "KRCSDKLog.h"
#include "KRService/IKRCPreMeetingContext.h"
#include "KRService/IKRCVideoHelper.h"
#include "KRService/IKRCVirtualBackgroundHelper.h"
#include "ServiceComponents/KVOValue.h"
#include "ServiceComponents/SinkList.h"
#include "Util/KRCKVONotification.h"
#include "Util/KRCNotificationCenter.h"
#include "Utils.h"
#include "UtilsHelperLookup.h"

namespace KRCSDK {

namespace {

// The id under which the room offers its blurred background.
constexpr const char *kBlurBackgroundID = "kr_virtual_background_blur_id";

// Why the room may not take this background now (0 when it may): the web's lock outside a meeting, the immersive
// cut-out, an empty id where the web forces a background, and the blur on a room that does not support it.
KRCSDKError SelectionRule(const KRC::IKRCPreMeetingContext &context, const std::string &id, bool inMeeting) {
    // The first rule that applies decides the error, so the order matters: outside a meeting, a
    // locked setting answers KRCSDKErrorVirtualBackgroundUnavailable even if the id is empty as
    // well.
    const KRC::KRCVirtualBackgroundOptions &options = context.GetVirtualBackgroundOptions();
    if (!inMeeting && options.isSettingLockedOnWeb) return KRCSDKErrorVirtualBackgroundUnavailable;
    if (context.IsImmersiveCutOut()) return KRCSDKErrorVirtualBackgroundNotAllowed;
    // An empty id is refused only where the web forces a background; otherwise it passes this rule
    // and is sent on like any other id.
    if (options.isForceEnabledOnWeb && id.empty()) return KRCSDKErrorEmptyVirtualBackgroundID;
    // Blur support ends the rules early. Without it only the blur id is refused, so an ordinary
    // image id still succeeds.
    if (options.isSupportBlur) return KRCSDKErrorSuccess;
    if (id == kBlurBackgroundID) return KRCSDKErrorVirtualBackgroundBlurNotSupported;
    return KRCSDKErrorSuccess;
}

// Re-detection needs green-screen support, and where the room also supports smart backgrounds the green screen on.
KRCSDKError RedetectionRule(const KRC::KRCVirtualBackgroundOptions &options, bool featureOn, int greenScreenOn) {
    // With the feature on there are three ways through: green screen without smart support
    // succeeds even if the green screen is off, both together need it on, and smart support alone
    // is refused.
    if (!featureOn) return KRCSDKErrorNotSupported;
    if (options.isSupportSmart && options.isSupportGreenScreen && greenScreenOn) return KRCSDKErrorSuccess;
    if (!options.isSupportGreenScreen) return KRCSDKErrorNotSupported;
    if (!options.isSupportSmart) return KRCSDKErrorSuccess;
    // Reached when both kinds are supported but the green screen is off: smart 1, green 1 and
    // greenScreenOn 0 pass over the three tests above and end here.
    return KRCSDKErrorNotSupported;
}

} // namespace

// Hands out a strong reference, which keeps the core helper alive for the caller's whole
// operation. It can be null, so callers test it first.
std::shared_ptr<KRC::IKRCVirtualBackgroundHelper> CVirtualBackgroundHelper::GetKRCVirtualBackgroundHelper() const {
    return Utils::GetCoreHelper<KRC::IKRCVirtualBackgroundHelper>(m_roomID);
}

// Sets m_className first, since the operations pass it to RunChecks. The object must already be
// owned by a shared pointer, because both registrations below use a weak pointer to it; this work
// could not be done in the constructor.
void CVirtualBackgroundHelper::Initialize() {
    m_className = "CVirtualBackgroundHelper";
    const std::shared_ptr<CVirtualBackgroundHelper> self = GetWeakPtr().lock();
    // The core gets a weak reference, so being registered there does not keep this helper alive.
    // If either the core helper or the shared pointer is missing, the step is logged and
    // Initialize goes on with the observers.
    if (auto core = GetKRCVirtualBackgroundHelper(); core && self)
        core->AddSink(std::weak_ptr<KRC::IKRCVirtualBackgroundHelperSink>(self));
    else
        KRC_TP_UNSAFE_EXPIRED_UNCLOSED(this, "Initialize", "GetKRCVirtualBackgroundHelper()",
                                       "AddSink(GetSharedPtr())");
    KRC::KRCNotificationCenter *center = Utils::GetRoomNotificationCenter(m_roomID);
    // The names observed, with the constant each is logged under when the room has no centre.
    static const struct {
        // These strings must match the ones compared in OnNotificationReceived: a name added here
        // without a branch there would arrive and be ignored.
        const char *name;
        const char *constant;
    } kObserved[] = {
        {"kvoVirtualBackgroundOptions", "KRCKVO_VirtualBackgroundOptions"},
        {"kvoVirtualBackgroundItemList", "KRCKVO_VirtualBackgroundItemList"},
        {"kvoVirtualBackgroundSelectedID", "KRCKVO_VirtualBackgroundSelectedID"},
        {"kvoVirtualBackgroundIsEnableGreen", "KRCKVO_VirtualBackgroundIsEnableGreen"},
        {"kvoVirtualBackgroundIsImmersive", "KRCKVO_VirtualBackgroundIsImmersive"},
        {"kvoVirtualBackgroundIsDetecting", "KRCKVO_VirtualBackgroundIsDetecting"},
    };
    // Without a centre the loop still runs, so each of the six missed observers gets a log line of
    // its own.
    for (const auto &observed : kObserved) {
        if (center)
            center->AddObserver(observed.name, GetWeakPtr(), &CVirtualBackgroundHelper::OnNotificationReceived);
        else
            KRC_TP_UNSAFE_NULL_UNCLOSED(this, "Initialize", "pCenter",
                               std::string("AddObserver(") + observed.constant +
                                   ", GetWeakPtr(), &CVirtualBackgroundHelper::OnNotificationReceived)");
    }
}

std::vector<IVirtualBackgroundHelperSink *>::iterator
CVirtualBackgroundHelper::FindSink(IVirtualBackgroundHelperSink *sink) {
    // Gives end() for a sink that is not in the list; adding and removing both pass this position
    // on to the shared list functions.
    return std::find(m_sinks.begin(), m_sinks.end(), sink);
}

void CVirtualBackgroundHelper::AddSink(IVirtualBackgroundHelperSink *sink) {
    AddSinkTo(m_sinks, sink, FindSink(sink), "[CVirtualBackgroundHelper::AddSink] The callback has been registered!",
              SinkLineEnd::TextOnly);
}

void CVirtualBackgroundHelper::RemoveSink(IVirtualBackgroundHelperSink *sink) {
    RemoveSinkFrom(m_sinks, sink, FindSink(sink),
                   "[CVirtualBackgroundHelper::RemoveSink] Failed to find the specified callback!",
                   SinkLineEnd::TextOnly);
}

// Answers success whatever AddSink found, so the caller cannot tell a repeated registration from a
// first one.
KRCSDKError CVirtualBackgroundHelper::RegisterSink(IVirtualBackgroundHelperSink *sink) {
    AddSink(sink);
    return KRCSDKErrorSuccess;
}

// A sink that was never registered also gets success here.
KRCSDKError CVirtualBackgroundHelper::DeregisterSink(IVirtualBackgroundHelperSink *sink) {
    RemoveSink(sink);
    return KRCSDKErrorSuccess;
}

// A room without the core helper counts as having the feature off. In PreviewVirtualBackground,
// which does not test that helper itself, its absence therefore shows as KRCSDKErrorNotSupported.
bool CVirtualBackgroundHelper::IsFeatureOn() {
    auto core = GetKRCVirtualBackgroundHelper();
    return core && core->IsVirtualBackgroundFeatureOn() != 0;
}

KRCSDKError CVirtualBackgroundHelper::PreviewVirtualBackground(bool start) {
    KRC_TP_OP_LOG(2, "PreviewVirtualBackground") << " start:" << (start ? 1 : 0);
    // The preview is run by the video helper, not by the virtual background helper, so this is the
    // object whose absence means not initialised.
    auto video = GetKRCVideoHelper();
    if (!video) return KRCSDKErrorNotInitialized;
    // The only operation here checked with kNotInMeetingOnly; the other four pass kEverySession.
    const KRCSDKError checked =
        Utils::RunChecks(m_roomID, m_className, "PreviewVirtualBackground", kNotInMeetingOnly, [&](APICheckType kind) {
            if (kind == APICheckTypeFeatureOption && !IsFeatureOn()) return KRCSDKErrorNotSupported;
            return KRCSDKErrorSuccess;
        });
    if (checked != KRCSDKErrorSuccess) return checked;
    return ConvertKRCErrorToSDKError(
        video->ShowVideoPreview(start ? 1 : 0, KRC::KRCPreviewVideoTypeVirtualBackground, Pmx::CStringT<char>()));
}

// A missing core helper answers KRCSDKErrorNotInitialized and a missing context KRCSDKErrorFailed.
// The context is locked up front because SelectionRule reads it during the business-logic check.
KRCSDKError CVirtualBackgroundHelper::SelectVirtualBackground(const std::string &backgroundId) {
    KRC_TP_OP_LOG(2, "SelectVirtualBackground") << " virtual background id:" << backgroundId;
    auto core = GetKRCVirtualBackgroundHelper();
    if (!core) return KRCSDKErrorNotInitialized;
    auto context = Utils::GetPreMeetingContext(m_roomID).lock();
    if (!context) return KRCSDKErrorFailed;
    const KRCSDKError checked =
        Utils::RunChecks(m_roomID, m_className, "SelectVirtualBackground", kEverySession, [&](APICheckType kind) {
            if (kind == APICheckTypeFeatureOption && !IsFeatureOn()) return KRCSDKErrorNotSupported;
            if (kind == APICheckTypeBusinessLogic)
                return SelectionRule(*context, backgroundId, Utils::IsInMeeting(m_roomID));
            return KRCSDKErrorSuccess;
        });
    if (checked != KRCSDKErrorSuccess) return checked;
    const Pmx::CStringT<char> id(backgroundId);
    // In a meeting the selection goes to the meeting's background; outside one it goes to the
    // preview call with the same id.
    return ConvertKRCErrorToSDKError(Utils::IsInMeeting(m_roomID) ? core->SelectVirtualBackground(id)
                                                                  : core->SelectPreviewVirtualBackground(id));
}

KRCSDKError CVirtualBackgroundHelper::RedetectVirtualBackground() {
    KRC_TP_OP_LOG(2, "RedetectVirtualBackground") << "tracking ";
    auto core = GetKRCVirtualBackgroundHelper();
    if (!core) return KRCSDKErrorNotInitialized;
    auto context = Utils::GetPreMeetingContext(m_roomID).lock();
    if (!context) return KRCSDKErrorFailed;
    // The options are copied, so the rule works on one fixed set, while the green-screen switch is
    // read from the context when the check runs.
    const KRC::KRCVirtualBackgroundOptions options = context->GetVirtualBackgroundOptions();
    const KRCSDKError checked =
        Utils::RunChecks(m_roomID, m_className, "RedetectVirtualBackground", kEverySession, [&](APICheckType kind) {
            if (kind == APICheckTypeFeatureOption)
                return RedetectionRule(options, IsFeatureOn(), context->IsEnableGreenScreen());
            return KRCSDKErrorSuccess;
        });
    if (checked != KRCSDKErrorSuccess) return checked;
    // The call for a meeting needs the id of the background to detect again, taken from the
    // context as currently selected; the preview call takes none.
    return ConvertKRCErrorToSDKError(Utils::IsInMeeting(m_roomID)
                                         ? core->RedetectVirtualBackground(context->GetSelectedVirtualBackgroundID())
                                         : core->RedetectPreviewVirtualBackground());
}

// Only hands the download over: success means that the request was made, and the outcome arrives
// later through OnDownloadVirtualBackgroundImageResult. The address and the path are masked in the
// log.
KRCSDKError CVirtualBackgroundHelper::DownloadVirtualBackgroundImage(std::string imgUrl, std::string localFilePath) {
    KRC_TP_OP_LOG(2, "DownloadVirtualBackgroundImage")
        << " imgUrl:" << MaskedLength(imgUrl) << ", localFilePath:" << MaskedLength(localFilePath);
    // The common service is looked up without a room id, unlike the core helpers. That is why its
    // finished downloads have to be matched by request id.
    auto common = Utils::GetKRCCommonService().lock();
    if (!common) return KRCSDKErrorFailed;
    const KRCSDKError checked = Utils::RunChecks(
        m_roomID, m_className, "DownloadVirtualBackgroundImage", kEverySession, [&](APICheckType kind) {
            if (kind == APICheckTypeParameter && (imgUrl.empty() || localFilePath.empty()))
                return KRCSDKErrorInvalidParameter;
            return KRCSDKErrorSuccess;
        });
    if (checked != KRCSDKErrorSuccess) return checked;
    // Filled in by DownloadingFile, so it can be logged and stored only after that call.
    Pmx::CStringT<char> requestID;
    common->DownloadingFile(Pmx::CStringT<char>(imgUrl), Pmx::CStringT<char>(localFilePath), requestID, 0, 0,
                            Pmx::CStringT<char>());
    KRC_TP_OP_LOG(2, "DownloadVirtualBackgroundImage") << ", emit reqID:" << requestID.str();
    // Without this entry OnDownloadingFinished would take the download for someone else's and the
    // sinks would never hear of it.
    m_pendingDownloads.insert(requestID.str());
    return KRCSDKErrorSuccess;
}

KRCSDKError CVirtualBackgroundHelper::NotifyKRRefreshVirtualBackgroundListInMeeting() {
    KRC_TP_OP_LOG(2, "NotifyKRRefreshVirtualBackgroundListInMeeting") << "tracking ";
    auto core = GetKRCVirtualBackgroundHelper();
    if (!core) return KRCSDKErrorNotInitialized;
    const KRCSDKError checked = Utils::RunChecks(
        m_roomID, m_className, "NotifyKRRefreshVirtualBackgroundListInMeeting", kEverySession, [&](APICheckType kind) {
            // Two separate refusals: a feature that is off gives KRCSDKErrorNotSupported, and a
            // room outside a meeting gives KRCSDKErrorNotInMeeting.
            if (kind == APICheckTypeFeatureOption && !IsFeatureOn()) return KRCSDKErrorNotSupported;
            if (kind == APICheckTypeBusinessLogic && !Utils::IsInMeeting(m_roomID)) return KRCSDKErrorNotInMeeting;
            return KRCSDKErrorSuccess;
        });
    if (checked != KRCSDKErrorSuccess) return checked;
    return ConvertKRCErrorToSDKError(core->NotifyVirtualBackgroundViewOpened());
}

void CVirtualBackgroundHelper::OnDownloadingFinished(const Pmx::CStringT<char> &requestID,
                                                     const Pmx::CStringT<char> &localFilePath, unsigned int result) {
    // Ids that this helper did not store are ignored, so other downloads do not reach its sinks.
    const auto it = m_pendingDownloads.find(requestID.str());
    if (it == m_pendingDownloads.end()) return;
    KRC_TP_OP_LOG(2, "OnDownloadingFinished") << " found my requestID:" << requestID.str();
    // Erased before the sinks are called, so a second report with the same id is ignored, and a
    // sink that starts another download from its callback finds the set already up to date.
    m_pendingDownloads.erase(it);
    const std::string path = localFilePath.str();
    // The result code is passed on unconverted, whatever its value, so failed downloads are
    // reported too and the sink has to read the code.
    CallEachSink(m_sinks,
                 [&](IVirtualBackgroundHelperSink &s) { s.OnDownloadVirtualBackgroundImageResult(path, result); });
}

void CVirtualBackgroundHelper::OnUpdateVirtualBackgroundList(
    const Pmx::OptionalField<KRC::KRCVirtualBackgroundList> &) {
    // Only logged: the sinks get the list from the item-list notice in OnNotificationReceived.
    KRC_TP_OP_LOG(2, "OnUpdateVirtualBackgroundList") << "tracking ";
}

void CVirtualBackgroundHelper::OnUpdateVirtualBackgroundStatus(const KRC::KRCVBUpdateNot &update) {
    KRC_TP_OP_LOG(2, "OnUpdateVirtualBackgroundStatus") << "tracking ";
    // An update without a detection result causes no callback.
    if (!update.detectResult) return;
    const int32_t result = update.detectResult.Get();
    CallEachSink(m_sinks, [&](IVirtualBackgroundHelperSink &s) { s.OnUpdateVirtualBackgroundDetectResult(result); });
}

// Picks the branch by the notice's name, converts the new value once and gives every sink that
// same converted value. A name without a branch is ignored.
void CVirtualBackgroundHelper::OnNotificationReceived(KRC::KRCNotification *notification) {
    if (!notification) return;
    const std::string &name = notification->GetName();
    // The three flags of the context, each delivered as a boolean.
    const auto deliverFlag = [&](void (IVirtualBackgroundHelperSink::*call)(bool)) {
        // Null means the notice holds no new value of the expected type; it is then dropped, as in
        // the other branches.
        const int *value = NewValueOf<int>(notification);
        if (!value) return;
        const bool on = *value != 0;
        CallEachSink(m_sinks, [&](IVirtualBackgroundHelperSink &s) { (s.*call)(on); });
    };
    if (name == "kvoVirtualBackgroundOptions") {
        const auto *options = NewValueOf<KRC::KRCVirtualBackgroundOptions>(notification);
        if (!options) return;
        const VirtualBackgroundOptions converted = FromKRCVirtualBackgroundOptions(*options);
        CallEachSink(m_sinks, [&](IVirtualBackgroundHelperSink &s) { s.OnUpdateVirtualBackgroundOptions(converted); });
    } else if (name == "kvoVirtualBackgroundItemList") {
        const auto *items = NewValueOf<std::vector<KRC::KRCVirtualBackground>>(notification);
        // Only a missing list is dropped. An empty one is still delivered, which tells the sinks
        // that no backgrounds are left.
        if (!items) return;
        std::vector<VirtualBackgroundItem> converted;
        converted.reserve(items->size());
        for (const KRC::KRCVirtualBackground &item : *items)
            converted.push_back(FromKRCVirtualBackground(item));
        CallEachSink(m_sinks, [&](IVirtualBackgroundHelperSink &s) { s.OnUpdateVirtualBackgroundList(converted); });
    } else if (name == "kvoVirtualBackgroundSelectedID") {
        const auto *id = NewValueOf<Pmx::CStringT<char>>(notification);
        if (!id) return;
        // As with the list, an empty id is delivered like any other.
        const std::string text = id->str();
        CallEachSink(m_sinks, [&](IVirtualBackgroundHelperSink &s) { s.OnUpdateSelectedVirtualBackgroundID(text); });
    } else if (name == "kvoVirtualBackgroundIsEnableGreen") {
        deliverFlag(&IVirtualBackgroundHelperSink::OnUpdateIsEnableGreenScreen);
    } else if (name == "kvoVirtualBackgroundIsImmersive") {
        deliverFlag(&IVirtualBackgroundHelperSink::OnUpdateIsImmersiveCutOut);
    } else if (name == "kvoVirtualBackgroundIsDetecting") {
        deliverFlag(&IVirtualBackgroundHelperSink::OnUpdateVirtualBackgroundDetecting);
    }
}

// Used by PreviewVirtualBackground alone; the result can be null and is tested there.
std::shared_ptr<KRC::IKRCVideoHelper> CVirtualBackgroundHelper::GetKRCVideoHelper() const {
    return Utils::GetCoreHelper<KRC::IKRCVideoHelper>(m_roomID);
}

} // namespace KRCSDK
