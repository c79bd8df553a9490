// The OSC commands that set and read a room's NDI, HWIO and Dante outputs: each family's own commands, and each
// family's channel count. They ask the room through the SDK facade with records made from what the page's output models
// show of the channel; the page shows the room's answer. The mode command chooses the channel's mode as the operator
// does in the table.

#include <QDebug>

#include "common/AppLog.h"
#include "osc/OSCDispatcher.h"
#include "osc/OscRoomAccess.h"
#include "outputs/DanteOutputsModel.h"
#include "outputs/HWIOOutputsModel.h"
#include "outputs/NDIOutputsModel.h"
#include "qoscinterface.h"
#include "sdk/KRCSDKDelegate.h"

namespace {

// One row per NDI command word. A content word and the selection word that refines it carry the
// same source type, which lets the selection handler compare the word's type with the one the
// channel shows.
struct NdiWord {
    const char *word;
    KRCSDK::NDISourceType sourceType;
};
// Words are matched in full and with case, so a new command needs its own lower-case row here. A
// word without a row falls back to the same type as setndicontentoff.
const NdiWord kNdiWords[] = {
    {"setndicontentoff", KRCSDK::NDISourceTypeNone},
    {"setndicontentparticipant", KRCSDK::NDISourceTypeUser},
    {"setndiparticipantselection", KRCSDK::NDISourceTypeUser},
    {"setndicontentactivespeaker", KRCSDK::NDISourceTypeActiveSpeaker},
    {"setndicontentgallery", KRCSDK::NDISourceTypeGallery},
    {"setndigalleryselection", KRCSDK::NDISourceTypeGallery},
    {"setndicontentscreenshare", KRCSDK::NDISourceTypeShare},
    {"setndiscreenshareselection", KRCSDK::NDISourceTypeShare},
    {"setndicontentspotlight", KRCSDK::NDISourceTypeSpotlightGroup},
    {"setndicontentpingroup", KRCSDK::NDISourceTypePinGroup},
    {"setndipingroupselection", KRCSDK::NDISourceTypePinGroup},
};

using IndexField = int32_t KRCSDK::HWIOVideoAssignment::*;
// What one HWIO command word assigns and how its optional index is used. The two types differ only
// for the test signal, which assigns 3 but is looked up as 0. The index is a pointer to member, so
// one statement in the content handler can fill whichever field the word calls for.
struct HwioWord {
    const char *word;
    int videoType;    // what the content command assigns
    int lookupType;   // what the word stands for when a selection is checked against the row
    IndexField index; // the field that takes the command's index; none for types without one
    bool selection;   // a selection word: with an index argument it refines a row of its own type
};
// Input has only a selection word: sent without an index argument, it acts as the content command
// and picks input 1. Each selection row must keep both types equal, since the type checked against
// the channel is then assigned to it again.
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

// The result points into the static table, so it stays valid and nobody frees it. It is null for a
// word that has no row, which callers must handle.
const HwioWord *hwioWord(const QString &command) {
    for (const HwioWord &w : kHwioWords)
        if (command == QLatin1String(w.word)) return &w;
    return nullptr;
}

} // namespace

// An unknown word gives the None type, exactly as the off word does, so the result alone cannot
// tell a caller whether the word was known.
KRCSDK::NDISourceType OSCDispatcher::getNdiSourceTypeFromCommand(const QString &command) {
    for (const NdiWord &w : kNdiWords)
        if (command == QLatin1String(w.word)) return w.sourceType;
    return KRCSDK::NDISourceTypeNone;
}

// Returns the lookup type, not the type that is assigned: sethwiocontenttestsignal gives 0 here,
// as does an unknown word. Code that needs the type to send has to read videoType from the row
// instead.
int OSCDispatcher::getHwioAssignmentTypeFromCommand(const QString &command) {
    const HwioWord *w = hwioWord(command);
    return w ? w->lookupType : 0;
}

// Assigns the kind of content with source id 0 and source index 1. A third argument is ignored
// here; choosing a participant, page or share is left to the selection handler.
void OSCDispatcher::onSetNdiContentCommand(const QString &command, const QString &roomId, const QList<QString> &args) {
    if (!m_krcSdkDelegate) return;
    const std::optional<int> channel = readChannel("onSetNdiContentCommand", args, 2);
    if (!channel) return;
    // The channel number is the NDI index; the room ignores a room id it does not know, so no page is needed.
    m_krcSdkDelegate->onNdiAssignChannel(roomId, 0, getNdiSourceTypeFromCommand(command), *channel,
                                         KRCSDK::ConfInstTypeCurrentConference, 1, true, 2, 2);
}

// Refines what an NDI channel already shows: argument 1 is the channel, argument 2 the
// participant's name or an index. For example, setndigalleryselection with channel 3 and "2" is
// sent as source id 0 and source index 2, provided channel 3 shows a gallery.
void OSCDispatcher::onSetNdiSelectionCommand(const QString &command, const QString &roomId,
                                             const QList<QString> &args) {
    if (!m_krcSdkDelegate || !m_mainWindow) return;
    const std::optional<int> channel = readChannel("onSetNdiSelectionCommand", args, 3);
    if (!channel) return;
    const NDIOutputsModel *ndi = outputsOf<NDIOutputsModel>(roomId);
    if (!ndi) return;
    const KRCSDK::NDISourceType type = getNdiSourceTypeFromCommand(command);
    // A selection refines only a channel whose content is already of its kind.
    if (ndi->shownSource(*channel).type != type) {
        AppLog::critical(AppLog::spaced("onSetNdiSelectionCommand",
                                        "Current channel content type does not match requested selection type"));
        return;
    }
    // Only one of these two changes: a participant is chosen by user id and keeps index 1, any
    // other kind is chosen by index and keeps id 0.
    int sourceId = 0;
    int sourceTypeIndex = 1;
    if (command == QLatin1String("setndiparticipantselection")) {
        const std::optional<int> userId = participantId(roomId, args.at(2));
        // Nothing is sent when the meeting has no participants. A name that nobody has gives 0
        // instead, and the request then goes out with source id 0, as the content command sends
        // it.
        if (!userId) return;
        sourceId = *userId;
    } else {
        sourceTypeIndex = args.at(2).toInt();
    }
    m_krcSdkDelegate->onNdiAssignChannel(roomId, sourceId, type, *channel, KRCSDK::ConfInstTypeCurrentConference,
                                         sourceTypeIndex, true, 2, 2);
}

void OSCDispatcher::onSetHwioModeCommand(const QString &, const QString &roomId, const QList<QString> &args) {
    if (!m_krcSdkDelegate || !m_mainWindow) return;
    const std::optional<int> channel = readChannel("onSetHwioModeCommand", args, 3);
    if (!channel) return;
    bool ok = false;
    const int mode = args.at(2).toInt(&ok);
    // The ok flag catches text that is not a number, and the range check keeps the index mode - 1
    // used below from going negative.
    if (!ok || (mode != 1 && mode != 2)) {
        AppLog::critical(AppLog::spaced("onSetHwioModeCommand", "Invalid mode index"));
        return;
    }
    HWIOOutputsModel *outputs = outputsOf<HWIOOutputsModel>(roomId);
    // Channels count from 1 for the controller while model rows count from 0, so channel 2 is row
    // 1.
    const int row = *channel - 1;
    // The entry of the channel's mode list, chosen as the operator chooses it. A channel that offers one mode has
    // one entry; a second one does not exist.
    const QStringList modes =
        outputs ? outputs->index(row, HWIOOutputsModel::COL_MODE).data(HWIOOutputsModel::ChoicesRole).toStringList()
                : QStringList();
    // This also covers a missing table: without a model the list is empty, and a mode of 1 or 2 is
    // larger than 0. The model pointer is therefore not null below, and mode - 1 is within the
    // list.
    if (mode > modes.size()) return;
    outputs->setMode(row, modes.at(mode - 1));
}

// Edits a copy of the channel's current assignment and sends the whole record, so fields not
// touched here go back as the model gave them. Both content and selection words come here; a
// selection word without its index argument acts as a content word, so sethwiogalleryselection
// with just a channel assigns gallery page 1.
void OSCDispatcher::onSetHwioContentCommand(const QString &command, const QString &roomId, const QList<QString> &args) {
    if (!m_krcSdkDelegate || !m_mainWindow) return;
    const std::optional<int> channel = readChannel("onSetHwioContentCommand", args, 2);
    if (!channel) return;
    const HWIOOutputsModel *outputs = outputsOf<HWIOOutputsModel>(roomId);
    KRCSDK::HWIOAssignDeviceInfo info;
    if (!outputs || !outputs->assignDeviceInfo_forRow(*channel - 1, info)) return;
    KRCSDK::HWIOVideoAssignment &video = info.assignmentStatus.videoAssignment;
    KRCSDK::HWIOAudioAssignment &audio = info.assignmentStatus.audioAssignment;
    // New content drops the earlier participant and audio choice. The video type is left alone at
    // this point because the selection check below still has to compare it with the word's type.
    video.userGuid = "0";
    audio.userGuid = "0";
    audio.assignmentType = 0;

    const HwioWord *word = hwioWord(command);
    // A content word uses the first page, share, group or input; a selection word with its index argument refines a
    // channel of its own type.
    int index = 1;
    if (word && word->selection && args.size() == 3) {
        if (getHwioAssignmentTypeFromCommand(command) != video.assignmentType) {
            AppLog::critical(
                AppLog::spaced("onSetHwioContentCommand",
                               "Current channel content video type does not match requested selection type"));
            return;
        }
        if (command == QLatin1String("sethwioparticipantselection")) {
            // The list is held in a local because firstNamed returns a pointer into it. With no
            // participants nothing is sent; with a name that nobody has, the guid stays "0" and
            // the assignment is still sent.
            const std::vector<KRCSDK::MeetingParticipant> participants =
                m_krcSdkDelegate->getParticipantsInMeeting(roomId);
            if (participants.empty()) return;
            if (const KRCSDK::MeetingParticipant *p = firstNamed(participants, args.at(2)))
                video.userGuid = p->userGuid;
        } else {
            index = args.at(2).toInt();
        }
    }
    // Overwriting the type is only possible after the selection check has read the old one. An
    // unknown word assigns 0, the same as sethwiocontentoff.
    video.assignmentType = word ? word->videoType : 0;
    // Writes only the field that the word names; the other index fields keep the values of the
    // record.
    if (word && word->index) video.*(word->index) = index;
    // An input brings its own sound: audio is set to the same input as the video. With
    // sethwioinputselection and "3" on a channel of type 2, virtualInputID becomes 3 in both
    // assignments.
    if (video.assignmentType == 2) {
        audio.assignmentType = 2;
        audio.virtualInputID = index;
    }
    m_krcSdkDelegate->onHwioAssignChannel(roomId, info);
}

void OSCDispatcher::onSetHwioResolutionFrameRateCommand(const QString &, const QString &roomId,
                                                        const QList<QString> &args) {
    if (!m_krcSdkDelegate || !m_mainWindow) return;
    const std::optional<int> channel = readChannel("onSetHwioResolutionFrameRateCommand", args, 3);
    if (!channel) return;
    const HWIOOutputsModel *outputs = outputsOf<HWIOOutputsModel>(roomId);
    KRCSDK::HWIOVideoSettings settings;
    // The requested setting arrives as text and has to be turned into a record by the model for
    // this channel's row. When that fails, nothing is sent to the room.
    if (!outputs || !outputs->getSupportedHwioVideoSettingFromString(*channel - 1, args.at(2), settings)) return;
    KRCSDK::HWIODeviceConfiguration configuration;
    if (!outputs->deviceConfiguration_forRow(*channel - 1, configuration)) return;
    // Replaces just the video settings in the configuration read from the row, so the rest of it
    // is sent back unchanged.
    configuration.configuration.videoSettings = settings;
    // The room applies it; the channel shows the new setting once the room confirms it.
    m_krcSdkDelegate->onHwioConfigureChannel(roomId, configuration);
}

void OSCDispatcher::onGetHwioSupportedResolutionFrameRateCommand(const QString &, const QString &roomId,
                                                                 const QList<QString> &args) {
    if (!m_krcSdkDelegate || !m_mainWindow || !m_interface) return;
    const std::optional<int> channel = readChannel("onGetHwioSupportedResolutionFrameRateCommand", args, 2);
    if (!channel) return;
    const HWIOOutputsModel *outputs = outputsOf<HWIOOutputsModel>(roomId);
    if (!outputs) return;
    const QList<QString> settings = outputs->getSupportedHwioVideoSettings(*channel - 1);
    // A channel without supported settings gets no reply at all, rather than one with an empty
    // list.
    if (settings.isEmpty()) return;
    QOscMessage reply = getRoomOutputPrefix(roomId, QStringLiteral("supportedResolutionFrameRateHWIO"));
    // Each setting becomes a separate argument after the room's own fields, so the length of the
    // reply varies with the channel.
    for (const QString &text : settings)
        reply << QOscValue(text);
    send(reply);
}

// Changes only the audio half of the channel's assignment. The record starts as the row's current
// one, so the video content is sent back as it was.
void OSCDispatcher::onSetHwioAudioMixCommand(const QString &, const QString &roomId, const QList<QString> &args) {
    if (!m_krcSdkDelegate || !m_mainWindow) return;
    const std::optional<int> channel = readChannel("onSetHwioAudioMixCommand", args, 3);
    if (!channel) return;
    const HWIOOutputsModel *outputs = outputsOf<HWIOOutputsModel>(roomId);
    KRCSDK::HWIOAssignDeviceInfo info;
    if (!outputs || !outputs->assignDeviceInfo_forRow(*channel - 1, info)) return;
    KRCSDK::HWIOAudioAssignment &audio = info.assignmentStatus.audioAssignment;
    // 2 "Mixed", 3 "ISO" (the participant the channel shows, "0" without one); anything else disables it.
    const int mix = args.at(2).toInt();
    // The controller's numbers are not the assignment types: 2 becomes type 3 and 3 becomes type
    // 1. Text that is not a number reads as 0 and so ends in the disabling branch.
    if (mix == 2) {
        audio.assignmentType = 3;
    } else if (mix == 3) {
        audio.assignmentType = 1;
        audio.userGuid = outputs->getSelectedPartcipantGuid(*channel - 1).toStdString();
    } else {
        audio.assignmentType = 0;
    }
    m_krcSdkDelegate->onHwioAssignChannel(roomId, info);
}

// Binds or unbinds one Dante channel, always with a mono signal when binding. Unlike the NDI and
// HWIO content commands, which treat an unknown word as off, this one does nothing for a word it
// does not list.
void OSCDispatcher::onSetDanteContentCommand(const QString &command, const QString &roomId,
                                             const QList<QString> &args) {
    if (!m_krcSdkDelegate || !m_mainWindow) return;
    if (!hasArgs("onSetDanteContentCommand", args, 2)) return;
    const DanteOutputsModel *outputs = outputsOf<DanteOutputsModel>(roomId);
    if (!outputs) return;
    const std::optional<int> channel = readChannel("onSetDanteContentCommand", args, 2);
    if (!channel) return;
    const DanteOutputsModel::Channel *shown = outputs->channelAt(*channel - 1);
    if (!shown) return;
    // Copied by value, so the requests below do not read from the model's own channel record.
    const KRCSDK::LocalNetworkAudioChannelInfo info = shown->info;
    // A participant content binds nobody yet (user 0); the selection names who.
    int userId = 0;
    // Without a third argument the selection word skips this block and binds user 0, just as
    // setdantecontentparticipant does.
    if (command == QLatin1String("setdanteparticipantselection") && args.size() == 3) {
        if (outputs->shown(*channel - 1).content != DanteOutputsModel::kUserAudio) {
            AppLog::critical(
                AppLog::spaced("onSetDanteContentCommand",
                               "Attemping to set participant on channel with resource not set to participant"));
            return;
        }
        const std::optional<int> found = participantId(roomId, args.at(2));
        // An empty meeting ends the command here, while a name that nobody has comes back as 0 and
        // is bound like a participant content without a person.
        if (!found) return;
        userId = *found;
    }
    if (command == QLatin1String("setdantecontentoff"))
        m_krcSdkDelegate->onUnbindDanteChannel(roomId, info);
    else if (command == QLatin1String("setdantecontentparticipant") ||
             command == QLatin1String("setdanteparticipantselection"))
        m_krcSdkDelegate->onBindDanteChannelUserAudio(roomId, info, userId, KRCSDK::AudioSignalTypeMono);
    else if (command == QLatin1String("setdantecontentmix"))
        m_krcSdkDelegate->onBindDanteChannelMixedAudio(roomId, info, KRCSDK::AudioSignalTypeMono);
    else if (command == QLatin1String("setdantecontentscreenshare"))
        m_krcSdkDelegate->onBindDanteChannelScreenShareAudio(roomId, info, KRCSDK::AudioSignalTypeMono);
}

// Answers from the page's table alone, so it does not need the SDK facade. A room without that
// table gets no reply.
void OSCDispatcher::onGetNdiChannelConfigCommand(const QString &, const QString &roomId, const QList<QString> &args) {
    if (!m_mainWindow || !m_interface) return;
    const std::optional<int> channel = readChannel("onGetNdiChannelConfigCommand", args, 2);
    if (!channel) return;
    const NDIOutputsModel *ndi = outputsOf<NDIOutputsModel>(roomId);
    if (!ndi) return;
    QOscMessage reply = getRoomOutputPrefix(roomId, QStringLiteral("channelConfigNDI"));
    // The NDI model is asked by channel number, not by row as the HWIO and Dante models are, so no
    // 1 is subtracted here.
    reply << QOscValue(*channel) << QOscValue(ndi->channelStatus(*channel)) << QOscValue(ndi->contentText(*channel))
          << QOscValue(ndi->selectionBoxText(*channel));
    send(reply);
}

// Reads the table's cells through their roles, so the controller gets what the operator sees. The
// reply does not repeat the channel number, unlike the NDI and Dante ones; its order is active
// flag, name, mode, content, selection, resolution and audio mix.
void OSCDispatcher::onGetHwioChannelConfigCommand(const QString &, const QString &roomId, const QList<QString> &args) {
    if (!m_mainWindow || !m_interface) return;
    const std::optional<int> channel = readChannel("onGetHwioChannelConfigCommand", args, 2);
    if (!channel) return;
    const HWIOOutputsModel *outputs = outputsOf<HWIOOutputsModel>(roomId);
    const int row = *channel - 1;
    if (!outputs) return;
    using M = HWIOOutputsModel;
    // A channel the room does not list reads as an empty one.
    const bool listed = outputs->channel(row) != nullptr;
    auto cell = [&](int column, int role) { return outputs->index(row, column).data(role); };
    // A participant is shown on a button, not as a choice: its selection reads empty.
    const bool participant = cell(M::COL_SELECTION, M::EditorKindRole).toString() == QLatin1String("participant");
    QOscMessage reply = getRoomOutputPrefix(roomId, QStringLiteral("channelConfigHWIO"));
    // The mode, content and audio mix count from 0 in the model and from 1 in the reply, so a mode
    // choice of 1 is sent as 2. The mode needs the listed test because an empty cell also converts
    // to 0, which would otherwise be sent as mode 1.
    reply << QOscValue(cell(M::COL_STATUS, M::StateRole).toInt() == M::Active)
          << QOscValue(cell(M::COL_NAME, Qt::DisplayRole).toString())
          << QOscValue(listed ? cell(M::COL_MODE, M::ChoiceRole).toInt() + 1 : 0)
          << QOscValue(outputs->contentOf(row) + 1)
          << QOscValue(participant ? QString() : cell(M::COL_SELECTION, Qt::DisplayRole).toString())
          << QOscValue(cell(M::COL_RESOLUTION, Qt::DisplayRole).toString()) << QOscValue(outputs->audioMixOf(row) + 1);
    send(reply);
}

void OSCDispatcher::onGetDanteChannelConfigCommand(const QString &, const QString &roomId, const QList<QString> &args) {
    if (!m_mainWindow || !m_interface) return;
    const std::optional<int> channel = readChannel("onGetDanteChannelConfigCommand", args, 2);
    if (!channel) return;
    const DanteOutputsModel *outputs = outputsOf<DanteOutputsModel>(roomId);
    if (!outputs) return;
    const int row = *channel - 1;
    // The selection reads as empty: a participant channel shows a button there, not a choice of texts.
    QOscMessage reply = getRoomOutputPrefix(roomId, QStringLiteral("channelConfigDante"));
    // The empty selection still takes its place in the reply, which keeps the signal text as the
    // fifth value after the room's fields.
    reply << QOscValue(*channel) << QOscValue(outputs->liveAt(row)) << QOscValue(outputs->contentTextAt(row))
          << QOscValue(QString()) << QOscValue(outputs->signalTextAt(row));
    send(reply);
}

// Shared by the three count commands. A room without a page or that family's table gets no reply,
// while a table without rows is answered with 0.
void OSCDispatcher::sendChannelCount(const QString &roomId, OutputFamily family, const char *reply) {
    if (!m_mainWindow || !m_interface) return;
    // A channel is a row of the family's model.
    if (const OutputsModel *model = outputs(roomId, family))
        send(getRoomOutputPrefix(roomId, QLatin1String(reply)) << QOscValue(model->rowCount()));
}

// A count concerns the whole family, so this command and the two below ignore their arguments and
// do not check how many there are.
void OSCDispatcher::onGetNdiChannelCountCommand(const QString &, const QString &roomId, const QList<QString> &) {
    sendChannelCount(roomId, OutputFamily::Ndi, "channelCountNDI");
}

void OSCDispatcher::onGetHwioChannelCountCommand(const QString &, const QString &roomId, const QList<QString> &) {
    sendChannelCount(roomId, OutputFamily::Hwio, "channelCountHWIO");
}

void OSCDispatcher::onGetDanteChannelCountCommand(const QString &, const QString &roomId, const QList<QString> &) {
    sendChannelCount(roomId, OutputFamily::Dante, "channelCountDante");
}
