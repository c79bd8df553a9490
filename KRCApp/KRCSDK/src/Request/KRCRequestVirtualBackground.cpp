#include "Request/KRCRequestVirtualBackground.h"

#include <cstring>
#include <string>

#include "KaloPresence/kalobox_control.pb.h"
#include "Util/KRCLog.h"
#include "Util/KRCRecordDump.h"

namespace KRC {

namespace pb = us::kalo::kalopresence;

namespace {

// The id's text up to its first zero byte.
std::string ImageText(const Pmx::CStringT<char> &id) { return std::string(id.c_str(), std::strlen(id.c_str())); }

void FillUpdate(pb::VirtualBackgroundUpdateREQ &update, const Pmx::CStringT<char> *imageId, const int *redetect,
                const int *greenScreen) {
    if (imageId) update.set_image_id(ImageText(*imageId));
    if (greenScreen) update.set_green_screen(*greenScreen != 0);
    if (redetect) update.set_redetect(*redetect != 0);
}

} // namespace

bool KRCRequestVirtualBackground::ListVirtualBackgrounds() {
    KRC_LOG(2) << "making request - list virtual backgrounds ";
    pb::KaloPresenceMessage message;
    pb::PTRequestProto *request = MakePtRequestFromMessage(message);
    if (!request) return false;
    request->set_type(pb::PTRequestProto::PT_VIRTUAL_BACKGROUND);
    request->mutable_get_virtual_background_list();
    return EncodeAndPassMessage(message);
}

bool KRCRequestVirtualBackground::SetPreviewVirtualBackground(const Pmx::CStringT<char> *imageId,
                                                              const int *greenScreen, const int *redetect) {
    pb::KaloPresenceMessage message;
    pb::PTRequestProto *request = MakePtRequestFromMessage(message);
    if (!request) return false;
    request->set_type(pb::PTRequestProto::PT_VIRTUAL_BACKGROUND_UPDATE);
    FillUpdate(*request->mutable_virtual_background_update(), imageId, redetect, greenScreen);
    return EncodeAndPassMessage(message);
}

bool KRCRequestVirtualBackground::SelectPreviewVirtualBackground(const Pmx::CStringT<char> &imageId) {
    KRC_LOG(2) << "making request - select preview virtual background: " << (imageId.empty() ? "none" : imageId.c_str())
               << " ";
    return SetPreviewVirtualBackground(&imageId, nullptr, nullptr);
}

bool KRCRequestVirtualBackground::RedetectPreviewVirtualBackground() {
    KRC_LOG(2) << "making request - redetect preview virtual background ";
    const int redetect = 1;
    return SetPreviewVirtualBackground(nullptr, nullptr, &redetect);
}

bool KRCRequestVirtualBackground::EnablePreviewGreenScreen(int enable) {
    KRC_LOG(2) << "making request - " << DumpFlagWord(enable, "enable", "disable") << " preview green screen ";
    return SetPreviewVirtualBackground(nullptr, &enable, nullptr);
}

bool KRCRequestVirtualBackground::SendMeetingUpdate(const Pmx::CStringT<char> *imageId, const int *redetect,
                                                    const int *greenScreen, bool viewOpened) {
    pb::KaloPresenceMessage message;
    pb::MeetingRequestProto *request = MakeMeetingRequestFromMessage(message);
    if (!request) return false;
    request->set_type(pb::MeetingRequestProto::MT_VIRTUAL_BACKGROUND_UPDATE);
    pb::VirtualBackgroundUpdateREQ *update = request->mutable_virtual_background_update();
    FillUpdate(*update, imageId, redetect, greenScreen);
    if (viewOpened) update->set_view_opened(true);
    return EncodeAndPassMessage(message);
}

bool KRCRequestVirtualBackground::SelectVirtualBackground(const Pmx::CStringT<char> *imageId, const int *redetect) {
    KRC_LOG(2) << "making request - select virtual background id: " << (imageId ? imageId->c_str() : "none")
               << (redetect ? ", redetected" : "") << " ";
    return SendMeetingUpdate(imageId, redetect, nullptr, false);
}

bool KRCRequestVirtualBackground::NotifyVirtualBackgroundViewOpened() {
    KRC_LOG(2) << "making request - virtual background view is opened ";
    return SendMeetingUpdate(nullptr, nullptr, nullptr, true);
}

bool KRCRequestVirtualBackground::EnableGreenScreen(int enable) {
    KRC_LOG(2) << "making request - " << DumpFlagWord(enable, "enable", "disable") << " green screen ";
    return SendMeetingUpdate(nullptr, nullptr, &enable, false);
}

bool KRCRequestVirtualBackground::ConfirmLoadingVirtualBackground(
    pb::VirtualBackgroundLoadingConfirmREQ::VBLoadingConfirmType type) {
    pb::KaloPresenceMessage message;
    pb::MeetingRequestProto *request = MakeMeetingRequestFromMessage(message);
    if (!request) return false;
    request->set_type(pb::MeetingRequestProto::MT_VB_LOADING_NEED_CONFIRM);
    request->mutable_virtual_background_loading_confirm()->set_confirm_type(type);
    return EncodeAndPassMessage(message);
}

bool KRCRequestVirtualBackground::ConfirmLoadingVirtualBackground(int useVideo) {
    KRC_LOG(2) << "making request - confirmLoadingVirtualBackground, " << (useVideo ? "" : "not ") << "use video ";
    return ConfirmLoadingVirtualBackground(useVideo ? pb::VirtualBackgroundLoadingConfirmREQ::CONFIRM_USE_VIDEO
                                                    : pb::VirtualBackgroundLoadingConfirmREQ::CONFIRM_NOT_USE_VIDEO);
}

bool KRCRequestVirtualBackground::ConfirmLoadingVirtualBackgroundCanNotUseVideo() {
    KRC_LOG(2) << "making request - confirmLoadingVirtualBackground, can not use video ";
    return ConfirmLoadingVirtualBackground(pb::VirtualBackgroundLoadingConfirmREQ::CONFIRM_CAN_NOT_USE_VIDEO);
}

} // namespace KRC
