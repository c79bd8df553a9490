#include "outputs/NDIOutputsModel.h"
#include "common/AppLog.h"

#include <QAbstractItemModel>
#include <QColor>
#include <QDebug>
#include <QIcon>
#include <QPixmap>

#include <algorithm>

#include "KRCSDKError.h"
#include "outputs/OutputTableCells.h"
#include "outputs/RequestedChannels.h"

namespace {
struct ChoiceInfo {
    const char *text;
    const char *icon;
    int type;
    int pool; // numbers a selection box offers, 0 without one
    const char *prefix;
    bool meetingOnly;
};
const ChoiceInfo kChoices[NDIOutputsModel::ChoiceCount] = {
    {"Off", nullptr, KRCSDK::NDISourceTypeNone, 0, nullptr, false},
    {"Participant", "://icons/png/team-outline.png", KRCSDK::NDISourceTypeUser, 0, nullptr, true},
    {"Gallery View", "://icons/png/gallery.png", KRCSDK::NDISourceTypeGallery, 100, "Gallery Page ", true},
    {"Active Speaker", "://icons/png/speaker-outline.png", KRCSDK::NDISourceTypeActiveSpeaker, 0, nullptr, false},
    {"Screenshare", "://icons/png/screenshare-outline.png", KRCSDK::NDISourceTypeShare, 12, "Screenshare ", false},
    {"Spotlight", "://icons/png/spotlight-outline.png", KRCSDK::NDISourceTypeSpotlightGroup, 0, nullptr, false},
    {"Pin Group", "://icons/png/pin-outline.png", KRCSDK::NDISourceTypePinGroup, 4, "PinGroup ", true},
};

bool numbered(int type) {
    return type == KRCSDK::NDISourceTypeShare || type == KRCSDK::NDISourceTypePinGroup ||
           type == KRCSDK::NDISourceTypeGallery;
}

// Whether what the room reports for a channel is what was asked. A share is the room's own source id and a live
// source's number is the room's business outside the numbered types; a participant outside a meeting is kept
// without the person.
bool answers(const NDIOutputsModel::Source &asked, const NDIOutputsModel::Source &room, bool inMeeting) {
    if (asked.type != room.type) return false;
    if (numbered(asked.type) && asked.number != room.number) return false;
    if (asked.type == KRCSDK::NDISourceTypeUser && inMeeting) return asked.sourceId == room.sourceId;
    return true;
}
} // namespace

NDIOutputsModel::NDIOutputsModel(QObject *parent) : OutputsModel(OutputFamily::Ndi, parent) {
    resize(kDefaultChannels);
}

// ---- Choices --------------------------------------------------------------------------------------------------

QString NDIOutputsModel::choiceText(int choice) {
    return choice >= 0 && choice < ChoiceCount ? QLatin1String(kChoices[choice].text) : QString();
}

QString NDIOutputsModel::choiceIcon(int choice) {
    return choice >= 0 && choice < ChoiceCount && kChoices[choice].icon ? QLatin1String(kChoices[choice].icon)
                                                                        : QString();
}

// Made once: an icon loaded anew for every paint would read and scale its picture every time.
QIcon NDIOutputsModel::icon(int choice) {
    static const std::vector<QIcon> icons = [] {
        std::vector<QIcon> all;
        for (int c = 0; c < ChoiceCount; ++c)
            all.push_back(choiceIcon(c).isEmpty() ? QIcon() : QIcon(choiceIcon(c)));
        return all;
    }();
    return choice >= 0 && choice < ChoiceCount ? icons[size_t(choice)] : QIcon();
}

bool NDIOutputsModel::choiceOnlyInMeeting(int choice) {
    return choice >= 0 && choice < ChoiceCount && kChoices[choice].meetingOnly;
}

int NDIOutputsModel::choiceOfType(int sourceType) {
    for (int c = 0; c < ChoiceCount; ++c)
        if (kChoices[c].type == sourceType) return c;
    return -1;
}

int NDIOutputsModel::typeOfChoice(int choice) {
    return choice >= 0 && choice < ChoiceCount ? kChoices[choice].type : KRCSDK::NDISourceTypeNone;
}

int NDIOutputsModel::selectionCount(int choice) {
    return choice >= 0 && choice < ChoiceCount ? kChoices[choice].pool : 0;
}

QString NDIOutputsModel::selectionText(int choice, int number) {
    if (selectionCount(choice) == 0 || number < 1) return QString();
    return QLatin1String(kChoices[choice].prefix) + QString::number(number);
}

QString NDIOutputsModel::statusText(ChannelStatus live, State state, const QString &refusal) {
    if (state == Pending) return QStringLiteral("Assigning\u2026");
    if (state == Refused) return refusal;
    if (live == Live) return QString(QChar(0x25CF)) + QChar(0xFE0E) + QStringLiteral(" Active");
    if (live == Kept) return QStringLiteral("Ready");
    return QString();
}

// ---- Qt model -------------------------------------------------------------------------------------------------

int NDIOutputsModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_channels.size()); }

int NDIOutputsModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant NDIOutputsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Vertical) {
        if (role == Qt::DisplayRole && section >= 0 && section < rowCount()) return m_channels[section].id;
        return {};
    }
    if (section == AutoAssignColumn && role == Qt::AccessibleTextRole) return OutputTableCells::autoAssignColumnName();
    if (role != Qt::DisplayRole) return {};
    switch (section) {
    case StatusColumn:
        return QStringLiteral("Status");
    case ContentColumn:
        return QStringLiteral("Content");
    case SelectionColumn:
        return QStringLiteral("Selection");
    case AutoAssignColumn:
        return QString();
    default:
        return {};
    }
}

QVariant NDIOutputsModel::data(const QModelIndex &index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const Channel &c = m_channels[index.row()];
    const Source s = shown(c);
    const int choice = choiceOfType(s.type);
    switch (role) {
    case ChannelRole:
        return c.id;
    case ChoiceRole:
        return choice;
    case SourceTypeRole:
        return s.type;
    case SourceIdRole:
        return s.sourceId;
    case NumberRole:
        return s.number;
    case StateRole:
        return int(stateOf(c.id));
    case RefusalRole:
        return c.request.refusal.text();
    case LiveRole:
        return channelStatus(c.id);
    case NextAutoAssignRole:
        return m_nextAutoAssign == c.id;
    case ByHandRole:
        return c.byHand;
    default:
        break;
    }
    switch (index.column()) {
    case StatusColumn: {
        // A pinned channel is Active whatever its source, a participant channel with nobody on it among them.
        const State st = stateOf(c.id);
        const ChannelStatus live = channelStatus(c.id);
        if (role == Qt::DisplayRole) return statusText(live, st, c.request.refusal.text());
        if (role == Qt::ToolTipRole && c.request.refusal && !c.request.pending()) return c.request.refusal.text();
        if (role == Qt::ForegroundRole) {
            if (st == Refused) return QColor(0xDA, 0x16, 0x39);
            if (st == Pending) return QColor(0x0E, 0x72, 0xED);
            return live == Live ? QColor(0x26, 0x85, 0x43) : QColor(0x68, 0x6F, 0x79);
        }
        break;
    }
    case ContentColumn:
        if (role == Qt::DisplayRole) return choiceText(choice);
        if (role == Qt::DecorationRole && !choiceIcon(choice).isEmpty()) return icon(choice);
        break;
    case SelectionColumn:
        if (role == Qt::DisplayRole) return selectionText(c.id);
        // The whole name of the person on the channel, which the button may show elided.
        if (role == Qt::ToolTipRole && choice == Participant && shownSource(c.id).sourceId != 0)
            return selectionText(c.id);
        break;
    case AutoAssignColumn:
        if (m_nextAutoAssign != c.id) break;
        if (role == Qt::DecorationRole) return OutputTableCells::autoAssignMark();
        if (role == Qt::ToolTipRole) return OutputTableCells::autoAssignToolTip();
        break;
    default:
        break;
    }
    return {};
}

// ---- Channels -------------------------------------------------------------------------------------------------

NDIOutputsModel::Channel *NDIOutputsModel::find(int channel) {
    return channel >= 1 && channel <= channelCount() ? &m_channels[channel - 1] : nullptr;
}

const NDIOutputsModel::Channel *NDIOutputsModel::find(int channel) const {
    return channel >= 1 && channel <= channelCount() ? &m_channels[channel - 1] : nullptr;
}

int NDIOutputsModel::rowOfChannel(int channel) const { return find(channel) ? channel - 1 : -1; }

NDIOutputsModel::Source NDIOutputsModel::shown(const Channel &c) const { return c.request.shown(); }

NDIOutputsModel::Source NDIOutputsModel::shownSource(int channel) const {
    const Channel *c = find(channel);
    return c ? shown(*c) : Source{};
}

int NDIOutputsModel::choiceOf(int channel) const {
    const Channel *c = find(channel);
    return c ? choiceOfType(shown(*c).type) : -1;
}

NDIOutputsModel::State NDIOutputsModel::stateOf(int channel) const {
    const Channel *c = find(channel);
    if (!c) return Confirmed;
    if (c->request.pending()) return Pending;
    return c->request.refusal ? Refused : Confirmed;
}

NDIOutputsModel::ChannelStatus NDIOutputsModel::channelStatus(int channel) const {
    for (const auto &s : m_pinned)
        if (s.ndiIndex == channel) return Live;
    for (const auto &s : m_persistent)
        if (s.ndiIndex == channel) return Kept;
    return NotLive;
}

QString NDIOutputsModel::nameOf(int userId) const { return OutputTableCells::participantName(m_participants, userId); }

QString NDIOutputsModel::participantNameOf(int channel) const {
    const Channel *c = find(channel);
    if (!c) return QString();
    const Source s = shown(*c);
    if (s.type != KRCSDK::NDISourceTypeUser || s.sourceId == 0) return QString();
    // The name the list gave when the person came on the channel or the list last changed, kept while the list does
    // not hold them (yet); drawing never searches the list.
    if (c->nameId == s.sourceId && !c->name.isEmpty()) return c->name;
    const QString name = nameOf(s.sourceId);
    return name.isEmpty() ? QStringLiteral("User %1").arg(s.sourceId) : name;
}

void NDIOutputsModel::rememberName(Channel &c, int userId, const QString &name) {
    if (name.isEmpty()) return;
    c.name = name;
    c.nameId = userId;
}

QString NDIOutputsModel::contentText(int channel) const { return choiceText(choiceOf(channel)); }

QString NDIOutputsModel::selectionText(int channel) const {
    const Channel *c = find(channel);
    if (!c) return QString();
    const Source s = shown(*c);
    const int choice = choiceOfType(s.type);
    if (choice == Participant) {
        const QString name = participantNameOf(channel);
        return name.isEmpty() ? QStringLiteral("Select Participant") : name;
    }
    return selectionText(choice, s.number);
}

QString NDIOutputsModel::selectionBoxText(int channel) const {
    return selectionCount(choiceOf(channel)) > 0 ? selectionText(channel) : QString();
}

void NDIOutputsModel::changed(const Channel &c) {
    const int row = rowOfChannel(c.id);
    if (row >= 0) m_rowChanges.changed(row, row);
}

void NDIOutputsModel::resize(int count) {
    count = std::clamp(count, 0, kMaxChannels);
    const int now = channelCount();
    if (count < now) {
        beginRemoveRows({}, count, now - 1);
        m_channels.resize(size_t(count));
        endRemoveRows();
    } else if (count > now) {
        beginInsertRows({}, now, count - 1);
        for (int id = now + 1; id <= count; ++id) {
            Channel c;
            c.id = id;
            c.request.confirmed = roomSource(id);
            m_channels.push_back(c);
        }
        endInsertRows();
    }
    if (m_nextAutoAssign > count) m_nextAutoAssign = 0;
}

// What the room shows on a channel: its live source, else its persistent source (without a participant, as the
// room keeps it for meetings to come), else nothing.
NDIOutputsModel::Source NDIOutputsModel::roomSource(int channel) const {
    const KRCSDK::NDIPinnedSource *live = nullptr;
    for (const auto &s : m_pinned)
        if (s.ndiIndex == channel) live = &s;
    if (live && live->type != KRCSDK::NDISourceTypeNone) {
        Source s;
        s.type = live->type;
        if (live->type == KRCSDK::NDISourceTypeUser || live->type == KRCSDK::NDISourceTypeShare)
            s.sourceId = live->sourceID;
        if (numbered(live->type)) s.number = live->sourceTypeIndex;
        return s;
    }
    Source kept = keptSource(channel);
    kept.sourceId = 0;
    return kept;
}

NDIOutputsModel::Source NDIOutputsModel::held(const Channel &c) const {
    return c.listed ? *c.listed : roomSource(c.id);
}

NDIOutputsModel::Source NDIOutputsModel::keptSource(int channel) const {
    Source kept;
    for (const auto &p : m_persistent)
        if (p.ndiIndex == channel && p.type != KRCSDK::NDISourceTypeNone) {
            kept.type = p.type;
            kept.sourceId = p.type == KRCSDK::NDISourceTypeUser ? p.sourceID : 0;
            kept.number = numbered(p.type) ? p.sourceTypeIndex : 0;
        }
    return kept;
}

void NDIOutputsModel::recompute(Channel &c) {
    const Source room = held(c);
    const Source &was = c.request.confirmed;
    if (room.type == KRCSDK::NDISourceTypeUser && room.sourceId != 0 && room.sourceId != was.sourceId) {
        if (c.nameId != room.sourceId) rememberName(c, room.sourceId, nameOf(room.sourceId));
        c.byHand = false;
    }
    // The room holds the channel otherwise than when it refused: the row shows that answer, and the refusal's word
    // goes with what it was about.
    if (c.request.refusal && !(room == was)) c.request.refusal.clear();
    c.request.confirmed = room;
    settle(c);
}

void NDIOutputsModel::settle(Channel &c) {
    const bool inMeeting = m_connectionState == KR_IN_MEETING;
    if (c.request.asked && answers(*c.request.asked, c.request.confirmed, inMeeting)) c.request.clear();
    // The room took a request after all, later than it was waited for.
    if (c.late && answers(*c.late, c.request.confirmed, inMeeting)) c.request.refusal.clear();
    if (c.late && !c.request.refusal) c.late.reset();
}

// ---- The room's side ------------------------------------------------------------------------------------------

void NDIOutputsModel::applyUsage(int channelCount, const std::vector<KRCSDK::NDIPinnedSource> &sources) {
    m_usageKnown = true;
    m_pinned = sources;
    resize(channelCount);
    for (Channel &c : m_channels) {
        c.listed.reset();
        recompute(c);
    }
    answerOldestPin();
    settleClocks();
    releaseDeparted();
    if (!m_channels.empty()) emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
}

void NDIOutputsModel::answerOldestPin() {
    if (m_pinOrder.isEmpty()) return;
    const auto [channel, serial] = m_pinOrder.takeFirst();
    Channel *c = find(channel);
    // Answered already (a report showed it), or asked again since: a later report answers the newer request.
    if (!c || !c->request.pending() || c->askSerial != serial) return;
    // What the room has live on the channel answers a pin or an unpin; a persistent source it keeps for later
    // meetings does not.
    Source live;
    for (const auto &s : m_pinned)
        if (s.ndiIndex == channel && s.type != KRCSDK::NDISourceTypeNone) {
            live.type = s.type;
            if (s.type == KRCSDK::NDISourceTypeUser || s.type == KRCSDK::NDISourceTypeShare) live.sourceId = s.sourceID;
            if (numbered(s.type)) live.number = s.sourceTypeIndex;
        }
    if (answers(*c->request.asked, live, true)) {
        c->request.clear();
        return;
    }
    // The room kept what it had: a later report may still show the request taken.
    c->late = c->request.asked;
    c->request.answered();
    c->byHand = false;
    c->request.refusal.set(QStringLiteral("the room kept ") + keptText(c->request.confirmed));
}

QString NDIOutputsModel::keptText(const Source &s) const {
    const int choice = choiceOfType(s.type);
    if (s.type == KRCSDK::NDISourceTypeNone) return QStringLiteral("the output off");
    if (s.type == KRCSDK::NDISourceTypeUser) {
        if (s.sourceId == 0) return QStringLiteral("no participant on it");
        const QString name = nameOf(s.sourceId);
        return name.isEmpty() ? QStringLiteral("User %1").arg(s.sourceId) : name;
    }
    const QString numberText = selectionText(choice, s.number);
    return numberText.isEmpty() ? choiceText(choice) : numberText;
}

void NDIOutputsModel::settleClocks() {
    for (const Channel &c : m_channels)
        if (!c.request.pending()) m_requests->answered(RequestedChannels::key(0, c.id));
}

void NDIOutputsModel::applyOutputCount(int outputCount) {
    if (!m_usageKnown) resize(outputCount);
}

void NDIOutputsModel::applyPinned(const std::vector<KRCSDK::NDIPinnedSource> &sources) {
    m_pinned = sources;
    // Channels the list does not name keep what they show; every status follows the list.
    for (const auto &s : sources)
        if (Channel *c = find(s.ndiIndex)) recompute(*c);
    settleClocks();
    releaseDeparted();
    if (!m_channels.empty()) emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
}

void NDIOutputsModel::applyPersistent(const std::vector<KRCSDK::NDIPinnedSource> &sources) {
    m_persistent = sources;
    // Which channels the kept sources are drawn on: those with nothing live; a live source wins.
    std::vector<bool> seen(m_channels.size(), false);
    const auto note = [this](int channel, int type) {
        bool pinned = false, emptyPin = false;
        for (const auto &p : m_pinned)
            if (p.ndiIndex == channel) {
                pinned = true;
                emptyPin = emptyPin || p.type == KRCSDK::NDISourceTypeNone;
            }
        if (!pinned)
            AppLog::debug("NDI Pinned Index not found for: ", channel);
        else if (type != KRCSDK::NDISourceTypeNone && emptyPin)
            AppLog::debug("ndiPersistentSource.type = ", type);
    };
    for (const auto &p : sources) {
        if (p.ndiIndex < 1 || p.ndiIndex > channelCount()) continue;
        seen[size_t(p.ndiIndex - 1)] = true;
        note(p.ndiIndex, p.type);
    }
    for (int channel = 1; channel <= channelCount(); ++channel)
        if (!seen[size_t(channel - 1)]) note(channel, KRCSDK::NDISourceTypeNone);
    const bool inMeeting = m_connectionState == KR_IN_MEETING;
    for (Channel &c : m_channels) {
        const Source kept = keptSource(c.id);
        // The list no longer shows what it showed taken: the live sources say again what the channel holds.
        if (c.listed && !(inMeeting && answers(*c.listed, kept, true))) c.listed.reset();
        // An unanswered request the list shows on its channel: the room took it and only its report was lost.
        if (inMeeting && c.late && answers(*c.late, kept, true)) c.listed = *c.late;
        recompute(c);
    }
    settleClocks();
    releaseDeparted();
    if (!m_channels.empty()) emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
}

void NDIOutputsModel::refuse(int channel, int result) {
    Channel *c = find(channel);
    if (!c) return;
    // An output that already shows the source was not refused.
    if (result == KRCSDK::KRCSDKErrorNoChange) {
        if (c->request.asked && answers(*c->request.asked, held(*c), m_connectionState == KR_IN_MEETING))
            c->request.answered();
        settleClocks();
        changed(*c);
        return;
    }
    // Refused before it reached the room: no report answers it.
    m_pinOrder.removeAll(qMakePair(channel, c->askSerial));
    m_requests->answered(RequestedChannels::key(0, channel));
    c->request.answered();
    c->request.refusal.set(RequestedChannels::ResultCodes::Ndi, result, true);
    c->request.confirmed = held(*c);
    c->late.reset();
    c->byHand = false;
    changed(*c);
}

void NDIOutputsModel::meetingEnded() {
    m_pinned.clear();
    m_pinOrder.clear();
    m_requests->clear();
    for (Channel &c : m_channels) {
        // A participant channel stays one, with nobody on it; every other channel keeps what it shows until the
        // room's next report.
        const Source was = shown(c);
        c.request.clear();
        c.request.confirmed = was.type == KRCSDK::NDISourceTypeUser ? Source{KRCSDK::NDISourceTypeUser, 0, 0} : was;
        c.late.reset();
        c.listed.reset();
        c.byHand = false;
    }
    m_nextAutoAssign = 0;
    if (!m_channels.empty()) emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
}

void NDIOutputsModel::setConnectionState(KR_CONNECTION_STATE state) { m_connectionState = state; }

void NDIOutputsModel::participantsChanged() {
    // Each assigned participant's name from the list (a user id the list holds more than once names nobody). Who is
    // missing from the list has not left for that: the room reads its list again from the start at times, a page
    // after another.
    for (Channel &c : m_channels) {
        const Source s = shown(c);
        if (s.type == KRCSDK::NDISourceTypeUser && s.sourceId != 0)
            rememberName(c, s.sourceId, OutputTableCells::participantName(m_participants, s.sourceId));
    }
    releaseDeparted();
    if (!m_channels.empty()) emit dataChanged(index(0, SelectionColumn), index(rowCount() - 1, SelectionColumn));
}

void NDIOutputsModel::releaseDeparted() {
    if (m_connectionState != KR_IN_MEETING) return;
    for (Channel &c : m_channels) {
        // A channel waiting for the room, or one the room refused, is left to that answer or to the operator.
        if (c.request.pending() || c.request.refusal) continue;
        const Source s = c.request.confirmed;
        if (s.type != KRCSDK::NDISourceTypeUser || s.sourceId == 0 || !departedUser(s.sourceId)) continue;
        if (OutputTableCells::findParticipantRow(m_participants, s.sourceId) >= 0) continue;
        send(c.id, Source{KRCSDK::NDISourceTypeUser, 0, 0}, false);
    }
}

void NDIOutputsModel::participantsLeft(const QList<int> &userIds, const QStringList &guids) {
    noteDeparted(userIds, guids);
    const QSet<int> gone(userIds.cbegin(), userIds.cend());
    for (int id = 1; id <= channelCount(); ++id) {
        const Source s = shown(m_channels[size_t(id - 1)]);
        // Gone from the meeting: the channel shows nobody again (and automatic assignment may fill it).
        if (s.type == KRCSDK::NDISourceTypeUser && s.sourceId != 0 && gone.contains(s.sourceId))
            send(id, Source{KRCSDK::NDISourceTypeUser, 0, 0}, false);
    }
}

void NDIOutputsModel::forgetRequests() {
    // The link the requests and refusals were told on is gone; the room's usage report fills the rows again.
    m_requests->clear();
    m_pinOrder.clear();
    for (Channel &c : m_channels) {
        if (!c.request.pending() && !c.late && !c.request.refusal && !c.listed) continue;
        c.request.clear();
        c.late.reset();
        c.listed.reset();
        changed(c);
    }
}

void NDIOutputsModel::unanswered(RequestedChannels::Key k) {
    const int channel = RequestedChannels::channelOf(k);
    Channel *c = find(channel);
    if (!c || !c->request.pending()) return;
    // The room's report of it is not waited for any more.
    m_pinOrder.removeAll(qMakePair(channel, c->askSerial));
    c->late = c->request.asked;
    c->request.giveUp();
    c->byHand = false;
    changed(*c);
}

// ---- The operator's side --------------------------------------------------------------------------------------

void NDIOutputsModel::send(int channel, const Source &source, bool byHand) {
    Channel *c = find(channel);
    if (!c) return;
    // What the room shows already is not waited for: a room need not report a change that changes nothing.
    if (answers(source, c->request.confirmed, true))
        c->request.clear();
    else
        c->request.ask(source);
    asked(*c);
    c->late.reset();
    c->byHand = byHand && source.type == KRCSDK::NDISourceTypeUser && source.sourceId != 0;
    if (source.type == KRCSDK::NDISourceTypeUser && source.sourceId != 0)
        rememberName(*c, source.sourceId, nameOf(source.sourceId));
    const bool gallery = source.type == KRCSDK::NDISourceTypeGallery;
    changed(*c);
    // The room may answer at once (a refusal comes back inside the call).
    emit assign_channel(source.sourceId, KRCSDK::NDISourceType(source.type), channel,
                        KRCSDK::ConfInstTypeCurrentConference, source.number, true, gallery ? m_gridWidth : 2,
                        gallery ? m_gridHeight : 2);
}

void NDIOutputsModel::asked(Channel &c) {
    c.askSerial = ++m_serial;
    const RequestedChannels::Key k = RequestedChannels::key(0, c.id);
    // In a meeting the room answers the pin or unpin with a usage report, whether it takes it or not.
    if (m_connectionState == KR_IN_MEETING) m_pinOrder.append(qMakePair(c.id, c.askSerial));
    if (c.request.pending())
        m_requests->ask(k);
    else
        m_requests->answered(k);
}

void NDIOutputsModel::release(int channel) {
    Channel *c = find(channel);
    if (!c) return;
    const Source was = shown(*c);
    c->late.reset();
    c->byHand = false;
    if (was.type == KRCSDK::NDISourceTypeNone) {
        c->request.clear();
        changed(*c);
        return;
    }
    c->request.ask(Source{});
    asked(*c);
    changed(*c);
    emit assign_channel(was.sourceId, KRCSDK::NDISourceType(was.type), channel, KRCSDK::ConfInstTypeCurrentConference,
                        was.number, false, 2, 2);
}

int NDIOutputsModel::lowestFreeNumber(int choice, int except) const {
    const int pool = selectionCount(choice);
    if (pool == 0) return 0;
    std::vector<bool> used(size_t(pool), false);
    for (const Channel &c : m_channels) {
        if (c.id == except) continue;
        const Source s = shown(c);
        if (choiceOfType(s.type) == choice && s.number >= 1 && s.number <= pool) used[size_t(s.number - 1)] = true;
    }
    int lowest = -1;
    for (int n = 0; n < pool && lowest < 0; ++n)
        if (!used[size_t(n)]) lowest = n;
    AppLog::debug("LOWEST FOUND: ", lowest, " ", QList<bool>(used.begin(), used.end()));
    // Every number taken: the first is shared.
    return lowest < 0 ? 1 : lowest + 1;
}

void NDIOutputsModel::chooseContent(int channel, int choice) {
    if (!find(channel) || choice < 0 || choice >= ChoiceCount) return;
    if (choice == choiceOf(channel) && stateOf(channel) != Refused) return;
    switch (choice) {
    case Off:
        release(channel);
        break;
    case Participant:
        send(channel, Source{KRCSDK::NDISourceTypeUser, 0, 0}, true);
        break;
    case Spotlight:
        send(channel, Source{KRCSDK::NDISourceTypeSpotlightGroup, 0, 1}, true);
        break;
    default:
        send(channel, Source{typeOfChoice(choice), 0, lowestFreeNumber(choice, channel)}, true);
        break;
    }
    operatorChanged();
}

void NDIOutputsModel::chooseSelection(int channel, int number) {
    const int choice = choiceOf(channel);
    if (selectionCount(choice) == 0 || number < 1 || number > selectionCount(choice)) return;
    send(channel, Source{typeOfChoice(choice), 0, number}, true);
}

void NDIOutputsModel::chooseParticipant(int channel, int userId, bool byHand) {
    if (choiceOf(channel) != Participant) return;
    // Only a user the list holds exactly once (a picker closed without a choice gives 0, which nobody has).
    if (userId != 0 && OutputTableCells::findParticipantRow(m_participants, userId) >= 0) {
        noteChosen(userId);
        send(channel, Source{KRCSDK::NDISourceTypeUser, userId, 0}, byHand);
    }
    // The operator's pick, made or not, lets automatic assignment look again.
    if (byHand) operatorChanged();
}

void NDIOutputsModel::clearParticipant(int channel) {
    if (choiceOf(channel) != Participant || shownSource(channel).sourceId == 0) return;
    send(channel, Source{KRCSDK::NDISourceTypeUser, 0, 0}, false);
    operatorChanged();
}

void NDIOutputsModel::setGalleryGridSize(int height, int width) {
    m_gridHeight = height;
    m_gridWidth = width;
    for (int id = 1; id <= channelCount(); ++id) {
        const Source s = shownSource(id);
        if (s.type == KRCSDK::NDISourceTypeGallery) send(id, s, false);
    }
}

// ---- Automatic assignment -------------------------------------------------------------------------------------

namespace {
bool freeForAutoAssign(const ChannelRequestState<NDIOutputsModel::Source> &request) {
    const NDIOutputsModel::Source &s = request.shown();
    return s.type == KRCSDK::NDISourceTypeUser && s.sourceId == 0 && !request.refusal;
}
} // namespace

int NDIOutputsModel::getNumberOfUnassignedParticipantsChannels() const {
    int n = 0;
    for (const Channel &c : m_channels)
        if (freeForAutoAssign(c.request)) ++n;
    return n;
}

QSet<int> NDIOutputsModel::getAssignedUserIDs() const {
    QSet<int> ids;
    for (const Channel &c : m_channels) {
        const Source s = shown(c);
        if (s.type == KRCSDK::NDISourceTypeUser && s.sourceId != 0) ids.insert(s.sourceId);
    }
    return ids;
}

void NDIOutputsModel::autoAssignUsersToAvailableParticipantsChannels(QList<int> &ids) {
    m_rowChanges.open();
    for (int id = 1; id <= channelCount() && !ids.isEmpty(); ++id) {
        const Channel &c = m_channels[size_t(id - 1)];
        if (!freeForAutoAssign(c.request)) continue;
        chooseParticipant(id, ids.takeFirst(), false);
    }
    m_rowChanges.close();
}

void NDIOutputsModel::updateNextAutoAssignIconRow() {
    int next = 0;
    if (autoAssignEnabled())
        for (const Channel &c : m_channels)
            if (freeForAutoAssign(c.request)) {
                next = c.id;
                break;
            }
    if (next == m_nextAutoAssign) return;
    const int was = m_nextAutoAssign;
    m_nextAutoAssign = next;
    for (int ch : {was, next})
        if (const Channel *c = find(ch)) changed(*c);
}

void NDIOutputsModel::clearNextAutoAssignIcon() {
    const int was = m_nextAutoAssign;
    m_nextAutoAssign = 0;
    if (const Channel *c = find(was)) changed(*c);
}
