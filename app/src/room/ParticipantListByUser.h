#pragma once
// A list of participants as the room hands it on, by user: each user id once, where it first stands, with the values of
// its last entry.

#include <QHash>

#include <vector>

#include "DataUtil/ParticipantRecords.h"

struct ParticipantListByUser {
    explicit ParticipantListByUser(const std::vector<KRCSDK::MeetingParticipant> &participants) {
        latest.reserve(int(participants.size()));
        order.reserve(participants.size());
        for (const KRCSDK::MeetingParticipant &p : participants) {
            auto it = latest.find(p.userID);
            if (it == latest.end()) {
                latest.insert(p.userID, &p);
                order.push_back(p.userID);
            } else {
                *it = &p;
            }
        }
    }
    // Calls remove(first, last) for each run of rows whose user the list lacks, from the bottom up (so the rows above
    // a run keep their numbers); idAt(row) is the user id of a row.
    template <typename IdAt, typename Remove> void removeUnlisted(int rows, IdAt idAt, Remove remove) const {
        for (int row = rows - 1; row >= 0;) {
            if (latest.contains(idAt(row))) {
                --row;
                continue;
            }
            int first = row;
            while (first > 0 && !latest.contains(idAt(first - 1)))
                --first;
            remove(first, row);
            row = first - 1;
        }
    }

    // Into the list given, which outlives this.
    QHash<int, const KRCSDK::MeetingParticipant *> latest;
    std::vector<int> order;
};
