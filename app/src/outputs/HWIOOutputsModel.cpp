// The HWIO outputs model: its cells and the room's events that write it.

#include "outputs/HWIOOutputsModel.h"

#include "common/AppLog.h"
#include <tuple>

#include <QAbstractItemModel>
#include <QColor>
#include <QDebug>
#include <QPixmap>

#include <algorithm>
#include <iterator>

#include "common/ParticipantColumns.h"
#include "outputs/KRHWIOTableWidget.h"
#include "outputs/OutputTableCells.h"
#include "outputs/RequestedChannels.h"

namespace {
// U+FE0E after the dot asks for its plain text form, so that a font with an emoji version of the
// character does not draw that instead.
QString activeText() { return QString(QChar(0x25CF)) + QChar(0xFE0E) + QStringLiteral(" Active"); }
QString pendingText() { return QStringLiteral("Assigning") + QChar(0x2026); }

using T = KRHWIOTableWidget;

// HWIOVideoAssignmentType of each content index.
constexpr int kVideoTypeOfContent[] = {0, 1, 8, 5, 4, 7, 3, 6};

// The position in this list is the content index that the model and the delegate exchange, so the
// order must match kVideoTypeOfContent above and the delegate's icons. Index 2, for example, is
// "Gallery View", goes with assignment type 8 and takes the third icon. A text added or moved here
// alone would show one content and ask the room for another.
const QStringList &contentTexts() {
    static const QStringList texts{QStringLiteral("Off"),          QStringLiteral("Participant"),
                                   QStringLiteral("Gallery View"), QStringLiteral("Active Speaker"),
                                   QStringLiteral("Screenshare"),  QStringLiteral("Spotlight"),
                                   QStringLiteral("Test Signal"),  QStringLiteral("Pin Group")};
    return texts;
}

// The index here is what audioMixOfType returns and what the audio cell takes in setData. It is
// not the room's audio type: type 1 is "ISO" at index 2, and type 3 is "Mixed" at index 1.
const QStringList &audioMixTexts() {
    static const QStringList texts{QStringLiteral("Disabled"), QStringLiteral("Mixed"), QStringLiteral("ISO")};
    return texts;
}

// Counts from 1, so the text at index i carries the number i + 1. The delegate hands back the
// index plus one for a selection, and selectionData takes one off to find the index again; both
// depend on this start.
QStringList numbered(const QString &prefix, int count) {
    QStringList texts;
    for (int i = 1; i <= count; ++i)
        texts << prefix + QString::number(i);
    return texts;
}

// The selection choices of each content, made once.
const QStringList &galleryPages() {
    static const QStringList texts = numbered(QStringLiteral("Gallery Page "), 100);
    return texts;
}
const QStringList &screenshares() {
    static const QStringList texts = numbered(QStringLiteral("Screenshare "), 12);
    return texts;
}
const QStringList &pinGroups() {
    static const QStringList texts = numbered(QStringLiteral("PinGroup "), 4);
    return texts;
}

// Reads kVideoTypeOfContent backwards: type 8 is found at position 2, Gallery View. A type that
// the table does not hold gives -1; type 2, which applyStatus takes for an input, is one of these.
// The bound 8 is the table's length and has to grow with it.
int contentOfType(int videoType) {
    for (int i = 0; i < 8; ++i)
        if (kVideoTypeOfContent[i] == videoType) return i;
    return -1;
}

// Gives the position in audioMixTexts for a room's audio type, or -1 for a type the choice does
// not offer. With -1 the audio cell shows no text and its box has nothing selected.
int audioMixOfType(int audioType) {
    switch (audioType) {
    case 0:
        return 0;
    case 1:
        return 2;
    case 3:
        return 1;
    default:
        return -1;
    }
}

using VideoList = QList<QPair<QString, KRCSDK::HWIOVideoSettings>>;

// Keeps the list's order, so a position among the texts is also the position of its setting in the
// list.
QStringList textsOf(const VideoList &list) {
    QStringList texts;
    for (const auto &entry : list)
        texts << entry.first;
    return texts;
}
} // namespace

HWIOOutputsModel::HWIOOutputsModel(QObject *parent) : OutputsModel(OutputFamily::Hwio, parent) {}

// Several requests can be on their way for one channel, and an answer to an earlier one must not
// end the later one. With two outstanding, the first answer brings the count to 1 and stops here;
// the second brings it to 0, ends the request and tells m_requests that nothing more is awaited
// for this channel. The count stays at 0 when an answer comes that nobody here asked for.
void HWIOOutputsModel::answeredOne(Channel &c) {
    c.outstanding = std::max(0, c.outstanding - 1);
    if (c.outstanding > 0) return;
    c.request.answered();
    m_requests->answered(RequestedChannels::key(c.deviceID, c.channelID));
}

// The key is turned back into device and channel, and the row looked up anew, because rows may
// have moved or gone since the request was made. A channel that no longer waits for anything is
// left alone, so an answer that came first is not overwritten with "no answer".
void HWIOOutputsModel::unanswered(RequestedChannels::Key k) {
    const int row = findRowForChannel(RequestedChannels::deviceOf(k), RequestedChannels::channelOf(k));
    if (row < 0) return;
    Channel &c = m_channels[row];
    if (!c.request.pending() && c.outstanding == 0) return;
    // The row shows what the room last confirmed, and that the room did not answer.
    c.request.giveUp();
    // The giving up ends all the requests counted for the channel, not just one. A count left
    // above 0 would make answeredOne swallow the answer to the next request, and would keep
    // releaseDeparted from freeing the channel.
    c.outstanding = 0;
    resolveName(c);
    rowChanged(row);
    updateNextAutoAssignIconRow();
}

void HWIOOutputsModel::forgetRequests() {
    // The link the requests and refusals were told on is gone; the room's device list fills the rows again.
    m_requests->clear();
    for (int row = 0; row < m_channels.size(); ++row) {
        Channel &c = m_channels[row];
        // Rows with no request, count or refusal already read as the room confirmed them, so they
        // are not drawn again.
        if (!c.request.pending() && c.outstanding == 0 && !c.request.refusal) continue;
        c.request.clear();
        c.outstanding = 0;
        resolveName(c);
        rowChanged(row);
    }
}

// Turns the room's settings into the choices of the resolution cell, each with the setting that is
// sent when it is picked. A setting is dropped when its format is not 2, or when its resolution or
// frame rate has no text. The result can be empty, and addChannel then does not offer that
// direction.
VideoList HWIOOutputsModel::usableVideoSettings(const std::vector<KRCSDK::HWIOVideoSettings> &list) {
    VideoList out;
    for (const auto &s : list) {
        if (s.format != 2) continue;
        const QString res = T::hwio_resolution_toStr(KRCSDK::HWIOVideoResolution(s.resolution));
        const QString rate = T::hwio_framerate_toStr(KRCSDK::HWIOVideoFrameRate(s.frameRate));
        if (res == QLatin1String("ERROR") || rate == QLatin1String("ERROR")) continue;
        const QString text = res + rate;
        // Settings that read the same become one choice, the first of them. The operator's choice
        // comes back as text and is looked up by it, so a second entry with the same text could
        // never be reached.
        auto same = [&](const auto &entry) { return entry.first == text; };
        if (std::find_if(out.begin(), out.end(), same) == out.end()) out.append({text, s});
    }
    return out;
}

// An index outside the table gives 0, the type of "Off".
int HWIOOutputsModel::videoTypeOfContent(int content) {
    return content >= 0 && content < 8 ? kVideoTypeOfContent[content] : 0;
}

// Points at the one field that holds the number for this assignment type: a gallery page for type
// 8, a screenshare for type 4, and so on. The pointer leads into the object passed in, so it can
// be read or written through, and is good only as long as that object lives. Types that take no
// number, such as a participant's type 1, give nullptr, which callers have to check.
int32_t *HWIOOutputsModel::numberField(KRCSDK::HWIOVideoAssignment &v) {
    switch (v.assignmentType) {
    case 2:
        return &v.virtualInputID;
    case 4:
        return &v.screenShare;
    case 6:
        return &v.pinGroupScreen;
    case 8:
        return &v.galleryPage;
    default:
        return nullptr;
    }
}

// A valid parent has no rows: this is a flat table, and its cells have no children.
int HWIOOutputsModel::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : int(m_channels.size());
}

int HWIOOutputsModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : COLUMN_COUNT; }

// The bounds check that the getters below rely on: a row outside the list gives nullptr. The
// pointer leads into m_channels, so it must not be kept across anything that adds or removes rows.
const HWIOOutputsModel::Channel *HWIOOutputsModel::channel(int row) const {
    return row >= 0 && row < m_channels.size() ? &m_channels[row] : nullptr;
}

// Rebuilds a channel's info from what the row kept. Only the channel ID, the modality and the
// video settings are filled in; the name, the audio settings and the current assignment stay at
// their defaults. The video settings are the filtered ones, without repeats, and not the full list
// the room sent. A row outside the list gives an info with nothing set.
KRCSDK::HWIOChannelInfo HWIOOutputsModel::channelInfo(int row) const {
    KRCSDK::HWIOChannelInfo info;
    const Channel *c = channel(row);
    if (!c) return info;
    info.channelID = c->channelID;
    const bool output = c->modes.contains(QStringLiteral("Output")), input = c->modes.contains(QStringLiteral("Input"));
    info.modality = output && input ? KRCSDK::HWIOChannelModalityInputAndOutput
                    : output        ? KRCSDK::HWIOChannelModalityOutput
                    : input         ? KRCSDK::HWIOChannelModalityInput
                                    : KRCSDK::HWIOChannelModalityNone;
    for (const auto &entry : c->videoOutputs)
        info.supportedOutputVideoSettings.push_back(entry.second);
    for (const auto &entry : c->videoInputs)
        info.supportedInputVideoSettings.push_back(entry.second);
    return info;
}

// Channel IDs are told apart only together with their device: channel 1 of device 5 and channel 1
// of device 6 are two rows. Returns -1 when no row holds the pair.
int HWIOOutputsModel::findRowForChannel(int deviceID, int channelID) const {
    for (int r = 0; r < m_channels.size(); ++r)
        if (m_channels[r].deviceID == deviceID && m_channels[r].channelID == channelID) return r;
    return -1;
}

// An answer with a negative channel ID is taken as one for channel 0 of its device; looked up as
// it stands, it could miss that row.
int HWIOOutputsModel::findRowForAssignAnswer(const KRCSDK::HWIOAssignDeviceInfo &info) const {
    return findRowForChannel(info.deviceID, info.channelID < 0 ? 0 : info.channelID);
}

// Returns -1 in three cases: the row is outside the list, the channel does not show as an output,
// or its assignment type is not among the content choices. Callers can therefore compare the
// result with a content such as HWIO_PARTICIPANT without checking the row or the mode first.
int HWIOOutputsModel::contentOf(int row) const {
    const Channel *c = channel(row);
    if (!c || c->shownMode() != QLatin1String("Output")) return -1;
    return contentOfType(c->shown().videoAssignment.assignmentType);
}

int HWIOOutputsModel::audioMixOf(int row) const {
    const Channel *c = channel(row);
    if (!c || c->shownMode() != QLatin1String("Output")) return -1;
    return audioMixOfType(c->shown().audioAssignment.assignmentType);
}

// "0" stands for nobody. The content check also guards the index below, as contentOf gives -1 for
// a row outside the list.
QString HWIOOutputsModel::getSelectedPartcipantGuid(int row) const {
    if (contentOf(row) != HWIO_PARTICIPANT) return QStringLiteral("0");
    return QString::fromStdString(m_channels[row].shown().videoAssignment.userGuid);
}

QStringList HWIOOutputsModel::getSupportedHwioVideoSettings(int row) const {
    const Channel *c = channel(row);
    if (!c) return {};
    if (c->shownMode() == QLatin1String("Output")) return textsOf(c->videoOutputs);
    if (c->shownMode() == QLatin1String("Input")) return textsOf(c->videoInputs);
    return {};
}

// Finds the setting behind a text of the resolution choice, in the list of the direction the row
// shows. An output's text is not looked for among the input settings, even when both lists hold
// it. On false, out is left untouched, so a caller must look at the result before using it.
bool HWIOOutputsModel::getSupportedHwioVideoSettingFromString(int row, const QString &text,
                                                              KRCSDK::HWIOVideoSettings &out) const {
    AppLog::debug(text);
    const Channel *c = channel(row);
    if (!c) return false;
    const VideoList *list = c->shownMode() == QLatin1String("Output")  ? &c->videoOutputs
                            : c->shownMode() == QLatin1String("Input") ? &c->videoInputs
                                                                       : nullptr;
    if (!list) return false;
    for (const auto &entry : *list)
        if (entry.first == text) {
            out = entry.second;
            return true;
        }
    return false;
}

// --- Cells --------------------------------------------------------------------------------------------------

QVariant HWIOOutputsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // This column's visible label is empty, so a screen reader is given a name for it here.
    if (orientation == Qt::Horizontal && section == COL_AUTOASSIGN && role == Qt::AccessibleTextRole)
        return OutputTableCells::autoAssignColumnName();
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    static const char *const labels[] = {"Status", "Device channel name",  "Mode",     "Content", "Video Selection",
                                         "",       "Resolution/Framerate", "Audio Mix"};
    // Stops the build when a column is added without a label, which would otherwise shift the
    // headers or read past the array.
    static_assert(std::size(labels) == COLUMN_COUNT);
    return section >= 0 && section < COLUMN_COUNT ? QString::fromLatin1(labels[section]) : QVariant();
}

// A cell is editable exactly when it names an editor kind, so this and the delegate's createEditor
// cannot disagree. The content and audio cells of a channel shown as an input give an empty kind
// and are not editable. Cells are never marked selectable.
Qt::ItemFlags HWIOOutputsModel::flags(const QModelIndex &index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    const bool editable = !data(index, EditorKindRole).toString().isEmpty();
    return Qt::ItemIsEnabled | (editable ? Qt::ItemIsEditable : Qt::NoItemFlags);
}

// The two fixed status texts. A refusal's text comes from the refusal itself and is not among
// them.
QStringList HWIOOutputsModel::statusTexts() { return QStringList{activeText(), pendingText()}; }

// The state is picked in order: a request on its way hides a refusal, and a refusal hides what the
// room holds. Active is judged by the confirmed assignment and not by the shown one, so a choice
// the operator has just made never reads as active before the room agrees. The delegate reads
// StateRole too, as part of the key under which it keeps the drawn text.
QVariant HWIOOutputsModel::statusData(const Channel &c, int role) const {
    int state = Idle;
    if (c.request.pending()) {
        state = Pending;
    } else if (c.request.refusal) {
        state = Refused;
    } else {
        const Assignment &room = c.request.confirmed;
        const auto &video = room.status.videoAssignment;
        const auto &audio = room.status.audioAssignment;
        const bool output = room.mode == QLatin1String("Output");
        // An input has no audio assignment of its own here, so audio values left over from a time
        // as an output are not counted.
        const int audioType = output ? audio.assignmentType : 0;
        const std::string audioGuid = output ? audio.userGuid : std::string();
        const int audioInput = output ? audio.virtualInputID : 0;
        // An assignment type alone does not make an output active. Type 1 with userGuid "0", no
        // audio participant and all numbers 0 is a participant output with nobody on it, and stays
        // idle; with a real GUID it becomes active. For an input audioGuid is empty and not "0",
        // so this is false and any video type other than 0 reads as active.
        const bool nothing = audioGuid == "0" && audioInput == 0 && video.userGuid == "0" && video.galleryPage == 0 &&
                             video.pinGroupScreen == 0 && video.screenShare == 0 && video.testSignalFrameRGB == 0 &&
                             video.virtualInputID == 0;
        if (!(video.assignmentType == 0 && audioType == 0) && !nothing) state = Active;
    }
    switch (role) {
    case StateRole:
        return state;
    case Qt::DisplayRole:
        switch (state) {
        case Active:
            return activeText();
        case Pending:
            return pendingText();
        case Refused:
            return c.request.refusal.text();
        default:
            return QString();
        }
    case Qt::ForegroundRole:
        // The colours the other output tables give these states.
        return state == Active    ? QColor(0x26, 0x85, 0x43)
               : state == Refused ? QColor(0xDA, 0x16, 0x39)
               : state == Pending ? QColor(0x0E, 0x72, 0xED)
                                  : QColor(0x55, 0x5B, 0x62);
    case Qt::ToolTipRole:
        if (state == Refused) return QStringLiteral("The room refused the last change: ") + c.request.refusal.reason();
        return {};
    default:
        return {};
    }
}

// One column serves several kinds of selection, and the kind decides which control the delegate
// opens: a button for "participant", a combo box for the others, none for an empty kind.
QVariant HWIOOutputsModel::selectionData(const Channel &c, int role) const {
    const auto &video = c.shown().videoAssignment;
    QString kind;
    QStringList choices;
    if (c.shownMode() == QLatin1String("Input")) {
        kind = QStringLiteral("virtualInputs");
        for (int id : m_virtualVideoInputIDs)
            choices << QStringLiteral("Hardware Virtual Camera ") + QString::number(id);
    } else if (c.shownMode() == QLatin1String("Output")) {
        switch (contentOfType(video.assignmentType)) {
        case HWIO_PARTICIPANT:
            kind = QStringLiteral("participant");
            break;
        case HWIO_GALLERY_VIEW:
            kind = QStringLiteral("galleryPage");
            choices = galleryPages();
            break;
        case HWIO_SCREENSHARE:
            kind = QStringLiteral("activeScreenshare");
            choices = screenshares();
            break;
        case HWIO_PIN_GROUP:
            kind = QStringLiteral("pinGroup");
            choices = pinGroups();
            break;
        // The remaining contents, such as Off or Active Speaker, have nothing to select: the kind
        // stays empty and the cell gets no control.
        default:
            break;
        }
    }
    // A copy, because numberField needs an object it may write to and the channel is const here.
    KRCSDK::HWIOVideoAssignment shown = video;
    const int32_t *field = HWIOOutputsModel::numberField(shown);
    const int number = field ? *field : 0;
    // The room counts from 1 and the list from 0: gallery page 3 is choice 2, "Gallery Page 3". A
    // number of 0, or one past the end of the list, gives -1, and the cell then shows no text. A
    // participant has no choices and so comes out as -1 too.
    const int choice = number >= 1 && number <= choices.size() ? number - 1 : -1;
    switch (role) {
    case EditorKindRole:
        return kind;
    case ChoicesRole:
        return choices;
    case ChoiceRole:
        return choice;
    case Qt::DisplayRole:
    case Qt::EditRole:
        // The participant button is never blank: it invites a choice while no name is known, which
        // also covers a participant who is assigned but whose name has not been found.
        if (kind == QLatin1String("participant"))
            return c.participantName.isEmpty() ? QStringLiteral("Select Participant") : c.participantName;
        return choice >= 0 ? choices.at(choice) : QString();
    case Qt::ToolTipRole:
        // The whole name of the person on the output, which the button may show elided.
        if (kind == QLatin1String("participant")) return c.participantName;
        return {};
    default:
        return {};
    }
}

QVariant HWIOOutputsModel::data(const QModelIndex &index, int role) const {
    const Channel *c = index.isValid() ? channel(index.row()) : nullptr;
    if (!c) return {};
    const bool output = c->shownMode() == QLatin1String("Output");
    // Answers the roles shared by the cells that offer a fixed list. A choice of -1, from an
    // indexOf or a look-up that found nothing, still hands out the list, so the operator can pick
    // something from it, but gives an empty text.
    auto choiceCell = [&](const char *kind, const QStringList &choices, int choice) -> QVariant {
        switch (role) {
        case EditorKindRole:
            return QString::fromLatin1(kind);
        case ChoicesRole:
            return choices;
        case ChoiceRole:
            return choice;
        case Qt::DisplayRole:
        case Qt::EditRole:
            return choice >= 0 && choice < choices.size() ? choices.at(choice) : QString();
        default:
            return {};
        }
    };
    switch (index.column()) {
    case COL_STATUS:
        return statusData(*c, role);
    case COL_NAME:
        // The tooltip gives the whole name where the cell elides it.
        return role == Qt::DisplayRole || role == Qt::EditRole || role == Qt::ToolTipRole ? QVariant(c->name)
                                                                                          : QVariant();
    case COL_MODE:
        return choiceCell("mode", c->modeItems, int(c->modeItems.indexOf(c->shownMode())));
    case COL_CONTENT:
        // For an input the kind is an empty string, so the delegate paints the cell as text and
        // opens no control. The other roles have no value.
        if (!output) return role == EditorKindRole ? QVariant(QString()) : QVariant();
        return choiceCell("content", contentTexts(), contentOf(index.row()));
    case COL_SELECTION:
        return selectionData(*c, role);
    case COL_AUTOASSIGN:
        // The delegate asks every row for this role, so each gets a plain true or false. The icon
        // and its tooltip below belong to the marked row alone.
        if (role == NextAutoAssignRole) return index.row() == m_nextAutoRow;
        if (index.row() != m_nextAutoRow) return {};
        if (role == Qt::DecorationRole) return OutputTableCells::autoAssignMark();
        if (role == Qt::ToolTipRole) return OutputTableCells::autoAssignToolTip();
        return {};
    case COL_RESOLUTION: {
        const QStringList texts = getSupportedHwioVideoSettings(index.row());
        // The cell shows the configuration of the direction on display. It is matched by its text,
        // so a configured setting that usableVideoSettings dropped is not found, and the cell
        // stays empty rather than showing something that cannot be chosen.
        const KRCSDK::HWIOConfiguration &conf = output ? c->outputConfiguration : c->inputConfiguration;
        return choiceCell("resolution", texts, int(texts.indexOf(T::hwioVideoSettings_toStr(conf.videoSettings))));
    }
    case COL_AUDIO:
        if (!output) return role == EditorKindRole ? QVariant(QString()) : QVariant();
        return choiceCell("audio", audioMixTexts(), audioMixOf(index.row()));
    default:
        return {};
    }
}

// The operator's way in. The form of the value depends on the column and must fit the delegate's
// setModelData: text for the mode and the resolution, an index from 0 for the content and the
// audio mix, and a number from 1 for the selection. On false the delegate sets its box back to the
// model's state.
bool HWIOOutputsModel::setData(const QModelIndex &index, const QVariant &value, int role) {
    if (!index.isValid() || role != Qt::EditRole) return false;
    switch (index.column()) {
    case COL_MODE:
        return setMode(index.row(), value.toString());
    case COL_CONTENT:
        return setContent(index.row(), value.toInt());
    case COL_SELECTION:
        return setSelection(index.row(), value.toInt());
    case COL_RESOLUTION:
        return setResolution(index.row(), value.toString());
    case COL_AUDIO:
        return setAudioMix(index.row(), value.toInt());
    default:
        return false;
    }
}

// Row changes go through m_rowChanges instead of being signalled here, which lets addChannel
// gather several into one. A row outside the list is ignored.
void HWIOOutputsModel::rowChanged(int row) {
    if (row >= 0 && row < m_channels.size()) m_rowChanges.changed(row, row);
}

// --- The room's devices -------------------------------------------------------------------------------------

void HWIOOutputsModel::refreshSettings(Channel &c, const KRCSDK::HWIOChannelInfo &info) const {
    c.videoOutputs = usableVideoSettings(info.supportedOutputVideoSettings);
    c.videoInputs = usableVideoSettings(info.supportedInputVideoSettings);
    // The helper gives the input texts first and the output texts second; both lists have to be
    // there.
    const QList<QList<QString>> audio = T::getSupportedAudioConfigurations(info);
    c.audioInputs = audio[0];
    c.audioOutputs = audio[1];
}

// Stores what the room reports as confirmed and leaves a request on its way as it is. The status
// carries no direction, so it is read from the video type: type 2 means an input, anything else an
// output. The modeItems must therefore be up to date before this is called.
void HWIOOutputsModel::applyStatus(Channel &c, const KRCSDK::HWIOAssignmentStatus &status) const {
    Assignment &room = c.request.confirmed;
    room.status = status;
    // A direction the mode choice does not list is never shown: the row keeps its direction.
    if (status.videoAssignment.assignmentType == 2 && c.modeItems.contains(QStringLiteral("Input")))
        room.mode = QStringLiteral("Input");
    else if (c.modeItems.contains(QStringLiteral("Output")))
        room.mode = QStringLiteral("Output");
}

// Gathers the GUIDs first so that participantsChanged can find them all in one walk of the
// participant list, instead of one walk for each channel.
QSet<QString> HWIOOutputsModel::shownGuids() const {
    QSet<QString> guids;
    for (int r = 0; r < m_channels.size(); ++r) {
        if (contentOf(r) != HWIO_PARTICIPANT) continue;
        const std::string &guid = m_channels[r].shown().videoAssignment.userGuid;
        if (guid != "0") guids.insert(QString::fromStdString(guid));
    }
    return guids;
}

// Keeps participantName in step with the assignment the row shows, and has to be called after each
// change to it. With force the name is looked up again even for the same GUID, as the list may
// have changed. With rows the place is taken from that table; without it the list is searched for
// this one GUID.
void HWIOOutputsModel::resolveName(Channel &c, bool force, const QHash<QString, int> *rows) const {
    const auto &video = c.shown().videoAssignment;
    if (video.assignmentType != 1 || video.userGuid == "0") {
        c.participantName.clear();
        c.nameGuid.clear();
        return;
    }
    if (!force && video.userGuid == c.nameGuid) return;
    // A name is only ever shown for the GUID it was found for.
    if (video.userGuid != c.nameGuid) c.participantName.clear();
    // The GUID is noted even when no name is found below. Further calls without force then stop
    // early, and the name is filled in by participantsChanged, which forces the look-up.
    c.nameGuid = video.userGuid;
    if (!m_participants) return;
    // The name of the one participant row that holds the GUID. When no row or several do, the channel keeps the name
    // the list gave for it before: a list read again from its start lacks people for a while.
    const QString guid = QString::fromStdString(video.userGuid);
    const int found = rows ? rows->value(guid, -1) : OutputTableCells::findGuidRow(m_participants, guid);
    if (found >= 0) c.participantName = m_participants->index(found, ParticipantColumns::Name).data().toString();
}

// Makes a row for each channel of the device that has at least one mode. A channel goes by its own
// name if it has one and the manufacturer is not 2. Otherwise the name is put together from the
// device, the channel ID and the connector: channel 3 of a device named "Card" starts with "Card 3
// (".
void HWIOOutputsModel::addHWIODevice(const KRCSDK::HWIODeviceInfo &device) {
    for (const auto &info : device.channelInfos) {
        QString name;
        if (!info.name.empty() && device.manufacturer != 2) {
            name = QString::fromStdString(info.name);
            AppLog::debug(QStringLiteral("Custom Channel Name: ") + name);
        } else {
            name = QString::fromStdString(device.name) + QLatin1Char(' ') + QString::number(info.channelID) +
                   QStringLiteral(" (") + T::connectorType_toStr(KRCSDK::HWIOChannelConnectorType(info.connectorType)) +
                   QLatin1Char(')');
        }
        const QList<QString> modes = T::getAvailableModes(KRCSDK::HWIOChannelModality(info.modality));
        const auto &video = info.assignmentStatus.videoAssignment;
        if (video.assignmentType == 8) emit gridSizeReceived(video.maxRows, video.maxColumns);
        if (!modes.isEmpty()) addChannel(name, modes, info, device.deviceID, info.channelID);
    }
}

// Used in two ways. While updateHWIODevices runs, m_refillAt is 0 or more and says which row the
// next listed channel belongs in; at other times it is -1 and the channel goes to the end. The new
// Channel carries no request or refusal, so for a row kept in place updateHWIODevices puts those
// back afterwards.
void HWIOOutputsModel::addChannel(const QString &name, const QList<QString> &modes, const KRCSDK::HWIOChannelInfo &info,
                                  int deviceID, int channelID) {
    if (modes.isEmpty()) return;
    Channel c;
    c.deviceID = deviceID;
    c.channelID = channelID;
    c.name = name;
    c.modes = modes;
    refreshSettings(c, info);
    // A direction is listed only with a usable video setting; the first listed is shown.
    if (modes.contains(QStringLiteral("Output")) && !c.videoOutputs.isEmpty()) c.modeItems << QStringLiteral("Output");
    if (modes.contains(QStringLiteral("Input")) && !c.videoInputs.isEmpty()) c.modeItems << QStringLiteral("Input");
    if (!c.modeItems.isEmpty()) c.request.confirmed.mode = c.modeItems.first();
    int row = int(m_channels.size());
    bool inPlace = false;
    // With rows A, B, C and a new list A, X, C, A is refilled in place. X does not match B, so B
    // and C are removed and X is inserted as row 1. C then finds no row at 2 and is appended as a
    // new one.
    if (m_refillAt >= 0) {
        row = m_refillAt++;
        inPlace =
            row < m_channels.size() && m_channels[row].deviceID == deviceID && m_channels[row].channelID == channelID;
        if (inPlace) {
            m_channels[row] = c;
        } else if (row < m_channels.size()) {
            // The list differs from here on: the rows it no longer has in their places go.
            beginRemoveRows({}, row, int(m_channels.size()) - 1);
            m_channels.erase(m_channels.begin() + row, m_channels.end());
            endRemoveRows();
        }
    }
    if (!inPlace) {
        // The append fits the announced row in each case: row is the old size, or the removal
        // above has just cut the list to that length.
        beginInsertRows({}, row, row);
        m_channels.append(c);
        endInsertRows();
    }
    // The row shows the room's assignment and a starting configuration for each offered direction: the channel's own
    // when complete and 4:2:2, else the supported settings; an output whose own one was incomplete is configured
    // with it. The views draw the row once, as it then reads.
    m_rowChanges.open();
    // A new row was announced by its insertion; one filled in place has to be reported as changed.
    if (inPlace) rowChanged(row);
    rowForChannel_updateAssignStatus(row, info.assignmentStatus);
    bool configure = false;
    for (const QString &direction : {QStringLiteral("Output"), QStringLiteral("Input")}) {
        if (!modes.contains(direction)) continue;
        const bool output = direction == QLatin1String("Output");
        const KRCSDK::HWIOConfiguration &current = output ? info.outputConfiguration : info.inputConfiguration;
        const auto &videoList = output ? info.supportedOutputVideoSettings : info.supportedInputVideoSettings;
        const auto &audioList = output ? info.supportedOutputAudioSettings : info.supportedInputAudioSettings;
        KRCSDK::HWIOConfiguration start;
        bool fromList = false;
        bool complete = true;
        const auto &cv = current.videoSettings;
        if (cv.format == 2 && cv.resolution != 0 && cv.frameRate != 0) {
            start.videoSettings = cv;
        } else if (!videoList.empty()) {
            start.videoSettings = videoList.front();
            // The first setting is the fallback and any setting of format 2 replaces it. The loop
            // does not stop at a match, so with several of them the last one is taken.
            for (const auto &s : videoList)
                if (s.format == 2) start.videoSettings = s;
            fromList = true;
        } else {
            complete = false; // nothing to fall back on: the direction keeps empty settings and is not configured
        }
        const auto &ca = current.audioSettings;
        if (ca.sampleRate != 0 && ca.channels != 0 && ca.format != 0) {
            start.audioSettings = ca;
        } else if (!audioList.empty()) {
            start.audioSettings = audioList.front();
            fromList = true;
        } else {
            complete = false;
        }
        rowForChannel_updateConfig(row, start, direction);
        // Only an output is ever sent a configuration, and only when something had to be taken
        // from the supported settings and both video and audio ended up filled. An output already
        // complete is not configured again, and one with no audio setting at all is left as it is.
        if (output && fromList && complete) configure = true;
    }
    m_rowChanges.close();
    KRCSDK::HWIODeviceConfiguration config;
    // The mode is read after the room's status was applied: a channel that can do both but is in
    // use as an input must not be sent an output configuration.
    if (configure && m_channels[row].request.confirmed.mode == QLatin1String("Output") &&
        deviceConfiguration_forRow(row, config))
        emit configureChannel(config);
}

namespace {

// Tells whether two assignments hold the same direction, video and audio. The resolution and the
// other configuration values are not part of it, so a change to those alone counts as the same
// holding.
bool sameHolding(const HWIOOutputsModel::Assignment &a, const HWIOOutputsModel::Assignment &b) {
    const KRCSDK::HWIOVideoAssignment &v = a.status.videoAssignment, &w = b.status.videoAssignment;
    const KRCSDK::HWIOAudioAssignment &x = a.status.audioAssignment, &y = b.status.audioAssignment;
    return a.mode == b.mode &&
           std::tie(v.assignmentType, v.userGuid, v.virtualInputID, v.testSignalFrameRGB, v.screenShare,
                    v.pinGroupScreen, v.galleryPage, v.maxRows, v.maxColumns) ==
               std::tie(w.assignmentType, w.userGuid, w.virtualInputID, w.testSignalFrameRGB, w.screenShare,
                        w.pinGroupScreen, w.galleryPage, w.maxRows, w.maxColumns) &&
           std::tie(x.assignmentType, x.userGuid, x.virtualInputID) ==
               std::tie(y.assignmentType, y.userGuid, y.virtualInputID);
}

} // namespace

void HWIOOutputsModel::updateHWIODevices(const KRCSDK::HWIOInfo &info) {
    AppLog::debug(QStringLiteral("updateHWIODevices: hwioInfo.virtualVideoInputIDs size: ") +
                  QString::number(info.virtualVideoInputIDs.size()));
    m_virtualVideoInputIDs = QList<int>(info.virtualVideoInputIDs.begin(), info.virtualVideoInputIDs.end());
    // Every channel is rebuilt from what the room reports. A request still unanswered and a refusal the operator has
    // not seen stay with their channel; the silence a row told of does not, as the list is the room's answer. The
    // room sends its list again at every meeting: a channel listed where its row is keeps the row, which is drawn
    // again with what the list says (its widgets stay, so a screen reader is not told of a table made anew).
    const QList<Channel> before = m_channels;
    // From here until it is set back to -1, addChannel fills rows from the top instead of
    // appending.
    m_refillAt = 0;
    for (const auto &device : info.deviceInfos)
        addHWIODevice(device);
    // The count of channels the list placed. Rows from here on were not listed: with 4 rows before
    // and 2 channels listed, rows 2 and 3 are removed below.
    const int listed = m_refillAt;
    m_refillAt = -1;
    if (listed < m_channels.size()) {
        beginRemoveRows({}, listed, int(m_channels.size()) - 1);
        m_channels.erase(m_channels.begin() + listed, m_channels.end());
        endRemoveRows();
    }
    // The old channels are matched by device and channel ID and not by row, as the list may have
    // put them elsewhere. A channel no longer listed is skipped, and its request goes with it.
    for (const Channel &old : before) {
        const int row = findRowForChannel(old.deviceID, old.channelID);
        const bool refused = old.request.refusal && !old.request.refusal.unanswered();
        if (row < 0 || (!old.request.pending() && !refused)) continue;
        Channel &c = m_channels[row];
        // Saved because taking over the old request also brings the old confirmed assignment,
        // which is out of date. The next lines put the one just reported back in.
        const Assignment room = c.request.confirmed;
        c.request = old.request;
        c.request.confirmed = room;
        // A list that holds the channel otherwise than the room did when it refused is the room's next answer: the
        // row shows it, and the refusal's word goes with what it was about.
        if (!refused || !sameHolding(old.request.confirmed, room)) c.request.refusal.clear();
        // The count must come along with the request, or the first of several answers would end
        // it.
        c.outstanding = old.outstanding;
        resolveName(c);
        rowChanged(row);
    }
    // Refilling may have left fewer rows than before, and the marker must not point past the last
    // one.
    if (m_nextAutoRow >= m_channels.size()) m_nextAutoRow = -1;
    releaseDeparted();
}

// Event 0 adds a device's channels, 1 removes them and 2 changes them. The marker for automatic
// assignment is worked out again after each, since rows may have come, gone or become free.
void HWIOOutputsModel::processHWIODeviceUpdate(const KRCSDK::HWIODeviceUpdate &update) {
    const KRCSDK::HWIODeviceInfo &device = update.deviceInfo;
    switch (update.eventType) {
    case 0:
        addHWIODevice(device);
        break;
    case 1:
        for (const auto &info : device.channelInfos)
            findAndDeleteChannel(device.deviceID, info.channelID);
        break;
    case 2:
        // Only device lists and added devices bring rows: a changed channel without one gets none.
        for (const auto &info : device.channelInfos)
            findAndUpdateChannel(device.deviceID, info);
        break;
    default:
        break;
    }
    updateNextAutoAssignIconRow();
    releaseDeparted();
}

// Keeps m_nextAutoRow on the same channel. With the marker on row 5, removing row 2 moves it to 4,
// removing row 5 clears it to -1, and removing row 7 leaves it alone.
void HWIOOutputsModel::removeRow(int row) {
    beginRemoveRows({}, row, row);
    m_channels.removeAt(row);
    endRemoveRows();
    if (m_nextAutoRow == row)
        m_nextAutoRow = -1;
    else if (m_nextAutoRow > row)
        --m_nextAutoRow;
}

// The row number does not advance after a removal, because the next channel has just moved into
// that place and would be skipped.
void HWIOOutputsModel::findAndDeleteChannel(int deviceID, int channelID) {
    for (int row = 0; row < m_channels.size();) {
        if (m_channels[row].deviceID == deviceID && m_channels[row].channelID == channelID)
            removeRow(row);
        else
            ++row;
    }
}

// Brings a channel up to date with what the room says of it. A channel left without modes loses
// its row. The choice of modes is settled first, because applying the status further down reads it
// to decide the direction.
void HWIOOutputsModel::findAndUpdateChannel(int deviceID, const KRCSDK::HWIOChannelInfo &info) {
    const QStringList modes = T::getAvailableModes(KRCSDK::HWIOChannelModality(info.modality));
    for (int row = 0; row < m_channels.size();) {
        if (m_channels[row].deviceID != deviceID || m_channels[row].channelID != info.channelID) {
            ++row;
            continue;
        }
        if (modes.isEmpty()) {
            removeRow(row);
            continue;
        }
        Channel &c = m_channels[row];
        c.modes = modes;
        // The mode choice drops the directions the channel lost and lists those it gained, usable settings or not.
        c.modeItems.removeIf([&modes](const QString &item) { return !modes.contains(item); });
        for (const QString &mode : modes)
            if (!c.modeItems.contains(mode)) c.modeItems << mode;
        // The confirmed direction may be one the channel has just lost. The list cannot be empty
        // here: the modes are not empty, and each of them has been added.
        if (!c.modeItems.contains(c.request.confirmed.mode)) c.request.confirmed.mode = c.modeItems.first();
        // A request for a direction the channel no longer has is ended here, with its count and
        // its entry in m_requests, so the row does not go on showing a mode missing from its own
        // choice.
        if (c.request.pending() && !c.modeItems.contains(c.request.asked->mode)) {
            c.request.answered();
            c.outstanding = 0;
            m_requests->answered(RequestedChannels::key(c.deviceID, c.channelID));
        }
        // The room said what the channel holds: that replaces its last refusal.
        c.request.refusal.clear();
        rowForChannel_updateAssignStatus(row, info.assignmentStatus);
        rowForChannel_updateSupportedSettings(row, info);
        // Both configurations are stored whichever direction is shown, so the resolution cell is
        // right at once when the mode changes.
        rowForChannel_updateConfig(row, info.inputConfiguration, QStringLiteral("Input"));
        rowForChannel_updateConfig(row, info.outputConfiguration, QStringLiteral("Output"));
        ++row;
    }
}

// The mode is compared without regard to case. Any text other than the two directions changes
// nothing and reports no change.
void HWIOOutputsModel::rowForChannel_updateConfig(int row, const KRCSDK::HWIOConfiguration &configuration,
                                                  const QString &mode) {
    if (row < 0 || row >= m_channels.size()) return;
    Channel &c = m_channels[row];
    if (mode.compare(QLatin1String("Output"), Qt::CaseInsensitive) == 0)
        c.outputConfiguration = configuration;
    else if (mode.compare(QLatin1String("Input"), Qt::CaseInsensitive) == 0)
        c.inputConfiguration = configuration;
    else
        return;
    rowChanged(row);
}

// Stores the status and then looks up the name, in that order, as the name belongs to the GUID the
// row shows after the change.
void HWIOOutputsModel::rowForChannel_updateAssignStatus(int row, const KRCSDK::HWIOAssignmentStatus &status) {
    if (row < 0 || row >= m_channels.size()) return;
    applyStatus(m_channels[row], status);
    resolveName(m_channels[row]);
    rowChanged(row);
}

void HWIOOutputsModel::rowForChannel_updateSupportedSettings(int row, const KRCSDK::HWIOChannelInfo &channel) {
    if (row < 0 || row >= m_channels.size()) return;
    refreshSettings(m_channels[row], channel);
    rowChanged(row);
}

// An answer for a channel without a row is ignored. The reported status is stored even while later
// requests are still outstanding, so the confirmed assignment is current if one of those is
// refused.
void HWIOOutputsModel::processHWIOAssignDeviceUpdate(const KRCSDK::HWIOAssignDeviceInfo &info) {
    const int row = findRowForAssignAnswer(info);
    if (row < 0) return;
    Channel &c = m_channels[row];
    // The room's answer ends what was asked of the channel and replaces its last refusal; the row shows it.
    answeredOne(c);
    c.request.refusal.clear();
    rowForChannel_updateAssignStatus(row, info.assignmentStatus);
    updateNextAutoAssignIconRow();
    // The room may have confirmed somebody who left while the request was on its way. The channel
    // was passed over as long as it waited, so it is looked at again now.
    releaseDeparted();
}

// The status in the answer is not read: the confirmed assignment stays as it was, and only the
// request ends. The name is looked up again because the row may go back from the asked participant
// to the earlier one.
void HWIOOutputsModel::processHWIOAssignDeviceError(const KRCSDK::HWIOAssignDeviceInfo &info, int result) {
    const int row = findRowForAssignAnswer(info);
    if (row < 0) return;
    Channel &c = m_channels[row];
    // The channel shows again what the room holds, and why the request did not take.
    answeredOne(c);
    c.request.refusal.set(RequestedChannels::ResultCodes::Hwio, result);
    resolveName(c);
    rowChanged(row);
    updateNextAutoAssignIconRow();
}

// Takes over a configuration the room reports, and with it the direction: modality 2 is an output,
// 1 an input. A direction missing from the row's mode choice is ignored. Any other modality clears
// the confirmed direction.
void HWIOOutputsModel::processHWIOConfigureDeviceUpdate(const KRCSDK::HWIODeviceConfiguration &config) {
    const int row = findRowForChannel(config.deviceID, config.channelID);
    if (row < 0) return;
    Channel &c = m_channels[row];
    Assignment &room = c.request.confirmed;
    if (config.modality == 2) {
        if (!c.modeItems.contains(QStringLiteral("Output"))) return;
        // A channel the room turned into an output shows one that carries nothing yet ("Off", "Disabled").
        if (room.mode != QLatin1String("Output")) {
            // The confirmed video type of an input is 2, which is no content choice. Left in
            // place, it would give the new output an empty content cell instead of "Off".
            room.status.videoAssignment.assignmentType = 0;
            room.status.audioAssignment.assignmentType = 0;
        }
        room.mode = QStringLiteral("Output");
        c.outputConfiguration = config.configuration;
    } else if (config.modality == 1) {
        if (!c.modeItems.contains(QStringLiteral("Input"))) return;
        room.mode = QStringLiteral("Input");
        c.inputConfiguration = config.configuration;
    } else {
        room.mode.clear();
    }
    rowChanged(row);
    updateNextAutoAssignIconRow();
}

// --- Participants -------------------------------------------------------------------------------------------

int HWIOOutputsModel::guid_to_userid(const QString &guid) const {
    // Returns 0 when there is no participant list or the GUID is not found in it.
    if (!m_participants) return 0;
    const int found = OutputTableCells::findGuidRow(m_participants, guid);
    return found < 0 ? 0 : m_participants->index(found, ParticipantColumns::Id).data().toString().toInt();
}

// Runs when the participant list changes. The look-up is forced because a person may have been
// renamed or only now be listed under a GUID that has not changed.
void HWIOOutputsModel::participantsChanged() {
    // Names only: who is missing from the list has not left for that; the room's leave notice frees a channel. One
    // walk of the list finds every channel's participant.
    const QHash<QString, int> rows = OutputTableCells::guidRows(m_participants, shownGuids());
    for (int r = 0; r < m_channels.size(); ++r) {
        if (contentOf(r) != HWIO_PARTICIPANT) continue;
        const QString before = m_channels[r].participantName;
        resolveName(m_channels[r], true, &rows);
        // Rows whose name stayed the same are not reported, so a change to one person does not
        // redraw the whole table.
        if (m_channels[r].participantName != before) rowChanged(r);
    }
    releaseDeparted();
}

// Takes one departed participant off a row, and returns true only if the row showed that
// participant. The caller must pass a copy of the GUID, not a reference into the channel: the
// first clearing would turn such a reference into "0", and the asked assignment would then no
// longer match.
bool HWIOOutputsModel::showNobody(int row, const std::string &guid) {
    Channel &c = m_channels[row];
    if (c.shownMode() != QLatin1String("Output") || contentOf(row) != HWIO_PARTICIPANT) return false;
    if (guid == "0" || c.shown().videoAssignment.userGuid != guid) return false;
    // Gone from the meeting: the channel shows nobody and is free for the next participant; nothing goes to the
    // room, whose own assignment is left as it is.
    const auto clear = [&guid](KRCSDK::HWIOAssignmentStatus &status) {
        if (status.videoAssignment.userGuid != guid) return;
        // ISO audio follows the participant and is released with the video. Other audio types,
        // such as Mixed, keep what they hold.
        if (status.audioAssignment.assignmentType == 1) status.audioAssignment.userGuid = "0";
        status.videoAssignment.userGuid = "0";
    };
    clear(c.request.confirmed.status);
    // The asked assignment is cleared as well as the confirmed one, or the participant would come
    // back on the row when either of them is shown later.
    if (c.request.asked) clear(c.request.asked->status);
    resolveName(c);
    rowChanged(row);
    return true;
}

// Frees the channels whose participant has left, once nothing else has a claim on them. It is run
// after device lists, answers and changes of the participant list, as each of these can bring back
// or uncover somebody already gone.
void HWIOOutputsModel::releaseDeparted() {
    bool freed = false;
    for (int r = 0; r < m_channels.size(); ++r) {
        const Channel &c = m_channels[r];
        // A channel waiting for the room, or one the room refused, is left to that answer or to the operator.
        if (c.request.pending() || c.outstanding > 0 || c.request.refusal) continue;
        const std::string guid = c.shown().videoAssignment.userGuid;
        const QString text = QString::fromStdString(guid);
        // Two signs are needed: the person was noted as departed and is missing from the list.
        // Missing alone can mean a list still being read, and a departed person who is listed
        // again may have rejoined.
        if (guid == "0" || !departedGuid(text) || OutputTableCells::findGuidRow(m_participants, text) >= 0) continue;
        // showNobody stands first so that it runs for each row; the other way round, it would be
        // skipped after the first channel freed.
        freed = showNobody(r, guid) || freed;
    }
    if (!freed) return;
    updateNextAutoAssignIconRow();
    if (autoAssignEnabled()) emit refreshAutoAssigns();
}

// Handles the room's leave notice at once, without waiting for the participant list. The
// departures are noted first, so releaseDeparted can still free a channel that shows one of these
// people later. Unlike that method, this one also clears channels with a request on its way.
void HWIOOutputsModel::participantsLeft(const QList<int> &userIds, const QStringList &guids) {
    noteDeparted(userIds, guids);
    // Those of the notice that a channel shows: a look-up of each in the few the channels show.
    QSet<QString> shown;
    for (const Channel &c : m_channels)
        shown.insert(QString::fromStdString(c.shown().videoAssignment.userGuid));
    QSet<QString> gone;
    for (const QString &guid : guids)
        if (shown.contains(guid)) gone.insert(guid);
    bool freed = false;
    bool stillListed = false;
    for (int r = 0; r < m_channels.size() && !gone.isEmpty(); ++r) {
        // A copy, as showNobody overwrites the channel's own GUID and the old one is still needed
        // for the look-up below.
        const std::string guid = m_channels[r].shown().videoAssignment.userGuid;
        if (!gone.contains(QString::fromStdString(guid)) || !showNobody(r, guid)) continue;
        freed = true;
        const QString listed = QString::fromStdString(guid);
        stillListed = stillListed || OutputTableCells::findGuidRow(m_participants, listed) >= 0;
    }
    if (!freed) return;
    updateNextAutoAssignIconRow();
    // With automatic assignment on, the page's pass fills the freed channels: now when the participant list no longer
    // holds who left, else when the list's change runs it (a pass now would choose them again).
    if (autoAssignEnabled() && !stillListed) emit refreshAutoAssigns();
}

void HWIOOutputsModel::removeParticipant(const QString &guid) {
    const std::string gone = guid.toStdString();
    if (gone.empty() || gone == "0") return; // "0" is no participant
    for (int r = 0; r < m_channels.size() && m_channels[r].shownMode() == QLatin1String("Output"); ++r) {
        Channel &c = m_channels[r];
        bool changed = false;
        // Goes further than showNobody: the whole video assignment is reset, so the content goes
        // too, where showNobody leaves an empty participant output. Video and audio are checked
        // separately, so audio that follows this person is dropped even if the video shows
        // something else.
        const auto forget = [&](KRCSDK::HWIOAssignmentStatus &status) {
            if (status.videoAssignment.userGuid == gone) {
                status.videoAssignment = KRCSDK::HWIOVideoAssignment();
                status.videoAssignment.userGuid = "0";
                changed = true;
            }
            if (status.audioAssignment.userGuid == gone) {
                status.audioAssignment.userGuid = "0";
                // ISO audio without its participant becomes "Disabled"; another type, such as
                // Mixed, stays as it is.
                if (status.audioAssignment.assignmentType == 1) status.audioAssignment.assignmentType = 0;
                changed = true;
            }
        };
        // Both assignments are gone through, because the person may be in the confirmed one, the
        // asked one or both.
        forget(c.request.confirmed.status);
        if (c.request.asked) forget(c.request.asked->status);
        if (!changed) continue;
        resolveName(c);
        rowChanged(r);
    }
    updateNextAutoAssignIconRow();
}

void HWIOOutputsModel::meetingEnded() {
    // The room keeps whoever its hardware outputs showed past the end of the meeting: each channel still on a
    // participant of it (its video, or the ISO audio that follows it) is asked to show nobody, and the row shows the
    // request until the room answers, then what the room holds.
    for (int r = 0; r < m_channels.size(); ++r) {
        const Channel &c = m_channels[r];
        if (c.shownMode() != QLatin1String("Output")) continue;
        // A copy of what the row shows, in which only the GUIDs change. The content stays
        // Participant and the audio type stays too, so the output is ready for somebody in the
        // next meeting.
        KRCSDK::HWIOAssignmentStatus status = c.shown();
        const auto someone = [](const std::string &guid) { return !guid.empty() && guid != "0"; };
        // Video and ISO audio are judged apart. A participant output with Mixed audio has just its
        // video GUID set to "0", while an output on a gallery page with ISO audio for one person
        // has just its audio released.
        const bool video = contentOf(r) == HWIO_PARTICIPANT && someone(status.videoAssignment.userGuid);
        const bool audio = status.audioAssignment.assignmentType == 1 && someone(status.audioAssignment.userGuid);
        if (!video && !audio) continue;
        if (video) status.videoAssignment.userGuid = "0";
        if (audio) status.audioAssignment.userGuid = "0";
        // An earlier refusal is dropped first, since this new request takes the place of what was
        // refused.
        m_channels[r].request.refusal.clear();
        ask(r, status, QStringLiteral("Output"));
    }
    // With the meeting over there is no next participant to place, so no row keeps the marker.
    clearNextAutoAssignIcon();
}
