// The settings service's audio processing features, the network audio (Dante) devices behind the room's virtual
// microphones and speakers, its companion rooms and its network adapters. What the room offers comes from its last
// device report in the pre-meeting context; the requests go through the room's core device-setting helper.

#include "SettingService.h"

#include <sstream>

#include "Internal/DataUtil/CameraRecordsConvert.h"
#include "Internal/DataUtil/ContactRecordsConvert.h"
#include "Internal/DataUtil/NetworkAudioDeviceRecordsConvert.h"
#include "KRCSDKLog.h"
#include "KRService/IKRCDeviceSettingHelper.h"
#include "KRService/IKRCPreMeetingContext.h"
#include "Utils.h"

namespace KRCSDK {

namespace {

// What the room's device report offers; each rule reads only the report.
bool SupportsEchoCancellation(const KRC::KRCDeviceInfos &infos) {
    // The flag is a denial, so silence counts as support: no feature list gives true, a list with
    // the flag at 0 gives true, a list with the flag at 1 gives false.
    return !(infos.micFeatureList.has_value() && infos.micFeatureList.value().isNotSupportEchoCancellation != 0);
}
// Absence means two different things here. A missing microphone feature list does not stand in the
// way, but a missing mode does: with no list, a stored mode of 0 and
// disableNoiseSuppressionOperation at 0 the answer is true, and the same report without the mode
// gives false.
bool SupportsNoiseSuppression(const KRC::KRCDeviceInfos &infos) {
    if (infos.micFeatureList.has_value() && infos.micFeatureList.value().isNotSupportNoiseSuppression != 0)
        return false;
    return infos.advancedNoiseSuppressionMode.has_value() && infos.disableNoiseSuppressionOperation == 0;
}
// Presence decides, not the value. A report that holds 0 still offers the feature; testing the
// value instead would let that 0 block EnableAudioFraming(true).
bool OffersAudioFraming(const KRC::KRCDeviceInfos &infos) { return infos.audioFramingEnabled.has_value(); }
// Follows the same presence rule, on the field the core calls directional audio.
bool OffersSpatialAudio(const KRC::KRCDeviceInfos &infos) { return infos.directionalAudio.has_value(); }

// An explicit mapping keeps the public and the core enum free to number their values differently.
// Any other value becomes Unknown instead of being cast through.
KRC::KRCVirtualAudioDeviceType CoreType(VirtualAudioDeviceType type) {
    switch (type) {
    case VirtualAudioDeviceTypeMicrophone:
        return KRC::KRCVirtualAudioDeviceTypeMicrophone;
    case VirtualAudioDeviceTypeSpeaker:
        return KRC::KRCVirtualAudioDeviceTypeSpeaker;
    default:
        return KRC::KRCVirtualAudioDeviceTypeUnknown;
    }
}

// The ID goes through MaskedLength before it enters the log text; an identifier added here should
// take the same path.
std::string VirtualDeviceDetail(const std::string &virtualDeviceID, VirtualAudioDeviceType type) {
    std::ostringstream detail;
    detail << "virtualDeviceID:" << MaskedLength(virtualDeviceID) << ", deviceType:" << static_cast<int>(type);
    return detail.str();
}

// The first channel of the device that is the given one: same network device, channel name and signal type.
const KRC::KRCNetworkAudioChannelInfo *MatchingChannel(const KRC::KRCNetworkAudioDevice &device,
                                                       const NetworkAudioChannelInfo &channel) {
    // The state is left out of the comparison because it is what ChannelCheck wants to learn from
    // the match. The returned pointer leads into device.channels and is good only while the
    // caller's device lives.
    for (const KRC::KRCNetworkAudioChannelInfo &c : device.channels)
        if (c.networkDeviceID.str() == channel.networkDeviceID && c.channelName.str() == channel.networkChannelName &&
            c.signalType == channel.signalType)
            return &c;
    return nullptr;
}
} // namespace

// ChannelCheck uses this to decide whether the network device alone is enough. All four fields
// must agree: a channel with signalType 0 and everything else at its default is not the default
// channel, and must then be found on the device.
bool CSettingService::IsDefaultChannel(const NetworkAudioChannelInfo &channel) {
    return channel.channelType == 0 && channel.signalType == -1 && channel.networkChannelName.empty() &&
           channel.networkDeviceID.empty();
}

// ---- Audio processing ----------------------------------------------------------------------------------------------

KRCSDKError CSettingService::FeatureQuery(const char *operation, const char *exitText,
                                          const std::function<bool(const KRC::KRCDeviceInfos &)> &rule, bool &out) {
    // Only the context is needed, so no core helper is locked and a missing one is not reported
    // from here.
    auto preMeeting = Utils::GetPreMeetingContext(m_roomID).lock();
    if (!preMeeting) return KRCSDKErrorFailed;
    // The callback accepts every check type, so a query can be refused only by what Frame tests by
    // itself.
    const KRCSDKError result = Frame(operation, [](APICheckType) { return KRCSDKErrorSuccess; });
    if (result != KRCSDKErrorSuccess) return result;
    // This is the first write to out; all error returns above leave the caller's value as it was.
    out = rule(preMeeting->GetDeviceInfos());
    KRC_TP_OP_LOG(2, operation) << exitText << (out ? 1 : 0) << " ";
    return KRCSDKErrorSuccess;
}

KRCSDKError CSettingService::FeatureSwitch(
    const char *operation, const char *detail, int value,
    const std::function<KRCSDKError(APICheckType, const KRC::IKRCPreMeetingContext &)> &checks,
    const std::function<bool(CoreDevices &)> &send) {
    KRC_TP_OP_LOG(2, operation) << detail << value << " ";
    // The order decides the error when both are missing: the helper is tested first, so
    // KRCSDKErrorNotInitialized wins over KRCSDKErrorFailed. Both shared pointers stay in scope
    // until send has returned, which keeps the objects alive during the request.
    auto core = GetKRCDeviceSettingHelper().lock();
    if (!core) return KRCSDKErrorNotInitialized;
    auto preMeeting = Utils::GetPreMeetingContext(m_roomID).lock();
    if (!preMeeting) return KRCSDKErrorFailed;
    const KRCSDKError result = Frame(operation, [&](APICheckType type) { return checks(type, *preMeeting); });
    if (result != KRCSDKErrorSuccess) return result;
    // The helper answers with a bare bool and cannot say why it refused, so any specific reason
    // has to come from the checks before this point.
    return ConvertKRCErrorToSDKError(send(*core));
}

namespace {
// The FeatureOption check of a switch whose feature the rule tells.
auto Offered(bool (*rule)(const KRC::KRCDeviceInfos &)) {
    // The rule is captured by value, so the returned lambda does not refer back to this function's
    // ended call. For example, with a report that lacks audioFramingEnabled, EnableAudioFraming
    // gets KRCSDKErrorNotSupported from the FeatureOption check, while the other check types pass.
    return [rule](APICheckType type, const KRC::IKRCPreMeetingContext &context) {
        return type == APICheckTypeFeatureOption && !rule(context.GetDeviceInfos()) ? KRCSDKErrorNotSupported
                                                                                    : KRCSDKErrorSuccess;
    };
}
} // namespace

// Shares its rule with EnableAcousticEchoCancellation, so the query and the switch cannot disagree
// about the same report.
KRCSDKError CSettingService::IsSupportAcousticEchoCancellation(bool &support) {
    return FeatureQuery("IsSupportAcousticEchoCancellation", " support:", SupportsEchoCancellation, support);
}
KRCSDKError CSettingService::IsSupportAdvancedNoiseSuppression(bool &support) {
    return FeatureQuery("IsSupportAdvancedNoiseSuppression", " support:", SupportsNoiseSuppression, support);
}
KRCSDKError CSettingService::IsAudioFramingAvailable(bool &available) {
    return FeatureQuery("IsAudioFramingAvailable", " available:", OffersAudioFraming, available);
}
KRCSDKError CSettingService::IsSpatialAudioAvailable(bool &available) {
    return FeatureQuery("IsSpatialAudioAvailable", " available:", OffersSpatialAudio, available);
}

KRCSDKError CSettingService::GetCurrentAdvancedNoiseSuppressionMode(AdvancedNoiseSuppressionMode &mode) {
    KRC_TP_OP_LOG(2, "GetCurrentAdvancedNoiseSuppressionMode") << "tracking ";
    auto preMeeting = Utils::GetPreMeetingContext(m_roomID).lock();
    if (!preMeeting) return KRCSDKErrorFailed;
    // No feature test is made: the mode is reported even when SupportsNoiseSuppression would say
    // no, for instance while the operation is disabled.
    const KRCSDKError result =
        Frame("GetCurrentAdvancedNoiseSuppressionMode", [](APICheckType) { return KRCSDKErrorSuccess; });
    if (result != KRCSDKErrorSuccess) return result;
    const Pmx::OptionalField<int32_t> &stored = preMeeting->GetDeviceInfos().advancedNoiseSuppressionMode;
    // Stored values 0 to 2 are cast straight across, so the public enum must keep the numbering of
    // the report. Any other number is not cast and leaves mode as the caller passed it.
    if (!stored.has_value())
        mode = AdvancedNoiseSuppressionModeNone;
    else if (stored.value() >= 0 && stored.value() <= 2)
        mode = static_cast<AdvancedNoiseSuppressionMode>(stored.value());
    return KRCSDKErrorSuccess;
}

KRCSDKError CSettingService::EnableAcousticEchoCancellation(bool enable) {
    return FeatureSwitch("EnableAcousticEchoCancellation", " enable:", enable ? 1 : 0,
                         Offered(SupportsEchoCancellation),
                         [enable](CoreDevices &core) { return core.EnableAcousticEchoCancellation(enable ? 1 : 0); });
}

// None is turned away in the Parameter check. Without that test it would fall through the mapping
// below and ask the room for Auto.
KRCSDKError CSettingService::SelectAdvancedNoiseSuppressionMode(AdvancedNoiseSuppressionMode mode) {
    // The checks lambda puts its own test in front and leaves the rest to this one. It captures by
    // reference, which holds because FeatureSwitch uses the checks before it returns.
    const auto offered = Offered(SupportsNoiseSuppression);
    // High and Off as asked; every other mode asks for Auto.
    const auto coreMode = mode == AdvancedNoiseSuppressionModeOff    ? KRC::KRCAdvancedNoiseSuppressionModeOff
                          : mode == AdvancedNoiseSuppressionModeHigh ? KRC::KRCAdvancedNoiseSuppressionModeHigh
                                                                     : KRC::KRCAdvancedNoiseSuppressionModeAuto;
    return FeatureSwitch(
        "SelectAdvancedNoiseSuppressionMode", " mode:", static_cast<int>(mode),
        [&](APICheckType type, const KRC::IKRCPreMeetingContext &context) {
            if (type == APICheckTypeParameter && mode == AdvancedNoiseSuppressionModeNone)
                return KRCSDKErrorInvalidParameter;
            return offered(type, context);
        },
        [coreMode](CoreDevices &core) { return core.SelectAdvancedNoiseSuppressionMode(coreMode); });
}

// The FeatureOption check looks at the current microphone instead of the device report, hence a
// missing device error and not KRCSDKErrorNotSupported.
KRCSDKError CSettingService::EnableMicrophoneHardwareTroubleshooting(bool enable) {
    return FeatureSwitch(
        "EnableMicrophoneHardwareTroubleshooting", " enable:", enable ? 1 : 0,
        [](APICheckType type, const KRC::IKRCPreMeetingContext &context) {
            return type == APICheckTypeFeatureOption && !context.GetCurrentMicrophone().has_value()
                       ? KRCSDKErrorNoAudioDevice
                       : KRCSDKErrorSuccess;
        },
        [enable](CoreDevices &core) { return core.EnableMicrophoneHardwareTroubleshooting(enable ? 1 : 0); });
}

// The check does not look at enable, so turning framing off is refused as well when the report
// does not offer it.
KRCSDKError CSettingService::EnableAudioFraming(bool enable) {
    return FeatureSwitch("EnableAudioFraming", " enable:", enable ? 1 : 0, Offered(OffersAudioFraming),
                         [enable](CoreDevices &core) { return core.EnableAudioFraming(enable ? 1 : 0); });
}

// The public name and the core name differ: the request goes out as EnableDirectionalAudio, and
// the check reads directionalAudio. Logs carry the public name.
KRCSDKError CSettingService::EnableSpatialAudio(bool enable) {
    return FeatureSwitch("EnableSpatialAudio", " enable:", enable ? 1 : 0, Offered(OffersSpatialAudio),
                         [enable](CoreDevices &core) { return core.EnableDirectionalAudio(enable ? 1 : 0); });
}

// ---- Virtual audio devices -----------------------------------------------------------------------------------------

KRCSDKError CSettingService::GetNetworkAudioDeviceList(const std::string &virtualDeviceID,
                                                       std::vector<NetworkAudioDevice> &devices) {
    // This read does not go through Frame or the core helper, so the preconditions of the request
    // operations do not apply to it.
    auto preMeeting = Utils::GetPreMeetingContext(m_roomID).lock();
    if (!preMeeting) return KRCSDKErrorFailed;
    const KRC::KRCNetworkAudioDeviceMap &table = preMeeting->GetNetworkAudioDevices();
    const auto entry = table.find(Text(virtualDeviceID));
    if (entry == table.end()) return KRCSDKErrorNoAudioDevice;
    // Clearing waits until the lookup has succeeded. An unknown ID leaves the caller's vector
    // untouched, and a known ID without devices gives an empty vector with success.
    devices.clear();
    for (const KRC::KRCNetworkAudioDevice &device : entry->second.devices)
        devices.push_back(FromKRCNetworkAudioDevice(device));
    KRC_TP_OP_LOG(2, "GetNetworkAudioDeviceList") << "network audio devices size:" << devices.size();
    return KRCSDKErrorSuccess;
}

// A virtual device that the table lacks is KRCSDKErrorNoAudioDevice here, whereas the table check
// in UseDanteController answers KRCSDKErrorInvalidParameter for the same gap.
KRCSDKError CSettingService::IsUseDanteController(const std::string &virtualDeviceID, bool &isUsed) {
    auto preMeeting = Utils::GetPreMeetingContext(m_roomID).lock();
    if (!preMeeting) return KRCSDKErrorFailed;
    const KRC::KRCNetworkAudioDeviceMap &table = preMeeting->GetNetworkAudioDevices();
    const auto entry = table.find(Text(virtualDeviceID));
    if (entry == table.end()) return KRCSDKErrorNoAudioDevice;
    isUsed = entry->second.useDanteController != 0;
    KRC_TP_OP_LOG(2, "IsUseDanteController") << ":" << (isUsed ? 1 : 0);
    return KRCSDKErrorSuccess;
}

KRCSDKError CSettingService::VirtualAudioRequest(
    const char *operation, const std::string &detail, const std::string &virtualDeviceID, VirtualAudioDeviceType type,
    bool needContext, const std::function<KRCSDKError(CoreDevices &, const KRC::IKRCPreMeetingContext *)> &parameter,
    const std::function<KRCSDKError()> &businessLogic,
    const std::function<bool(CoreDevices &, const KRC::KRCVirtualAudioDevice &)> &send) {
    KRC_TP_OP_LOG(2, operation) << detail << " ";
    auto core = GetKRCDeviceSettingHelper().lock();
    if (!core) return KRCSDKErrorNotInitialized;
    // Stays null when needContext is false, and the parameter callback then receives a null
    // pointer. Only an operation that passes true may dereference it, as UseDanteController does.
    std::shared_ptr<KRC::IKRCPreMeetingContext> preMeeting;
    if (needContext) {
        preMeeting = Utils::GetPreMeetingContext(m_roomID).lock();
        if (!preMeeting) return KRCSDKErrorFailed;
    }
    KRC::KRCVirtualAudioDevice description; // type -1, vendor 0, maxSelectedCount 0 until found
    // The Parameter check does double duty: it validates the virtual device and fills description
    // for send. The lookup therefore has to stay inside the check, or be repeated before the
    // request, for send to get the room's own description.
    const KRCSDKError result = Frame(operation, [&](APICheckType check) {
        if (check == APICheckTypeParameter) {
            // An empty ID ends here as a caller's mistake, before the core is asked, and so is not
            // confused with a device the core does not know.
            if (virtualDeviceID.empty()) return KRCSDKErrorInvalidParameter;
            const auto found = core->GetVirtualAudioDevice(Text(virtualDeviceID), CoreType(type));
            if (!found.has_value()) return KRCSDKErrorNoAudioDevice;
            description = found.value();
            // The operation's own check comes last and can rely on the virtual device having been
            // found.
            return parameter(*core, preMeeting.get());
        }
        // Several operations pass nullptr here. Calling an empty std::function throws
        // std::bad_function_call, so the test must come before the call.
        if (check == APICheckTypeBusinessLogic && businessLogic) return businessLogic();
        return KRCSDKErrorSuccess;
    });
    if (result != KRCSDKErrorSuccess) return result;
    // This second log entry is written only after all checks have passed. A refused request leaves
    // just the first one, which tells the two cases apart in a log.
    KRC_TP_OP_LOG(2, operation) << "virtual audio device desc:" << description.type << ", " << description.vendor
                                << ", " << description.maxSelectedCount;
    return ConvertKRCErrorToSDKError(send(*core, description));
}

namespace {
// Select and Unselect: the network device must be there, and a channel other than the default one must be one of
// its channels; the matching channel's state decides the rest.
KRCSDKError ChannelCheck(KRC::IKRCDeviceSettingHelper &core, const std::string &virtualDeviceID,
                         const std::string &networkDeviceID, const NetworkAudioChannelInfo &channel, bool select) {
    // Kept in a local for the whole function, because match below points into its channels.
    const auto device =
        core.GetNetworkAudioDevice(Pmx::CStringT<char>(virtualDeviceID), Pmx::CStringT<char>(networkDeviceID));
    if (!device.has_value()) return KRCSDKErrorNoAudioDevice;
    // The test sits after the device lookup, so even the default channel needs an existing network
    // device. No state is examined for it, which is why selecting with the default channel cannot
    // answer KRCSDKErrorNoChange.
    if (CSettingService::IsDefaultChannel(channel)) return KRCSDKErrorSuccess;
    const KRC::KRCNetworkAudioChannelInfo *match = MatchingChannel(device.value(), channel);
    if (!match) return KRCSDKErrorVirtualAudioDeviceNotFound;
    // Any state other than Connected counts as not connected. A connected channel gives NoChange
    // on select and success on unselect; one in another state gives success on select and
    // VirtualAudioDeviceNotSelected on unselect.
    const bool connected = match->state == KRCNetworkAudioDeviceStateConnected;
    if (select) return connected ? KRCSDKErrorNoChange : KRCSDKErrorSuccess;
    return connected ? KRCSDKErrorSuccess : KRCSDKErrorVirtualAudioDeviceNotSelected;
}

// Select and Unselect share this text so that their log entries can be compared. The channel name
// is masked like the IDs.
std::string ChannelDetail(const std::string &virtualDeviceID, VirtualAudioDeviceType type,
                          const std::string &networkDeviceID, const NetworkAudioChannelInfo &channel) {
    return VirtualDeviceDetail(virtualDeviceID, type) + ", network device ID:" + MaskedLength(networkDeviceID) +
           ", channelName:" + MaskedLength(channel.networkChannelName);
}
} // namespace

// Names no network device, so nothing is left to test once VirtualAudioRequest has found the
// virtual one.
KRCSDKError CSettingService::ListVirtualAudioDevices(const std::string &virtualDeviceID, VirtualAudioDeviceType type) {
    return VirtualAudioRequest(
        "ListVirtualAudioDevices", VirtualDeviceDetail(virtualDeviceID, type), virtualDeviceID, type, false,
        [](CoreDevices &, const KRC::IKRCPreMeetingContext *) { return KRCSDKErrorSuccess; }, nullptr,
        [&](CoreDevices &core, const KRC::KRCVirtualAudioDevice &description) {
            return core.ListVirtualAudioDevices(Text(virtualDeviceID), description);
        });
}

KRCSDKError CSettingService::SelectVirtualAudioDevice(const std::string &virtualDeviceID, VirtualAudioDeviceType type,
                                                      const std::string &networkDeviceID,
                                                      const NetworkAudioChannelInfo &channel) {
    return VirtualAudioRequest(
        "SelectVirtualAudioDevice", ChannelDetail(virtualDeviceID, type, networkDeviceID, channel), virtualDeviceID,
        type, false,
        [&](CoreDevices &core, const KRC::IKRCPreMeetingContext *) {
            return ChannelCheck(core, virtualDeviceID, networkDeviceID, channel, true);
        },
        nullptr,
        [&](CoreDevices &core, const KRC::KRCVirtualAudioDevice &description) {
            // The converted channel is a local passed by address, so the pointer is valid only
            // during the call. A default channel is converted and sent as well; it is not replaced
            // by a null pointer.
            const KRC::KRCNetworkAudioChannelInfo converted = ToKRCNetworkAudioChannelInfo(channel);
            return core.SelectVirtualAudioDevice(Text(virtualDeviceID), description, Text(networkDeviceID), &converted);
        });
}

// Passing true for needContext means a room without a pre-meeting context answers
// KRCSDKErrorFailed, although ChannelCheck itself does not read the context.
// SelectVirtualAudioDevice passes false and goes on in that case.
KRCSDKError CSettingService::UnselectVirtualAudioDevice(const std::string &virtualDeviceID, VirtualAudioDeviceType type,
                                                        const std::string &networkDeviceID,
                                                        const NetworkAudioChannelInfo &channel) {
    return VirtualAudioRequest(
        "UnselectVirtualAudioDevice", ChannelDetail(virtualDeviceID, type, networkDeviceID, channel), virtualDeviceID,
        type, true,
        [&](CoreDevices &core, const KRC::IKRCPreMeetingContext *) {
            return ChannelCheck(core, virtualDeviceID, networkDeviceID, channel, false);
        },
        nullptr,
        [&](CoreDevices &core, const KRC::KRCVirtualAudioDevice &description) {
            const KRC::KRCNetworkAudioChannelInfo converted = ToKRCNetworkAudioChannelInfo(channel);
            return core.UnselectVirtualAudioDevice(Text(virtualDeviceID), description, Text(networkDeviceID),
                                                   &converted);
        });
}

KRCSDKError CSettingService::IdentifyVirtualAudioDevice(const std::string &virtualDeviceID, VirtualAudioDeviceType type,
                                                        const std::string &networkDeviceID) {
    return VirtualAudioRequest(
        "IdentifyVirtualAudioDevice",
        VirtualDeviceDetail(virtualDeviceID, type) + ", network device ID:" + MaskedLength(networkDeviceID),
        virtualDeviceID, type, false,
        [&](CoreDevices &core, const KRC::IKRCPreMeetingContext *) {
            // The device is looked up under its virtual device, so a network device ID that is
            // known only under another virtual device does not count unless the core returns it
            // for this pair.
            const auto device = core.GetNetworkAudioDevice(Text(virtualDeviceID), Text(networkDeviceID));
            if (!device.has_value()) return KRCSDKErrorNoAudioDevice;
            return device.value().identifiable ? KRCSDKErrorSuccess : KRCSDKErrorVirtualAudioDeviceNotIdentifiable;
        },
        nullptr,
        [&](CoreDevices &core, const KRC::KRCVirtualAudioDevice &description) {
            return core.IdentifyVirtualAudioDevice(Text(virtualDeviceID), description, Text(networkDeviceID));
        });
}

KRCSDKError CSettingService::UseDanteController(const std::string &virtualDeviceID, VirtualAudioDeviceType type,
                                                bool isUsed) {
    return VirtualAudioRequest(
        "UseDanteController",
        VirtualDeviceDetail(virtualDeviceID, type) + ", isUsedDanteController:" + (isUsed ? "1" : "0"), virtualDeviceID,
        type, true,
        [&](CoreDevices &, const KRC::IKRCPreMeetingContext *context) {
            // The pointer needs no null test because this operation passes true for needContext,
            // and VirtualAudioRequest returns before the checks when no context is found.
            const KRC::KRCNetworkAudioDeviceMap &table = context->GetNetworkAudioDevices();
            const auto entry = table.find(Text(virtualDeviceID));
            if (entry == table.end()) return KRCSDKErrorInvalidParameter;
            // The stored number is folded to a bool before it is compared. With 1 stored and
            // isUsed true the answer is NoChange; with 0 stored and isUsed true the check passes.
            return (entry->second.useDanteController != 0) == isUsed ? KRCSDKErrorNoChange : KRCSDKErrorSuccess;
        },
        [&] {
            // A speaker's routing cannot be taken back from the Dante controller.
            return type == VirtualAudioDeviceTypeSpeaker && !isUsed ? KRCSDKErrorOperationNotAllowed
                                                                    : KRCSDKErrorSuccess;
        },
        [&](CoreDevices &core, const KRC::KRCVirtualAudioDevice &description) {
            return core.UseDanteController(Text(virtualDeviceID), description, isUsed ? 1 : 0);
        });
}

// ---- Companion rooms and network adapters --------------------------------------------------------------------------

KRCSDKError CSettingService::GetCompanionKRList(std::vector<CompanionKRDeviceInfo> &rooms) {
    KRC_TP_OP_LOG(2, "GetCompanionKRList") << "tracking ";
    // The helper is tested for presence only and then let go, since the list comes from the
    // context. A room without it answers KRCSDKErrorNotInitialized even if the context holds
    // companion rooms.
    if (!GetKRCDeviceSettingHelper().lock()) return KRCSDKErrorNotInitialized;
    auto preMeeting = Utils::GetPreMeetingContext(m_roomID).lock();
    if (!preMeeting) return KRCSDKErrorFailed;
    const KRCSDKError result = Frame("GetCompanionKRList", [&](APICheckType type) {
        return type == APICheckTypeFeatureOption && preMeeting->GetFeatureListInfo().supportsCompanionKR == 0
                   ? KRCSDKErrorFeatureDisabled
                   : KRCSDKErrorSuccess;
    });
    if (result != KRCSDKErrorSuccess) return result;
    // Reached only after the feature check, so a refused call does not empty the caller's list.
    rooms.clear();
    for (const KRC::KRCCompanionKRDeviceInfo &room : preMeeting->GetCompanionKRDeviceInfos())
        rooms.push_back(FromKRCCompanionKRDeviceInfo(room));
    KRC_TP_OP_LOG(2, "GetCompanionKRList") << ", Companion KR count:" << rooms.size() << " ";
    return KRCSDKErrorSuccess;
}

KRCSDKError CSettingService::RenameCompanionKR(const std::string &companionKRID, const std::string &displayName) {
    // The display name is replaced by fixed asterisks, so not even its length reaches the log.
    KRC_TP_OP_LOG(2, "RenameCompanionKR") << " companionKRID:" << MaskedLength(companionKRID) << ", displayName:***** ";
    auto core = GetKRCDeviceSettingHelper().lock();
    if (!core) return KRCSDKErrorNotInitialized;
    auto preMeeting = Utils::GetPreMeetingContext(m_roomID).lock();
    if (!preMeeting) return KRCSDKErrorFailed;
    const KRCSDKError result = Frame("RenameCompanionKR", [&](APICheckType type) {
        if (type == APICheckTypeParameter) {
            if (companionKRID.empty() || displayName.empty()) return KRCSDKErrorInvalidParameter;
            // The ID must equal a listed one exactly. If the context lists rooms A and B, renaming
            // B passes this check, while C falls out of the loop and gets the same error as an
            // empty ID.
            for (const KRC::KRCCompanionKRDeviceInfo &room : preMeeting->GetCompanionKRDeviceInfos())
                if (room.companionKRID.str() == companionKRID) return KRCSDKErrorSuccess;
            return KRCSDKErrorInvalidParameter;
        }
        // The gate is supportsMultiCKR, not the supportsCompanionKR that GetCompanionKRList tests,
        // so a room may list its companions and still refuse to rename them.
        if (type == APICheckTypeFeatureOption && preMeeting->GetFeatureListInfo().supportsMultiCKR == 0)
            return KRCSDKErrorFeatureDisabled;
        return KRCSDKErrorSuccess;
    });
    if (result != KRCSDKErrorSuccess) return result;
    return ConvertKRCErrorToSDKError(core->RenameCompanionKR(Text(companionKRID), Text(displayName)));
}

KRCSDKError CSettingService::GetNetWorkAdapterInfo(std::vector<NetworkAdapterInfo> &adapters) {
    auto preMeeting = Utils::GetPreMeetingContext(m_roomID).lock();
    if (!preMeeting) return KRCSDKErrorFailed;
    // Success with an empty vector means the context holds no adapters; without a context the
    // vector keeps its old content.
    adapters.clear();
    for (const KRC::KRCNetworkAdapterInfo &adapter : preMeeting->GetNetworkAdapterInfos())
        adapters.push_back(FromKRCNetworkAdapterInfo(adapter));
    return KRCSDKErrorSuccess;
}

} // namespace KRCSDK
