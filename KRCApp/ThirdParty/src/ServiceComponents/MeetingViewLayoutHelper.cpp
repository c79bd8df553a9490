#include "ServiceComponents/MeetingViewLayoutHelper.h"

#include "Internal/CoreResult.h"
#include "Internal/DataUtil/EnumConverters.h"
#include "KRCSDKLog.h"
#include "KRService/KRCViewLayoutHelper.h"
#include "ServiceComponents/SinkList.h"
#include "Util/KRCKVONotification.h"
#include "Util/KRCNotificationCenter.h"
#include "Utils.h"

namespace KRCSDK {

namespace {

// Every meeting session but the webinar's attendee breakout rooms and the waiting room.
constexpr uint64_t kLayoutSessions = 508;

} // namespace

void CMeetingViewLayoutHelper::Initialize() {
    m_className = "CMeetingViewLayoutHelper";
    const std::shared_ptr<CMeetingViewLayoutHelper> self = GetWeakPtr().lock();
    if (!self) return;
    if (auto core = Utils::GetCoreHelper<KRC::IKRCViewLayoutHelper>(m_roomID, KRC::kViewLayoutHelperName))
        core->AddSink(std::weak_ptr<KRC::IKRCViewLayoutHelperSink>(self));
    else
        KRC_TP_UNSAFE_EXPIRED(this, "Initialize", "GetKRCViewLayoutHelper()", "AddSink(GetSharedPtr())");
    KRC::KRCNotificationCenter *center =
        KRC::KRCNotificationCenterManager::SharedInstance()->GetNotificationCenter(m_roomID.str());
    center->AddObserver("kvoAttendeeViewLayoutEnableShareContentOnly", GetWeakPtr(),
                        &CMeetingViewLayoutHelper::OnNotificationReceived);
}

void CMeetingViewLayoutHelper::CleanupPreMeetingData() {
    KRC_TP_OP_LOG(2, "CleanupPreMeetingData") << m_className << " tracking ";
}

void CMeetingViewLayoutHelper::CleanupMeetingData() {
    KRC_TP_OP_LOG(2, "CleanupMeetingData") << m_className << " tracking ";
}

KRCSDKError CMeetingViewLayoutHelper::RegisterSink(IMeetingViewLayoutHelperSink *sink) {
    AddSinkTo(m_sinks, sink, "[CMeetingViewLayoutHelper::AddSink] The callback has been registered!");
    return KRCSDKErrorSuccess;
}

KRCSDKError CMeetingViewLayoutHelper::DeregisterSink(IMeetingViewLayoutHelperSink *sink) {
    RemoveSinkFrom(m_sinks, sink, "[CMeetingViewLayoutHelper::RemoveSink] Failed to find the specified callback!");
    return KRCSDKErrorSuccess;
}

template <typename Check, typename Call>
KRCSDKError CMeetingViewLayoutHelper::Command(const char *api, Check &&check, Call &&call) {
    auto core = Utils::GetCoreHelper<KRC::IKRCViewLayoutHelper>(m_roomID, KRC::kViewLayoutHelperName);
    if (!core) return KRCSDKErrorNotInitialized;
    const KRCSDKError checked = Utils::RunChecks(m_roomID, m_className, api, kLayoutSessions,
                                                 [&](APICheckType kind) { return check(kind, *core); });
    if (checked != KRCSDKErrorSuccess) return checked;
    return ConvertKRCSentToSDKError(call(*core));
}

KRCSDKError CMeetingViewLayoutHelper::UpdateVideoLayoutStyle(VideoLayoutStyle style) {
    KRC_TP_OP_LOG(2, "UpdateVideoLayoutStyle") << " style:" << static_cast<int32_t>(style) << " ";
    return Command(
        "UpdateVideoLayoutStyle", [](APICheckType, KRC::IKRCViewLayoutHelper &) { return KRCSDKErrorSuccess; },
        [&](KRC::IKRCViewLayoutHelper &core) {
            return core.UpdateVideoLayoutStyle(KRC::KRCVideoLayoutStyle(FromVideoLayoutStyle(style)));
        });
}

KRCSDKError CMeetingViewLayoutHelper::TurnVideoPage(bool forward, PageVideoType pageVideoType) {
    KRC_TP_OP_LOG(2, "TurnVideoPage") << " forward:" << (forward ? 1 : 0)
                                      << ", pageVideoType:" << static_cast<int32_t>(pageVideoType) << " ";
    return Command(
        "TurnVideoPage", [](APICheckType, KRC::IKRCViewLayoutHelper &) { return KRCSDKErrorSuccess; },
        [&](KRC::IKRCViewLayoutHelper &core) {
            return core.TurnVideoPage(forward ? 1 : 0, KRC::KRCPageVideoType(FromPageVideoType(pageVideoType)));
        });
}

KRCSDKError CMeetingViewLayoutHelper::SelectGalleryGrid(unsigned int row, unsigned int column) {
    KRC_TP_OP_LOG(2, "SelectGalleryGrid") << " row:" << row << ", column:" << column << " ";
    if (!Utils::GetCoreHelper<KRC::IKRCViewLayoutHelper>(m_roomID, KRC::kViewLayoutHelperName))
        return KRCSDKErrorNotInitialized;
    if (!Utils::GetMeetingContext(m_roomID).lock()) return KRCSDKErrorFailed;
    // The room decides which grids it accepts: row and column go on unchanged.
    return Command(
        "SelectGalleryGrid",
        [](APICheckType kind, KRC::IKRCViewLayoutHelper &core) {
            if (kind == APICheckTypeFeatureOption && !core.IsSupportSelectGalleryGrid()) return KRCSDKErrorNotSupported;
            return KRCSDKErrorSuccess;
        },
        [&](KRC::IKRCViewLayoutHelper &core) { return core.SelectGalleryGrid(row, column); });
}

void CMeetingViewLayoutHelper::OnUpdateGalleryGridSelectionNotification(
    const KRC::KRCGalleryGridSelectionNot &selection) {
    KRC_TP_OP_LOG(2, "OnUpdateGalleryGridSelectionNotification") << "tracking ";
    const bool enabled = selection.enabled != 0;
    const auto row = static_cast<unsigned int>(selection.row);
    const auto column = static_cast<unsigned int>(selection.column);
    CallEachSink(m_sinks, [&](IMeetingViewLayoutHelperSink &s) {
        s.OnUpdateGalleryGridSelectionNotification(enabled, row, column);
    });
}

void CMeetingViewLayoutHelper::OnNotificationReceived(KRC::KRCNotification *notification) {
    if (!notification || notification->GetName() != "kvoAttendeeViewLayoutEnableShareContentOnly") return;
    auto *kvo = dynamic_cast<KRC::KRCKVONotification<Pmx::OptionalField<int>> *>(notification);
    if (!kvo) return;
    const Pmx::OptionalField<int> value = kvo->GetNewValue();
    const bool supported = value.has_value();
    const bool enabled = supported && value.value() != 0;
    CallEachSink(m_sinks, [&](IMeetingViewLayoutHelperSink &s) {
        s.OnAttendeeViewLayoutEnableShareContentOnlyNotification(supported, enabled);
    });
}

} // namespace KRCSDK
