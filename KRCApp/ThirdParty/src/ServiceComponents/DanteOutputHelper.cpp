// The Dante output helper's operations and the room's network-audio answers it hands to the application.

#include "ServiceComponents/DanteOutputHelper.h"
#include "Internal/CoreResult.h"

#include "Internal/CoreHelperNames.h"
#include "Internal/DataUtil/NetworkAudioRecordsConvert.h"
#include "Internal/DataUtil/ProAVOutputRecordsConvert.h"
#include "KRCSDKLog.h"
#include "KRService/IKRCPreMeetingContext.h"
#include "Util/KRCKVONotification.h"
#include "Util/KRCNotificationCenter.h"
#include "Utils.h"

namespace KRCSDK {

namespace {
constexpr const char *kDanteOutputHelperClassName = "CDanteOutputHelper";
// The kind passed to Command picks its conditions: a device operation is refused during a meeting,
// while a connection operation needs both a meeting and a local network audio device.
constexpr int kDeviceOperation = 0;
constexpr int kConnectionOperation = 1;

using PublicConnections = IDanteOutputHelperSink::Connections;
using CoreConnections = std::vector<KRC::KRCNetworkAudioBroadcastConnectionInfo>;

// Stereo left and right pass; anything else is mono.
AudioSignalType Signal(int32_t value) {
    // The cast is reached only for 1 and 2. Signal(2) gives the enumerator with value 2, while
    // Signal(0), Signal(7) and Signal(-1) all give mono, so no value outside the enumeration gets
    // through.
    return value == 1 || value == 2 ? AudioSignalType(value) : AudioSignalTypeMono;
}
// Goes through Signal first, so a number the application cast into the enumeration reaches the
// core as mono and not as an unknown type.
KRC::KRCNetworkAudioSignalType ToCoreSignal(int32_t value) { return KRC::KRCNetworkAudioSignalType(Signal(value)); }

// The list is bounded in its core form before it is converted, so the sinks' success and list
// callbacks carry only what BoundNetworkAudioConnections lets through.
PublicConnections ToPublic(const CoreConnections &list) {
    return ConvertAll<NetworkAudioBroadcastConnectionInfo, KRC::KRCNetworkAudioBroadcastConnectionInfo>(
        BoundNetworkAudioConnections(list));
}

// The connection an error callback reports: the room's first, or an empty one. A first connection on a channel the
// application cannot have keeps its participant and signal type but names no channel.
NetworkAudioBroadcastConnectionInfo First(const CoreConnections &list) {
    if (list.empty()) return NetworkAudioBroadcastConnectionInfo(); // its channel's type is unknown (-1)
    // This path does not go through ToPublic, so the channel has to be tested here. Both ends of
    // the range are valid: channel 1 and channel kMaxNetworkAudioChannels are kept, while 0 and
    // one above the maximum are replaced by a default channel.
    NetworkAudioBroadcastConnectionInfo first = FromKRCNetworkAudioBroadcastConnectionInfo(list.front());
    if (first.channel.channelID < 1 || first.channel.channelID > kMaxNetworkAudioChannels)
        first.channel = LocalNetworkAudioChannelInfo();
    return first;
}
} // namespace

// Has to run after a shared_ptr owns the object, because both registrations work with a pointer
// obtained from it. Without an owner only the class name is set and neither registration takes
// place.
void CDanteOutputHelper::Initialize() {
    m_className = kDanteOutputHelperClassName;
    const std::shared_ptr<CDanteOutputHelper> self = GetWeakPtr().lock();
    if (!self) return;
    // A missing core helper is logged and does not stop the method, so the observer below is still
    // registered. The room's answers to the operations arrive through this sink, device info
    // changes through the observer.
    if (auto core = GetKRCDeviceSettingHelper().lock())
        core->AddSink(std::weak_ptr<KRC::IKRCDeviceSettingHelperSink>(self));
    else
        KRC_TP_UNSAFE_EXPIRED(this, "Initialize", "GetKRCDeviceSettingHelper()", "AddSink(GetSharedPtr())");
    // The centre is a plain pointer and may be null, in which case no device info notifications
    // arrive. The name given here must stay the same as the one OnNotificationReceived compares
    // with.
    if (KRC::KRCNotificationCenter *center = Utils::GetRoomNotificationCenter(m_roomID))
        center->AddObserver("kvoLocalNetworkAudioDeviceInfo", GetWeakPtr(),
                            &CDanteOutputHelper::OnNotificationReceived);
}

// AddSink returns nothing, so the result is success whatever becomes of the pointer. The list does
// not own its sinks: the application has to deregister a sink before destroying it.
KRCSDKError CDanteOutputHelper::RegisterSink(IDanteOutputHelperSink *sink) {
    AddSink(sink);
    return KRCSDKErrorSuccess;
}

KRCSDKError CDanteOutputHelper::DeregisterSink(IDanteOutputHelperSink *sink) {
    RemoveSink(sink);
    return KRCSDKErrorSuccess;
}

void CDanteOutputHelper::AddSink(IDanteOutputHelperSink *sink) {
    AddSinkTo(m_sinks, sink, "[CDanteOutputHelper::AddSink] The callback has been registered!");
}

void CDanteOutputHelper::RemoveSink(IDanteOutputHelperSink *sink) {
    RemoveSinkFrom(m_sinks, sink, "[CDanteOutputHelper::RemoveSink] Failed to find the specified callback!");
}

// ---- predicates ------------------------------------------------------------------------------------

bool CDanteOutputHelper::IsSupportDanteOutput() {
    // Needs two yeses, one from the room's feature list and one from its settings. A missing
    // context or missing settings count as no, so callers get a plain false and no error.
    auto context = Utils::GetPreMeetingContext(m_roomID).lock();
    if (!context) return false;
    const auto settings = Utils::GetRoomSettings(m_roomID);
    if (!settings.has_value()) return false;
    return context->GetFeatureListInfo().supportsNetworkAudioBroadcast != 0 && settings.value().danteOutputAllowed != 0;
}

// A device counts as present only when its info is there and carries a name; an info record with
// an empty name is treated as no device. GetLocalNetworkAudioDeviceInfo applies the same test.
bool CDanteOutputHelper::HasLocalNetworkAudioDevice() {
    auto context = Utils::GetPreMeetingContext(m_roomID).lock();
    if (!context) return false;
    const auto &info = context->GetLocalNetworkAudioDeviceInfo();
    return info.has_value() && !info.value().networkDeviceName.empty();
}

// ---- operations ----------------------------------------------------------------------------------

template <typename Call> KRCSDKError CDanteOutputHelper::Command(const char *api, int kind, Call &&call) {
    // Holding the locked pointer in a local keeps the core helper alive through the checks and the
    // call at the end.
    auto core = GetKRCDeviceSettingHelper().lock();
    if (!core) return KRCSDKErrorNotInitialized;
    const KRCSDKError checked = Utils::RunChecks(m_roomID, m_className, api, kEverySession, [&](APICheckType check) {
        if (check == APICheckTypeFeatureOption) {
            if (!IsSupportDanteOutput()) return KRCSDKErrorNotSupported;
            // With the feature on but no local device, a bind request is answered as not
            // supported, whereas creating a device passes this check, since it is the step that
            // brings the device into being.
            if (kind == kConnectionOperation && !HasLocalNetworkAudioDevice()) return KRCSDKErrorNotSupported;
        }
        if (check == APICheckTypeBusinessLogic) {
            // The two kinds exclude each other: in a meeting a create request gives
            // KRCSDKErrorAlreadyInMeeting, outside one a bind request gives
            // KRCSDKErrorNotInMeeting. A device therefore has to be created before the meeting in
            // which it is used.
            const bool inMeeting = Utils::IsInMeeting(m_roomID);
            if (kind == kDeviceOperation && inMeeting) return KRCSDKErrorAlreadyInMeeting;
            if (kind == kConnectionOperation && !inMeeting) return KRCSDKErrorNotInMeeting;
        }
        return KRCSDKErrorSuccess;
    });
    if (checked != KRCSDKErrorSuccess) return checked;
    // The core's code is translated, so its different errors can reach the caller. What became of
    // the request in the room is reported separately through the callbacks further down.
    return ConvertKRCErrorToSDKError(call(*core));
}

// The public form of the predicate above. In a meeting it answers KRCSDKErrorAlreadyInMeeting and
// leaves the output untouched; outside one, missing settings give success with false.
KRCSDKError CDanteOutputHelper::IsSupportDanteOutput(bool &supported) {
    KRC_TP_OP_LOG(2, "IsSupportDanteOutput") << "tracking ";
    const KRCSDKError checked =
        Utils::RunChecks(m_roomID, m_className, "IsSupportDanteOutput", kEverySession, [&](APICheckType check) {
            return check == APICheckTypeBusinessLogic && Utils::IsInMeeting(m_roomID) ? KRCSDKErrorAlreadyInMeeting
                                                                                      : KRCSDKErrorSuccess;
        });
    if (checked == KRCSDKErrorSuccess) supported = IsSupportDanteOutput();
    return checked;
}

// The name is taken through c_str() for the log and for the core, so both see the text up to the
// first null character: a name holding "ab", a null and "c" is used as "ab". The room's answer
// comes back through OnCreateLocalNetworkAudioDevice.
KRCSDKError CDanteOutputHelper::CreateLocalNetworkAudioDevice(const std::string &name, int rxChannelCount,
                                                              int txChannelCount) {
    KRC_TP_OP_LOG(2, "CreateLocalNetworkAudioDevice")
        << ": name = " << MaskedLength(std::string(name.c_str())) << ", rxChannelCount = " << rxChannelCount
        << ", txChannelCount = " << txChannelCount << " ";
    return Command("CreateLocalNetworkAudioDevice", kDeviceOperation, [&](KRC::IKRCDeviceSettingHelper &core) {
        return core.CreateLocalNetworkAudioDevice(Pmx::CStringT<char>(name.c_str()), rxChannelCount, txChannelCount);
    });
}

// Being a device operation, it is refused during a meeting, so connections in use cannot lose
// their device through this call.
KRCSDKError CDanteOutputHelper::DestroyLocalNetworkAudioDevice(const std::string &name) {
    KRC_TP_OP_LOG(2, "DestroyLocalNetworkAudioDevice") << ": name = " << MaskedLength(std::string(name.c_str())) << " ";
    return Command("DestroyLocalNetworkAudioDevice", kDeviceOperation, [&](KRC::IKRCDeviceSettingHelper &core) {
        return core.DestroyLocalNetworkAudioDevice(Pmx::CStringT<char>(name.c_str()));
    });
}

// The log line shows the signal type as the application gave it, the core receives it after
// ToCoreSignal. A value of 5 is therefore logged as 5 and sent as mono.
KRCSDKError CDanteOutputHelper::BindUserAudioConnection(int userID, const LocalNetworkAudioChannelInfo &channel,
                                                        AudioSignalType signalType) {
    KRC_TP_OP_LOG(2, "BindUserAudioConnection") << ": userID = " << userID << ", channel = " << channel.channelName
                                                << ", audio signal type = " << signalType << " ";
    return Command("BindUserAudioConnection", kConnectionOperation, [&](KRC::IKRCDeviceSettingHelper &core) {
        return core.BindUserAudioConnection(userID, ToKRCLocalNetworkAudioChannelInfo(channel),
                                            ToCoreSignal(signalType));
    });
}

// No channel is passed: the participant and the signal type alone say which connection to remove,
// so the type should be the one used for binding.
KRCSDKError CDanteOutputHelper::UnbindUserAudioConnection(int userID, AudioSignalType signalType) {
    KRC_TP_OP_LOG(2, "UnbindUserAudioConnection") << ": userID = " << userID << ", signalType = " << signalType << " ";
    return Command("UnbindUserAudioConnection", kConnectionOperation, [&](KRC::IKRCDeviceSettingHelper &core) {
        return core.UnbindUserAudioConnection(userID, ToCoreSignal(signalType));
    });
}

// Takes no participant, since the channel carries the meeting's mixed audio; otherwise it follows
// the same path as the binding for one user.
KRCSDKError CDanteOutputHelper::BindMixedAudioConnection(const LocalNetworkAudioChannelInfo &channel,
                                                         AudioSignalType signalType) {
    KRC_TP_OP_LOG(2, "BindMixedAudioConnection")
        << ": channel = " << channel.channelName << ", signalType = " << signalType << " ";
    return Command("BindMixedAudioConnection", kConnectionOperation, [&](KRC::IKRCDeviceSettingHelper &core) {
        return core.BindMixedAudioConnection(ToKRCLocalNetworkAudioChannelInfo(channel), ToCoreSignal(signalType));
    });
}

// The signal type is all that tells one mixed connection from another here, and an unknown value
// selects the mono one.
KRCSDKError CDanteOutputHelper::UnbindMixedAudioConnection(AudioSignalType signalType) {
    KRC_TP_OP_LOG(2, "UnbindMixedAudioConnection") << ": signalType = " << signalType << " ";
    return Command("UnbindMixedAudioConnection", kConnectionOperation, [&](KRC::IKRCDeviceSettingHelper &core) {
        return core.UnbindMixedAudioConnection(ToCoreSignal(signalType));
    });
}

// The counterpart of the mixed binding for shared content, with its own core call and its own pair
// of callbacks.
KRCSDKError CDanteOutputHelper::BindShareContentAudioConnection(const LocalNetworkAudioChannelInfo &channel,
                                                                AudioSignalType signalType) {
    KRC_TP_OP_LOG(2, "BindShareContentAudioConnection")
        << ": channel = " << channel.channelName << ", signalType = " << signalType << " ";
    return Command("BindShareContentAudioConnection", kConnectionOperation, [&](KRC::IKRCDeviceSettingHelper &core) {
        return core.BindShareContentAudioConnection(ToKRCLocalNetworkAudioChannelInfo(channel),
                                                    ToCoreSignal(signalType));
    });
}

KRCSDKError CDanteOutputHelper::UnbindShareContentAudioConnection(AudioSignalType signalType) {
    KRC_TP_OP_LOG(2, "UnbindShareContentAudioConnection") << ": signalType = " << signalType << " ";
    return Command("UnbindShareContentAudioConnection", kConnectionOperation, [&](KRC::IKRCDeviceSettingHelper &core) {
        return core.UnbindShareContentAudioConnection(ToCoreSignal(signalType));
    });
}

// Goes through the connection checks as well, so outside a meeting it reports an error and does
// not count as having nothing to unbind.
KRCSDKError CDanteOutputHelper::UnbindAllAudioConnection() {
    KRC_TP_OP_LOG(2, "UnbindAllAudioConnection") << "tracking ";
    return Command("UnbindAllAudioConnection", kConnectionOperation,
                   [](KRC::IKRCDeviceSettingHelper &core) { return core.UnbindAllAudioConnection(); });
}

// Returns only whether the request went out; the list itself reaches the sinks through
// OnListAllAudioConnection.
KRCSDKError CDanteOutputHelper::ListAllAudioConnection() {
    KRC_TP_OP_LOG(2, "ListAllAudioConnection") << "tracking ";
    return Command("ListAllAudioConnection", kConnectionOperation,
                   [](KRC::IKRCDeviceSettingHelper &core) { return core.ListAllAudioConnection(); });
}

// Names the channel alone, without participant or signal type, so the caller does not need to know
// what is bound to it.
KRCSDKError CDanteOutputHelper::UnbindChannelAudio(const LocalNetworkAudioChannelInfo &channel) {
    KRC_TP_OP_LOG(2, "UnbindChannelAudio") << ": channel = " << channel.channelName << " ";
    return Command("UnbindChannelAudio", kConnectionOperation, [&](KRC::IKRCDeviceSettingHelper &core) {
        return core.UnbindChannelAudio(ToKRCLocalNetworkAudioChannelInfo(channel));
    });
}

KRCSDKError CDanteOutputHelper::ListAllUnbindChannel() {
    KRC_TP_OP_LOG(2, "ListAllUnbindChannel") << "tracking ";
    return Command("ListAllUnbindChannel", kConnectionOperation,
                   [](KRC::IKRCDeviceSettingHelper &core) { return core.ListAllUnbindChannel(); });
}

// Does not use Command because it makes no core call and is allowed both in and out of a meeting.
// The core helper must still exist, otherwise the answer is KRCSDKErrorNotInitialized.
KRCSDKError CDanteOutputHelper::GetLocalNetworkAudioDeviceInfo(LocalNetworkAudioDeviceInfo &info) {
    KRC_TP_OP_LOG(2, "GetLocalNetworkAudioDeviceInfo") << "tracking ";
    auto core = GetKRCDeviceSettingHelper().lock();
    if (!core) return KRCSDKErrorNotInitialized;
    auto context = Utils::GetPreMeetingContext(m_roomID).lock();
    if (!context) return KRCSDKErrorFailed;
    // Taken as a copy before the checks, so the value that is tested and the value that is
    // converted at the end are the same even if the context is updated in between.
    const Pmx::OptionalField<KRC::KRCLocalNetworkAudioDeviceInfo> copy = context->GetLocalNetworkAudioDeviceInfo();
    const KRCSDKError checked = Utils::RunChecks(
        m_roomID, m_className, "GetLocalNetworkAudioDeviceInfo", kEverySession, [&](APICheckType check) {
            if (check == APICheckTypeFeatureOption && !IsSupportDanteOutput()) return KRCSDKErrorNotSupported;
            // This condition is what stands before copy.value() below: taking it out would let an
            // absent device info reach that call.
            if (check == APICheckTypeBusinessLogic && (!copy.has_value() || copy.value().networkDeviceName.empty()))
                return KRCSDKErrorNoLocalNetworkAudioDevice;
            return KRCSDKErrorSuccess;
        });
    if (checked != KRCSDKErrorSuccess) return checked;
    info = FromKRCLocalNetworkAudioDeviceInfo(BoundLocalNetworkAudioDeviceInfo(copy.value()));
    return KRCSDKErrorSuccess;
}

// ---- the room's answers --------------------------------------------------------------------------

void CDanteOutputHelper::OnCreateLocalNetworkAudioDevice(int result, const KRC::KRCLocalNetworkAudioDeviceInfo &info) {
    KRC_TP_OP_LOG(2, "OnCreateLocalNetworkAudioDevice") << "tracking ";
    // Bounded once for all sinks, then converted anew for each, so a sink gets a record of its
    // own. The result code is passed on unchanged, and a failed creation uses this same callback.
    const KRC::KRCLocalNetworkAudioDeviceInfo bounded = BoundLocalNetworkAudioDeviceInfo(info);
    CallEachSink(m_sinks, [&](IDanteOutputHelperSink &s) {
        s.OnCreateLocalNetworkAudioDevice(result, FromKRCLocalNetworkAudioDeviceInfo(bounded));
    });
}

void CDanteOutputHelper::OnDestroyLocalNetworkAudioDevice(int result) {
    KRC_TP_OP_LOG(2, "OnDestroyLocalNetworkAudioDevice") << "tracking ";
    CallEachSink(m_sinks, [&](IDanteOutputHelperSink &s) { s.OnDestroyLocalNetworkAudioDevice(result); });
}

void CDanteOutputHelper::OnLocalNetworkAudioDeviceError(const KRC::KRCNetworkAudioError &error) {
    KRC_TP_OP_LOG(2, "OnLocalNetworkAudioDeviceError") << "tracking ";
    CallEachSink(m_sinks,
                 [&](IDanteOutputHelperSink &s) { s.OnLocalNetworkAudioDeviceError(FromKRCNetworkAudioError(error)); });
}

void CDanteOutputHelper::OnBindUserAudioConnection(int result, const CoreConnections &connections) {
    KRC_TP_OP_LOG(2, "OnBindUserAudioConnection") << "tracking ";
    CallEachSink(m_sinks, [&](IDanteOutputHelperSink &s) {
        // Result 0 hands over the complete bounded list. Another result takes the error callback,
        // which has room for one connection only: with two connections in the answer the second is
        // not reported, and with none the fields of an empty record are sent.
        if (result == 0) return s.OnBindUserAudioConnectionSuccess(ToPublic(connections));
        const auto first = First(connections);
        s.OnBindUserAudioConnectionError(result, first.userID, first.channel, Signal(first.signalType));
    });
}

void CDanteOutputHelper::OnUnbindUserAudioConnection(int result, const CoreConnections &connections) {
    KRC_TP_OP_LOG(2, "OnUnbindUserAudioConnection") << "tracking ";
    CallEachSink(m_sinks, [&](IDanteOutputHelperSink &s) {
        if (result == 0) return s.OnUnbindUserAudioConnectionSuccess(ToPublic(connections));
        const auto first = First(connections);
        // The error callback has no channel argument, matching the request, which does not name
        // one either.
        s.OnUnbindUserAudioConnectionError(result, first.userID, Signal(first.signalType));
    });
}

void CDanteOutputHelper::OnBindMixedAudioConnection(int result, const CoreConnections &connections) {
    KRC_TP_OP_LOG(2, "OnBindMixedAudioConnection") << "tracking ";
    CallEachSink(m_sinks, [&](IDanteOutputHelperSink &s) {
        if (result == 0) return s.OnBindMixedAudioConnectionSuccess(ToPublic(connections));
        const auto first = First(connections);
        // The participant is left out because a mixed connection belongs to none. The signal type
        // passes through Signal again, so sinks see only mono, left or right.
        s.OnBindMixedAudioConnectionError(result, first.channel, Signal(first.signalType));
    });
}

void CDanteOutputHelper::OnUnbindMixedAudioConnection(int result, const CoreConnections &connections) {
    KRC_TP_OP_LOG(2, "OnUnbindMixedAudioConnection") << "tracking ";
    CallEachSink(m_sinks, [&](IDanteOutputHelperSink &s) {
        if (result == 0) return s.OnUnbindMixedAudioConnectionSuccess(ToPublic(connections));
        // Only the signal type of the first connection is used, so it makes no difference here
        // whether First has cleared the channel.
        s.OnUnbindMixedAudioConnectionError(result, Signal(First(connections).signalType));
    });
}

void CDanteOutputHelper::OnBindShareContentAudioConnection(int result, const CoreConnections &connections) {
    KRC_TP_OP_LOG(2, "OnBindShareContentAudioConnection") << "tracking ";
    CallEachSink(m_sinks, [&](IDanteOutputHelperSink &s) {
        if (result == 0) return s.OnBindShareContentAudioConnectionSuccess(ToPublic(connections));
        const auto first = First(connections);
        s.OnBindShareContentAudioConnectionError(result, first.channel, Signal(first.signalType));
    });
}

void CDanteOutputHelper::OnUnbindShareContentAudioConnection(int result, const CoreConnections &connections) {
    KRC_TP_OP_LOG(2, "OnUnbindShareContentAudioConnection") << "tracking ";
    CallEachSink(m_sinks, [&](IDanteOutputHelperSink &s) {
        if (result == 0) return s.OnUnbindShareContentAudioConnectionSuccess(ToPublic(connections));
        s.OnUnbindShareContentAudioConnectionError(result, Signal(First(connections).signalType));
    });
}

void CDanteOutputHelper::OnUnbindChannelAudioConnection(int result, const CoreConnections &connections) {
    KRC_TP_OP_LOG(2, "OnUnbindChannelAudioConnection") << "tracking ";
    CallEachSink(m_sinks, [&](IDanteOutputHelperSink &s) {
        if (result == 0) return s.OnUnbindChannelAudioConnectionSuccess(ToPublic(connections));
        // The channel is all this error reports. If the room names one outside the valid range,
        // the sinks get the default channel and cannot tell from it which channel was meant.
        s.OnUnbindChannelAudioConnectionError(result, First(connections).channel);
    });
}

// Has one callback for success and failure, unlike the single unbind answers: sinks have to look
// at the result themselves, and the connection list comes with it in both cases.
void CDanteOutputHelper::OnUnbindAllAudioConnection(int result, const CoreConnections &connections) {
    KRC_TP_OP_LOG(2, "OnUnbindAllAudioConnection") << "tracking ";
    CallEachSink(m_sinks,
                 [&](IDanteOutputHelperSink &s) { s.OnUnbindAllAudioConnection(result, ToPublic(connections)); });
}

void CDanteOutputHelper::OnListAllAudioConnection(int result, const CoreConnections &connections) {
    KRC_TP_OP_LOG(2, "OnListAllAudioConnection") << "tracking ";
    CallEachSink(m_sinks,
                 [&](IDanteOutputHelperSink &s) { s.OnListAllAudioConnection(result, ToPublic(connections)); });
}

// Carries no result code because it is an update and not the answer to a request; sinks get the
// connections in the same bounded form as in the answers.
void CDanteOutputHelper::OnUpdateAudioConnection(const CoreConnections &connections) {
    KRC_TP_OP_LOG(2, "OnUpdateAudioConnection") << "tracking ";
    CallEachSink(m_sinks, [&](IDanteOutputHelperSink &s) { s.OnUpdateAudioConnection(ToPublic(connections)); });
}

void CDanteOutputHelper::OnListAllUnbindChannelConnection(
    int result, const std::vector<KRC::KRCLocalNetworkAudioChannelInfo> &channels) {
    KRC_TP_OP_LOG(2, "OnListAllUnbindChannelConnection") << "tracking ";
    // Bounded and converted ahead of the loop, so the sinks share one list. The list goes out
    // whatever the result is, under the shorter callback name OnListAllUnbindChannel.
    const std::vector<LocalNetworkAudioChannelInfo> list =
        ConvertAll<LocalNetworkAudioChannelInfo, KRC::KRCLocalNetworkAudioChannelInfo>(
            BoundNetworkAudioChannels(channels));
    CallEachSink(m_sinks, [&](IDanteOutputHelperSink &s) { s.OnListAllUnbindChannel(result, list); });
}

void CDanteOutputHelper::OnNotificationReceived(KRC::KRCNotification *notification) {
    // Ignores a missing notification and other names, so a further observer registered on this
    // method would also need its name accepted here.
    if (!notification || notification->GetName() != "kvoLocalNetworkAudioDeviceInfo") return;
    using Value = Pmx::OptionalField<KRC::KRCLocalNetworkAudioDeviceInfo>;
    // The type asked for has to match the one the notification was posted with, including the
    // optional wrapper; when AsKVO yields null the change is dropped without a callback.
    auto *kvo = KRC::AsKVO<Value>(notification);
    if (!kvo) return;
    const Value &value = kvo->GetNewValue();
    CallEachSink(m_sinks, [&](IDanteOutputHelperSink &s) {
        // An absent value is still reported, as a default record, so that sinks learn when the
        // device info is gone and do not keep showing the old one.
        s.OnLocalNetworkAudioDeviceInfoNotification(
            value.has_value() ? FromKRCLocalNetworkAudioDeviceInfo(BoundLocalNetworkAudioDeviceInfo(value.value()))
                              : LocalNetworkAudioDeviceInfo());
    });
}

// Looked up by room ID at each use and handed out as a weak pointer, so callers have to lock it
// and deal with an empty result.
std::weak_ptr<KRC::IKRCDeviceSettingHelper> CDanteOutputHelper::GetKRCDeviceSettingHelper() const {
    return Utils::GetCoreHelper<KRC::IKRCDeviceSettingHelper>(m_roomID);
}

} // namespace KRCSDK
