#pragma once
// The simulated room's own settings: the controller's generic settings, the silence ringer, the
// room profiles, the password of the room computer's account and the meeting statistics. Each request is checked field by field as a room checks it; a refused one is
// recorded as a violation, answered with a non-zero result and changes nothing; an accepted one
// changes the model and yields the notice of the new state. Plain data; the simulator keeps one on
// its I/O thread.

#include <string>
#include <vector>

#include "KaloPresence/kalobox_control.pb.h"
#include "RoomDeviceModels.h"

namespace roomsim {

class RoomSettingsModel {
public:
    // Two profiles, the first selected; every generic setting off; the ringer on.
    RoomSettingsModel();

    // False when the request is not one of these settings'.
    bool HandlePt(const pb::PTRequestProto &request, DeviceOutcome &out);
    // The meeting statistics: switching the periodic snapshot on (one snapshot at once) or off, and a diagnostic
    // snapshot on request. False for any other meeting request.
    bool HandleMeeting(const pb::MeetingRequestProto &request, DeviceOutcome &out);
    // The parts of the room's init snapshot that these settings feed.
    void FillSnapshot(pb::PTInitInfos &snapshot) const;

    const pb::PTGenericSettingsInfo &Generic() const { return m_generic; }
    bool SilenceRinger() const { return m_silenceRinger; }

    static constexpr int kRefused = 1;

    // The room computer's account (empty: the room reports none, and refuses a password change) and the
    // password changes it took, as they came on the wire (never in clear).
    std::string osAccountName = "RoomAdmin";
    std::vector<pb::ChangeWindowsPasswordREQ> passwordChanges;
    bool statisticsRefreshing = false;
    static constexpr int kStatisticalInfoEvent = 87; // the meeting event of the statistics request and notice
    static constexpr int kDiagnosticStatistics = 1;

private:
    pb::KaloPresenceMessage Notice(pb::PTRequestProto::PtEvent type) const;

    pb::PTGenericSettingsInfo m_generic;
    pb::RoomProfileList m_profiles;
    bool m_silenceRinger = false;
};

} // namespace roomsim
