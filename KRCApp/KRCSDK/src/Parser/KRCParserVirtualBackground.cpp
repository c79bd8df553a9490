/*
 * Turns the virtual-background messages of the room and of a meeting into records and posts them
 * as notifications. Each handler first tests that its part of the message is present, then fills a
 * local record and posts it as the last step, so an answer of 0 means that nothing went out. The
 * two update handlers share one converter and differ in the message they read and the event they
 * post. The list handler relies on ParseVirtualBackgroundList, which copies just the fields that
 * are present.
 */
#include "Parser/KRCParserVirtualBackground.h"

#include "KaloPresence/kalobox_control.pb.h"
#include "Util/KRCLog.h"
#include "Util/KRCMeetingEvent.h"
#include "Util/KRCPtEvent.h"
#include "Util/KRCRoomInfoRecords.h"
#include "Util/KRCRoomStateRecords.h"

namespace KRC {

// Adds to out without clearing it, so a caller that wants exactly this message's list must pass a
// fresh record, as ParseVirtualBackgroundNotification does.
void KRCParserVirtualBackground::ParseVirtualBackgroundList(const wire::VirtualBackgroundList &in,
                                                            KRCVirtualBackgroundList &out) const {
    for (const wire::VirtualBackground &item : in.backgrounds()) {
        // An entry without an id is logged and skipped while the rest still go through. With three
        // wire entries and no id on the second, out gains two, so positions in out need not match
        // those on the wire.
        if (!item.has_id()) {
            KRC_LOG(3) << "id is absent ";
            continue;
        }
        // Built anew for each entry, so a field that is absent here keeps the record's default and
        // cannot carry over from the entry before.
        KRCVirtualBackground background;
        background.id = item.id();
        if (item.has_big_img_url()) background.bigImageURL = item.big_img_url();
        if (item.has_small_img_url()) background.smallImageURL = item.small_img_url();
        if (item.has_name()) background.name = item.name();
        if (item.has_is_downloaded_on_kr()) background.isDownloadedOnKR = item.is_downloaded_on_kr();
        if (item.has_resource_type()) background.resourceType = item.resource_type();
        if (item.has_download_file_id()) background.downloadFileId = item.download_file_id();
        if (item.has_is_temp_vb()) background.isTempVB = item.is_temp_vb();
        out.backgrounds.push_back(std::move(background));
    }
    // From here on an absent option leaves out's field as it was, while a present false is stored
    // as 0, so "not sent" is not turned into "off" here.
    if (in.has_selected_virtual_background_image_id())
        out.selectedVirtualBackgroundID = Pmx::CStringT<char>(in.selected_virtual_background_image_id());
    if (in.has_is_enable_green_screen()) out.isEnableGreenScreen = static_cast<int32_t>(in.is_enable_green_screen());
    if (in.has_is_support_smart()) out.isSupportSmart = static_cast<int32_t>(in.is_support_smart());
    if (in.has_is_support_green_screen()) out.isSupportGreenScreen = static_cast<int32_t>(in.is_support_green_screen());
    if (in.has_is_setting_locked_on_web())
        out.isSettingLockedOnWeb = static_cast<int32_t>(in.is_setting_locked_on_web());
    if (in.has_is_force_enabled_on_web()) out.isForceEnabledOnWeb = static_cast<int32_t>(in.is_force_enabled_on_web());
    if (in.has_is_support_blur()) out.isSupportBlur = static_cast<int32_t>(in.is_support_blur());
    KRC_LOG(2) << "parsing VirtualBackgroundList, " << out;
}

int KRCParserVirtualBackground::ParseVirtualBackgroundNotification(
    const wire::PTNotificationProto &notification) const {
    if (!notification.has_virtual_background()) {
        KRC_LOG(3) << "virtual_background notification is absent ";
        return 0;
    }
    // Filled by hand instead of through ParseDone because value is assigned only when a list came;
    // the message is posted either way.
    KRCRoomMessage<KRCVirtualBackgroundList> message;
    constexpr KRCEventKey kList = KRCPtEventVirtualBackground;
    message.event = kList.number;
    message.eventName = kList.name;
    message.messageType = KRCRoomMessageTypeNotification;
    if (notification.virtual_background().has_virtual_background_list()) {
        KRCVirtualBackgroundList list;
        ParseVirtualBackgroundList(notification.virtual_background().virtual_background_list(), list);
        message.value = list;
    }
    PostRoomMessage(message);
    return 1;
}

// Room-level twin of ParseVirtualBackgroundUpdateNotification: the same record type goes out, and
// the event number tells a receiver which of the two it got.
int KRCParserVirtualBackground::ParsePreviewVirtualBackgroundUpdateNotification(
    const wire::PTNotificationProto &notification) const {
    if (!notification.has_virtual_bkg_update()) {
        KRC_LOG(3) << "virtual background update notification is absent ";
        return 0;
    }
    KRCVBUpdateNot update;
    ParseVirtualBackgroundUpdate(notification.virtual_bkg_update(), update);
    ParseDone(KRCPtEventVirtualBackgroundUpdate, "KRCPtEventVirtualBackgroundUpdate", KRCRoomMessageTypeNotification,
              std::move(update));
    return 1;
}

int KRCParserVirtualBackground::ParseVirtualBackgroundUpdateNotification(
    const wire::MeetingNotificationProto &notification) const {
    if (!notification.has_virtual_bkg_update()) {
        KRC_LOG(3) << "virtual background update notification is absent ";
        return 0;
    }
    KRCVBUpdateNot update;
    ParseVirtualBackgroundUpdate(notification.virtual_bkg_update(), update);
    ParseDone(KRCMeetingEventVirtualBackgroundUpdate, "KRCMeetingEventVirtualBackgroundUpdate",
              KRCRoomMessageTypeNotification, std::move(update));
    return 1;
}

int KRCParserVirtualBackground::ParseVirtualBackgroundLoadingNeedConfirmNotification(
    const wire::MeetingNotificationProto &notification) const {
    if (!notification.has_virtual_background_loading_need_confirm()) {
        KRC_LOG(3) << "virtual_background_loading_need_confirm is absent ";
        return 0;
    }
    // Presence is tested apart from the value: an unset flag would read as its default and be
    // posted as if the room had answered.
    if (!notification.virtual_background_loading_need_confirm().has_is_need_confirm()) {
        KRC_LOG(3) << "is_need_confirm is absent ";
        return 0;
    }
    // Both answers are posted, true as 1 and false as 0; only an absent field keeps the handler
    // silent.
    const int needConfirm = notification.virtual_background_loading_need_confirm().is_need_confirm() ? 1 : 0;
    KRC_LOG(2) << "parsing VirtualBackgroundLoadingNeedConfirmNotification, virtual background loading "
               << (needConfirm ? "" : "not ") << "need confirm";
    ParseDone(KRCMeetingEventVBLoadingNeedConfirm, "KRCMeetingEventVBLoadingNeedConfirm",
              KRCRoomMessageTypeNotification, needConfirm);
    return 1;
}

} // namespace KRC
