#pragma once
// The outputs a benchmark's paged room offers, told to the page (the hardware card and the Dante device written into
// the room's models first, as the room's object writes the room's reports): a usage report of `ndi` NDI outputs, one
// hardware card of `hwio` output channels and `dante` Dante transmit channels; every channel the page then shows (all
// but the two Dante channels kept for the room) is made a participant channel.

#include <string>

#include "outputs/DanteOutputsModel.h"
#include "outputs/HWIOOutputsModel.h"
#include "outputs/KRDanteTableWidget.h"
#include "outputs/KRHWIOTableWidget.h"
#include "outputs/KRNDITableWidget.h"
#include "outputs/NDIOutputsModel.h"
#include "room/KRPageWidget.h"
#include "room/RoomOutputs.h"
#include "room/RoomSession.h"

namespace benchpage {

inline void offerParticipantOutputs(RoomSession &room, KRPageWidget &page, int ndi, int hwio, int dante) {
    KRCSDK::NDIUsageInfo usage;
    usage.isNDIEnabled = true;
    usage.maxNDICount = ndi;
    page.processNDIEvents(usage);
    KRCSDK::HWIOInfo card;
    card.isServiceAvailable = true;
    card.deviceInfos.resize(1);
    card.deviceInfos[0].deviceID = 1;
    card.deviceInfos[0].name = "Card";
    for (int ch = 1; ch <= hwio; ++ch) {
        KRCSDK::HWIOChannelInfo c;
        c.channelID = ch;
        c.modality = 2;
        // An output setting the table can show: a channel without one is no output.
        c.supportedOutputVideoSettings.push_back({2, 6, 2});
        card.deviceInfos[0].channelInfos.push_back(c);
    }
    room.outputs()->hwio()->updateHWIODevices(card);
    page.updateHWIODevices(card);
    KRCSDK::LocalNetworkAudioDeviceInfo device;
    device.rxChannels.resize(2);
    for (int ch = 1; ch <= dante; ++ch) {
        KRCSDK::LocalNetworkAudioChannelInfo c;
        c.channelID = ch;
        c.channelName = "Tx " + std::to_string(ch);
        device.txChannels.push_back(c);
    }
    room.outputs()->dante()->setDevice(device);
    page.onLocalNetworkAudioDeviceInfoNotification(device);
    KRNDITableWidget *ndiTable = page.getNDITableWidget();
    for (int channel = 1; channel <= ndiTable->rowCount(); ++channel)
        ndiTable->outputsModel()->chooseContent(channel, NDIOutputsModel::Participant);
    HWIOOutputsModel *hw = page.getHWIOTableWidget()->outputsModel();
    for (int r = 0; r < hw->rowCount(); ++r)
        hw->setContent(r, HWIOOutputsModel::HWIO_PARTICIPANT);
    DanteOutputsModel *dt = page.getDanteTableWidget()->outputsModel();
    for (int r = 2; r < dt->rowCount(); ++r)
        dt->requestContent(dt->channelAt(r)->info.channelID, DanteOutputsModel::kUserAudio);
}

} // namespace benchpage
