#include "ServiceComponents/MeetingViewLayoutHelper.h"

#include <algorithm>

#include <utility>

#include "Internal/CoreResult.h"
#include "Internal/DataUtil/EnumConverters.h"
#include "Internal/DataUtil/FeatureRecordsConvert.h"
#include "Internal/DataUtil/MeetingFeatureStatusRecordsConvert.h"
#include "Internal/DataUtil/RoomStateRecordsConvert.h"
#include "KRCSDKLog.h"
#include "KRService/KRCViewLayoutHelper.h"
#include "ServiceComponents/SinkList.h"
#include "Util/KRCKVONotification.h"
#include "Util/KRCNotificationCenter.h"

namespace KRCSDK {

namespace {

// The change notifications of the meeting context this helper relays, with the name of each in the line logged when
// the room has no notification centre.
struct Observed {
    const char *name;
    const char *constant;
};
constexpr Observed kObserved[] = {
    {"kvoVideoThumbInfo", "KRCKVO_VideoThumbInfo"},
    {"kvoVideoPageStatus", "KRCKVO_VideoPageStatus"},
    {"kvoAudioParticipantsShowed", "KRCKVO_AudioParticipantsShowed"},
    {"kvoShowUpTo49PerPageInGallery", "KRCKVO_ShowUpTo49PerPageInGallery"},
    {"kvoAttendeeViewLayout", "KRCKVO_AttendeeViewLayout"},
    {"kvoAttendeeViewLayoutEnableShareContentOnly", "KRCKVO_AttendeeViewLayoutEnableShareContentOnly"},
};

KRCSDKError PassAll(APICheckType, KRC::IKRCViewLayoutHelper &) { return KRCSDKErrorSuccess; }

// The new value of a change notification of payload T; null when the notification carries another payload.
template <typename T> const T *NewValueOf(KRC::KRCNotification *notification, T &out) {
    auto *kvo = KRC::AsKVO<T>(notification);
    if (!kvo) return nullptr;
    out = kvo->GetNewValue();
    return &out;
}

} // namespace

void CMeetingViewLayoutHelper::Initialize() {
    m_className = "CMeetingViewLayoutHelper";
    const std::shared_ptr<CMeetingViewLayoutHelper> self = GetWeakPtr().lock();
    if (!self) return;
    if (auto core = GetKRCViewLayoutHelper())
        core->AddSink(std::weak_ptr<KRC::IKRCViewLayoutHelperSink>(self));
    else
        KRC_TP_UNSAFE_EXPIRED(this, "Initialize", "GetKRCViewLayoutHelper()", "AddSink(GetSharedPtr())");
    KRC::KRCNotificationCenter *center = Utils::GetRoomNotificationCenter(m_roomID);
    for (const Observed &observed : kObserved) {
        if (center)
            center->AddObserver(observed.name, GetWeakPtr(), &CMeetingViewLayoutHelper::OnNotificationReceived);
        else
            KRC_TP_UNSAFE_NULL(this, "Initialize", "pCenter",
                               std::string("AddObserver(") + observed.constant +
                                   ", GetWeakPtr(), &CMeetingViewLayoutHelper::OnNotificationReceived)");
    }
}

std::vector<IMeetingViewLayoutHelperSink *>::iterator
CMeetingViewLayoutHelper::FindSink(IMeetingViewLayoutHelperSink *sink) {
    return std::find(m_sinks.begin(), m_sinks.end(), sink);
}

void CMeetingViewLayoutHelper::AddSink(IMeetingViewLayoutHelperSink *sink) {
    AddSinkTo(m_sinks, sink, FindSink(sink), "[CMeetingViewLayoutHelper::AddSink] The callback has been registered!");
}

void CMeetingViewLayoutHelper::RemoveSink(IMeetingViewLayoutHelperSink *sink) {
    RemoveSinkFrom(m_sinks, sink, FindSink(sink),
                   "[CMeetingViewLayoutHelper::RemoveSink] Failed to find the specified callback!");
}

KRCSDKError CMeetingViewLayoutHelper::RegisterSink(IMeetingViewLayoutHelperSink *sink) {
    AddSink(sink);
    return KRCSDKErrorSuccess;
}

KRCSDKError CMeetingViewLayoutHelper::DeregisterSink(IMeetingViewLayoutHelperSink *sink) {
    RemoveSink(sink);
    return KRCSDKErrorSuccess;
}

KRCSDKError CMeetingViewLayoutHelper::UpdateVideoLayoutStyle(VideoLayoutStyle style) {
    KRC_TP_OP_LOG(2, "UpdateVideoLayoutStyle") << " style:" << static_cast<int32_t>(style) << " ";
    return Command("UpdateVideoLayoutStyle", PassAll, [&](KRC::IKRCViewLayoutHelper &core) {
        return core.UpdateVideoLayoutStyle(KRC::KRCVideoLayoutStyle(FromVideoLayoutStyle(style)));
    });
}

KRCSDKError CMeetingViewLayoutHelper::ControlVideoPosition(VideoThumbPosition position, VideoThumbSize size) {
    KRC_TP_OP_LOG(2, "ControlVideoPosition") << " position:" << static_cast<int32_t>(position)
                                             << ", size:" << static_cast<int32_t>(size) << " ";
    return Command("ControlVideoPosition", PassAll, [&](KRC::IKRCViewLayoutHelper &core) {
        return core.ControlVideoPosition(KRC::KRCVideoThumbPosition(FromVideoThumbPosition(position)),
                                         KRC::KRCVideoThumbSize(FromVideoThumbSize(size)));
    });
}

KRCSDKError CMeetingViewLayoutHelper::TurnVideoPage(bool forward, PageVideoType pageVideoType) {
    KRC_TP_OP_LOG(2, "TurnVideoPage") << " forward:" << (forward ? 1 : 0)
                                      << ", pageVideoType:" << static_cast<int32_t>(pageVideoType) << " ";
    return Command("TurnVideoPage", PassAll, [&](KRC::IKRCViewLayoutHelper &core) {
        return core.TurnVideoPage(forward ? 1 : 0, KRC::KRCPageVideoType(FromPageVideoType(pageVideoType)));
    });
}

KRCSDKError CMeetingViewLayoutHelper::SwitchToFloatingShareForSingleScreen(bool floatingShare) {
    KRC_TP_OP_LOG(2, "SwitchToFloatingShareForSingleScreen") << " floatingShare:" << (floatingShare ? 1 : 0) << " ";
    return Command("SwitchToFloatingShareForSingleScreen", PassAll, [&](KRC::IKRCViewLayoutHelper &core) {
        return core.SwitchToFloatingShareForSingleScreen(floatingShare ? 1 : 0);
    });
}

KRCSDKError CMeetingViewLayoutHelper::EnableShowUpTo49PerPageInGallery(bool enable) {
    KRC_TP_OP_LOG(2, "EnableShowUpTo49PerPageInGallery") << " enable:" << (enable ? 1 : 0) << " ";
    return Command(
        "EnableShowUpTo49PerPageInGallery",
        [](APICheckType kind, KRC::IKRCViewLayoutHelper &core) {
            if (kind == APICheckTypeFeatureOption && !core.IsSupportShowUpTo49PerPageInGallery())
                return KRCSDKErrorNotSupported;
            return KRCSDKErrorSuccess;
        },
        [&](KRC::IKRCViewLayoutHelper &core) { return core.EnableShowUpTo49PerPageInGallery(enable ? 1 : 0); });
}

KRCSDKError CMeetingViewLayoutHelper::EnableAutoSwitchSpeaker(bool enable) {
    KRC_TP_OP_LOG(2, "EnableAutoSwitchSpeaker") << " enable:" << (enable ? 1 : 0) << " ";
    return Command(
        "EnableAutoSwitchSpeaker",
        [](APICheckType kind, KRC::IKRCViewLayoutHelper &core) {
            if (kind == APICheckTypeFeatureOption && !core.IsSupportAutoSwitchSpeaker()) return KRCSDKErrorNotSupported;
            return KRCSDKErrorSuccess;
        },
        [&](KRC::IKRCViewLayoutHelper &core) { return core.EnableAutoSwitchSpeaker(enable ? 1 : 0); });
}

KRCSDKError CMeetingViewLayoutHelper::SelectGalleryGrid(unsigned int row, unsigned int column) {
    KRC_TP_OP_LOG(2, "SelectGalleryGrid") << " row:" << row << ", column:" << column << " ";
    KRCSDKError refused = KRCSDKErrorSuccess;
    if (!LayoutMeeting(refused)) return refused;
    // The room decides which grids it accepts: row and column go on unchanged.
    return Command(
        "SelectGalleryGrid",
        [](APICheckType kind, KRC::IKRCViewLayoutHelper &core) {
            if (kind == APICheckTypeFeatureOption && !core.IsSupportSelectGalleryGrid()) return KRCSDKErrorNotSupported;
            return KRCSDKErrorSuccess;
        },
        [&](KRC::IKRCViewLayoutHelper &core) { return core.SelectGalleryGrid(row, column); });
}

KRCSDKError CMeetingViewLayoutHelper::ShowScreenIndex(bool show) {
    KRC_TP_OP_LOG(2, "ShowScreenIndex") << "ShowScreenIndex" << " show:" << (show ? 1 : 0) << " ";
    return Command("ShowScreenIndex", PassAll,
                   [&](KRC::IKRCViewLayoutHelper &core) { return core.ShowScreenIndex(show ? 1 : 0); });
}

// ---- the room's reports ----

void CMeetingViewLayoutHelper::OnUpdateWallviewStyleNotification(const KRC::KRCUpdateWallviewNot &value) {
    KRC_TP_OP_LOG(2, "OnUpdateWallviewStyleNotification") << "tracking ";
    const UpdateWallviewNot notice = FromKRCUpdateWallviewNot(value);
    CallEachSink(m_sinks, [&](IMeetingViewLayoutHelperSink &s) { s.OnUpdateWallviewStyleNotification(notice); });
}

void CMeetingViewLayoutHelper::OnVideoOrderNotification(const KRC::KRCVideoOrderInfo &info) {
    KRC_TP_OP_LOG(2, "OnVideoOrderNotification") << "tracking ";
    VideoOrderInfo order;
    order.videoOrderType = VideoOrderType(FromKRCVideoOrderType(info.orderType));
    order.hasSavedOrder = info.hasSavedOrder == 1;
    order.isFollowHostOrder = info.isFollowHostOrder == 1;
    order.isSavedOrderEnabled = info.isSavedOrderEnabled == 1;
    CallEachSink(m_sinks, [&](IMeetingViewLayoutHelperSink &s) { s.OnVideoOrderNotification(order); });
}

void CMeetingViewLayoutHelper::OnDynamicLayoutOptionNotification(const KRC::KRCDynamicLayoutOption &info) {
    KRC_TP_OP_LOG(2, "OnDynamicLayoutOptionNotification") << "tracking ";
    const auto type = DynamicLayoutType(FromKRCDynamicLayoutType(info.option));
    CallEachSink(m_sinks, [&](IMeetingViewLayoutHelperSink &s) { s.OnDynamicLayoutOptionNotification(type); });
}

void CMeetingViewLayoutHelper::OnConfidenceMonitorNotification(const KRC::KRCConfidenceMonitorInfo &info) {
    KRC_TP_OP_LOG(2, "OnConfidenceMonitorNotification") << "tracking ";
    const ConfidenceMonitorInfo monitor = FromKRCConfidenceMonitorInfo(info);
    CallEachSink(m_sinks, [&](IMeetingViewLayoutHelperSink &s) { s.OnConfidenceMonitorNotification(monitor); });
}

void CMeetingViewLayoutHelper::OnAutoSwitchSpeakerNotification(const KRC::KRCAutoSwitchSpeakerNot &notice) {
    KRC_TP_OP_LOG(2, "OnAutoSwitchSpeakerNotification") << "tracking ";
    const bool supported = notice.autoSwitchSpeaker.has_value();
    const bool enabled = supported && notice.autoSwitchSpeaker.value() == 1;
    CallEachSink(m_sinks,
                 [&](IMeetingViewLayoutHelperSink &s) { s.OnAutoSwitchSpeakerNotification(supported, enabled); });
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

void CMeetingViewLayoutHelper::OnScreenLayoutControlNotification(const KRC::KRCScreenLayoutControlNOT &notice) {
    KRC_TP_OP_LOG(2, "OnScreenLayoutControlNotification") << "tracking ";
    const ScreenLayoutStatus status = FromKRCScreenLayoutStatus(notice.screenLayoutStatus);
    CallEachSink(m_sinks, [&](IMeetingViewLayoutHelperSink &s) { s.OnScreenLayoutStatusNotification(status); });
    if (notice.videoPageStatus.has_value()) {
        const VideoPageStatus page = FromKRCVideoPageStatus(notice.videoPageStatus.value());
        CallEachSink(m_sinks, [&](IMeetingViewLayoutHelperSink &s) { s.OnUpdateVideoPageStatusNotification(page); });
    }
    if (notice.videoThumbInfo.has_value()) {
        const VideoThumbInfo thumb = FromKRCVideoThumbInfo(notice.videoThumbInfo.value());
        CallEachSink(m_sinks, [&](IMeetingViewLayoutHelperSink &s) { s.OnUpdateVideoThumbInfo(thumb); });
    }
}

void CMeetingViewLayoutHelper::OnThumbnailsPositionNotification(KRC::KRCThumbnailsPositionType position) {
    KRC_TP_OP_LOG(2, "OnThumbnailsPositionNotification") << "tracking ";
    const auto type = ThumbnailsPositionType(FromKRCThumbnailsPositionType(position));
    CallEachSink(m_sinks, [&](IMeetingViewLayoutHelperSink &s) { s.OnThumbnailsPositionNotification(type); });
}

void CMeetingViewLayoutHelper::OnNotificationReceived(KRC::KRCNotification *notification) {
    if (!notification) return;
    const auto &name = notification->GetName();
    if (name == "kvoVideoThumbInfo") {
        KRC::KRCVideoThumbInfo value;
        if (!NewValueOf(notification, value)) return;
        const VideoThumbInfo thumb = FromKRCVideoThumbInfo(value);
        CallEachSink(m_sinks, [&](IMeetingViewLayoutHelperSink &s) { s.OnUpdateVideoThumbInfo(thumb); });
    } else if (name == "kvoVideoPageStatus") {
        KRC::KRCVideoPageStatus value;
        if (!NewValueOf(notification, value)) return;
        const VideoPageStatus page = FromKRCVideoPageStatus(value);
        CallEachSink(m_sinks, [&](IMeetingViewLayoutHelperSink &s) { s.OnUpdateVideoPageStatusNotification(page); });
    } else if (name == "kvoAudioParticipantsShowed") {
        int value = 0;
        if (!NewValueOf(notification, value)) return;
        CallEachSink(m_sinks,
                     [&](IMeetingViewLayoutHelperSink &s) { s.OnUpdateIsAudioParticipantsShowedNotification(value == 1); });
    } else if (name == "kvoShowUpTo49PerPageInGallery") {
        int value = 0;
        if (!NewValueOf(notification, value)) return;
        CallEachSink(m_sinks, [&](IMeetingViewLayoutHelperSink &s) { s.OnUpdateShowUpTo49PerPageInGallery(value == 1); });
    } else if (name == "kvoAttendeeViewLayout") {
        KRC::KRCAttendeeViewLayout value{};
        if (!NewValueOf(notification, value)) return;
        const auto layout = AttendeeViewLayoutType(FromKRCAttendeeViewLayout(value));
        CallEachSink(m_sinks, [&](IMeetingViewLayoutHelperSink &s) { s.OnChangeAttendeeViewNotification(layout); });
    } else if (name == "kvoAttendeeViewLayoutEnableShareContentOnly") {
        Pmx::OptionalField<int> value;
        if (!NewValueOf(notification, value)) return;
        const bool supported = value.has_value();
        const bool enabled = supported && value.value() != 0;
        CallEachSink(m_sinks, [&](IMeetingViewLayoutHelperSink &s) {
            s.OnAttendeeViewLayoutEnableShareContentOnlyNotification(supported, enabled);
        });
    }
}

std::shared_ptr<KRC::IKRCViewLayoutHelper> CMeetingViewLayoutHelper::GetKRCViewLayoutHelper() const {
    return Utils::GetCoreHelper<KRC::IKRCViewLayoutHelper>(m_roomID);
}

} // namespace KRCSDK
