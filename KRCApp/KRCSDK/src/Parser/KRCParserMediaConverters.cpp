// Converters of the room's cameras (multi-camera info, presets, smart-camera mode), its NDI
// outputs, virtual-background updates and the whiteboard owner and synchronisation records.

#include <string>

#include "KaloPresence/kalobox_control.pb.h"
#include "Parser/KRCParser.h"
#include "Parser/KRCParserRequire.h"
#include "Parser/KRCReceivedListCut.h"
#include "Util/KRCCloudWhiteboardRecords.h"
#include "Util/KRCDumpText.h"
#include "Util/KRCMeetingStateRecords.h"
#include "Util/KRCProAVRecords.h"
#include "Util/KRCRoomInfoRecords.h"
#include "Util/KRCRoomStateRecords.h"
#include "Util/KRCScreenPinRecords.h"

namespace KRC {

// Checks the required fields one by one before it touches info, so a false return leaves the
// caller's record as it was. Only the pan and tilt speed and the director position may be missing.
// A new required field belongs among these checks, ahead of the first write to info.
bool KRCParser::ParseMultiCameraInfo(const wire::MultiCameraInfo &in, KRCCameraControlInfo &info) const {
    if (!in.has_device_id()) {
        KRC_LOG(2) << "device_id is absent ";
        return false;
    }
    if (!in.has_can_control_camera()) {
        KRC_LOG(2) << "can_control_camera is absent ";
        return false;
    }
    if (!in.has_is_self_video_mirrored()) {
        KRC_LOG(2) << "is_self_video_mirrored is absent ";
        return false;
    }
    if (!in.has_camera_preset()) {
        KRC_LOG(2) << "camera_preset is absent ";
        return false;
    }
    // Starts from a fresh field, so the merge in ParseCameraPresetUpdateInfo has nothing older to
    // keep here. When the room reports no presets the field stays as constructed, and the copy
    // into info then replaces whatever preset data was there.
    Pmx::OptionalField<KRCCameraPresetInfo> preset;
    ParseCameraPresetUpdateInfo(in.camera_preset(), preset);
    if (!in.has_smart_camera_capability()) {
        KRC_LOG(2) << "smart_camera_capability is absent ";
        return false;
    }
    if (!in.has_smart_camera_mode()) {
        KRC_LOG(2) << "smart_camera_mode is absent ";
        return false;
    }
    KRCSmartCameraMode mode;
    // The result of ParseSmartCameraMode is not tested: a smart_camera_mode record that carries no
    // mode leaves this 1 in place and the camera is still accepted.
    mode.mode = 1;
    ParseSmartCameraMode(in.smart_camera_mode(), mode);

    info.deviceID = in.device_id();
    info.cameraPresetInfo = preset;
    info.canCurrentCameraBeControlled = in.can_control_camera();
    info.ownVideoMirrored = in.is_self_video_mirrored();
    // Emptied first, so that a message without a speed does not leave an earlier one in a reused
    // record.
    info.panTiltSpeedPercentage = Pmx::OptionalField<int32_t>();
    if (in.has_pan_tilt_speed_percentage()) info.panTiltSpeedPercentage = in.pan_tilt_speed_percentage();
    info.smartCameraCapability = ParseSmartCameraCapability(static_cast<int>(in.smart_camera_capability()));
    info.smartCameraMode = mode;
    // Unlike the speed, an absent position keeps what info already held. Positions 0 to 2 pass; a
    // 5 is logged and stored as 0.
    if (in.has_director_position()) {
        int position = in.director_position();
        if (position < 0 || position > 2) {
            KRC_LOG(2) << "unknown director_position " << position << " ";
            position = 0;
        }
        info.directorPosition = position;
    }
    KRC_LOG(2) << info << " ";
    return true;
}

// Merges into the preset it is given rather than rebuilding it, so the caller decides by what it
// passes in whether older names survive.
void KRCParser::ParseCameraPresetUpdateInfo(const wire::CameraPresetUpdateInfo &in,
                                            Pmx::OptionalField<KRCCameraPresetInfo> &preset) const {
    const uint32_t count = in.supported_preset_count();
    // The count is tested as a signed number: 0 ends here, and so does 4294967295, which reads as
    // -1. The caller's preset is then left alone.
    if (static_cast<int32_t>(count) <= 0) return;
    KRCCameraPresetInfo info = preset.Get(); // keys already in the map stay
    info.supportedPresetCount = count;
    if (in.has_default_index()) info.defaultIndex = in.default_index();
    // An index that occurs twice keeps its first name, since emplace does not overwrite. A preset
    // without a name is still listed, with an empty string.
    for (const auto &item : in.named_presets())
        info.namedPresets.emplace(item.index(),
                                  item.has_name() ? Pmx::CStringT<char>(item.name()) : Pmx::CStringT<char>());
    preset = info;
}

// False means that mode was not touched, so the caller's preset value stands. An absent is_enable
// likewise keeps the caller's flag.
bool KRCParser::ParseSmartCameraMode(const wire::SmartCameraMode &in, KRCSmartCameraMode &mode) const {
    if (!in.has_mode()) {
        KRC_LOG(3) << "smart camera mode is absent ";
        return false;
    }
    mode.mode = ParseSmartCameraMask(true, static_cast<int>(in.mode()));
    if (in.has_is_enable()) mode.isEnable = in.is_enable();
    return true;
}

// The index is the one field a source cannot do without. The others are optional, and those that
// are absent leave the values source came in with.
bool KRCParser::ParserNDISourceInfo(const wire::NDISourceInfo &in, KRCNDISource &source) const {
    if (!KRC_REQUIRE(in, index, source.ndiIndex, "index is absent")) return false;
    if (in.has_source_type()) {
        const int type = in.source_type();
        // Wire types are stored one higher, because 0 is kept for the two extreme int values
        // below: wire 0 becomes 1 and wire 5 becomes 6. A value such as 9 matches neither branch
        // and leaves source.type unchanged. The smallest int is written as a subtraction because
        // 2147483648 does not fit an int.
        if (type >= 0 && type <= 5)
            source.type = static_cast<KRCNDISourceType>(type + 1);
        else if (type == 2147483647 || type == static_cast<int>(-2147483647 - 1))
            source.type = KRCNDISourceType(0);
    }
    if (in.has_source_id()) source.sourceID = in.source_id();
    if (in.has_source_type_index()) source.sourceTypeIndex = in.source_type_index();
    if (in.has_share_source_id()) source.shareSourceID = in.share_source_id();
    // No shift here: 0 to 3 are taken over as they are, and other values leave fromType alone.
    if (in.has_from_type() && in.from_type() >= 0 && in.from_type() <= 3)
        source.fromType = static_cast<KRCConfInstType>(in.from_type());
    // Rows and columns are set as a pair; one that is missing inside grid_size reads as its
    // protobuf default.
    if (in.has_grid_size()) {
        source.gelleryMaxRows = in.grid_size().max_rows();
        source.gelleryMaxColumns = in.grid_size().max_columns();
    }
    KRC_LOG_RECORD(2, "parse NDI source info, ", source, " ");
    return true;
}

namespace {

// The usage line, made by the logging thread from the values it shows.
struct NDIUsageInfoLine {
    const void *parser = nullptr;
    const char *method = nullptr;
    bool enabled = false;
    // The flags keep a count of 0 that was sent apart from one that was not: the first is printed,
    // the second leaves its part out of the line.
    bool hasMaxCount = false;
    int maxCount = 0;
    bool hasPageCount = false;
    int pageCount = 0;
    static void Write(std::ostream &os, const NDIUsageInfoLine &l) {
        DumpText line(os, 128); // straight into the log line, its head first
        line << KRC_LOG_STATIC_PREFIX_OBJ(l.parser, l.method) << "parse NDI usage info, "
             << (l.enabled ? "enable" : "disable") << " NDI";
        if (l.hasMaxCount) line << ", support max " << l.maxCount << " count";
        if (l.hasPageCount) line << ", gallery page count = " << l.pageCount;
        line << " ";
        os << line;
    }
};

} // namespace

// Fails only without is_ndi_enabled. Sources are appended to those already in usage, so a caller
// that wants just this message's list passes an empty one.
bool KRCParser::ParserNDIUsageInfo(const wire::NDIUsageInfo &in, KRCNDIUsageInfo &usage) const {
    if (!KRC_REQUIRE(in, is_ndi_enabled, usage.isNDIEnabled, "is_ndi_enabled is absent")) return false;
    if (in.has_support_max_count()) usage.maxCount = in.support_max_count();
    if (in.has_gallery_page_count()) usage.galleryPageCount = in.gallery_page_count();
    // Taken outside the lambda, where __func__ would name the lambda's own call operator instead
    // of this method.
    const char *method = __func__;
    PMX_LOG_RECORD(2, NDIUsageInfoLine, [&](NDIUsageInfoLine &l) {
        l.parser = this;
        l.method = method;
        l.enabled = usage.isNDIEnabled;
        l.hasMaxCount = in.has_support_max_count();
        l.maxCount = usage.maxCount;
        l.hasPageCount = in.has_gallery_page_count();
        l.pageCount = in.gallery_page_count();
    });
    usage.sources.reserve(usage.sources.size() + static_cast<size_t>(in.pinned_sources_size()));
    for (const auto &item : in.pinned_sources()) {
        KRCNDISource source;
        // A source without an index is dropped alone; the ones after it are still read.
        if (ParserNDISourceInfo(item, source)) usage.sources.push_back(std::move(source));
    }
    // With 20 sources read and 5 cut, the line speaks of 25 entries and 5 past the 20. The sum is
    // made in 64 bits so that it cannot overflow an int.
    if (const int cut = KRCReceivedListCut::SourcesCut(in))
        KRC_LOG(3) << "pinned NDI sources of " << int64_t{in.pinned_sources_size()} + cut << " entries: " << cut
                   << " past the " << in.pinned_sources_size() << " read left out";
    return true;
}

// A partial update: each field is copied only when present, so members the room did not send keep
// their values. Nothing is required, hence no result.
void KRCParser::ParseVirtualBackgroundUpdate(const wire::VirtualBackgroundUpdateNOT &in, KRCVBUpdateNot &update) const {
    if (in.has_selected_virtual_background_image_id()) {
        update.selectedVirtualBackgroundID = Pmx::CStringT<char>(in.selected_virtual_background_image_id());
        KRC_LOG(2) << "parse VirtualBackgroundUpdateNOT, selectedVirtualBackgroundID = "
                   << in.selected_virtual_background_image_id() << " ";
    }
    if (in.has_is_enable_green_screen()) {
        update.isEnableGreenScreen = static_cast<int32_t>(in.is_enable_green_screen());
        KRC_LOG(2) << "parse VirtualBackgroundUpdateNOT, isEnableGreenScreen = " << in.is_enable_green_screen() << " ";
    }
    if (in.has_is_detecting()) {
        update.isDetecting = in.is_detecting();
        KRC_LOG(2) << "parse VirtualBackgroundUpdateNOT, isDetecting = " << in.is_detecting() << " ";
    }
    if (in.has_detect_result()) {
        update.detectResult = in.detect_result();
        KRC_LOG(2) << "parse VirtualBackgroundUpdateNOT, detect result = " << in.detect_result() << " ";
    }
    if (in.has_is_immersive_cut_out()) {
        update.isImmersiveCutOut = static_cast<int32_t>(in.is_immersive_cut_out());
        KRC_LOG(2) << "parse VirtualBackgroundUpdateNOT, isImmersiveCutOut = " << in.is_immersive_cut_out() << " ";
    }
}

// Stops at the first missing field, so after a false return the owner may be half filled and
// should not be used.
bool KRCParser::ParseWhiteboardOwner(const wire::WhiteboardOwner &in, KRCWhiteboardOwner &owner) const {
    if (!KRC_REQUIRE(in, user_id, owner.userId, "user_id is absent")) return false;
    if (!KRC_REQUIRE(in, user_name, owner.userName, "user_name is absent")) return false;
    return true;
}

// Cannot fail: what is absent stays at the default of a new record.
KRCWhiteboardSynchronizationInfo
KRCParser::ParseWhiteboardSynchronizationInfo(const wire::WhiteboardSynchronizationInfo &in) const {
    KRCWhiteboardSynchronizationInfo info;
    if (in.has_type()) {
        const int type = in.type();
        // Types 0 to 2 carry over by number. A 3 is logged and the default type stays, while the
        // document fields are still read.
        if (type >= 0 && type <= 2)
            info.type = static_cast<KRCWhiteboardSynchronizationType>(type);
        else
            KRC_LOG(3) << "unknown type = " << type << " ";
    }
    if (in.has_doc_id()) info.docID = in.doc_id();
    if (in.has_doc_url()) info.docURL = in.doc_url();
    if (in.has_auth_code()) info.authCode = in.auth_code();
    return info;
}

} // namespace KRC
