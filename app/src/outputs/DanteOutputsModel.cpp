#include "outputs/DanteOutputsModel.h"
#include "common/AppLog.h"

#include <QAbstractItemModel>
#include <QBrush>
#include <QColor>
#include <QDebug>
#include <QFont>
#include <QIcon>

#include <algorithm>
#include <utility>

#include "outputs/OutputTableCells.h"
#include "outputs/RequestedChannels.h"

namespace {
const QString &reservedText() {
    static const QString text = QStringLiteral("Channels 1 and 2 are kept for the room when it has three channels or "
                                               "more: they are not assigned from here");
    return text;
}

const QString &activeStateText() {
    static const QString text = QChar(0x25CF) + QString(QChar(0xFE0E)) + QStringLiteral(" Active");
    return text;
}

// A participant channel with nobody on it yet.
const QString &choosingText() { return OutputTableCells::choosingStatusText(); }
} // namespace

DanteOutputsModel::DanteOutputsModel(QObject *parent) : OutputsModel(OutputFamily::Dante, parent) {}

void DanteOutputsModel::settleClocks() {
    for (const Channel &c : m_channels)
        if (!c.request.pending()) m_requests->answered(RequestedChannels::key(0, c.info.channelID));
}

void DanteOutputsModel::unanswered(RequestedChannels::Key k) {
    const int channelId = RequestedChannels::channelOf(k);
    const int row = rowOfChannel(channelId);
    if (row < 0 || !m_channels[row].request.pending()) return;
    Channel &c = m_channels[row];
    // The row shows what the room last confirmed, and that the room did not answer; the empty step of a participant
    // channel is not the operator's choice, who is still to pick someone.
    const bool forNext = c.unbindAsked && c.request.asked && c.request.asked->content == kUserAudio;
    if (emptyStep(c))
        c.request.clear();
    else
        c.request.giveUp();
    if (c.unbindAsked) {
        c.lateForNext = forNext;
        unbindsGivenUp(c);
    }
    c.unbindAsked = false;
    m_askOrder.removeAll(channelId);
    changedRow(row);
}

int DanteOutputsModel::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_channels.size());
}

int DanteOutputsModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : ColumnCount; }

const DanteOutputsModel::Channel *DanteOutputsModel::channelAt(int row) const {
    return row >= 0 && row < static_cast<int>(m_channels.size()) ? &m_channels[row] : nullptr;
}

const DanteOutputsModel::Channel *DanteOutputsModel::channel(int channelId) const {
    return channelAt(rowOfChannel(channelId));
}

DanteOutputsModel::Binding DanteOutputsModel::shown(int row) const {
    const Channel *c = channelAt(row);
    return c ? shownOf(*c) : Binding{};
}

DanteOutputsModel::ChannelStatus DanteOutputsModel::liveAt(int row) const {
    const Channel *c = channelAt(row);
    return c && c->live ? Connected : NotConnected;
}

QString DanteOutputsModel::contentTextAt(int row) const {
    return channelAt(row) ? contentText(shown(row).content) : QString();
}

QString DanteOutputsModel::signalTextAt(int row) const {
    const Binding b = shown(row);
    return channelAt(row) && b.content != kOff ? signalText(b.signal) : QString();
}

QString DanteOutputsModel::contentText(int content) {
    switch (content) {
    case kUserAudio:
        return QStringLiteral("Participant");
    case kMixedAudio:
        return QStringLiteral("Mixed Audio");
    case kShareAudio:
        return QStringLiteral("Screenshare");
    default:
        return QStringLiteral("Off");
    }
}

QStringList DanteOutputsModel::statusTexts() {
    QStringList texts = {activeStateText(), QStringLiteral("Assigning…"), QStringLiteral("Removing…"),
                         QStringLiteral("Reserved"), choosingText()};
    return texts + RequestedChannels::refusalTexts(RequestedChannels::ResultCodes::Sdk);
}

QString DanteOutputsModel::signalText(int signal) {
    switch (signal) {
    case 1:
        return QStringLiteral("Stereo Left");
    case 2:
        return QStringLiteral("Stereo Right");
    default:
        return QStringLiteral("Mono");
    }
}

void DanteOutputsModel::setParticipantsModel(const QAbstractItemModel *participants) {
    OutputsModel::setParticipantsModel(participants);
    m_names.clear();
}

void DanteOutputsModel::needNames() const {
    if (!m_participants) AppLog::critical(AppLog::spaced("updateParticipantButton", "participantModel was NULL"));
}

QString DanteOutputsModel::participantName(int userId) const {
    if (userId == 0 || !m_participants) return {};
    const auto found = m_names.constFind(userId);
    if (found != m_names.cend()) return *found;
    // A participant who joined since the last refresh is looked up once.
    const QString name = OutputTableCells::participantName(m_participants, userId);
    if (!name.isEmpty()) m_names.insert(userId, name);
    return name;
}

QVariant DanteOutputsModel::data(const QModelIndex &index, int role) const {
    const Channel *c = index.isValid() ? channelAt(index.row()) : nullptr;
    if (!c) return {};
    const Binding b = shown(index.row());
    switch (role) {
    case ContentRole:
        return b.content;
    case UserIdRole:
        return b.userId;
    case SignalRole:
        return b.signal;
    case ReservedRole:
        return isReserved(index.row());
    case PendingRole:
        return c->request.pending();
    case RefusalRole:
        return c->request.refusal.text();
    case NextAutoRole:
        return c->info.channelID == m_nextAuto;
    default:
        break;
    }
    const int column = index.column();
    // A reserved channel's controls say why they take no choice; its participant's button gives the name whole first.
    if (role == Qt::ToolTipRole && isReserved(index.row()) &&
        (column == ColContent || column == ColSelection || column == ColSignal)) {
        const QString name = column == ColSelection && b.content == kUserAudio ? participantName(b.userId) : QString();
        return name.isEmpty() ? reservedText() : name + QLatin1Char('\n') + reservedText();
    }
    const ChannelRequestState<Binding> &request = c->request;
    switch (column) {
    case ColStatus:
        if (role == Qt::DisplayRole) {
            if (request.refusal) return request.refusal.text();
            if (emptyStep(*c)) return choosingText();
            if (request.asked)
                return request.asked->content == kOff ? QStringLiteral("Removing…") : QStringLiteral("Assigning…");
            if (c->live) return activeStateText();
            if (isReserved(index.row())) return QStringLiteral("Reserved");
            if (b.content == kUserAudio && b.userId == 0) return choosingText();
            return {};
        }
        if (role == Qt::ForegroundRole) {
            if (request.refusal) return QBrush(QColor(0xDA, 0x16, 0x39));
            // A request on its way in the blue of the other tables, unless the row asks for a participant first.
            if (request.pending() && !emptyStep(*c)) return QBrush(QColor(0x0E, 0x72, 0xED));
            if (!request.pending() && c->live) return QBrush(QColor(0x26, 0x85, 0x43));
            return QBrush(QColor(0x6E, 0x76, 0x80));
        }
        if (role == Qt::ToolTipRole) {
            if (isReserved(index.row())) return reservedText();
            if (!request.refusal) return {};
            return request.refusal.text() + QStringLiteral(" (%1)").arg(request.refusal.code());
        }
        return {};
    case ColName:
        if (role == Qt::DisplayRole) return QString::fromStdString(c->info.channelName);
        return {};
    case ColContent:
        if (role == Qt::DisplayRole) return contentText(b.content);
        return {};
    case ColSelection:
        if (b.content != kUserAudio) return {};
        if (role == Qt::DisplayRole) {
            const QString name = participantName(b.userId);
            return name.isEmpty() ? QStringLiteral("Select Participant") : name;
        }
        // The whole name, which the button may show elided.
        if (role == Qt::ToolTipRole) return participantName(b.userId);
        return {};
    case ColAutoAssign:
        if (c->info.channelID != m_nextAuto) return {};
        if (role == Qt::DecorationRole) return OutputTableCells::autoAssignMark();
        if (role == Qt::ToolTipRole) return OutputTableCells::autoAssignToolTip();
        return {};
    case ColSignal:
        if (role == Qt::DisplayRole && b.content != kOff) return signalText(b.signal);
        return {};
    default:
        return {};
    }
}

QVariant DanteOutputsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Vertical) return QAbstractTableModel::headerData(section, orientation, role);
    if (section == ColAutoAssign && role == Qt::AccessibleTextRole) return OutputTableCells::autoAssignColumnName();
    if (role != Qt::DisplayRole) return {};
    switch (section) {
    case ColStatus:
        return QStringLiteral("Status");
    case ColName:
        return QStringLiteral("Channel Name");
    case ColContent:
        return QStringLiteral("Content");
    case ColSelection:
        return QStringLiteral("Selection");
    case ColAutoAssign:
        return QString();
    case ColSignal:
        return QStringLiteral("Signal");
    default:
        return QString();
    }
}

Qt::ItemFlags DanteOutputsModel::flags(const QModelIndex &index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled;
    const int column = index.column();
    if (!isReserved(index.row()) && (column == ColContent || column == ColSelection || column == ColSignal))
        f |= Qt::ItemIsEditable;
    return f;
}

bool DanteOutputsModel::setData(const QModelIndex &index, const QVariant &value, int role) {
    const Channel *c = index.isValid() ? channelAt(index.row()) : nullptr;
    if (!c || !(flags(index) & Qt::ItemIsEditable)) return false;
    const int id = c->info.channelID;
    if (index.column() == ColContent && (role == ContentRole || role == Qt::EditRole)) {
        requestContent(id, value.toInt());
        return true;
    }
    if (index.column() == ColSignal && (role == SignalRole || role == Qt::EditRole)) {
        requestSignal(id, value.toInt());
        return true;
    }
    if (index.column() == ColSelection && (role == UserIdRole || role == Qt::EditRole)) {
        requestParticipant(id, value.toInt());
        return true;
    }
    return false;
}

void DanteOutputsModel::changedRow(int row) { changedRows(row, row); }

bool DanteOutputsModel::emptyStep(const Channel &c) {
    const std::optional<Binding> &asked = c.request.asked;
    return c.participantSlot && asked && asked->content == kUserAudio && asked->userId == 0;
}

DanteOutputsModel::Binding DanteOutputsModel::shownOf(const Channel &c) {
    if (c.request.asked) return *c.request.asked;
    const Binding &room = c.request.confirmed;
    if (room.content != kOff) return room;
    if (c.participantSlot) return {kUserAudio, 0, room.signal};
    return {};
}

unsigned DanteOutputsModel::changedColumns(const Channel &a, const Channel &b) {
    const auto bit = [](int column) { return 1u << column; };
    unsigned columns = 0;
    const auto removing = [](const Channel &c) { return c.request.asked && c.request.asked->content == kOff; };
    if (a.live != b.live || a.request.pending() != b.request.pending() || removing(a) != removing(b) ||
        a.request.refusal != b.request.refusal)
        columns |= bit(ColStatus);
    const Binding x = shownOf(a), y = shownOf(b);
    if (x.content != y.content) columns |= bit(ColContent) | bit(ColSelection) | bit(ColSignal);
    if (x.userId != y.userId) columns |= bit(ColSelection);
    if (x.signal != y.signal) columns |= bit(ColSignal);
    return columns;
}

void DanteOutputsModel::changedCellsOf(const std::vector<unsigned> &columns) {
    // One signal for each block of rows with the same changed columns, and in it for each run of columns.
    const int n = static_cast<int>(columns.size());
    for (int row = 0; row < n;) {
        const unsigned mask = columns[row];
        int last = row;
        while (last + 1 < n && columns[last + 1] == mask)
            ++last;
        for (int column = 0; mask != 0 && column < ColumnCount;) {
            if (!(mask & (1u << column))) {
                ++column;
                continue;
            }
            int end = column;
            while (end + 1 < ColumnCount && (mask & (1u << (end + 1))))
                ++end;
            emit dataChanged(index(row, column), index(last, end));
            column = end + 1;
        }
        row = last + 1;
    }
}

void DanteOutputsModel::changedRows(int first, int last) { m_rowChanges.changed(first, last); }

// ---- the room's events ----

void DanteOutputsModel::setDevice(const KRCSDK::LocalNetworkAudioDeviceInfo &device) {
    const int count = std::min<int>(static_cast<int>(device.txChannels.size()), kMaxChannels);
    const bool sameDevice = device.networkDeviceName == m_deviceName;
    bool sameChannels = sameDevice && count == static_cast<int>(m_channels.size());
    for (int i = 0; sameChannels && i < count; ++i)
        sameChannels = m_channels[i].info.channelID == device.txChannels[i].channelID;
    if (sameChannels) {
        // The same channels described again: only their names may have changed.
        for (int i = 0; i < count; ++i)
            m_channels[i].info = device.txChannels[i];
        emit dataChanged(index(0, ColName), index(count - 1, ColName));
        return;
    }
    beginResetModel();
    std::vector<Channel> channels;
    channels.reserve(count);
    QHash<int, int> rowOf;
    for (int i = 0; i < count; ++i) {
        const KRCSDK::LocalNetworkAudioChannelInfo &info = device.txChannels[i];
        // A channel id listed twice is shown once.
        if (rowOf.contains(info.channelID)) continue;
        Channel c;
        // A channel of the same device keeps what the room and the operator did with it.
        if (const Channel *before = sameDevice ? channel(info.channelID) : nullptr) c = *before;
        c.info = info;
        rowOf.insert(info.channelID, static_cast<int>(channels.size()));
        channels.push_back(std::move(c));
    }
    m_channels = std::move(channels);
    m_rowOf = std::move(rowOf);
    if (!sameDevice) {
        m_askOrder.clear();
        m_unbindOrder.clear();
    }
    m_deviceName = device.networkDeviceName;
    if (!m_rowOf.contains(m_nextAuto)) m_nextAuto = 0;
    endResetModel();
}

void DanteOutputsModel::clearDevice() {
    beginResetModel();
    m_channels.clear();
    m_rowOf.clear();
    m_deviceName.clear();
    m_askOrder.clear();
    m_unbindOrder.clear();
    m_requests->clear();
    m_nextAuto = 0;
    endResetModel();
}

void DanteOutputsModel::applyConnections(const std::vector<KRCSDK::NetworkAudioBroadcastConnectionInfo> &list,
                                         bool wholeList) {
    std::vector<unsigned> changed(m_channels.size(), 0);
    std::vector<bool> listed(m_channels.size(), false);
    for (const auto &record : list) {
        const int row = rowOfChannel(record.channel.channelID);
        // A channel the table does not show is ignored.
        if (row < 0) continue;
        listed[row] = true;
        Channel &c = m_channels[row];
        const Channel before = c;
        const Binding room{record.resourceType, record.resourceType == kUserAudio ? record.userID : 0,
                           record.signalType};
        if (room.content == kUserAudio) needNames();
        if (!(room == c.request.confirmed)) c.request.refusal.clear();
        c.request.confirmed = room;
        c.live = record.state == 1;
        if (room.content == kUserAudio) c.participantSlot = true;
        if (room.content == kMixedAudio || room.content == kShareAudio) c.participantSlot = false;
        if (c.request.asked && *c.request.asked == room) c.request.answered();
        changed[row] |= changedColumns(before, c);
    }
    if (wholeList) {
        // Whatever the room does not list carries nothing.
        for (size_t row = 0; row < m_channels.size(); ++row) {
            Channel &c = m_channels[row];
            if (listed[row] || (c.request.confirmed.content == kOff && !c.live && !c.unbindAsked)) continue;
            const Channel before = c;
            freed(c);
            changed[row] |= changedColumns(before, c);
        }
    }
    settleClocks();
    m_reporting = listed;
    changedCellsOf(changed);
    m_reporting.clear();
    QList<int> rows;
    for (size_t row = 0; row < listed.size(); ++row)
        if (listed[row]) rows << int(row);
    if (!rows.isEmpty()) emit reported(rows);
}

void DanteOutputsModel::freed(Channel &c) {
    // The room took a participant off by itself: the channel is off. One this page freed for the next participant
    // stays a participant channel.
    const std::optional<Binding> &asked = c.request.asked;
    Binding &room = c.request.confirmed;
    const bool forNext = c.unbindAsked && asked && asked->content == kUserAudio;
    if (room.content == kUserAudio && !forNext) c.participantSlot = false;
    room = {kOff, 0, room.signal};
    c.live = false;
    // The answer to an unbind: a channel asked off is off, one freed for the next participant waits for them.
    if (c.unbindAsked && asked && asked->userId == 0 &&
        (asked->content == kOff || (asked->content == kUserAudio && c.participantSlot)))
        c.request.answered();
    c.unbindAsked = false;
}

void DanteOutputsModel::applyUnbinds(const std::vector<KRCSDK::NetworkAudioBroadcastConnectionInfo> &list) {
    std::vector<unsigned> changed(m_channels.size(), 0);
    const auto free = [&](size_t row) {
        const Channel before = m_channels[row];
        freed(m_channels[row]);
        changed[row] |= changedColumns(before, m_channels[row]);
    };
    // A room answers an unbind with the connections it unbound, or with those it still has, and takes the unbinds in
    // the order they were sent: one answer answers one unbind, that of the channel it names as unbound, else the
    // oldest still unanswered, and that channel is free. Another connection listed as disconnected is gone; one listed
    // as still connected stays, unless its channel's own unbind is still on its way (the room has not taken it yet:
    // its answer frees it, and until then the row shows what was asked).
    // An unbind given up for want of an answer is still answered in its turn: its answer frees only what it says.
    int answered = -1;
    int late = -1;
    for (const auto &record : list) {
        const int row = rowOfChannel(record.channel.channelID);
        if (row < 0 || record.state == 1) continue;
        const Channel &c = m_channels[size_t(row)];
        if (!c.unbindAsked && c.lateUnbinds == 0) continue;
        m_unbindOrder.removeOne(record.channel.channelID);
        (lateUnbindAnswered(record.channel.channelID) ? late : answered) = row;
        break;
    }
    while (!m_unbindOrder.isEmpty() && answered < 0 && late < 0) {
        const int channelId = m_unbindOrder.takeFirst();
        const int row = rowOfChannel(channelId);
        if (lateUnbindAnswered(channelId))
            late = row;
        else if (row >= 0 && m_channels[size_t(row)].unbindAsked)
            answered = row;
    }
    if (late >= 0) {
        // Unless the answer lists the channel as still connected, the room took the unbind, late.
        Channel &c = m_channels[size_t(late)];
        const bool held = std::any_of(list.begin(), list.end(), [&](const auto &record) {
            return record.channel.channelID == c.info.channelID && record.state == 1;
        });
        if (!held && !c.unbindAsked && !c.request.pending()) {
            const Channel before = c;
            freed(c);
            // Freed for the next participant: it stays a participant channel.
            if (c.lateForNext) c.participantSlot = true;
            c.request.refusal.clear();
            changed[size_t(late)] |= changedColumns(before, c);
        }
        if (c.lateUnbinds == 0) c.lateForNext = false;
    }
    if (answered >= 0) {
        free(size_t(answered));
        // Unbound twice: the second answer is still to come.
        Channel &c = m_channels[size_t(answered)];
        if (m_unbindOrder.contains(c.info.channelID)) c.unbindAsked = true;
    }
    std::vector<KRCSDK::NetworkAudioBroadcastConnectionInfo> kept;
    for (const auto &record : list) {
        const int row = rowOfChannel(record.channel.channelID);
        if (row < 0 || row == answered || row == late) continue;
        if (record.state != 1)
            free(size_t(row));
        else if (!m_channels[size_t(row)].unbindAsked)
            kept.push_back(record);
    }
    settleClocks();
    QList<int> rows;
    std::vector<bool> listed(m_channels.size(), false);
    for (const auto &record : list) {
        const int row = rowOfChannel(record.channel.channelID);
        if (row >= 0 && !listed[size_t(row)]) rows << row;
        if (row >= 0) listed[size_t(row)] = true;
    }
    m_reporting = listed;
    changedCellsOf(changed);
    m_reporting.clear();
    if (!rows.isEmpty()) emit reported(rows);
    if (!kept.empty()) applyConnections(kept, false);
}

void DanteOutputsModel::unbindsGivenUp(Channel &c) { c.lateUnbinds = int(m_unbindOrder.count(c.info.channelID)); }

bool DanteOutputsModel::lateUnbindAnswered(int channelId) {
    const int row = rowOfChannel(channelId);
    if (row < 0 || m_channels[size_t(row)].lateUnbinds == 0) return false;
    --m_channels[size_t(row)].lateUnbinds;
    return true;
}

void DanteOutputsModel::refuse(int channelId, int result) {
    int row = rowOfChannel(channelId);
    if (row < 0 || !m_channels[row].request.pending()) {
        // The room's answer names no channel (or one with nothing asked): it answers the oldest request.
        while (!m_askOrder.isEmpty()) {
            const int oldest = rowOfChannel(m_askOrder.takeFirst());
            if (oldest >= 0 && m_channels[oldest].request.pending()) {
                row = oldest;
                break;
            }
        }
    } else {
        m_askOrder.removeOne(channelId);
    }
    if (row < 0) return;
    Channel &c = m_channels[row];
    // A refused empty step of a participant channel leaves the channel waiting for the operator's pick: the refusal
    // of a bind of nobody says nothing of the choice in progress.
    if (emptyStep(c)) {
        c.request.clear();
    } else {
        c.request.answered();
        c.request.refusal.set(RequestedChannels::ResultCodes::Sdk, result);
    }
    // The refused unbind is the channel's newest: those given up before it are still answered in their turn.
    if (c.unbindAsked) {
        const qsizetype newest = m_unbindOrder.lastIndexOf(c.info.channelID);
        if (newest >= 0) m_unbindOrder.removeAt(newest);
    }
    c.unbindAsked = false;
    m_requests->answered(RequestedChannels::key(0, c.info.channelID));
    changedRow(row);
}

void DanteOutputsModel::forgetRequests() {
    // The link the requests and refusals were told on is gone; the room's connection listing fills the rows again.
    m_requests->clear();
    m_askOrder.clear();
    m_unbindOrder.clear();
    for (int row = 0; row < int(m_channels.size()); ++row) {
        Channel &c = m_channels[row];
        c.lateUnbinds = 0;
        c.lateForNext = false;
        if (!c.request.pending() && !c.unbindAsked && !c.request.refusal) continue;
        c.request.clear();
        c.unbindAsked = false;
        changedRow(row);
    }
}

void DanteOutputsModel::participantsChanged() {
    // The names of the participants the channels hold, from the list; one the list lacks keeps the name it had (the
    // list may be read again from its start). Names are otherwise looked up as the rows are drawn.
    // One walk of the list for every channel's participant, not one for each.
    QSet<int> ids;
    for (const Channel &c : m_channels) {
        const Binding b = shownOf(c);
        if (b.content == kUserAudio && b.userId != 0) ids.insert(b.userId);
    }
    const QHash<int, QString> listed = OutputTableCells::participantNames(m_participants, ids);
    QHash<int, QString> held;
    for (int id : ids) {
        QString name = listed.value(id);
        if (name.isEmpty()) name = m_names.value(id);
        if (!name.isEmpty()) held.insert(id, name);
    }
    m_names = held;
    if (!m_channels.empty()) emit dataChanged(index(0, ColSelection), index(rowCount() - 1, ColSelection));
}

void DanteOutputsModel::participantsLeft(const QList<int> &userIds, const QStringList &) {
    const QSet<int> gone(userIds.cbegin(), userIds.cend());
    for (int row = 0; row < rowCount(); ++row) {
        const Binding b = shown(row);
        if (b.content == kUserAudio && b.userId != 0 && gone.contains(b.userId)) releaseDeparted(row);
    }
}

void DanteOutputsModel::meetingEnded() {
    for (int row = 0; row < rowCount(); ++row) {
        const Binding b = shown(row);
        m_channels[size_t(row)].keptPastMeeting = b.content == kUserAudio ? b.userId : 0;
    }
    clearNextAutoAssignIcon();
}

void DanteOutputsModel::meetingJoined() {
    m_rowChanges.open();
    for (int row = 0; row < rowCount(); ++row) {
        const int kept = std::exchange(m_channels[size_t(row)].keptPastMeeting, 0);
        const Binding b = shown(row);
        if (kept != 0 && b.content == kUserAudio && b.userId == kept) releaseDeparted(row);
    }
    m_rowChanges.close();
}

// ---- requests ----

void DanteOutputsModel::sent(const Channel &c) {
    // Requests answered already leave the front of the list.
    while (!m_askOrder.isEmpty()) {
        const Channel *front = channel(m_askOrder.first());
        if (front && front->request.pending()) break;
        m_askOrder.removeFirst();
    }
    m_askOrder << c.info.channelID;
    m_requests->ask(RequestedChannels::key(0, c.info.channelID));
    const Binding &asked = *c.request.asked;
    emit requested(c.info, asked.content, asked.userId, asked.signal);
}

void DanteOutputsModel::ask(int row, const Binding &binding) {
    Channel &c = m_channels[row];
    const bool unbind = binding.content == kOff;
    // Nothing to free when the room holds nothing there and nothing is on its way.
    const bool send = !unbind || c.request.pending() || c.request.confirmed.content != kOff || c.live;
    if (send)
        c.request.ask(binding);
    else
        c.request.clear();
    if (send && unbind) {
        // An unbind asked again while the first is out: both are answered.
        c.unbindAsked = true;
        m_unbindOrder << c.info.channelID;
    }
    changedRow(row);
    if (send) sent(c);
}

void DanteOutputsModel::requestContent(int channelId, int content) {
    const int row = rowOfChannel(channelId);
    if (row < 0) return;
    Channel &c = m_channels[row];
    c.participantSlot = content == kUserAudio;
    // A new content starts on "Mono" (and with nobody on a participant channel).
    ask(row, {content, 0, 0});
}

void DanteOutputsModel::requestSignal(int channelId, int signal) {
    const int row = rowOfChannel(channelId);
    if (row < 0) return;
    Binding b = shown(row);
    if (b.content == kOff) return;
    b.signal = signal;
    ask(row, b);
}

void DanteOutputsModel::requestParticipant(int channelId, int userId) {
    const int row = rowOfChannel(channelId);
    if (row < 0) return;
    Binding b = shown(row);
    if (b.content != kUserAudio) return;
    needNames();
    b.userId = userId;
    ask(row, b);
}

void DanteOutputsModel::releaseDeparted(int row) {
    Channel &c = m_channels[size_t(row)];
    c.participantSlot = true;
    // The room is asked to free the channel; the row shows it free for the next participant meanwhile.
    const int signal = c.request.confirmed.signal;
    c.request.ask(Binding{kUserAudio, 0, signal});
    c.unbindAsked = true;
    m_unbindOrder << c.info.channelID;
    changedRow(row);
    m_askOrder << c.info.channelID;
    m_requests->ask(RequestedChannels::key(0, c.info.channelID));
    emit requested(c.info, kOff, 0, signal);
}

// ---- automatic assignment ----

bool DanteOutputsModel::isFreeParticipantRow(int row) const {
    if (isReserved(row)) return false;
    const Binding b = shown(row);
    return b.content == kUserAudio && b.userId == 0;
}

int DanteOutputsModel::getNumberOfUnassignedParticipantsChannels() const {
    int n = 0;
    for (int row = 0; row < rowCount(); ++row)
        n += isFreeParticipantRow(row);
    return n;
}

QSet<int> DanteOutputsModel::getAssignedUserIDs() const {
    QSet<int> ids;
    for (int row = 0; row < rowCount(); ++row) {
        if (isReserved(row)) continue;
        const Binding b = shown(row);
        if (b.content == kUserAudio && b.userId != 0) ids.insert(b.userId);
    }
    return ids;
}

void DanteOutputsModel::autoAssignUsersToAvailableParticipantsChannels(QList<int> &ids) {
    m_rowChanges.open();
    for (int row = 0; row < rowCount() && !ids.isEmpty(); ++row)
        if (isFreeParticipantRow(row)) requestParticipant(m_channels[row].info.channelID, ids.takeFirst());
    m_rowChanges.close();
}

void DanteOutputsModel::updateNextAutoAssignIconRow() { markNext(autoAssignEnabled()); }

void DanteOutputsModel::markNext(bool shown) {
    int next = 0;
    // The channel the next participant goes to: the first free participant channel (a reserved one never takes
    // anybody, so it never carries the mark).
    for (int row = 0; shown && row < rowCount() && next == 0; ++row)
        if (isFreeParticipantRow(row)) next = m_channels[row].info.channelID;
    if (next == m_nextAuto) return;
    const int before = rowOfChannel(m_nextAuto);
    m_nextAuto = next;
    if (before >= 0) emit dataChanged(index(before, ColAutoAssign), index(before, ColAutoAssign));
    const int now = rowOfChannel(next);
    if (now >= 0) emit dataChanged(index(now, ColAutoAssign), index(now, ColAutoAssign));
}

void DanteOutputsModel::clearNextAutoAssignIcon() { markNext(false); }
