// The HWIO table's edit slots, the participant picker flow and the operations of automatic assignment.

#include <QComboBox>
#include <QDebug>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>

#include "outputs/KRHWIOTableWidget.h"
#include "outputs/OutputTableCells.h"
#include "dialogs/ParticipantsSelectionDialog.h"

namespace {
// The channel whose participant the open dialog chooses, by device and channel id: the rows may be rebuilt from the
// room's device list while the dialog is open.
const char *const kDeviceProperty = "deviceForClickedParticipantSelectionButton";
const char *const kChannelProperty = "channelForClickedParticipantSelectionButton";
}

// Sends the row's assignment; places the status cell when asked and both its types are non-zero.
void KRHWIOTableWidget::sendAssignment(int row, bool placeStatusWhenAssigned) {
    KRCSDK::HWIOAssignDeviceInfo info;
    if (!assignDeviceInfo_forRow(row, info)) return;
    emit assignChannel(info);
    if (placeStatusWhenAssigned && info.assignmentStatus.videoAssignment.assignmentType != 0 &&
        info.assignmentStatus.audioAssignment.assignmentType != 0)
        placeStatus(row);
}

void KRHWIOTableWidget::setVideoGuid(int row, const QString &guid) {
    QComboBox *mode = modeBox(row);
    if (!mode) return;
    mode->setProperty("video_guid", guid);
    const QComboBox *mix = audioMixBox(row);
    if (mix && mix->currentText() == QLatin1String("ISO")) mode->setProperty("audio_guid", guid);
}

int KRHWIOTableWidget::findLowestAvailableIndexForContentType(int type) const {
    const int pool = type == HWIO_GALLERY_VIEW ? 100 : type == HWIO_SCREENSHARE ? 12 : type == HWIO_PIN_GROUP ? 4 : 0;
    QList<bool> used(pool, false);
    for (int r = 0; r < rowCount(); ++r) {
        const QComboBox *mode = modeBox(r);
        const QComboBox *content = contentBox(r);
        const QComboBox *selection = get_cell_comboBox(r, COL_SELECTION);
        if (!mode || !content || !selection) continue;
        if (mode->currentIndex() != mode->findText(QStringLiteral("Output")) || content->currentIndex() != type)
            continue;
        const int slot = selection->currentIndex();
        if (slot >= 0 && slot < pool) used[slot] = true;
    }
    for (int i = 0; i < pool; ++i)
        if (!used[i]) return i;
    return 0;
}

int KRHWIOTableWidget::findLowestAvailableIndexForVirtualInput() const {
    const int pool = m_virtualVideoInputIDs.size();
    QList<bool> used(pool, false);
    for (int r = 0; r < rowCount(); ++r) {
        const QComboBox *mode = modeBox(r);
        const QComboBox *inputs = get_cell_comboBox(r, COL_SELECTION);
        if (!mode || !inputs || mode->currentText() != QLatin1String("Input") ||
            inputs->property("role").toString() != QLatin1String("virtualInputs"))
            continue;
        const int slot = inputs->currentIndex();
        if (slot >= 0 && slot < pool) used[slot] = true;
    }
    for (int i = 0; i < pool; ++i)
        if (!used[i]) return i;
    return -1;
}

void KRHWIOTableWidget::onIOmodeChanged(int newIndex) {
    const QObject *box = sender();
    if (!box) return;
    bool okD = false, okC = false;
    const int deviceID = box->property("deviceID").toInt(&okD);
    const int channelID = box->property("channelID").toInt(&okC);
    if (!okD || !okC) return;
    const int row = findRowForChannel(deviceID, channelID);
    QComboBox *mode = modeBox(row);
    QComboBox *res = resolutionBox(row);
    if (row < 0 || !mode || !res) return;
    const int o = mode->findText(QStringLiteral("Output"));
    const int i = mode->findText(QStringLiteral("Input"));
    QVariantMap map;
    if (newIndex == o) {
        const QVariant outputs = res->property("supportedVideoOutputs");
        if (!outputs.isValid()) return;
        map = outputs.toMap();
        removeCellWidget(row, COL_SELECTION);
        placeContentBox(row);
        placeAudioMixBox(row);
    } else if (newIndex == i) {
        removeCellWidget(row, COL_CONTENT);
        removeCellWidget(row, COL_SELECTION);
        removeCellWidget(row, COL_AUDIO);
        qDebug() << "adding virtual inputs cb";
        QComboBox *inputs = placeVirtualInputBox(row);
        const QVariant supported = res->property("supportedVideoInputs");
        if (!supported.isValid()) {
            qDebug() << "KRHWIOTableWidget::onIOmodeChanged no supportedInputs";
            return;
        }
        map = supported.toMap();
        const QSignalBlocker block(inputs);
        inputs->setCurrentIndex(findLowestAvailableIndexForVirtualInput());
    }
    mode->setProperty("video_guid", QStringLiteral("0"));
    mode->setProperty("audio_guid", QStringLiteral("0"));
    {
        const QSignalBlocker block(res);
        fillResolutionItems(res, map);
        if (newIndex == o)
            res->setCurrentIndex(res->findText(res->property("outputVideoSettings").toString()));
        else if (newIndex == i)
            res->setCurrentIndex(res->findText(res->property("inputVideoSettings").toString()));
    }
    if (newIndex == o) {
        KRCSDK::HWIODeviceConfiguration config;
        if (deviceConfiguration_forRow(row, config)) emit configureChannel(config);
    }
    KRCSDK::HWIOAssignDeviceInfo info;
    if (assignDeviceInfo_forRow(row, info)) emit assignChannel(info);
    removeCellWidget(row, COL_STATUS);
    if (m_autoAssignEnabled) {
        updateNextAutoAssignIconRow();
        emit refreshAutoAssigns();
    }
}

void KRHWIOTableWidget::onContentChanged(int newContentIndex) {
    const int row = rowOfSender();
    QComboBox *mode = modeBox(row);
    if (row < 0 || !mode || !audioMixBox(row)) return;
    bool okD = false, okC = false;
    mode->property("deviceID").toInt(&okD);
    mode->property("channelID").toInt(&okC);
    if (!okD || !okC) return;
    removeCellWidget(row, COL_SELECTION);
    setVideoGuid(row, QStringLiteral("0"));
    if (newContentIndex == HWIO_PARTICIPANT) {
        placeParticipantButton(row);
    } else if (newContentIndex == HWIO_GALLERY_VIEW || newContentIndex == HWIO_SCREENSHARE ||
               newContentIndex == HWIO_PIN_GROUP) {
        QComboBox *box = placeSelectionBox(row, newContentIndex);
        const int slot = findLowestAvailableIndexForContentType(newContentIndex);
        const QSignalBlocker block(box);
        box->setCurrentIndex(slot);
    }
    sendAssignment(row, true);
    if (m_autoAssignEnabled) {
        updateNextAutoAssignIconRow();
        emit refreshAutoAssigns();
    }
}

void KRHWIOTableWidget::onResolutionChanged(int) {
    const int row = rowOfSender();
    if (row < 0) return;
    KRCSDK::HWIODeviceConfiguration config;
    if (deviceConfiguration_forRow(row, config)) emit configureChannel(config);
}

void KRHWIOTableWidget::onAudiomixChanged(int) {
    const int row = rowOfSender();
    QComboBox *mode = modeBox(row);
    const QComboBox *mix = audioMixBox(row);
    const QComboBox *content = contentBox(row);
    if (row < 0 || !mode || !mix || !content) return;
    mode->setProperty("audio_guid", QStringLiteral("0"));
    const QVariant video = mode->property("video_guid");
    if (mix->currentText() == QLatin1String("ISO") && content->currentIndex() == HWIO_PARTICIPANT && video.isValid() &&
        video.toString() != QLatin1String("0"))
        mode->setProperty("audio_guid", video.toString());
    sendAssignment(row, true);
}

void KRHWIOTableWidget::sendSelectionAssignment() {
    const int row = rowOfSender();
    if (row >= 0) sendAssignment(row, true);
}

void KRHWIOTableWidget::onVirtualInputChanged(int) { sendSelectionAssignment(); }
void KRHWIOTableWidget::onScreenshareSelectionChanged(int) { sendSelectionAssignment(); }
void KRHWIOTableWidget::onPingroupSelectionChanged(int) { sendSelectionAssignment(); }
void KRHWIOTableWidget::onGalleryPageSelectionChanged(int) { sendSelectionAssignment(); }

// --- Participants -------------------------------------------------------------------------------------------

void KRHWIOTableWidget::onParticipantsButtonClicked() {
    const int row = rowOfSender();
    const QComboBox *mode = modeBox(row);
    if (row < 0 || !m_dialog || !mode) return;
    m_dialog->setProperty(kDeviceProperty, mode->property("deviceID"));
    m_dialog->setProperty(kChannelProperty, mode->property("channelID"));
    m_dialog->open();
}

int KRHWIOTableWidget::dialogTargetRow() const {
    if (!m_dialog) return -1;
    const QVariant device = m_dialog->property(kDeviceProperty);
    const QVariant channel = m_dialog->property(kChannelProperty);
    if (!device.isValid() || !channel.isValid()) return -1;
    return findRowForChannel(device.toUInt(), channel.toUInt());
}

void KRHWIOTableWidget::onParticipantSelected(int userID, int forRow) {
    int row = forRow;
    if (forRow == -1) {
        row = dialogTargetRow();
        // The channel left the table while the dialog was open: the choice has no target.
        if (row < 0) return;
    }
    QComboBox *mode = modeBox(row);
    QPushButton *button = get_cell_pushbtn(row, COL_SELECTION);
    bool okD = false, okC = false;
    if (mode) {
        mode->property("deviceID").toInt(&okD);
        mode->property("channelID").toInt(&okC);
    }
    // A dialog closed without a choice finishes with 0, which no participant carries: the row stays as it is.
    const int modelRow = userID == 0 ? -1 : OutputTableCells::findParticipantRow(m_participants, userID);
    if (mode && button && okD && okC && modelRow >= 0) {
        setVideoGuid(row, m_participants->index(modelRow, 2).data().toString());
        button->setText(m_participants->index(modelRow, 0).data().toString());
        KRCSDK::HWIOAssignDeviceInfo info;
        if (assignDeviceInfo_forRow(row, info)) {
            emit assignChannel(info);
            placeStatus(row);
        }
    }
    if (forRow == -1 && m_autoAssignEnabled && mode && button) {
        updateNextAutoAssignIconRow();
        emit refreshAutoAssigns();
    }
}

void KRHWIOTableWidget::onClearParticipantAssignment() {
    const int row = dialogTargetRow();
    if (row < 0) return;
    QComboBox *mode = modeBox(row);
    QPushButton *button = get_cell_pushbtn(row, COL_SELECTION);
    if (!mode || !audioMixBox(row) || !button) return;
    bool okD = false, okC = false;
    mode->property("deviceID").toInt(&okD);
    mode->property("channelID").toInt(&okC);
    const QVariant guid = mode->property("video_guid");
    if (!okD || !okC || !guid.isValid() || guid.toString() == QLatin1String("0")) return;
    button->setText(QStringLiteral("Select Participant"));
    setVideoGuid(row, QStringLiteral("0"));
    KRCSDK::HWIOAssignDeviceInfo info;
    if (assignDeviceInfo_forRow(row, info)) {
        emit assignChannel(info);
        placeStatus(row);
    }
    if (m_autoAssignEnabled) {
        updateNextAutoAssignIconRow();
        emit refreshAutoAssigns();
    }
}

int KRHWIOTableWidget::guid_to_userid(const QString &guid) const {
    if (!m_participants) return 0;
    int found = -1;
    for (int r = 0; r < m_participants->rowCount(); ++r) {
        if (m_participants->index(r, 2).data().toString() != guid) continue;
        if (found >= 0) return 0;
        found = r;
    }
    return found < 0 ? 0 : m_participants->index(found, 1).data().toString().toInt();
}

void KRHWIOTableWidget::updateNamesOfAssignedParticipants() {
    for (int r = 0; r < rowCount(); ++r) {
        QComboBox *mode = modeBox(r);
        QPushButton *button = get_cell_pushbtn(r, COL_SELECTION);
        if (!mode || !button || !audioMixBox(r) || mode->currentText() != QLatin1String("Output")) continue;
        const QString guid = mode->property("video_guid").toString();
        int found = -1, matches = 0;
        for (int p = 0; m_participants && p < m_participants->rowCount(); ++p)
            if (m_participants->index(p, 2).data().toString() == guid) {
                found = p;
                ++matches;
            }
        if (matches == 1) {
            button->setText(m_participants->index(found, 0).data().toString());
        } else {
            button->setText(QStringLiteral("Select Participant"));
            setVideoGuid(r, QStringLiteral("0"));
            placeStatus(r);
        }
    }
}

void KRHWIOTableWidget::removeParticipant(const QString &guid) {
    for (int r = 0; r < rowCount(); ++r) {
        QComboBox *mode = modeBox(r);
        QComboBox *content = contentBox(r);
        QComboBox *mix = audioMixBox(r);
        if (!mode || !content || !mix) return;
        const QVariant video = mode->property("video_guid");
        if (video.isValid() && video.toString() == guid) {
            const QSignalBlocker block(content);
            content->setCurrentIndex(HWIO_OFF);
            removeCellWidget(r, COL_SELECTION);
            mode->setProperty("video_guid", QStringLiteral("0"));
        }
        const QVariant audio = mode->property("audio_guid");
        if (audio.isValid() && audio.toString() == guid) {
            mode->setProperty("audio_guid", QStringLiteral("0"));
            if (mix->currentText() == QLatin1String("ISO")) {
                const QSignalBlocker block(mix);
                mix->setCurrentIndex(0);
            }
        }
    }
}

bool KRHWIOTableWidget::isFreeParticipantRow(int row) const {
    const QComboBox *mode = modeBox(row);
    const QComboBox *content = contentBox(row);
    if (!mode || !content || mode->currentText() != QLatin1String("Output") ||
        content->currentIndex() != HWIO_PARTICIPANT)
        return false;
    const QVariant guid = mode->property("video_guid");
    return guid.isValid() && guid.toString() == QLatin1String("0");
}

int KRHWIOTableWidget::getNumberOfUnassignedParticipantsChannels() const {
    int n = 0;
    for (int r = 0; r < rowCount(); ++r)
        if (isFreeParticipantRow(r)) ++n;
    return n;
}

QSet<int> KRHWIOTableWidget::getAssignedUserIDs() const {
    QSet<int> ids;
    for (int r = 0; r < rowCount(); ++r) {
        const QComboBox *mode = modeBox(r);
        const QComboBox *content = contentBox(r);
        if (!mode || !content || mode->currentText() != QLatin1String("Output") ||
            content->currentIndex() != HWIO_PARTICIPANT)
            continue;
        const QVariant guid = mode->property("video_guid");
        if (!guid.isValid() || guid.toString() == QLatin1String("0")) continue;
        if (const int id = guid_to_userid(guid.toString())) ids.insert(id);
    }
    return ids;
}

void KRHWIOTableWidget::autoAssignUsersToAvailableParticipantsChannels(QList<int> &ids) {
    for (int r = 0; r < rowCount() && !ids.isEmpty(); ++r)
        if (isFreeParticipantRow(r)) onParticipantSelected(ids.takeFirst(), r);
}

void KRHWIOTableWidget::updateNextAutoAssignIconRow() {
    bool placed = false;
    for (int r = 0; r < rowCount(); ++r) {
        if (!placed && m_autoAssignEnabled && isFreeParticipantRow(r)) {
            setCellWidget(r, COL_AUTO, OutputTableCells::makeAutoAssignIcon());
            placed = true;
        } else {
            removeCellWidget(r, COL_AUTO);
        }
    }
}

void KRHWIOTableWidget::clearNextAutoAssignIcon() {
    for (int r = 0; r < rowCount(); ++r)
        removeCellWidget(r, COL_AUTO);
}

void KRHWIOTableWidget::clearInMeetingData() {
    for (int r = 0; r < rowCount(); ++r) {
        const QComboBox *content = contentBox(r);
        QPushButton *button = get_cell_pushbtn(r, COL_SELECTION);
        if (modeBox(r) && content && content->currentIndex() == HWIO_PARTICIPANT && button)
            button->setText(QStringLiteral("Select Participant"));
    }
    clearNextAutoAssignIcon();
}
