#pragma once
// The simulated room's NDI, HWIO and network-audio (Dante) models: each request is checked field by
// field as a room checks it; a request the room would refuse is recorded as a violation, answered
// with a non-zero result and changes nothing; an accepted one changes the model and yields the
// notification that reports the change. Plain data; the simulator keeps one on its I/O thread.

#include <map>
#include <string>
#include <vector>

#include "KaloPresence/kalobox_control.pb.h"
#include "RoomModel.h"

namespace roomsim {

// What one request leads to: the result of the room's generic answer, the violations found and the
// messages the room pushes afterwards, in order.
struct DeviceOutcome {
    int result = 0;
    std::vector<std::string> violations;
    std::vector<pb::KaloPresenceMessage> pushes;
    // The room sends nothing at all for the request: no answer, no notification.
    bool silent = false;

    // Records what the room refuses; the answer's result becomes 1 unless a more telling one is set.
    void Refuse(const std::string &what) {
        violations.push_back(what);
        if (result == 0) result = 1;
    }
};

class RoomDeviceModels {
public:
    // Gives the room's HWIO card two channels (an input and an output) when it has none.
    explicit RoomDeviceModels(RoomModel &model);

    // False when the request is not one of these models'; the caller answers it then.
    bool HandlePt(const pb::PTRequestProto &request, DeviceOutcome &out);
    bool HandleMeeting(const pb::MeetingRequestProto &request, DeviceOutcome &out);

    // State for the tests.
    // The room's usage info as it reports it now (valid until the next call).
    const pb::NDIUsageInfo &NdiUsage() const {
        m_usage = m_model.NdiUsage();
        return m_usage;
    }
    const std::vector<pb::NDISourceInfo> &PersistentNdi() const { return m_persistent; }
    bool HasLocalDanteDevice() const { return m_hasLocalDevice; }
    const pb::LocalNetworkAudioDeviceInfo &LocalDanteDevice() const { return m_localDevice; }
    const std::vector<pb::NetworkAudioBroadcastConnectionInfo> &Connections() const { return m_connections; }

    // While set, the room refuses every output assignment (NDI pin or unpin, HWIO assignment, Dante
    // binding or unbinding): it answers with a non-zero result and changes nothing. Not a violation.
    bool refuseAssignments = false;
    // While set, the room takes no output assignment and answers none: nothing comes back for it. Not a violation.
    bool ignoreAssignments = false;
    // With ignoreAssignments: a HWIO assignment or an NDI pin, unpin or kept source is done all the same, only its
    // answer is lost.
    bool takeIgnoredAssignments = false;

    static constexpr int kMaxDanteChannels = 64;
    // The room's virtual audio devices that network audio devices can back.
    static constexpr const char *kVirtualMicrophone = "mic-1";
    static constexpr const char *kVirtualSpeaker = "spk-1";

private:
    void NdiSettings(const pb::PTRequestProto &request, DeviceOutcome &out);
    void NdiUsage(const pb::MeetingRequestProto &request, DeviceOutcome &out);
    void Hwio(const pb::PTRequestProto &request, DeviceOutcome &out);
    void LocalDante(const pb::PTRequestProto &request, DeviceOutcome &out);
    void VirtualAudio(const pb::PTRequestProto &request, DeviceOutcome &out);
    void Broadcast(const pb::MeetingRequestProto &request, DeviceOutcome &out);

    bool CheckNdiSource(const pb::NDISourceInfo &source, DeviceOutcome &out) const;
    // The channels a device-wide (no channel) or channel request names; false (with the result
    // and the violation) for an unknown device or channel.
    bool Targets(int deviceId, bool hasChannel, int channelId, DeviceOutcome &out, const std::string &what,
                 std::vector<pb::HWIOChannelInfo *> &targets);
    // Empty when every payload the assignment types need is there.
    static std::string AssignmentFault(const pb::HWIOAssignmentStatus &status);
    bool CheckTxChannel(const pb::LocalNetworkAudioChannelInfo &channel, DeviceOutcome &out,
                        const std::string &what) const;

    RoomModel &m_model;
    mutable pb::NDIUsageInfo m_usage;
    std::vector<pb::NDISourceInfo> m_persistent;
    bool m_hasLocalDevice = false;
    pb::LocalNetworkAudioDeviceInfo m_localDevice;
    std::vector<pb::NetworkAudioBroadcastConnectionInfo> m_connections;
};

} // namespace roomsim
