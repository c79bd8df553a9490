// The HWIO outputs model: the operator's requests, the records they send, and automatic assignment.

#include <QAbstractItemModel>
#include <QDebug>

#include "common/AppLog.h"
#include "common/ParticipantColumns.h"
#include "outputs/HWIOOutputsModel.h"
#include "outputs/KRHWIOTableWidget.h"
#include "outputs/OutputTableCells.h"
#include "outputs/RequestedChannels.h"

namespace {
// Indexed by the audio mix, 0 to 2, and gives the audio assignment type sent for it: mix 1 becomes
// type 3, mix 2 becomes type 1. Type 1 is the one whose audio carries a participant's GUID, which
// is why the methods below test for it. Callers check the range before indexing.
constexpr int kAudioTypeOfMix[] = {0, 3, 1};

// Gives how many numbers a content has to hand out, counted from 1. Content that carries no number
// gets 0, so a search through its pool finds nothing to mark or to offer.
int poolOf(int content) {
    switch (content) {
    case HWIOOutputsModel::HWIO_GALLERY_VIEW:
        return 100;
    case HWIOOutputsModel::HWIO_SCREENSHARE:
        return 12;
    case HWIOOutputsModel::HWIO_PIN_GROUP:
        return 4;
    default:
        return 0;
    }
}

} // namespace

// --- Records --------------------------------------------------------------------------------------------------

bool HWIOOutputsModel::buildConfiguration(const Channel &c, const QString &mode,
                                          KRCSDK::HWIODeviceConfiguration &out) const {
    // At most one of these is true. When neither is, the input configuration is read but the list
    // searched is the empty one, so the method ends in the failure below.
    const bool output = mode == QLatin1String("Output");
    const bool input = mode == QLatin1String("Input");
    const KRCSDK::HWIOConfiguration &remembered = output ? c.outputConfiguration : c.inputConfiguration;
    const QString text = KRHWIOTableWidget::hwioVideoSettings_toStr(remembered.videoSettings);
    // A row in neither direction has no video settings to look the text up in.
    const QList<QPair<QString, KRCSDK::HWIOVideoSettings>> none;
    const auto &list = output ? c.videoOutputs : input ? c.videoInputs : none;
    // The settings are matched by their text, not by their fields, so the remembered settings must
    // read exactly as one of the entries the channel lists for this direction. On failure `out` is
    // left as the caller passed it.
    const auto found = std::find_if(list.begin(), list.end(), [&](const auto &entry) { return entry.first == text; });
    if (found == list.end()) {
        AppLog::critical(AppLog::spaced("deviceConfiguration_forRow", "Failed to get HWIO channel video setting"));
        return false;
    }
    KRCSDK::HWIOConfiguration configuration;
    // The format is the one the direction holds, not the listed entry's.
    configuration.videoSettings = {found->second.resolution, found->second.frameRate, remembered.videoSettings.format};
    // The audio settings go as their text reads: a value the texts do not know goes as unspecified.
    KRCSDK::HWIOAudioSettings audio = remembered.audioSettings;
    configuration.audioSettings =
        KRHWIOTableWidget::fullAudioSettings_str_to_audioSettings(KRHWIOTableWidget::hwioAudioSettings_toStr(audio));
    out = KRHWIOTableWidget::create_deviceconfiguration(
        configuration, output ? KRCSDK::HWIOChannelModalityOutput : KRCSDK::HWIOChannelModalityInput, c.deviceID,
        c.channelID);
    return true;
}

// Builds for the direction the row shows now. `setMode` calls `buildConfiguration` directly
// instead, because it needs the configuration of a direction the row does not show yet.
bool HWIOOutputsModel::deviceConfiguration_forRow(int row, KRCSDK::HWIODeviceConfiguration &out) const {
    const Channel *c = channel(row);
    return c && buildConfiguration(*c, c->shownMode(), out);
}

bool HWIOOutputsModel::assignDeviceInfo_forRow(int row, KRCSDK::HWIOAssignDeviceInfo &out) const {
    const Channel *c = channel(row);
    if (!c) return false;
    // Made from what the row shows, as the row's controls read: the direction, the content and its number, the
    // audio mix, and the participants the video and audio follow; everything else is 0.
    const KRCSDK::HWIOAssignmentStatus &shown = c->shown();
    // The number the selection shows, 0 when it shows none.
    const int number = data(index(row, COL_SELECTION), ChoiceRole).toInt() + 1;
    // Both types stay 0 for a row in neither direction, and for an output whose content or mix is
    // not recognised.
    int videoType = 0;
    int audioType = 0;
    if (c->shownMode() == QLatin1String("Input")) {
        videoType = KRCSDK::HWIOVideoAssignmentTypeInputToVirtualInput;
        audioType = KRCSDK::HWIOAudioAssignmentTypeInputToVirtualInput;
    } else if (c->shownMode() == QLatin1String("Output")) {
        const int content = contentOf(row);
        videoType = content >= 0 ? videoTypeOfContent(content) : 0;
        const int mix = audioMixOf(row);
        audioType = mix >= 0 && mix <= 2 ? kAudioTypeOfMix[mix] : 0;
    }
    out =
        create_assigndeviceinfo(KRCSDK::HWIOVideoAssignmentType(videoType), KRCSDK::HWIOAudioAssignmentType(audioType),
                                c->deviceID, c->channelID, QString::fromStdString(shown.videoAssignment.userGuid),
                                QString::fromStdString(shown.audioAssignment.userGuid), number);
    return true;
}

// Fills a fresh record in which the one `index` lands in the field that the video type calls for:
// a page for a gallery, a screen for a pin group, a share for a screen share, a virtual input for
// an input. With any other type the index is dropped from the video part. The grid comes from the
// members, so a gallery record carries the grid as it is at the time of the call.
KRCSDK::HWIOAssignDeviceInfo HWIOOutputsModel::create_assigndeviceinfo(KRCSDK::HWIOVideoAssignmentType videoType,
                                                                       KRCSDK::HWIOAudioAssignmentType audioType,
                                                                       int deviceID, int channelID, QString videoGuid,
                                                                       QString audioGuid, int index) const {
    KRCSDK::HWIOAssignDeviceInfo info;
    info.deviceID = deviceID;
    info.channelID = channelID;
    KRCSDK::HWIOVideoAssignment &video = info.assignmentStatus.videoAssignment;
    KRCSDK::HWIOAudioAssignment &audio = info.assignmentStatus.audioAssignment;
    video.assignmentType = videoType;
    video.userGuid = videoGuid.toStdString();
    audio.assignmentType = audioType;
    audio.userGuid = audioGuid.toStdString();
    switch (videoType) {
    case KRCSDK::HWIOVideoAssignmentTypeInputToVirtualInput:
        video.virtualInputID = index;
        break;
    case KRCSDK::HWIOVideoAssignmentTypeOutputTestSignal:
        video.testSignalFrameRGB = kTestSignalColour;
        break;
    case KRCSDK::HWIOVideoAssignmentTypeOutputScreenShare:
        video.screenShare = index;
        break;
    case KRCSDK::HWIOVideoAssignmentTypeOutputPinGroup:
        video.pinGroupScreen = index;
        break;
    case KRCSDK::HWIOVideoAssignmentTypeOutputGalleryView:
        video.galleryPage = index;
        video.maxRows = m_gridRows;
        video.maxColumns = m_gridColumns;
        break;
    default:
        break;
    }
    // An input's audio goes to the same virtual input number as its video; the other audio types
    // leave this field alone.
    if (audioType == KRCSDK::HWIOAudioAssignmentTypeInputToVirtualInput) audio.virtualInputID = index;
    return info;
}

// --- Requests -------------------------------------------------------------------------------------------------

void HWIOOutputsModel::ask(int row, const KRCSDK::HWIOAssignmentStatus &status, const QString &mode) {
    Channel &c = m_channels[row];
    c.request.ask({mode, status});
    ++c.outstanding;
    m_requests->ask(RequestedChannels::key(c.deviceID, c.channelID));
    resolveName(c);
    rowChanged(row);
    // What goes to the room is the row's assignment as it now reads, built into a fresh record.
    KRCSDK::HWIOAssignDeviceInfo info;
    if (assignDeviceInfo_forRow(row, info)) emit assignChannel(info);
}

// Drops a refusal the room gave this channel, now that the operator has touched it, which lets
// automatic assignment consider the row again. It indexes the channels directly, so it is called
// only after the row has been checked.
void HWIOOutputsModel::operatorActed(int row) {
    if (!m_channels[row].request.refusal) return;
    m_channels[row].request.refusal.clear();
    rowChanged(row);
}

// Returns a zero-based slot, while the numbers held by the channels start at 1, so callers add 1.
// With galleries showing 1, 2 and 4, slots 0, 1 and 3 are marked and the result is 2, which is
// sent as number 3. A channel already showing this content counts as holding its number, so the
// caller must search before its own row changes.
int HWIOOutputsModel::findLowestAvailableIndexForContentType(HWIO_OUTPUT_TYPES_INDEXES type) const {
    const int pool = poolOf(type);
    QList<bool> used(pool, false);
    for (int r = 0; r < m_channels.size(); ++r) {
        if (contentOf(r) != type) continue;
        // A copy, because `numberField` hands back a pointer that can be written through, and the
        // search must not alter the channel.
        KRCSDK::HWIOVideoAssignment v = m_channels[r].shown().videoAssignment;
        const int32_t *number = numberField(v);
        // Numbers outside the pool are passed over; without the check they would index beyond
        // `used`.
        if (number && *number >= 1 && *number <= pool) used[*number - 1] = true;
    }
    for (int i = 0; i < pool; ++i)
        if (!used[i]) return i;
    return 0; // every slot taken: the first is shared
}

// Unlike the search for outputs, this one never shares: it gives -1 when every virtual input is
// fed or the list is empty. `setMode` adds 1, which turns that into 0, the number for none. With
// two virtual inputs and the first one fed, the result is 1 and the number sent is 2.
int HWIOOutputsModel::findLowestAvailableIndexForVirtualInput() const {
    const int pool = int(m_virtualVideoInputIDs.size());
    QList<bool> used(pool, false);
    for (int r = 0; r < m_channels.size(); ++r) {
        if (m_channels[r].shownMode() != QLatin1String("Input")) continue;
        const int n = m_channels[r].shown().videoAssignment.virtualInputID;
        if (n >= 1 && n <= pool) used[n - 1] = true;
    }
    for (int i = 0; i < pool; ++i)
        if (!used[i]) return i;
    return -1;
}

// Refuses a mode the channel does not offer and the mode already shown, and does so before
// touching anything, so a rejected call leaves a refusal in place and sends nothing.
bool HWIOOutputsModel::setMode(int row, const QString &mode) {
    const Channel *c = channel(row);
    if (!c || !c->modeItems.contains(mode) || mode == c->shownMode()) return false;
    operatorActed(row);
    KRCSDK::HWIOAssignmentStatus status;
    // A GUID of "0" stands for no participant throughout; the other methods compare against that
    // text, so an empty string would not read as unassigned.
    status.videoAssignment.userGuid = "0";
    status.audioAssignment.userGuid = "0";
    if (mode == QLatin1String("Output")) {
        // An output starts unassigned, in the output setting the channel last had.
        KRCSDK::HWIODeviceConfiguration config;
        // The configuration goes out ahead of the assignment that `ask` sends. If it cannot be
        // built, the change of mode is still requested, only without it.
        if (buildConfiguration(*c, mode, config)) emit configureChannel(config);
    } else {
        // An input feeds the lowest virtual camera no other input feeds (none when all are taken); the row is an
        // output until the request is made, so it holds none of them.
        AppLog::debug("adding virtual inputs cb");
        const int n = findLowestAvailableIndexForVirtualInput() + 1;
        status.videoAssignment.assignmentType = 2;
        status.videoAssignment.virtualInputID = n;
        status.audioAssignment.assignmentType = 2;
        status.audioAssignment.virtualInputID = n;
    }
    ask(row, status, mode);
    operatorChanged();
    return true;
}

// Switches an output to another content. The video part is rebuilt from nothing, so no
// participant, number or grid of the former content is carried over, while the audio type is kept.
bool HWIOOutputsModel::setContent(int row, int content) {
    if (content < 0 || content > HWIO_PIN_GROUP || !channel(row) ||
        m_channels[row].shownMode() != QLatin1String("Output") || content == contentOf(row))
        return false;
    operatorActed(row);
    KRCSDK::HWIOAssignmentStatus status = m_channels[row].shown();
    KRCSDK::HWIOVideoAssignment video;
    video.assignmentType = videoTypeOfContent(content);
    video.userGuid = "0";
    // The row shows another content until the request is made, so it holds none of this content's numbers.
    if (int32_t *number = numberField(video))
        *number = findLowestAvailableIndexForContentType(HWIO_OUTPUT_TYPES_INDEXES(content)) + 1;
    if (content == HWIO_GALLERY_VIEW) {
        video.maxRows = m_gridRows;
        video.maxColumns = m_gridColumns;
    }
    if (content == HWIO_TEST_SIGNAL) video.testSignalFrameRGB = kTestSignalColour;
    status.videoAssignment = video;
    // ISO audio follows the output's participant, who is gone now.
    if (status.audioAssignment.assignmentType == 1) status.audioAssignment.userGuid = "0";
    ask(row, status, QStringLiteral("Output"));
    operatorChanged();
    return true;
}

// `number` counts from 1 and is limited by the choices the selection cell offers at this moment,
// so the bounds follow the cell's own list instead of the fixed pools.
bool HWIOOutputsModel::setSelection(int row, int number) {
    const Channel *c = channel(row);
    if (!c) return false;
    const QModelIndex cell = index(row, COL_SELECTION);
    const int count = int(data(cell, ChoicesRole).toStringList().size());
    if (number < 1 || number > count) return false;
    operatorActed(row);
    KRCSDK::HWIOAssignmentStatus status = c->shown();
    // An input feeds a virtual camera, whatever the room held for it before.
    if (c->shownMode() == QLatin1String("Input")) status.videoAssignment.assignmentType = 2;
    int32_t *field = numberField(status.videoAssignment);
    // Content without a number has no field to write, and choosing the number already shown sends
    // nothing. The type was set just above because it decides which field is returned.
    if (!field || *field == number) return false;
    *field = number;
    // Video and audio of an input must name the same virtual input, so the audio follows the
    // number just written.
    if (status.videoAssignment.assignmentType == 2) {
        status.audioAssignment.assignmentType = 2;
        status.audioAssignment.virtualInputID = number;
    }
    // The status was copied from the row and may hold the grid it was last given, so the current
    // one is written over it.
    if (status.videoAssignment.assignmentType == 8) {
        status.videoAssignment.maxRows = m_gridRows;
        status.videoAssignment.maxColumns = m_gridColumns;
    }
    ask(row, status, c->shownMode());
    return true;
}

// Changes the device configuration, not the assignment, so it does not go through `ask` and no
// request is noted on the channel.
bool HWIOOutputsModel::setResolution(int row, const QString &text) {
    const Channel *c = channel(row);
    KRCSDK::HWIOVideoSettings settings;
    if (!c || !getSupportedHwioVideoSettingFromString(row, text, settings)) {
        AppLog::critical(AppLog::spaced("deviceConfiguration_forRow", "Failed to get HWIO channel video setting"));
        return false;
    }
    Channel &ch = m_channels[row];
    KRCSDK::HWIOConfiguration &remembered =
        ch.shownMode() == QLatin1String("Output") ? ch.outputConfiguration : ch.inputConfiguration;
    // The format is left as it was. These values must be stored before the configuration is built,
    // since `deviceConfiguration_forRow` reads them back from the channel.
    remembered.videoSettings.resolution = settings.resolution;
    remembered.videoSettings.frameRate = settings.frameRate;
    KRCSDK::HWIODeviceConfiguration config;
    if (!deviceConfiguration_forRow(row, config)) return false;
    rowChanged(row);
    emit configureChannel(config);
    return true;
}

bool HWIOOutputsModel::setAudioMix(int row, int mix) {
    if (mix < 0 || mix > 2 || !channel(row) || m_channels[row].shownMode() != QLatin1String("Output") ||
        mix == audioMixOf(row))
        return false;
    operatorActed(row);
    KRCSDK::HWIOAssignmentStatus status = m_channels[row].shown();
    status.audioAssignment.assignmentType = kAudioTypeOfMix[mix];
    // Whatever the former mix pointed at is cleared first; only mix 2 on an output showing a
    // participant fills the GUID again. There, video GUID "abc" gives audio type 1 with "abc",
    // while mix 1 gives type 3 with "0".
    status.audioAssignment.userGuid = "0";
    status.audioAssignment.virtualInputID = 0;
    const std::string &video = status.videoAssignment.userGuid;
    if (mix == 2 && contentOf(row) == HWIO_PARTICIPANT && video != "0") status.audioAssignment.userGuid = video;
    ask(row, status, QStringLiteral("Output"));
    return true;
}

// Serves both the dialog and the automatic pass. With `byOperator` false it neither clears a
// refusal nor reports an operator's change. With it true both happen even if no participant is
// found, and the return value tells whether a request was made.
bool HWIOOutputsModel::chooseParticipant(int row, int userId, bool byOperator) {
    if (contentOf(row) != HWIO_PARTICIPANT) return false;
    if (byOperator) operatorActed(row);
    // A dialog closed without a choice gives 0, which no participant carries.
    const int found = userId == 0 ? -1 : OutputTableCells::findParticipantRow(m_participants, userId);
    if (found >= 0) {
        const QString chosen = m_participants->index(found, ParticipantColumns::Guid).data().toString();
        noteChosen(userId, chosen);
        KRCSDK::HWIOAssignmentStatus status = m_channels[row].shown();
        const std::string guid = chosen.toStdString();
        status.videoAssignment.userGuid = guid;
        // Only type 1 audio is tied to the participant shown; any other mix keeps its own setting
        // when the participant changes.
        if (status.audioAssignment.assignmentType == 1) status.audioAssignment.userGuid = guid;
        ask(row, status, QStringLiteral("Output"));
    }
    if (byOperator) operatorChanged();
    return found >= 0;
}

// Empties the output but keeps its content, so the channel counts as a free participant channel
// afterwards. Nothing is sent if it already had no participant.
bool HWIOOutputsModel::clearParticipant(int row) {
    if (contentOf(row) != HWIO_PARTICIPANT) return false;
    operatorActed(row);
    KRCSDK::HWIOAssignmentStatus status = m_channels[row].shown();
    if (status.videoAssignment.userGuid == "0") return false;
    status.videoAssignment.userGuid = "0";
    if (status.audioAssignment.assignmentType == 1) status.audioAssignment.userGuid = "0";
    ask(row, status, QStringLiteral("Output"));
    operatorChanged();
    return true;
}

// The members are set before the loop because `create_assigndeviceinfo` reads them when it
// rebuilds each record.
void HWIOOutputsModel::setGridSize(int rows, int columns) {
    m_gridRows = rows;
    m_gridColumns = columns;
    // Every channel is sent again as its row reads; a gallery carries the new grid.
    for (int r = 0; r < m_channels.size(); ++r) {
        KRCSDK::HWIOAssignDeviceInfo info;
        if (assignDeviceInfo_forRow(r, info)) ask(r, info.assignmentStatus, m_channels[r].shownMode());
    }
}

// --- Automatic assignment -------------------------------------------------------------------------------------

bool HWIOOutputsModel::isFreeParticipantChannel(int row) const {
    // A channel the room refused stays as it is until the operator acts on it, so a pass cannot repeat a refusal.
    return contentOf(row) == HWIO_PARTICIPANT && m_channels[row].shown().videoAssignment.userGuid == "0" &&
           !m_channels[row].request.refusal;
}

// Counts with the same test that the automatic pass uses, so refused channels are not offered as
// places.
int HWIOOutputsModel::getNumberOfUnassignedParticipantsChannels() const {
    int n = 0;
    for (int r = 0; r < m_channels.size(); ++r)
        if (isFreeParticipantChannel(r)) ++n;
    return n;
}

// Being a set, it holds a participant once even if several channels show them.
QSet<int> HWIOOutputsModel::getAssignedUserIDs() const {
    // As guid_to_userid gives each channel's, from the list's index of its GUIDs.
    QSet<int> ids;
    if (!m_participants) return ids;
    const QHash<QString, int> rows = OutputTableCells::guidRows(m_participants, shownGuids());
    // An id that is missing or does not read as a number converts to 0 and is left out, as 0 is no
    // participant's id.
    for (const int row : rows)
        if (const int id = m_participants->index(row, ParticipantColumns::Id).data().toString().toInt()) ids.insert(id);
    return ids;
}

// Fills the free channels from the top row down, taking ids from the front of the caller's list.
// With free rows 1 and 4 and ids 7, 9 and 12, row 1 is given 7, row 4 is given 9, and 12 stays in
// `ids` for the caller.
void HWIOOutputsModel::autoAssignUsersToAvailableParticipantsChannels(QList<int> &ids) {
    // The row changes of the whole pass fall between this call and the matching `close`, so a
    // return added in between would leave them open.
    m_rowChanges.open();
    for (int r = 0; r < m_channels.size() && !ids.isEmpty(); ++r)
        if (isFreeParticipantChannel(r)) chooseParticipant(r, ids.takeFirst(), false);
    m_rowChanges.close();
}

// Moves the mark to the first free participant channel, or takes it away when automatic assignment
// is off or no channel is free; in both of those cases `next` stays -1.
void HWIOOutputsModel::updateNextAutoAssignIconRow() {
    int next = -1;
    for (int r = 0; autoAssignEnabled() && r < m_channels.size() && next < 0; ++r)
        if (isFreeParticipantChannel(r)) next = r;
    if (next == m_nextAutoRow) return;
    const int before = m_nextAutoRow;
    // Stored before the rows are announced, so that whoever redraws them reads the new position.
    // Either row may be -1 here, so `rowChanged` has to accept that.
    m_nextAutoRow = next;
    rowChanged(before);
    rowChanged(next);
}

void HWIOOutputsModel::clearNextAutoAssignIcon() {
    const int before = m_nextAutoRow;
    m_nextAutoRow = -1;
    rowChanged(before);
}
