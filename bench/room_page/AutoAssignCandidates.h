#pragma once
// The candidates' index the page kept beside its participant model then, for the baseline only.
//
// What the automatic assignment pass reads of each participant row (the user id, whether the role is exactly "Host"
// or "Co-host", whether the video is exactly "On"), kept in the model's row order and followed by change: a pass
// then walks a plain list instead of reading three cells of every row of the participant model, and a participant
// change costs only its own rows.

#include <QList>
#include <QObject>
#include <QSet>

#include <vector>

class QAbstractItemModel;

class AutoAssignCandidates : public QObject {
public:
    // Follows `model` (not owned; it outlives this object or is its parent's).
    explicit AutoAssignCandidates(const QAbstractItemModel *model, QObject *parent = nullptr);

    // The rows the settings allow, read in row order only as far as the pass that holds it has asked: never 0 or a
    // row whose id is not an integer, never a host or co-host unless `hosts`, never one whose video is not on unless
    // `nonVideo`, never `myUserId` unless `self`.
    struct Reading {
        Reading(bool hosts, bool nonVideo, bool self, int myUserId)
            : hosts(hosts), nonVideo(nonVideo), self(self), myUserId(myUserId) {}
        bool hosts;
        bool nonVideo;
        bool self;
        int myUserId;
        size_t next = 0; // the next row to read
        QList<int> ids;  // the allowed ids of the rows read so far
    };
    // The first `count` ids of the reading, each once, that are not `excluded`; the rows are read no further than
    // the last one taken.
    QList<int> first(Reading &reading, int count, const QSet<int> &excluded) const;

private:
    struct Row {
        int userId = 0; // 0 when the row's id is not an integer
        bool hostOrCohost = false;
        bool videoOn = false;
    };
    Row read(int row) const;
    void readRows(int first, int last);
    void inserted(int first, int last);
    void removed(int first, int last);
    void stale() { m_stale = true; }

    const QAbstractItemModel *m_model;
    mutable std::vector<Row> m_rows;
    mutable bool m_stale = true;
};
