#pragma once
// What the automatic assignment pass reads of each participant row (the user id, whether the role is exactly "Host"
// or "Co-host", whether the video is exactly "On"), kept in the model's row order and followed by change: a pass
// then walks a plain list instead of reading three cells of every row of the participant model, and a participant
// change costs only its own rows.

#include <QList>
#include <QObject>

#include <vector>

class QAbstractItemModel;

class AutoAssignCandidates : public QObject {
    Q_OBJECT
public:
    // Follows `model` (not owned; it outlives this object or is its parent's).
    explicit AutoAssignCandidates(const QAbstractItemModel *model, QObject *parent = nullptr);

    // The user ids of the rows the settings allow, in row order: never 0 or a row whose id is not an integer, never
    // a host or co-host unless `hosts`, never one whose video is not on unless `nonVideo`, never `myUserId` unless
    // `self`.
    QList<int> eligible(bool hosts, bool nonVideo, bool self, int myUserId) const;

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
