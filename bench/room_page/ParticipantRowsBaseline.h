#pragma once
// The page's participant rows as they were kept before the room's participant table: a 101-column item model (nine
// columns of values, 92 output columns unused) that follows each whole list by change, followed as the page's model was
// by the look-ups of user ids and GUIDs, the candidates of automatic assignment and the participant pickers the NDI
// and I/O tables keep (listing it from the start). The baseline of the batch benchmark; the code is the page's of that
// time, trimmed of what the benchmark does not reach.

#include <QHash>
#include <QStandardItemModel>

#include <memory>
#include <vector>

#include "DataUtil/ParticipantRecords.h"

class AutoAssignCandidates;
class ParticipantsSelectionDialog;

class ParticipantRowsBaseline {
public:
    ParticipantRowsBaseline();
    ~ParticipantRowsBaseline();

    // Follows a whole list sorted by name.
    void follow(const std::vector<KRCSDK::MeetingParticipant> &participants);
    QStandardItemModel *model() { return &m_model; }

private:
    QStandardItemModel m_model;
    std::unique_ptr<AutoAssignCandidates> m_candidates;
    std::unique_ptr<ParticipantsSelectionDialog> m_pickers[2];
    QHash<int, quint64> m_rowDigests;
};
