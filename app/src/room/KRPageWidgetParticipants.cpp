// The room page's participant model and its queries, the automatic assignment of participants to the output tables,
// and the room's NDI, spotlight and hardware I/O events.

#include <QLabel>
#include <QSet>
#include <QStandardItemModel>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "common/ParticipantColumns.h"
#include "outputs/KRHWIOTableWidget.h"
#include "outputs/KRNDITableWidget.h"
#include "outputs/OutputsModel.h"
#include "room/KRPageWidget.h"
#include "room/ParticipantRows.h"
#include "room/RoomOutputs.h"
#include "room/RoomSession.h"

// ---- participants ----

namespace {
// A cell of the participant model; an empty value outside its rows and shown columns.
const QVariant &participantCell(const ParticipantListModel *model, int row, int column) {
    return model->cell(row, column);
}
} // namespace

// A whole list replaces the rows: the model ends with each participant's row in the list's order, and then the tables
// and automatic assignment follow. The rows are made the list's by what changed (ParticipantRows::follow): a join or a
// leave is one row inserted or removed, a run of them one block, which every picker, table and screen reader that
// follows the model takes in proportion; a change all through a large list (a notice of a thousand joins or leaves
// at 10,000 people) is one reset, where emptying the model and writing every row again cost them all ten thousand
// of each.
void KRPageWidget::setParticipants(const std::vector<KRCSDK::MeetingParticipant> &participants) {
    m_session->removeUnlistedParticipants(participants);
    for (const KRCSDK::MeetingParticipant &p : participants)
        if (p.isMyself) myUserId = p.userID;
    ParticipantRows::follow(*participantsModel, participants);
    participantRowsChanged();
}

void KRPageWidget::participantRowsChanged() {
    for (OutputFamily family : kNameRefreshOrder)
        m_outputs->model(family)->participantsChanged();
    autoAssignParticipants();
}

void KRPageWidget::addOrUpdateParticipant(const KRCSDK::MeetingParticipant &participant) {
    if (participant.isMyself) myUserId = participant.userID;
    ParticipantRows::addOrUpdate(*participantsModel, participant);
}

int KRPageWidget::getNumberofParticipants() const { return participantsModel->rowCount(); }

QString KRPageWidget::getMeetingStatus() const { return meetingStatusLabel ? meetingStatusLabel->text() : QString(); }

QString KRPageWidget::findKaloIDbyName(const QString &name) const {
    for (int r = 0; r < participantsModel->rowCount(); ++r)
        if (participantCell(participantsModel, r, ParticipantColumns::Name).toString() == name)
            return participantCell(participantsModel, r, ParticipantColumns::Id).toString();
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
        if (participantCell(participantsModel, r, ParticipantColumns::Role)
                .toString()
                .endsWith(QLatin1String("-(Me)"), Qt::CaseInsensitive))
            return participantCell(participantsModel, r, ParticipantColumns::Id).toString();
    return QString();
}

QList<QString> KRPageWidget::getAllKaloIDs() const {
    QList<QString> ids;
    for (int r = 0; r < participantsModel->rowCount(); ++r)
        ids << participantCell(participantsModel, r, ParticipantColumns::Id).toString();
    return ids;
}

namespace {
QList<QString> idsWithRole(const ParticipantListModel *model, const QString &role) {
    QList<QString> ids;
    for (int r = 0; r < model->rowCount(); ++r)
        if (participantCell(model, r, ParticipantColumns::Role).toString().contains(role, Qt::CaseInsensitive))
            ids << participantCell(model, r, ParticipantColumns::Id).toString();
    return ids;
}

// Whether the user id given as text is in a row and the first such row's column shows exactly `expected`.
bool columnIs(const ParticipantListModel *model, const QString &userId, int column, const QString &expected) {
    bool ok = false;
    const int id = userId.toInt(&ok);
    if (!ok) return false;
    const QList<int> rows = ParticipantRows::rowsOfUser(*model, id);
    return !rows.isEmpty() && participantCell(model, rows.front(), column).toString() == expected;
}
} // namespace

QList<QString> KRPageWidget::getAllPanelists() const {
    return idsWithRole(participantsModel, QStringLiteral("Panelist"));
}
QList<QString> KRPageWidget::getAllAttendees() const {
    return idsWithRole(participantsModel, QStringLiteral("Attendee"));
}
bool KRPageWidget::hasVideoOn(const QString &userId) const {
    return columnIs(participantsModel, userId, ParticipantColumns::Video, QStringLiteral("On"));
}
bool KRPageWidget::hasAudioOn(const QString &userId) const {
    return columnIs(participantsModel, userId, ParticipantColumns::Audio, QStringLiteral("Unmuted"));
}
bool KRPageWidget::hasHandRaised(const QString &userId) const {
    return columnIs(participantsModel, userId, ParticipantColumns::Hand, QStringLiteral("Raised"));
}

// ---- automatic assignment ----

QList<int> KRPageWidget::findUserIDsToAssign(int numberOfUserIDsToAssign, QSet<int> excludedIDs,
                                             bool shouldIncludeHosts, bool shouldIncludeNonVideoParticipants,
                                             bool shouldIncludeSelf) {
    QList<int> ids;
    QSet<int> chosen; // the ids of `ids`
    int left = numberOfUserIDsToAssign;
    for (int r = 0, n = participantsModel->rowCount(); r < n && left > 0; ++r) {
        // The texts first: where they rule a row out, its id is not read.
        if (!shouldIncludeHosts) {
            const QString role = participantCell(participantsModel, r, ParticipantColumns::Role).toString();
            if (role == QLatin1String("Host") || role == QLatin1String("Co-host")) continue;
        }
        if (!shouldIncludeNonVideoParticipants &&
            participantCell(participantsModel, r, ParticipantColumns::Video).toString() != QLatin1String("On"))
            continue;
        bool ok = false;
        const int id = participantCell(participantsModel, r, ParticipantColumns::Id).toInt(&ok);
        if (!shouldIncludeSelf && id == myUserId) continue;
        if (!ok || id == 0) continue;
        if (excludedIDs.contains(id) || chosen.contains(id)) continue;
        ids << id;
        chosen.insert(id);
        --left;
    }
    return ids;
}

void KRPageWidget::operatorChangedOutputs(OutputsModel *model) {
    if (m_inAutoAssign) return;
    m_session->autoAssigner().keepShown(model->family(), model->getAssignedUserIDs());
    autoAssignParticipants();
}

void KRPageWidget::participantsLeft(const QList<int> &userIds, const QStringList &guids) {
    for (qsizetype i = 0; i < std::max(userIds.size(), guids.size()); ++i) {
        const int userId = i < userIds.size() ? userIds[i] : 0;
        if (userId != 0 ? participantsModel->rowsHoldingUser(userId) > 0
                        : i < guids.size() && participantsModel->onlyRowOfGuid(guids[i]) >= 0)
            return;
    }
    autoAssignParticipants();
}

void KRPageWidget::autoAssignTable(OutputsModel *model, bool hosts, bool nonVideo, bool self) {
    const OutputFamily family = model->family();
    autoAssignNotice(family).icon->show();
    autoAssignNotice(family).label->show();
    AutoAssigner &assigner = m_session->autoAssigner();
    const QSet<int> shown = model->getAssignedUserIDs();
    const QSet<int> waiting = assigner.settle(family, shown);
    const int free = model->getNumberOfUnassignedParticipantsChannels() - int(waiting.size());
    if (free > 0) {
        // Those the family passes over, lent as they are: a change still under way holds thousands who left.
        QList<int> ids = assigner.choosePassingOver(family, shown + waiting, [&](const QSet<int> &passedOver) {
            return findUserIDsToAssign(free, passedOver, hosts, nonVideo, self);
        });
        assigner.noteAsked(family, ids);
        model->autoAssignUsersToAvailableParticipantsChannels(ids);
    }
    model->updateNextAutoAssignIconRow();
}

void KRPageWidget::autoAssignParticipants() {
    // An assignment made by a pass never starts another one, whatever the table reports while it is made.
    if (m_inAutoAssign) return;
    const bool enabled = settingsDialog.getAutoAssignEnabled();
    const bool hosts = settingsDialog.getAutoAssign_includeHosts();
    const bool nonVideo = settingsDialog.getAutoAssign_includeNonVideoParticipants();
    const bool self = settingsDialog.getAutoAssign_includeSelf();
    for (OutputFamily family : kOutputFamilies)
        m_outputs->model(family)->setAutoAssign_enabled(enabled);
    if (!enabled) {
        for (OutputFamily family : kOutputFamilies)
            m_outputs->model(family)->clearNextAutoAssignIcon();
        for (OutputFamily family : kOutputFamilies) {
            autoAssignNotice(family).icon->hide();
            autoAssignNotice(family).label->hide();
        }
        return;
    }
    m_inAutoAssign = true;
    for (OutputFamily family : kOutputFamilies)
        autoAssignTable(m_outputs->model(family), hosts, nonVideo, self);
    m_inAutoAssign = false;
}

// ---- NDI, spotlight and hardware I/O events ----

void KRPageWidget::processNDIEvents(const KRCSDK::NDIUsageInfo &usageInfo) {
    if (!usageInfo.isNDIEnabled || usageInfo.maxNDICount == 0) {
        ndiTableWidget->hide();
        ndiDisabledLabel->setText(usageInfo.isNDIEnabled ? QStringLiteral("No NDI Channels detected")
                                                         : QStringLiteral("NDI Network Video is disabled"));
        ndiDisabledLabel->show();
        return;
    }
    ndiDisabledLabel->hide();
    ndiTableWidget->show();
    // The room's object has written the report into the room's NDI model.
    settingsDialog.processNDIEvents(usageInfo);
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

void KRPageWidget::processHWIODeviceUpdate(const KRCSDK::HWIODeviceUpdate &) { autoAssignParticipants(); }

QMap<int, KRCSDK::HWIODeviceInfo> KRPageWidget::getHWIODevicesMap() const { return m_session->hwioDevices(); }

KRCSDK::HWIOInfo KRPageWidget::getHwioInfo() const { return m_session->hwioInfo(); }

void KRPageWidget::processHWIOAssignDeviceUpdate(const KRCSDK::HWIOAssignDeviceInfo &info) {
    if (info.assignmentStatus.videoAssignment.assignmentType == 8) settingsDialog.processHWIOAssignDeviceUpdate(info);
    autoAssignParticipants();
}

void KRPageWidget::processHWIOAssignDeviceError(const KRCSDK::HWIOAssignDeviceInfo &info) {
    hwioTableWidget->processHWIOAssignDeviceError(info);
    // The room said no: the users still waiting on this table are refused at once.
    m_session->autoAssigner().refuseWaiting(OutputFamily::Hwio);
    autoAssignParticipants();
}

void KRPageWidget::processHWIOConfigureDeviceUpdate(const KRCSDK::HWIODeviceConfiguration &) {
    autoAssignParticipants();
}
