#pragma once
// A room page in a meeting with every output family filled from sample room records: long names that start alike
// on two outputs, NDI, HWIO and Dante rows in each state (held, asked and unanswered, refused, automatic).

#include <string>
#include <vector>

#include "HWIOFixture.h"
#include "KRCSDKError.h"
#include "NDISourceFixture.h"
#include "ParticipantModelFixture.h"
#include "outputs/DanteOutputsModel.h"
#include "outputs/KRDanteTableWidget.h"
#include "outputs/KRHWIOTableWidget.h"
#include "outputs/KRNDITableWidget.h"
#include "outputs/NDIOutputsModel.h"
#include "room/KRPageWidget.h"
#include "room/RoomSession.h"

namespace filledpage {

inline KRCSDK::NDIPinnedSource ndi(int channel, int type, int id = 0, int number = 0) {
    return ndiSource(channel, type, id, number);
}

inline KRCSDK::LocalNetworkAudioDeviceInfo dante(int channels) {
    KRCSDK::LocalNetworkAudioDeviceInfo info;
    info.rxChannels.resize(2);
    for (int i = 1; i <= channels; ++i) {
        KRCSDK::LocalNetworkAudioChannelInfo c;
        c.channelID = i;
        c.channelName = "Room Tx " + std::to_string(i);
        info.txChannels.push_back(c);
    }
    return info;
}

inline KRCSDK::NetworkAudioBroadcastConnectionInfo connection(int channel, int resource, int user, int signal) {
    KRCSDK::NetworkAudioBroadcastConnectionInfo c;
    c.channel.channelID = channel;
    c.resourceType = resource;
    c.userID = user;
    c.signalType = signal;
    c.state = 1;
    return c;
}

// The room's hardware outputs: two devices, a channel showing a participant and one a gallery.
inline KRCSDK::HWIOInfo hwioDevices() {
    using namespace hwiofx;
    KRCSDK::HWIOChannelInfo stage = outputChannel(2, "Stage Left");
    stage.assignmentStatus.videoAssignment = {1, "GUID-60", 0, 0, 0, 0, 0, 0, 0};
    stage.assignmentStatus.audioAssignment = {1, "GUID-60", 0};
    KRCSDK::HWIOChannelInfo gallery = outputChannel(3);
    gallery.assignmentStatus.videoAssignment = {8, "", 0, 0, 0, 0, 2, 3, 3};
    gallery.assignmentStatus.audioAssignment = {3, "", 0};
    return info({device(1, {bothWaysChannel(1), stage, gallery, inputChannel(4)}),
                 device(2, {outputChannel(1, "Auditorium Confidence Monitor Left"), outputChannel(2)})});
}

// The page named, paired and in a meeting, its tables filled through its room object `room`. `danteChannels` transmit
// channels.
inline void fillRoomPage(KRPageWidget &page, RoomSession &room, int danteChannels = 6) {
    page.setRoomName(QStringLiteral("Boardroom"));
    page.setRoomId(QStringLiteral("room-1"));
    page.roomPaired();
    page.meetingJoined();
    // Two long names that start alike, on two outputs.
    std::vector<KRCSDK::MeetingParticipant> people = fixtureParticipants();
    const QString common = QStringLiteral("Maximiliane Konstantinopoulou-Wetherington ");
    people.push_back(participant(common + QStringLiteral("(Lisbon)"), 60));
    people.push_back(participant(common + QStringLiteral("(Oslo)"), 61));
    page.setParticipants(people);
    page.getNDITableWidget()->processNDIPersistentSourcesEvents({ndi(6, 1)});
    KRCSDK::NDIUsageInfo usage;
    usage.isNDIEnabled = true;
    usage.maxNDICount = 8;
    usage.ndiSources = {ndi(1, 2, 42), ndi(2, 6, 0, 1), ndi(3, 1), ndi(4, 3, 0, 2), ndi(5, 4, 0, 1), ndi(7, 2, 61)};
    page.getNDITableWidget()->processNDIEvents(usage);
    page.getNDITableWidget()->updateAllChannelStatus();
    // A request the room has not answered yet, and one it refused: the room's state with the reason.
    NDIOutputsModel *ndiOutputs = page.getNDITableWidget()->outputsModel();
    ndiOutputs->setConnectionState(KR_IN_MEETING);
    ndiOutputs->chooseContent(8, NDIOutputsModel::Screenshare);
    ndiOutputs->chooseContent(6, NDIOutputsModel::Spotlight);
    ndiOutputs->refuse(6, KRCSDK::KRCSDKErrorNDINotSupported);

    // As the room's report arrives: its object writes the model, then the page shows the section.
    const KRCSDK::HWIOInfo hwioInfo = hwioDevices();
    emit room.hwio_deviceListUpdate(hwioInfo);
    page.updateHWIODevices(hwioInfo);
    page.getHWIOTableWidget()->setAutoAssign_enabled(true);
    page.getHWIOTableWidget()->updateNextAutoAssignIconRow();
    page.getNDITableWidget()->setAutoAssign_enabled(true);
    page.getNDITableWidget()->updateNextAutoAssignIconRow();

    emit room.localNetworkAudioDeviceInfoNotification(dante(danteChannels));
    page.onLocalNetworkAudioDeviceInfoNotification(dante(danteChannels));
    page.getDanteTableWidget()->onListAllAudioConnections({connection(1, 0, 60, 0), connection(3, 0, 44, 0),
                                                           connection(4, 1, 0, 1), connection(5, 2, 0, 2),
                                                           connection(6, 0, 0, 0)});
    // One pick the room has not answered yet, one it refused.
    page.getDanteTableWidget()->outputsModel()->requestParticipant(3, 43);
    page.getDanteTableWidget()->outputsModel()->refuse(3, 1);
    page.getDanteTableWidget()->outputsModel()->requestParticipant(6, 45);
    page.getDanteTableWidget()->setAutoAssign_enabled(true);
    page.getDanteTableWidget()->updateNextAutoAssignIconRow();
}

} // namespace filledpage
