/*
 * Shows one row per output channel of each hardware device and redraws a row from its video and
 * audio assignment. updateHWIODevices rebuilds all rows and tags each mode box with its device and
 * channel id; processHWIOAssignDeviceUpdate later finds the row by those tags. Both end in
 * updateAssignStatus, which creates missing cell widgets, reuses fitting ones and sets their
 * values. There is no separate row index, so the mode box must be in place before a row can be
 * found or updated.
 */
#include "HWIOTableBaseline.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include "ParticipantItemRows.h"
#include "outputs/KRHWIOTableWidget.h"
#include "outputs/OutputTableCells.h"

using T = KRHWIOTableWidget;

HWIOTableBaseline::HWIOTableBaseline(QStandardItemModel *participants) : m_participants(participants) {
    setColumnCount(8);
}

QComboBox *HWIOTableBaseline::box(int row, int column) const {
    return qobject_cast<QComboBox *>(cellWidget(row, column));
}

// Scans the rows for the mode box carrying both ids, so the cost grows with the number of rows.
// Returns -1 when none matches.
int HWIOTableBaseline::findRowForChannel(int deviceID, int channelID) const {
    for (int r = 0; r < rowCount(); ++r) {
        const QWidget *w = cellWidget(r, COL_MODE);
        if (w && w->property("deviceID").toInt() == deviceID && w->property("channelID").toInt() == channelID)
            return r;
    }
    return -1;
}

// Matches the guid against model column 2 and returns the user id from column 1. Returns 0 both
// when nothing matches and when two rows share the guid, so an ambiguous guid never resolves to
// either participant.
int HWIOTableBaseline::guidToUserId(const QString &guid) const {
    int found = -1;
    for (int r = 0; r < m_participants->rowCount(); ++r) {
        if (m_participants->index(r, 2).data().toString() != guid) continue;
        if (found >= 0) return 0;
        found = r;
    }
    return found < 0 ? 0 : m_participants->index(found, 1).data().toString().toInt();
}

void HWIOTableBaseline::updateHWIODevices(const KRCSDK::HWIOInfo &info) {
    m_virtualInputs = QList<int>(info.virtualVideoInputIDs.begin(), info.virtualVideoInputIDs.end());
    // Drops the old rows with their cell widgets, so numbering starts again at 0: devices with two
    // and three channels take rows 0 to 1 and 2 to 4.
    setRowCount(0);
    for (const auto &device : info.deviceInfos)
        for (const auto &channel : device.channelInfos) {
            const int row = rowCount();
            insertRow(row);
            setItem(row, COL_NAME, new QTableWidgetItem(QString::fromStdString(device.name)));
            auto *mode = new QComboBox();
            for (const QString &m : T::getAvailableModes(KRCSDK::HWIOChannelModality(channel.modality)))
                mode->addItem(m);
            // These two properties are the row's identity for findRowForChannel; without them
            // later assignment updates would not reach the row.
            mode->setProperty("deviceID", device.deviceID);
            mode->setProperty("channelID", channel.channelID);
            mode->setProperty("video_guid", QStringLiteral("0"));
            mode->setProperty("audio_guid", QStringLiteral("0"));
            OutputTableCells::guardWheel(mode);
            setCellWidget(row, COL_MODE, mode);
            auto *res = new QComboBox();
            for (const auto &s : channel.supportedOutputVideoSettings)
                res->addItem(T::hwioVideoSettings_toStr(s));
            OutputTableCells::guardWheel(res);
            setCellWidget(row, COL_RESOLUTION, res);
            // Has to come after the mode box is placed, because updateAssignStatus returns at once
            // for a row without one.
            updateAssignStatus(row, channel.assignmentStatus);
        }
}

void HWIOTableBaseline::processHWIOAssignDeviceUpdate(const KRCSDK::HWIOAssignDeviceInfo &info) {
    const int row = findRowForChannel(info.deviceID, info.channelID);
    // An update for a channel that has no row is ignored.
    if (row >= 0) updateAssignStatus(row, info.assignmentStatus);
}

// The order of entries is a contract: updateAssignStatus selects them by index, for example 7 for
// Pin Group. Both arrays must keep eight entries in step; a null icon means the entry gets text
// only.
QComboBox *HWIOTableBaseline::placeContentBox(int row) {
    static const char *const icons[] = {nullptr,
                                        "://icons/png/team-outline.png",
                                        "://icons/png/gallery.png",
                                        "://icons/png/speaker-outline.png",
                                        "://icons/png/screenshare-outline.png",
                                        "://icons/png/spotlight-outline.png",
                                        nullptr,
                                        "://icons/png/pin-outline.png"};
    static const char *const texts[] = {"Off",         "Participant", "Gallery View", "Active Speaker",
                                        "Screenshare", "Spotlight",   "Test Signal",  "Pin Group"};
    auto *content = new QComboBox();
    content->setIconSize(QSize(16, 16));
    for (int i = 0; i < 8; ++i)
        icons[i] ? content->addItem(QIcon(QLatin1String(icons[i])), QLatin1String(texts[i]))
                 : content->addItem(QLatin1String(texts[i]));
    OutputTableCells::guardWheel(content);
    setCellWidget(row, COL_CONTENT, content);
    return content;
}

QComboBox *HWIOTableBaseline::placeAudioMixBox(int row) {
    auto *mix = new QComboBox();
    // Chosen by index in updateAssignStatus, so Disabled, Mixed and ISO must stay at 0, 1 and 2.
    mix->addItems({QStringLiteral("Disabled"), QStringLiteral("Mixed"), QStringLiteral("ISO")});
    OutputTableCells::guardWheel(mix);
    setCellWidget(row, COL_AUDIO, mix);
    return mix;
}

QComboBox *HWIOTableBaseline::placeSelectionBox(int row, const QString &role, const QString &prefix, int count) {
    QComboBox *b = OutputTableCells::makeNumberedBox(role, prefix, count);
    // The table takes ownership of the box, and whatever widget the selection cell held before is
    // replaced.
    setCellWidget(row, COL_SELECTION, b);
    return b;
}

// The text is the same for every active row, so a cell that already has its label needs no redraw.
void HWIOTableBaseline::placeStatus(int row) {
    if (QWidget *cell = cellWidget(row, COL_STATUS); cell && cell->findChild<QLabel *>(QStringLiteral("statusLabel")))
        return;
    auto *cell = new QWidget(this);
    cell->setFixedWidth(70);
    auto *layout = new QVBoxLayout(cell);
    auto *label = new QLabel(OutputTableCells::activeStatusText(), cell);
    label->setObjectName(QStringLiteral("statusLabel"));
    layout->addWidget(label);
    setCellWidget(row, COL_STATUS, cell);
}

// Brings the row's mode, content, selection, audio and status cells in line with one assignment.
void HWIOTableBaseline::updateAssignStatus(int row, const KRCSDK::HWIOAssignmentStatus &status) {
    QComboBox *mode = box(row, COL_MODE);
    if (!mode) return;
    // A participant button or an empty cell fails the cast, which leaves role empty and makes
    // numbered below build a new box.
    const QComboBox *current = box(row, COL_SELECTION);
    const QString role = current ? current->property("role").toString() : QString();
    const auto &video = status.videoAssignment;
    const auto &audio = status.audioAssignment;
    mode->setProperty("video_guid", QString::fromStdString(video.userGuid));
    // The blockers last until the function returns, so all index changes to these boxes below stay
    // silent and aren't taken for a user's choice.
    const QSignalBlocker blockMode(mode);
    mode->setCurrentIndex(mode->findText(QStringLiteral("Output")));
    QComboBox *content = box(row, COL_CONTENT);
    if (!content) content = placeContentBox(row);
    const QSignalBlocker blockContent(content);
    // Shows a box of numbered choices and selects one. The box is rebuilt only when its role
    // differs, which spares refilling up to 100 gallery entries on each update. Numbers count from
    // 1, so screenshare 3 selects index 2; a number of 0 or above the box's count leaves the
    // selection unchanged.
    auto numbered = [&](int index, const char *wanted, const char *prefix, int count, int number) {
        QComboBox *b = box(row, COL_SELECTION);
        if (role != QLatin1String(wanted) || !b)
            b = placeSelectionBox(row, QLatin1String(wanted), QLatin1String(prefix), count);
        if (number > 0 && number <= b->count()) b->setCurrentIndex(number - 1);
        content->setCurrentIndex(index);
    };
    // Assignment types don't follow the order of the content box, so each case translates: 1 stays
    // 1 and 4 stays 4, but 6 becomes 7 and 8 becomes 2.
    switch (video.assignmentType) {
    case 1: {
        // An existing button is reused; a numbered box left by another type fails the cast and is
        // replaced.
        auto *button = qobject_cast<QPushButton *>(cellWidget(row, COL_SELECTION));
        if (!button) {
            button = new QPushButton(QStringLiteral("Select Participant"));
            setCellWidget(row, COL_SELECTION, button);
        }
        const int userId = guidToUserId(QString::fromStdString(video.userGuid));
        const QString name = userId ? ParticipantItemRows::participantName(m_participants, userId) : QString();
        if (!name.isEmpty()) button->setText(name);
        content->setCurrentIndex(1);
        break;
    }
    case 4:
        numbered(4, "activeScreenshare", "Screenshare ", 12, video.screenShare);
        break;
    case 6:
        numbered(7, "pinGroup", "PinGroup ", 4, video.pinGroupScreen);
        break;
    case 8:
        numbered(2, "galleryPage", "Gallery Page ", 100, video.galleryPage);
        break;
    // The remaining types have nothing to select. Type 0 shows Off, 3 Test Signal, 5 Active
    // Speaker, and any other value Spotlight.
    default:
        removeCellWidget(row, COL_SELECTION);
        content->setCurrentIndex(video.assignmentType == 0 ? 0 : video.assignmentType == 3 ? 6
                                                              : video.assignmentType == 5 ? 3
                                                                                          : 5);
        break;
    }
    QComboBox *mix = box(row, COL_AUDIO);
    if (!mix) mix = placeAudioMixBox(row);
    mode->setProperty("audio_guid", QString::fromStdString(audio.userGuid));
    const QSignalBlocker blockMix(mix);
    // Audio type 0 is Disabled, 1 is ISO at index 2, and any other value counts as Mixed.
    mix->setCurrentIndex(audio.assignmentType == 0 ? 0 : audio.assignmentType == 1 ? 2 : 1);
    // The status stays while either half is assigned: video type 0 with audio type 1 still shows
    // the row as active.
    if (video.assignmentType == 0 && audio.assignmentType == 0)
        removeCellWidget(row, COL_STATUS);
    else
        placeStatus(row);
}
