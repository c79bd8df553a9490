#pragma once
// The participant changes of a room's meeting since the room last said its list changed, as the page applies them:
// each user once, with the last thing the room said of them (in the meeting with these values, or gone).

#include <QHash>

#include <vector>

#include "DataUtil/ParticipantRecords.h"

class ParticipantChanges {
public:
    struct Change {
        KRCSDK::MeetingParticipant participant;
        bool left = false;
    };

    void add(const KRCSDK::MeetingParticipant &participant, bool left) {
        const auto it = m_at.constFind(participant.userID);
        if (it != m_at.constEnd()) {
            m_changes[*it] = {participant, left};
            return;
        }
        m_at.insert(participant.userID, m_changes.size());
        m_changes.push_back({participant, left});
    }
    bool isEmpty() const { return m_changes.empty(); }
    void clear() {
        m_changes.clear();
        m_at.clear();
    }
    // In the order the users first changed.
    const std::vector<Change> &changes() const { return m_changes; }

private:
    std::vector<Change> m_changes;
    QHash<int, size_t> m_at;
};
