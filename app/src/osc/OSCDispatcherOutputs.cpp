// The OSC commands that set and read a room's NDI, HWIO and Dante outputs. They go through the room's output models
// by channel, as the operator's choices in the page's tables do: a request shows as pending until the room answers.

#include <QDebug>

#include "outputs/DanteOutputsModel.h"
#include "outputs/HWIOOutputsModel.h"
#include "outputs/NDIOutputsModel.h"
#include "osc/OSCDispatcher.h"
#include "osc/OscRoomAccess.h"
#include "qoscinterface.h"

namespace {

struct NdiWord {
    const char *word;
    int sourceType; // KRCSDK::NDISourceType
};
const NdiWord kNdiWords[] = {
    {"setndicontentoff", 0},           {"setndicontentparticipant", 2},   {"setndiparticipantselection", 2},
    {"setndicontentactivespeaker", 1}, {"setndicontentgallery", 6},       {"setndigalleryselection", 6},
    {"setndicontentscreenshare", 3},   {"setndiscreenshareselection", 3}, {"setndicontentspotlight", 5},
    {"setndicontentpingroup", 4},      {"setndipingroupselection", 4},
};

using IndexField = int32_t KRCSDK::HWIOVideoAssignment::*;
struct HwioWord {
    const char *word;
    int videoType;    // what the content command assigns
    int lookupType;   // what the word stands for when a selection is checked against the row
    IndexField index; // the field that takes the command's index; none for types without one
    bool selection;   // a selection word: with an index argument it refines a row of its own type
};
const HwioWord kHwioWords[] = {
    {"sethwiocontentoff", 0, 0, nullptr, false},
    {"sethwiocontenttestsignal", 3, 0, nullptr, false},
    {"sethwiocontentparticipant", 1, 1, nullptr, false},
    {"sethwioparticipantselection", 1, 1, nullptr, true},
    {"sethwioinputselection", 2, 2, &KRCSDK::HWIOVideoAssignment::virtualInputID, true},
    {"sethwiocontentscreenshare", 4, 4, &KRCSDK::HWIOVideoAssignment::screenShare, false},
    {"sethwioscreenshareselection", 4, 4, &KRCSDK::HWIOVideoAssignment::screenShare, true},
    {"sethwiocontentactivespeaker", 5, 5, nullptr, false},
    {"sethwiocontentpingroup", 6, 6, &KRCSDK::HWIOVideoAssignment::pinGroupScreen, false},
    {"sethwiopingroupselection", 6, 6, &KRCSDK::HWIOVideoAssignment::pinGroupScreen, true},
    {"sethwiocontentspotlight", 7, 7, nullptr, false},
    {"sethwiocontentgallery", 8, 8, &KRCSDK::HWIOVideoAssignment::galleryPage, false},
    {"sethwiogalleryselection", 8, 8, &KRCSDK::HWIOVideoAssignment::galleryPage, true},
};

const HwioWord *hwioWord(const QString &command) {
    for (const HwioWord &w : kHwioWords)
        if (command == QLatin1String(w.word)) return &w;
    return nullptr;
}


} // namespace

int OSCDispatcher::getNdiSourceTypeFromCommand(const QString &command) {
    for (const NdiWord &w : kNdiWords)
        if (command == QLatin1String(w.word)) return w.sourceType;
    return 0;
}

int OSCDispatcher::getHwioAssignmentTypeFromCommand(const QString &command) {
    const HwioWord *w = hwioWord(command);
    return w ? w->lookupType : 0;
}

void OSCDispatcher::onSetNdiContentCommand(const QString &command, const QString &roomId, const QList<QString> &args) {
    if (!m_rooms) return;
    const std::optional<int> channel = readChannel("onSetNdiContentCommand", args, 2);
    if (!channel) return;
    // As the operator's choice in the table: the room's model asks the room and shows the channel pending.
    if (NDIOutputsModel *ndi = m_rooms->ndiOutputs(roomId))
        ndi->chooseContent(*channel, NDIOutputsModel::choiceOfType(getNdiSourceTypeFromCommand(command)));
}

void OSCDispatcher::onSetNdiSelectionCommand(const QString &command, const QString &roomId,
                                             const QList<QString> &args) {
    if (!m_control || !m_rooms) return;
    const std::optional<int> channel = readChannel("onSetNdiSelectionCommand", args, 3);
    if (!channel) return;
    NDIOutputsModel *ndi = m_rooms->ndiOutputs(roomId);
    if (!ndi) return;
    const int type = getNdiSourceTypeFromCommand(command);
    if (ndi->shownSource(*channel).type != type) {
        qCritical() << "onSetNdiSelectionCommand"
                    << "Current channel content type does not match requested selection type";
        return;
    }
    if (command != QLatin1String("setndiparticipantselection")) {
        ndi->chooseSelection(*channel, args.at(2).toInt());
        return;
    }
    const std::optional<KRCSDK::MeetingParticipant> participant =
        participantByName("onSetNdiSelectionCommand", roomId, args.at(2));
    if (participant)
        ndi->chooseParticipant(*channel, participant->userID);
    else if (!m_control->getParticipantsInMeeting(roomId).empty())
        ndi->clearParticipant(*channel); // nobody of that name: the channel shows nobody
}

void OSCDispatcher::onSetHwioModeCommand(const QString &, const QString &roomId, const QList<QString> &args) {
    if (!m_rooms) return;
    const std::optional<int> channel = readChannel("onSetHwioModeCommand", args, 3);
    if (!channel) return;
    bool ok = false;
    const int mode = args.at(2).toInt(&ok);
    if (!ok || (mode != 1 && mode != 2)) {
        qCritical() << "onSetHwioModeCommand"
                    << "Invalid mode index";
        return;
    }
    HWIOOutputsModel *outputs = m_rooms->hwioOutputs(roomId);
    const int row = *channel - 1;
    // A channel that offers one mode has one entry; a second one does not exist.
    const QStringList modes =
        outputs ? outputs->index(row, HWIOOutputsModel::COL_MODE).data(HWIOOutputsModel::ChoicesRole).toStringList()
                : QStringList();
    if (mode > modes.size()) return;
    outputs->setMode(row, modes.at(mode - 1));
}

void OSCDispatcher::onSetHwioContentCommand(const QString &command, const QString &roomId, const QList<QString> &args) {
    if (!m_control || !m_rooms) return;
    const std::optional<int> channel = readChannel("onSetHwioContentCommand", args, 2);
    if (!channel) return;
    HWIOOutputsModel *outputs = m_rooms->hwioOutputs(roomId);
    const int row = *channel - 1;
    KRCSDK::HWIOAssignDeviceInfo shown;
    if (!outputs || !outputs->assignmentFor(row, shown)) return;
    const HwioWord *word = hwioWord(command);
    const int videoType = word ? word->videoType : 0;
    // The requests go through the room's model as the table's editors send them: the channel shows what was asked
    // until the room answers, and the room's refusal after it.
    if (word && word->selection && args.size() == 3) {
        if (word->lookupType != shown.assignmentStatus.videoAssignment.assignmentType) {
            qCritical() << "onSetHwioContentCommand"
                        << "Current channel content video type does not match requested selection type";
            return;
        }
        if (command != QLatin1String("sethwioparticipantselection")) {
            outputs->setSelection(row, args.at(2).toInt());
            return;
        }
        const std::optional<KRCSDK::MeetingParticipant> participant =
            participantByName("onSetHwioContentCommand", roomId, args.at(2));
        if (participant)
            outputs->chooseParticipant(row, participant->userID, true);
        else if (!m_control->getParticipantsInMeeting(roomId).empty())
            outputs->clearParticipant(row); // nobody of that name: the channel shows nobody
        return;
    }
    // An input feeds a virtual camera: without a number it is the first.
    if (videoType == 2) {
        if (outputs->channel(row)->shownMode() == QLatin1String("Input")) outputs->setSelection(row, 1);
        return;
    }
    for (int content = HWIOOutputsModel::HWIO_OFF; content <= HWIOOutputsModel::HWIO_PIN_GROUP; ++content)
        if (HWIOOutputsModel::videoTypeOfContent(content) == videoType) {
            outputs->setContent(row, content);
            return;
        }
}

void OSCDispatcher::onSetHwioResolutionFrameRateCommand(const QString &, const QString &roomId,
                                                        const QList<QString> &args) {
    if (!m_rooms) return;
    const std::optional<int> channel = readChannel("onSetHwioResolutionFrameRateCommand", args, 3);
    if (!channel) return;
    HWIOOutputsModel *outputs = m_rooms->hwioOutputs(roomId);
    KRCSDK::HWIOVideoSettings settings;
    KRCSDK::HWIODeviceConfiguration configuration;
    if (!outputs || !outputs->videoSettingFromText(*channel - 1, args.at(2), settings) ||
        !outputs->configurationFor(*channel - 1, configuration))
        return;
    // The configuration goes to the room, as the table's resolution editor sends it.
    outputs->setResolution(*channel - 1, args.at(2));
}

void OSCDispatcher::onGetHwioSupportedResolutionFrameRateCommand(const QString &, const QString &roomId,
                                                                 const QList<QString> &args) {
    if (!m_rooms || !m_interface) return;
    const std::optional<int> channel = readChannel("onGetHwioSupportedResolutionFrameRateCommand", args, 2);
    if (!channel) return;
    const HWIOOutputsModel *outputs = m_rooms->hwioOutputs(roomId);
    if (!outputs) return;
    const QList<QString> settings = outputs->supportedVideoSettings(*channel - 1);
    if (settings.isEmpty()) return;
    QOscMessage reply = getRoomOutputPrefix(roomId, QStringLiteral("supportedResolutionFrameRateHWIO"));
    for (const QString &text : settings)
        reply << QOscValue(text);
    send(reply);
}

void OSCDispatcher::onSetHwioAudioMixCommand(const QString &, const QString &roomId, const QList<QString> &args) {
    if (!m_rooms) return;
    const std::optional<int> channel = readChannel("onSetHwioAudioMixCommand", args, 3);
    if (!channel) return;
    HWIOOutputsModel *outputs = m_rooms->hwioOutputs(roomId);
    if (!outputs || !outputs->channel(*channel - 1)) return;
    // 1 "Disabled", 2 "Mixed", 3 "ISO" (the participant the channel shows); anything else disables it.
    const int mix = args.at(2).toInt();
    outputs->setAudioMix(*channel - 1, mix >= 1 && mix <= 3 ? mix - 1 : 0);
}

void OSCDispatcher::onSetDanteContentCommand(const QString &command, const QString &roomId,
                                             const QList<QString> &args) {
    if (!m_control || !m_rooms) return;
    if (!hasArgs("onSetDanteContentCommand", args, 2)) return;
    DanteOutputsModel *outputs = m_rooms->danteOutputs(roomId);
    if (!outputs) return;
    const std::optional<int> channel = readChannel("onSetDanteContentCommand", args, 2);
    if (!channel) return;
    const DanteOutputsModel::Channel *shown = outputs->channelAt(*channel - 1);
    if (!shown) return;
    const int channelId = shown->info.channelID;
    if (command == QLatin1String("setdanteparticipantselection") && args.size() == 3) {
        if (outputs->shown(*channel - 1).content != DanteOutputsModel::kUserAudio) {
            qCritical() << "onSetDanteContentCommand"
                        << "Attemping to set participant on channel with resource not set to participant";
            return;
        }
        const std::optional<KRCSDK::MeetingParticipant> participant =
            participantByName("onSetDanteContentCommand", roomId, args.at(2));
        if (participant) outputs->requestParticipant(channelId, participant->userID);
        return;
    }
    const std::pair<const char *, int> contents[] = {
        {"setdantecontentoff", DanteOutputsModel::kOff},
        {"setdantecontentparticipant", DanteOutputsModel::kUserAudio},
        {"setdanteparticipantselection", DanteOutputsModel::kUserAudio},
        {"setdantecontentmix", DanteOutputsModel::kMixedAudio},
        {"setdantecontentscreenshare", DanteOutputsModel::kShareAudio},
    };
    for (const auto &[word, content] : contents)
        if (command == QLatin1String(word)) outputs->requestContent(channelId, content);
}

void OSCDispatcher::onGetNdiChannelConfigCommand(const QString &, const QString &roomId, const QList<QString> &args) {
    if (!m_rooms || !m_interface) return;
    const std::optional<int> channel = readChannel("onGetNdiChannelConfigCommand", args, 2);
    if (!channel) return;
    const NDIOutputsModel *ndi = m_rooms->ndiOutputs(roomId);
    if (!ndi) return;
    QOscMessage reply = getRoomOutputPrefix(roomId, QStringLiteral("channelConfigNDI"));
    reply << QOscValue(*channel) << QOscValue(ndi->channelStatus(*channel)) << QOscValue(ndi->contentText(*channel))
          << QOscValue(ndi->selectionBoxText(*channel));
    send(reply);
}

void OSCDispatcher::onGetHwioChannelConfigCommand(const QString &, const QString &roomId, const QList<QString> &args) {
    if (!m_rooms || !m_interface) return;
    const std::optional<int> channel = readChannel("onGetHwioChannelConfigCommand", args, 2);
    if (!channel) return;
    const HWIOOutputsModel *outputs = m_rooms->hwioOutputs(roomId);
    const int row = *channel - 1;
    if (!outputs) return;
    using M = HWIOOutputsModel;
    // A channel the room does not list reads as an empty one.
    const bool listed = outputs->channel(row) != nullptr;
    auto cell = [&](int column, int role) { return outputs->index(row, column).data(role); };
    // A participant is shown on a button, not as a choice: its selection reads empty.
    const bool participant = cell(M::COL_SELECTION, M::EditorKindRole).toString() == QLatin1String("participant");
    QOscMessage reply = getRoomOutputPrefix(roomId, QStringLiteral("channelConfigHWIO"));
    reply << QOscValue(cell(M::COL_STATUS, M::StateRole).toInt() == M::Active)
          << QOscValue(cell(M::COL_NAME, Qt::DisplayRole).toString())
          << QOscValue(listed ? cell(M::COL_MODE, M::ChoiceRole).toInt() + 1 : 0)
          << QOscValue(outputs->contentOf(row) + 1)
          << QOscValue(participant ? QString() : cell(M::COL_SELECTION, Qt::DisplayRole).toString())
          << QOscValue(cell(M::COL_RESOLUTION, Qt::DisplayRole).toString())
          << QOscValue(outputs->audioMixOf(row) + 1);
    send(reply);
}

void OSCDispatcher::onGetDanteChannelConfigCommand(const QString &, const QString &roomId, const QList<QString> &args) {
    if (!m_rooms || !m_interface) return;
    const std::optional<int> channel = readChannel("onGetDanteChannelConfigCommand", args, 2);
    if (!channel) return;
    const DanteOutputsModel *outputs = m_rooms->danteOutputs(roomId);
    if (!outputs) return;
    const int row = *channel - 1;
    // The selection reads as empty: a participant channel shows a button there, not a choice of texts.
    QOscMessage reply = getRoomOutputPrefix(roomId, QStringLiteral("channelConfigDante"));
    reply << QOscValue(*channel) << QOscValue(outputs->liveAt(row)) << QOscValue(outputs->contentTextAt(row))
          << QOscValue(QString()) << QOscValue(outputs->signalTextAt(row));
    send(reply);
}

void OSCDispatcher::onGetNdiChannelCountCommand(const QString &, const QString &roomId, const QList<QString> &) {
    if (!m_rooms || !m_interface) return;
    if (const NDIOutputsModel *ndi = m_rooms->ndiOutputs(roomId))
        send(getRoomOutputPrefix(roomId, QStringLiteral("channelCountNDI")) << QOscValue(ndi->channelCount()));
}

void OSCDispatcher::onGetHwioChannelCountCommand(const QString &, const QString &roomId, const QList<QString> &) {
    if (!m_rooms || !m_interface) return;
    if (const HWIOOutputsModel *outputs = m_rooms->hwioOutputs(roomId))
        send(getRoomOutputPrefix(roomId, QStringLiteral("channelCountHWIO")) << QOscValue(outputs->rowCount()));
}

void OSCDispatcher::onGetDanteChannelCountCommand(const QString &, const QString &roomId, const QList<QString> &) {
    if (!m_rooms || !m_interface) return;
    if (const DanteOutputsModel *outputs = m_rooms->danteOutputs(roomId))
        send(getRoomOutputPrefix(roomId, QStringLiteral("channelCountDante")) << QOscValue(outputs->rowCount()));
}
