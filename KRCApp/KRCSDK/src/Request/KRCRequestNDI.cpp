#include "Request/KRCRequestNDI.h"

#include <sstream>

#include "KaloPresence/kalobox_control.pb.h"
#include "Util/KRCLog.h"

namespace KRC {

namespace pb = us::kalo::kalopresence;

bool KRCRequestNDI::SetNDIUsageSetting(KRCNDIUsageSettingsAction action, const KRCNDIUsageSettings &settings) {
    pb::KaloPresenceMessage message;
    pb::PTRequestProto *request = MakePtRequestFromMessage(message);
    if (!request) return false;
    request->set_type(pb::PTRequestProto::PT_NDI_USAGE_SETTING);
    pb::NDIUsageSettingsREQ *req = request->mutable_ndi_usage_settings();
    pb::NDIUsageSettings *wire = req->mutable_settings();
    switch (action) {
    case KRCNDIUsageSettingsActionSetResolution:
        KRC_LOG(2) << "making request - NDIUsageSetting: "
                   << "Set Resolution"
                   << " to " << StringFromKRCNDIResolution(settings.resolution) << " ";
        req->set_action(pb::NDIUsageSettingsREQ::SET_RESOLUTION);
        if (settings.resolution >= 0 && settings.resolution <= 2)
            wire->set_resolution(static_cast<pb::NDIUsageSettings::Resolution>(settings.resolution));
        break;
    case KRCNDIUsageSettingsActionSetFrameRate:
        KRC_LOG(2) << "making request - NDIUsageSetting: "
                   << "Set FrameRate"
                   << " to " << StringFromKRCNDIFrameRate(settings.frameRate) << " ";
        req->set_action(pb::NDIUsageSettingsREQ::SET_FRAME_RATE);
        if (settings.frameRate >= 0 && settings.frameRate <= 5)
            wire->set_frame_rate(static_cast<pb::NDIUsageSettings::FrameRate>(settings.frameRate));
        break;
    case KRCNDIUsageSettingsActionEnablePreMeetingNDI:
        KRC_LOG(2) << "making request - NDIUsageSetting: Set "
                   << "Enable PreMeeting NDI"
                   << " to " << (settings.isNDIEnabledForPreMeeting ? "true" : "false") << " ";
        req->set_action(pb::NDIUsageSettingsREQ::ENABLE_PRE_MEETING_NDI);
        wire->set_enable_pre_meeting_ndi(settings.isNDIEnabledForPreMeeting != 0);
        break;
    case KRCNDIUsageSettingsActionSetOutputCount: {
        std::ostringstream count;
        if (settings.outputCount.has_value()) count << "{ " << settings.outputCount.value() << "}";
        KRC_LOG(2) << "making request - NDIUsageSetting:"
                   << "Set Output Count"
                   << ", output count = " << count.str() << " ";
        req->set_action(pb::NDIUsageSettingsREQ::SET_OUTPUT_COUNT);
        if (settings.outputCount.has_value()) wire->set_output_count(settings.outputCount.value());
        break;
    }
    default:
        break;
    }
    return EncodeAndPassMessage(message);
}

bool KRCRequestNDI::PinNDI(const KRCNDISource &source) {
    KRC_LOG(2) << "making request - pin NDI, ndiSource = " << source << " ";
    const int32_t persistent = 0;
    return NDIUsageRequest(pb::NDIUsageREQ::NDI_ACTION_PIN, &source, &persistent);
}

bool KRCRequestNDI::UnpinNDI(const KRCNDISource &source) {
    KRC_LOG(2) << "making request - unpin NDI, ndiSource = " << source << " ";
    const int32_t persistent = 0;
    return NDIUsageRequest(pb::NDIUsageREQ::NDI_ACTION_UNPIN, &source, &persistent);
}

bool KRCRequestNDI::AddPersistentNDISource(const KRCNDISource &source) {
    KRC_LOG(2) << "making request - add persistent NDI source, sourceInfo = " << source << " ";
    const int32_t persistent = 1;
    return NDIUsageRequest(pb::NDIUsageREQ::NDI_ACTION_PIN, &source, &persistent);
}

bool KRCRequestNDI::RemovePersistentNDISource(int32_t ndiIndex) {
    KRC_LOG(2) << "making request - remove persistent NDI source, index = " << ndiIndex << " ";
    KRCNDISource source;
    source.type = KRCNDISourceTypeNone;
    source.fromType = KRCConfInstTypeCurrentConf;
    source.ndiIndex = ndiIndex;
    const int32_t persistent = 1;
    return NDIUsageRequest(pb::NDIUsageREQ::NDI_ACTION_UNPIN, &source, &persistent);
}

bool KRCRequestNDI::ListPersistentNDISources() {
    KRC_LOG(2) << "making request - list persistent NDI sources ";
    return NDIUsageRequest(pb::NDIUsageREQ::NDI_PERSIST_NDI_LIST, nullptr, nullptr);
}

bool KRCRequestNDI::NDIUsageRequest(pb::NDIUsageREQ::NDIUsageAction action, const KRCNDISource *source,
                                    const int32_t *persistent) {
    pb::KaloPresenceMessage message;
    pb::MeetingRequestProto *request = MakeMeetingRequestFromMessage(message);
    if (!request) return false;
    request->set_type(pb::MeetingRequestProto::MT_NDI_USAGE);
    pb::NDIUsageREQ *req = request->mutable_ndi_usage();
    req->set_action(action);
    if (source) {
        pb::NDISourceInfo *info = req->mutable_ndi_source_info();
        if (source->type >= KRCNDISourceTypeActiveSpeaker && source->type <= KRCNDISourceTypeGallery)
            info->set_source_type(static_cast<pb::NDISourceInfo::NDI_SOURCE_TYPE>(source->type - 1));
        info->set_source_id(source->sourceID);
        info->set_index(source->ndiIndex);
        if (source->fromType >= 0 && source->fromType <= 3)
            info->set_from_type(static_cast<pb::ConfInstType>(source->fromType));
        if (source->sourceTypeIndex >= 1) info->set_source_type_index(source->sourceTypeIndex);
        info->set_share_source_id(source->shareSourceID);
        if (source->gelleryMaxRows != 0 && source->gelleryMaxColumns != 0) {
            pb::NDISourceInfo::GridSize *grid = info->mutable_grid_size();
            grid->set_max_rows(source->gelleryMaxRows);
            grid->set_max_columns(source->gelleryMaxColumns);
        }
    }
    if (persistent) req->set_persistent(*persistent != 0);
    return EncodeAndPassMessage(message);
}

} // namespace KRC
