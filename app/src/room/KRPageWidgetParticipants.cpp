// The room page's participant model and its queries, the automatic assignment of participants to the output tables,
// and the room's NDI, spotlight and hardware I/O events.

#include <QLabel>
#include <QStandardItemModel>
#include <functional>
#include <string>
#include <vector>

#include "outputs/HWIOOutputsModel.h"
#include "outputs/KRDanteTableWidget.h"
#include "outputs/KRHWIOTableWidget.h"
#include "outputs/KRNDITableWidget.h"
#include "outputs/NDIOutputsModel.h"
#include "room/AutoAssignCandidates.h"
#include "room/KRPageWidget.h"
#include "room/ParticipantChanges.h"
#include "room/RoomOutputs.h"

namespace {
QString roleText(const KRCSDK::MeetingParticipant &p) {
    QString role;
    if (p.isHost)
        role = QStringLiteral("Host");
    else if (p.isCohost)
        role = QStringLiteral("Co-host");
    else if (p.isGuest)
        role = QStringLiteral("Guest");
    if (p.isMyself) role += QStringLiteral("-(Me)");
    return role;
}

QString audioText(const KRCSDK::AudioStatus &a) {
    if (a.audioType == 0) return QStringLiteral("N/A");
    return a.isMuted ? QStringLiteral("Muted") : QStringLiteral("Unmuted");
}

QString videoText(const KRCSDK::VideoStatus &v) {
    if (!v.hasSource) return QStringLiteral("No source");
    return v.isSending ? QStringLiteral("On") : QStringLiteral("Off");
}
} // namespace

// ---- participants ----

namespace {
// The values of a participant's row, columns Name to Interpreter.
QList<QVariant> rowValues(const KRCSDK::MeetingParticipant &p) {
    return {QString::fromStdString(p.userName),
            p.userID,
            QString::fromStdString(p.userGuid),
            roleText(p),
            audioText(p.audioStatus),
            videoText(p.videoStatus),
            QString(),
            p.handStatus.isRaised ? QStringLiteral("Raised") : QStringLiteral(" "),
            p.isInterpreter ? QStringLiteral("Interpreter") : QString()};
}
} // namespace

namespace {
// A digest of what a participant's row shows: equal digests, equal rows (as far as a 64-bit hash tells), so an
// unchanged participant is passed over without building its row's values.
quint64 rowDigest(const KRCSDK::MeetingParticipant &p) {
    const quint64 flags = quint64(p.isHost) | quint64(p.isCohost) << 1 | quint64(p.isGuest) << 2 |
                          quint64(p.isMyself) << 3 | quint64(p.audioStatus.audioType != 0) << 4 |
                          quint64(p.audioStatus.isMuted) << 5 | quint64(p.videoStatus.hasSource) << 6 |
                          quint64(p.videoStatus.isSending) << 7 | quint64(p.handStatus.isRaised) << 8 |
                          quint64(p.isInterpreter) << 9;
    const size_t name = std::hash<std::string>{}(p.userName);
    const size_t guid = std::hash<std::string>{}(p.userGuid);
    return (quint64(name) * 0x9E3779B97F4A7C15ull) ^ (quint64(guid) + 0x7F4A7C15ull + (flags << 20)) ^
           quint64(quint32(p.userID));
}
QList<QStandardItem *> newRow(const QList<QVariant> &values) {
    QList<QStandardItem *> row;
    row.reserve(values.size());
    for (const QVariant &v : values) {
        auto *item = new QStandardItem();
        item->setData(v, Qt::EditRole);
        row << item;
    }
    return row;
}

// A row's name as the list orders names (their UTF-8 bytes), and its user id.
std::string nameAt(const QStandardItemModel *model, int row) {
    return model->index(row, KRPageWidget::COL_NAME).data(Qt::EditRole).toString().toStdString();
}
int idAt(const QStandardItemModel *model, int row) {
    return model->index(row, KRPageWidget::COL_ID).data(Qt::EditRole).toInt();
}

// The first row whose name comes after `name` (after: true) or does not come before it, the model being in the list's
// order.
int boundRow(const QStandardItemModel *model, const std::string &name, bool after) {
    int low = 0, high = model->rowCount();
    while (low < high) {
        const int mid = low + (high - low) / 2;
        const std::string there = nameAt(model, mid);
        if (after ? !(name < there) : there < name)
            low = mid + 1;
        else
            high = mid;
    }
    return low;
}
} // namespace

// The model follows the list by change: the rows of participants who left are removed, the cells that changed are
// written, and the rows of those who joined are inserted where the list has them, so the model keeps the list's order
// and its views hear of what changed only. A user id seen again in the list keeps its first place and takes the
// values of its last entry. A list whose order of known participants differs from the model's (a renamed
// participant moves) is laid out again whole.
void KRPageWidget::updateParticipantRows(const std::vector<KRCSDK::MeetingParticipant> &participants) {
    QHash<int, const KRCSDK::MeetingParticipant *> latest;
    latest.reserve(int(participants.size()));
    std::vector<int> order;
    order.reserve(participants.size());
    for (const KRCSDK::MeetingParticipant &p : participants) {
        if (p.isMyself) myUserId = p.userID;
        auto it = latest.find(p.userID);
        if (it == latest.end()) {
            latest.insert(p.userID, &p);
            order.push_back(p.userID);
        } else {
            *it = &p;
        }
    }
    // The model's user ids, read once and kept in step with the rows removed and inserted below.
    std::vector<int> ids(size_t(participantsModel->rowCount()));
    for (size_t row = 0; row < ids.size(); ++row)
        ids[row] = participantsModel->index(int(row), COL_ID).data(Qt::EditRole).toInt();
    const auto idAt = [&ids](int row) { return ids[size_t(row)]; };
    // Rows of participants no longer listed go, in runs from the bottom up.
    for (int row = participantsModel->rowCount() - 1; row >= 0;) {
        if (latest.contains(idAt(row))) {
            --row;
            continue;
        }
        int first = row;
        while (first > 0 && !latest.contains(idAt(first - 1)))
            --first;
        for (int gone = first; gone <= row; ++gone)
            m_rowDigests.remove(idAt(gone));
        participantsModel->removeRows(first, row - first + 1);
        ids.erase(ids.begin() + first, ids.begin() + row + 1);
        row = first - 1;
    }
    QHash<int, int> present;
    present.reserve(participantsModel->rowCount());
    for (int row = 0; row < participantsModel->rowCount(); ++row)
        present.insert(idAt(row), row);
    int row = 0;
    for (size_t i = 0; i < order.size(); ++i) {
        const int id = order[i];
        const quint64 digest = rowDigest(*latest.value(id));
        if (row < participantsModel->rowCount() && idAt(row) == id) {
            quint64 &shown = m_rowDigests[id];
            if (shown == digest) {
                ++row;
                continue;
            }
            shown = digest;
            const QList<QVariant> values = rowValues(*latest.value(id));
            for (int c = 0; c <= COL_INTERPRETER; ++c) {
                const QModelIndex cell = participantsModel->index(row, c);
                if (cell.data(Qt::EditRole) != values[c]) participantsModel->setData(cell, values[c], Qt::EditRole);
            }
            ++row;
            continue;
        }
        if (present.contains(id)) {
            // A known participant in another place: the list's order is laid out again.
            participantsModel->removeRows(0, participantsModel->rowCount());
            m_rowDigests.clear();
            for (const int each : order) {
                participantsModel->appendRow(newRow(rowValues(*latest.value(each))));
                m_rowDigests.insert(each, rowDigest(*latest.value(each)));
            }
            return;
        }
        participantsModel->insertRow(row, newRow(rowValues(*latest.value(id))));
        ids.insert(ids.begin() + row, id);
        m_rowDigests.insert(id, digest);
        ++row;
    }
}

void KRPageWidget::setParticipants(const std::vector<KRCSDK::MeetingParticipant> &participants) {
    updateParticipantRows(participants);
    QSet<int> present;
    for (const KRCSDK::MeetingParticipant &p : participants)
        present.insert(p.userID);
    participantRowsChanged([&](int userId) { return !present.contains(userId); });
}

int KRPageWidget::rowOfParticipant(const KRCSDK::MeetingParticipant &p) const {
    if (!m_rowDigests.contains(p.userID)) return -1;
    // Among the rows of its name, where the list's order puts them; then, renamed since, anywhere.
    for (int row = boundRow(participantsModel, p.userName, false);
         row < participantsModel->rowCount() && nameAt(participantsModel, row) == p.userName; ++row)
        if (idAt(participantsModel, row) == p.userID) return row;
    for (int row = 0; row < participantsModel->rowCount(); ++row)
        if (idAt(participantsModel, row) == p.userID) return row;
    return -1;
}

// A batch's changes touch the rows of the users they name: a leave removes its row, a join is inserted where the
// list's order puts its name, a change writes the cells that differ (a rename moves the row to its new name's place).
void KRPageWidget::applyParticipantChanges(const ParticipantChanges &changes) {
    QSet<int> gone;
    for (const ParticipantChanges::Change &change : changes.changes()) {
        const KRCSDK::MeetingParticipant &p = change.participant;
        const int row = rowOfParticipant(p);
        if (change.left) {
            if (row >= 0) participantsModel->removeRow(row);
            m_rowDigests.remove(p.userID);
            gone.insert(p.userID);
            continue;
        }
        if (p.isMyself) myUserId = p.userID;
        const quint64 digest = rowDigest(p);
        if (row >= 0) {
            if (m_rowDigests.value(p.userID) == digest) continue;
            if (nameAt(participantsModel, row) == p.userName) {
                const QList<QVariant> values = rowValues(p);
                for (int c = 0; c <= COL_INTERPRETER; ++c) {
                    const QModelIndex cell = participantsModel->index(row, c);
                    if (cell.data(Qt::EditRole) != values[c]) participantsModel->setData(cell, values[c], Qt::EditRole);
                }
                m_rowDigests.insert(p.userID, digest);
                continue;
            }
            participantsModel->removeRow(row);
        }
        participantsModel->insertRow(boundRow(participantsModel, p.userName, true), newRow(rowValues(p)));
        m_rowDigests.insert(p.userID, digest);
    }
    participantRowsChanged([&](int userId) { return gone.contains(userId); });
}

void KRPageWidget::participantRowsChanged(const std::function<bool(int)> &gone) {
    showParticipantCount();
    // Users who left are offered again when they come back.
    for (QSet<int> &refused : m_autoRefused)
        refused.removeIf(gone);
    m_leftMeeting.removeIf(gone);
    for (QHash<int, qint64> &asked : m_autoAssigned)
        asked.removeIf([&](const auto &entry) { return gone(entry.key()); });
    danteTableWidget->updateParticipantButtons();
    ndiTableWidget->updateNamesOfAssignedParticipants();
    m_outputs->hwio()->updateNamesOfAssignedParticipants();
    autoAssignParticipants();
}

void KRPageWidget::addOrUpdateParticipant(const KRCSDK::MeetingParticipant &participant) {
    const QList<QStandardItem *> found =
        participantsModel->findItems(QString::number(participant.userID), Qt::MatchExactly, COL_ID);
    if (participant.isMyself) myUserId = participant.userID;
    int row = 0;
    if (found.size() == 1) {
        row = found.first()->row();
    } else {
        row = participantsModel->rowCount();
        participantsModel->insertRow(row);
    }
    const QList<QVariant> values = rowValues(participant);
    for (int c = 0; c <= COL_INTERPRETER; ++c)
        participantsModel->setData(participantsModel->index(row, c), values[c], Qt::EditRole);
    m_rowDigests.insert(participant.userID, rowDigest(participant));
}

int KRPageWidget::getNumberofParticipants() const { return participantsModel->rowCount(); }

QString KRPageWidget::getMeetingStatus() const { return meetingStatusLabel ? meetingStatusLabel->text() : QString(); }

QString KRPageWidget::findKaloIDbyName(const QString &name) const {
    for (int r = 0; r < participantsModel->rowCount(); ++r)
        if (participantsModel->index(r, COL_NAME).data().toString() == name)
            return participantsModel->index(r, COL_ID).data().toString();
    return QString();
}

QList<QString> KRPageWidget::findKaloIDsbyName(const QList<QString> &names) const {
    QList<QString> ids;
    for (const QString &name : names) {
        const QString found = findKaloIDbyName(name);
        if (!found.isEmpty()) ids << found;
    }
    return ids;
}

QString KRPageWidget::getMyKaloID() const {
    for (int r = 0; r < participantsModel->rowCount(); ++r)
        if (participantsModel->index(r, COL_ROLE).data().toString().endsWith(QLatin1String("-(Me)"),
                                                                             Qt::CaseInsensitive))
            return participantsModel->index(r, COL_ID).data().toString();
    return QString();
}

QList<QString> KRPageWidget::getAllKaloIDs() const {
    QList<QString> ids;
    for (int r = 0; r < participantsModel->rowCount(); ++r)
        ids << participantsModel->index(r, COL_ID).data().toString();
    return ids;
}

namespace {
QList<QString> idsWithRole(const QStandardItemModel *model, const QString &role) {
    QList<QString> ids;
    for (int r = 0; r < model->rowCount(); ++r)
        if (model->index(r, KRPageWidget::COL_ROLE).data().toString().contains(role, Qt::CaseInsensitive))
            ids << model->index(r, KRPageWidget::COL_ID).data().toString();
    return ids;
}

// The first row's value in that column for the user id given as text, compared as a number; false when none.
bool columnIs(const QStandardItemModel *model, const QString &userId, int column, const QString &expected) {
    bool ok = false;
    const int id = userId.toInt(&ok);
    if (!ok) return false;
    for (int r = 0; r < model->rowCount(); ++r)
        if (model->index(r, KRPageWidget::COL_ID).data().toInt() == id)
            return model->index(r, column).data().toString() == expected;
    return false;
}
} // namespace

QList<QString> KRPageWidget::getAllPanelists() const { return idsWithRole(participantsModel, QStringLiteral("Panelist")); }
QList<QString> KRPageWidget::getAllAttendees() const { return idsWithRole(participantsModel, QStringLiteral("Attendee")); }
bool KRPageWidget::hasVideoOn(const QString &userId) const {
    return columnIs(participantsModel, userId, COL_VIDEO, QStringLiteral("On"));
}
bool KRPageWidget::hasAudioOn(const QString &userId) const {
    return columnIs(participantsModel, userId, COL_AUDIO, QStringLiteral("Unmuted"));
}
bool KRPageWidget::hasHandRaised(const QString &userId) const {
    return columnIs(participantsModel, userId, COL_HAND, QStringLiteral("Raised"));
}

// ---- automatic assignment ----

QList<int> KRPageWidget::findUserIDsToAssign(int numberOfUserIDsToAssign, QSet<int> excludedIDs,
                                             bool shouldIncludeHosts, bool shouldIncludeNonVideoParticipants,
                                             bool shouldIncludeSelf) const {
    AutoAssignCandidates::Reading eligible{shouldIncludeHosts, shouldIncludeNonVideoParticipants, shouldIncludeSelf,
                                           myUserId};
    return m_candidates->first(eligible, numberOfUserIDsToAssign, excludedIDs);
}

void KRPageWidget::forgetAutoAssignments() {
    for (int i = 0; i < 3; ++i) {
        m_autoAssigned[i].clear();
        m_autoRefused[i].clear();
    }
}

template <typename Table>
void KRPageWidget::autoAssignTable(Table *table, int index, QLabel *icon, QLabel *label,
                                   AutoAssignCandidates::Reading &eligible) {
    icon->show();
    label->show();
    const QSet<int> shown = table->getAssignedUserIDs();
    const qint64 now = m_autoAssignClock.elapsed();
    // Within the answer time a request holds its channel, shown or not: a channel list the room sent before it took
    // the request may come after one that shows it. Past that time a user the room shows has been taken, and one it
    // does not show was refused or dropped.
    QSet<int> waiting;
    for (auto it = m_autoAssigned[index].begin(); it != m_autoAssigned[index].end();) {
        const bool answered = now - it.value() >= m_autoAssignAnswerMs;
        if (shown.contains(it.key())) {
            it = answered ? m_autoAssigned[index].erase(it) : std::next(it);
        } else if (answered) {
            m_autoRefused[index].insert(it.key());
            it = m_autoAssigned[index].erase(it);
        } else {
            waiting.insert(it.key());
            ++it;
        }
    }
    const int free = table->getNumberOfUnassignedParticipantsChannels() - int(waiting.size());
    if (free > 0) {
        QList<int> ids = m_candidates->first(eligible, free, shown + waiting + m_autoRefused[index] + m_leftMeeting);
        for (int userId : std::as_const(ids))
            m_autoAssigned[index].insert(userId, now);
        table->autoAssignUsersToAvailableParticipantsChannels(ids);
    }
    table->updateNextAutoAssignIconRow();
}

void KRPageWidget::autoAssignParticipants() {
    // An assignment made by a pass never starts another one, whatever the table reports while it is made.
    if (m_inAutoAssign) return;
    const bool enabled = settingsDialog.getAutoAssignEnabled();
    const bool hosts = settingsDialog.getAutoAssign_includeHosts();
    const bool nonVideo = settingsDialog.getAutoAssign_includeNonVideoParticipants();
    const bool self = settingsDialog.getAutoAssign_includeSelf();
    m_outputs->ndi()->setAutoAssign_enabled(enabled);
    m_outputs->hwio()->setAutoAssign_enabled(enabled);
    danteTableWidget->setAutoAssign_enabled(enabled);
    if (!enabled) {
        m_outputs->ndi()->clearNextAutoAssignIcon();
        m_outputs->hwio()->clearNextAutoAssignIcon();
        danteTableWidget->clearNextAutoAssignIcon();
        for (QLabel *l : {ndiAutoAssignIcon, ndiAutoAssignLabel, hwioAutoAssignIcon, hwioAutoAssignLabel,
                          danteAutoAssignIcon, danteAutoAssignLabel})
            l->hide();
        return;
    }
    m_inAutoAssign = true;
    // Assigning changes no participant: the three tables choose from one reading of the list.
    AutoAssignCandidates::Reading eligible{hosts, nonVideo, self, myUserId};
    autoAssignTable(m_outputs->ndi(), 0, ndiAutoAssignIcon, ndiAutoAssignLabel, eligible);
    autoAssignTable(m_outputs->hwio(), 1, hwioAutoAssignIcon, hwioAutoAssignLabel, eligible);
    autoAssignTable(danteTableWidget, 2, danteAutoAssignIcon, danteAutoAssignLabel, eligible);
    m_inAutoAssign = false;
}

// ---- NDI, spotlight and hardware I/O events ----

void KRPageWidget::processNDIEvents(const KRCSDK::NDIUsageInfo &usageInfo) {
    if (!usageInfo.isNDIEnabled || usageInfo.maxSupportedCount == 0) {
        ndiTableWidget->hide();
        ndiDisabledLabel->setText(usageInfo.isNDIEnabled ? QStringLiteral("No NDI Channels detected")
                                                         : QStringLiteral("NDI Network Video is disabled"));
        ndiDisabledLabel->show();
        return;
    }
    ndiDisabledLabel->hide();
    ndiTableWidget->show();
    // The room's object has written the report into the room's NDI model.
    settingsDialog.processNDIEvents(usageInfo.isNDIEnabled);
    ndiTableWidget->updateAllChannelStatus();
}

// The room's sources are in the room's NDI model already (its object wrote them); the page redraws and fills what they
// left free.
void KRPageWidget::processNDIPinnedSources(const std::vector<KRCSDK::NDIPinnedSource> &) {
    ndiTableWidget->updateAllChannelStatus();
}

void KRPageWidget::processNDIPersistentSourcesEvents(const std::vector<KRCSDK::NDIPinnedSource> &) {
    autoAssignParticipants();
    ndiTableWidget->updateAllChannelStatus();
}

void KRPageWidget::processNDISettings(const KRCSDK::NDIUsageSettings &settings) {
    settingsDialog.processNDISettings(settings);
    if (settings.isPersistentNDIEnabled) {
        if (settings.outputCount == 0) {
            ndiTableWidget->hide();
            ndiDisabledLabel->setText(QStringLiteral("No NDI Channels detected"));
            ndiDisabledLabel->show();
            return;
        }
        ndiDisabledLabel->hide();
        ndiTableWidget->show();
    } else {
        processNDIEvents(KRCSDK::NDIUsageInfo{});
    }
    autoAssignParticipants();
    ndiTableWidget->updateAllChannelStatus();
}

void KRPageWidget::processSpotlightsEvents(const KRCSDK::SpotlightStatus &status) { spotlightStatus = status; }

void KRPageWidget::updateHWIODevices(const KRCSDK::HWIOInfo &info) {
    if (!info.isServiceAvailable) {
        processHWIOServiceStatusUpdated(false);
        return;
    }
    if (info.deviceInfos.empty()) {
        hwioTableWidget->hide();
        hwioServiceHintLabel->setText(QStringLiteral("No compatible hardware device is detected"));
        hwioServiceHintLabel->show();
        return;
    }
    hwioServiceHintLabel->hide();
    hwioTableWidget->show();
    hwioInfo = info;
    for (const KRCSDK::HWIODeviceInfo &device : info.deviceInfos)
        hwioDevices.insert(device.deviceID, device);
    autoAssignParticipants();
}

void KRPageWidget::processHWIOServiceStatusUpdated(bool available) {
    hwioTableWidget->setVisible(available);
    if (!available)
        hwioServiceHintLabel->setText(QStringLiteral("Enable \"Pro AV hardware input and output devices\" setting in "
                                                     "the Kalo Web Portal for this Kalo Room to control hardware "
                                                     "expansion devices"));
    hwioServiceHintLabel->setVisible(!available);
}

void KRPageWidget::processHWIODeviceUpdate(const KRCSDK::HWIODeviceUpdate &update) {
    if (update.eventType == 0 || update.eventType == 2)
        hwioDevices.insert(update.deviceInfo.deviceID, update.deviceInfo);
    else if (update.eventType == 1)
        hwioDevices.remove(update.deviceInfo.deviceID);
    autoAssignParticipants();
}

void KRPageWidget::processHWIOAssignDeviceUpdate(const KRCSDK::HWIOAssignDeviceInfo &info) {
    if (info.assignmentStatus.videoAssignment.assignmentType == 8)
        settingsDialog.processHWIOAssignDeviceUpdate(info);
    autoAssignParticipants();
}

void KRPageWidget::processHWIOAssignDeviceError(const KRCSDK::HWIOAssignDeviceInfo &, int) {
    // The room said no: the users still waiting on this table are refused at once.
    for (auto it = m_autoAssigned[1].cbegin(); it != m_autoAssigned[1].cend(); ++it)
        m_autoRefused[1].insert(it.key());
    m_autoAssigned[1].clear();
    autoAssignParticipants();
}

void KRPageWidget::processHWIOConfigureDeviceUpdate(const KRCSDK::HWIODeviceConfiguration &) {
    autoAssignParticipants();
}

void KRPageWidget::showParticipantCount() {
    const int count = participantsModel->rowCount();
    m_participantCount->setText(count == 1 ? QStringLiteral("1 participant")
                                           : QStringLiteral("%1 participants").arg(count));
}
