#include "Parser/KRCParserNDI.h"

#include <vector>

#include "KaloPresence/kalobox_control.pb.h"
#include "Parser/KRCParserRequire.h"
#include "Parser/KRCReceivedListCut.h"
#include "Util/KRCDumpText.h"
#include "Util/KRCLog.h"
#include "Util/KRCMediaDeviceRecords.h"
#include "Util/KRCMeetingEvent.h"
#include "Util/KRCNDIUsageNot.h"
#include "Util/KRCProAVRecords.h"
#include "Util/KRCPtEvent.h"

namespace KRC {

bool KRCParserNDI::ParseNDIUsageSettingsNotification(const wire::PTNotificationProto &notification) const {
    if (!notification.has_ndi_usage_settings()) {
        KRC_LOG(3) << "ndi_usage_settings is absent ";
        return false;
    }
    if (!notification.ndi_usage_settings().has_settings()) {
        KRC_LOG(3) << "settings is absent ";
        return false;
    }
    KRCNDIUsageSettings settings;
    settings.resolution = KRCNDIResolution(-1);
    settings.frameRate = KRCNDIFrameRate(-1);
    if (!ParseNDIUsageSettings(notification.ndi_usage_settings().settings(), settings)) return false;
    KRC_LOG(2) << "parse NDI usage settings notification, " << settings << " ";
    ParseDone(KRCPtEventNDIUsageSettings, "KRCPtEventNDIUsageSettings", KRCRoomMessageTypeNotification, settings);
    return true;
}

bool KRCParserNDI::ParseNDIUsageSettings(const wire::NDIUsageSettings &in, KRCNDIUsageSettings &out) const {
    if (!KRC_REQUIRE(in, is_persistent_ndi_enabled, out.isPersistentNDIEnabled, "is_persistent_ndi_enabled is absent"))
        return false;
    if (!KRC_REQUIRE(in, is_persistent_ndi_locked, out.isPersistentNDILocked, "is_persistent_ndi_locked is absent"))
        return false;
    if (!in.has_resolution()) {
        KRC_LOG(3) << "resolution is absent ";
        return false;
    }
    out.resolution = ParseNDIResolution(in.resolution());
    if (!in.has_frame_rate()) {
        KRC_LOG(3) << "frame_rate is absent ";
        return false;
    }
    out.frameRate = ParseNDIFrameRate(in.frame_rate());
    if (!KRC_REQUIRE(in, enable_pre_meeting_ndi, out.isNDIEnabledForPreMeeting, "enable_pre_meeting_ndi is absent"))
        return false;

    if (in.supported_resolutions_size() == 0) {
        out.supportedResolutions = {KRCNDIResolution(0), KRCNDIResolution(1), KRCNDIResolution(2)};
    } else {
        for (int value : in.supported_resolutions()) {
            const KRCNDIResolution resolution = ParseNDIResolution(wire::NDIUsageSettings_Resolution(value));
            if (resolution != -1) out.supportedResolutions.push_back(resolution);
        }
    }
    if (in.supported_frame_rates_size() == 0) {
        out.supportedFrameRates = {KRCNDIFrameRate(0), KRCNDIFrameRate(1), KRCNDIFrameRate(2)};
    } else {
        for (int value : in.supported_frame_rates()) {
            const KRCNDIFrameRate rate = ParseNDIFrameRate(wire::NDIUsageSettings_FrameRate(value));
            if (rate != -1) out.supportedFrameRates.push_back(rate);
        }
    }
    // A negative count is no count: it would size the outputs the helpers keep.
    if (in.has_output_count()) {
        if (in.output_count() >= 0)
            out.outputCount = in.output_count();
        else
            KRC_LOG(3) << "output_count out of range: " << in.output_count() << " ";
    }
    if (in.has_max_output_count()) {
        if (in.max_output_count() >= 0)
            out.maxOutputCount = in.max_output_count();
        else
            KRC_LOG(3) << "max_output_count out of range: " << in.max_output_count() << " ";
    }
    return true;
}

KRCNDIResolution KRCParserNDI::ParseNDIResolution(const wire::NDIUsageSettings_Resolution &value) const {
    if (value >= 0 && value <= 2) return KRCNDIResolution(value);
    KRC_LOG(3) << "unknown resolution: " << value << " ";
    return KRCNDIResolution(-1);
}

KRCNDIFrameRate KRCParserNDI::ParseNDIFrameRate(const wire::NDIUsageSettings_FrameRate &value) const {
    if (value >= 0 && value <= 5) return KRCNDIFrameRate(value);
    KRC_LOG(3) << "unknown frame rate: " << value << " ";
    return KRCNDIFrameRate(-1);
}

namespace {

// The action line of a usage notification, made by the logging thread.
struct NDIUsageActionLine {
    const void *parser = nullptr;
    const char *method = nullptr;
    KRCNDIUsageAction action = KRCNDIUsageAction(0);
    static void Write(std::ostream &os, const NDIUsageActionLine &l) {
        DumpText line(os, 96); // straight into the log line, its head first
        line << KRC_LOG_STATIC_PREFIX_OBJ(l.parser, l.method)
             << "parse NDIUsageNOT, action = " << StringFromKRCNDIUsageAction(l.action) << " ";
        os << line;
    }
};

} // namespace

bool KRCParserNDI::ParseNDIUsageNotification(const wire::MeetingNotificationProto &notification) const {
    if (!notification.has_ndi_usage()) {
        KRC_LOG(3) << "ndi_usage is absent ";
        return false;
    }
    const wire::NDIUsageNOT &usage = notification.ndi_usage();
    KRCNDIUsageNot record;
    if (usage.has_action() && usage.action() >= 0 && usage.action() <= 2)
        record.action = KRCNDIUsageAction(usage.action() + 1);
    const char *method = __func__;
    PMX_LOG_RECORD(2, NDIUsageActionLine, [&](NDIUsageActionLine &l) {
        l.parser = this;
        l.method = method;
        l.action = record.action;
    });
    if (usage.has_ndi_usage_info())
        ParseInto(record.ndiUsageInfo,
                  [&](KRCNDIUsageInfo &info) { return ParserNDIUsageInfo(usage.ndi_usage_info(), info); });
    record.persistNDIList.reserve(static_cast<size_t>(usage.persist_ndi_list_size()));
    for (const wire::NDISourceInfo &item : usage.persist_ndi_list()) {
        KRCNDISource source;
        if (ParserNDISourceInfo(item, source)) record.persistNDIList.push_back(std::move(source));
    }
    if (const int cut = KRCReceivedListCut::SourcesCut(usage))
        KRC_LOG(3) << "persistent NDI list of " << int64_t{usage.persist_ndi_list_size()} + cut << " entries: " << cut
                   << " past the " << usage.persist_ndi_list_size() << " read left out";
    ParseDone(KRCMeetingEventNDIUsage, "KRCMeetingEventNDIUsage", KRCRoomMessageTypeNotification, std::move(record));
    return true;
}

bool KRCParserNDI::ParseNDIDeviceListNotification(const wire::PTNotificationProto &notification) const {
    if (!notification.has_ndi_device_list()) {
        KRC_LOG(3) << "ndi_device_list is absent ";
        return false;
    }
    std::vector<KRCDevice> devices;
    for (const wire::MediaDeviceInfo &item : notification.ndi_device_list().devices()) {
        KRCDevice device;
        ParseMediaDeviceInfo(item, device);
        devices.push_back(device);
    }
    ParseDone(KRCPtEventNDIDeviceList, "KRCPtEventNDIDeviceList", KRCRoomMessageTypeNotification, devices);
    return true;
}

} // namespace KRC
