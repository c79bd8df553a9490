#pragma once
// Search and filter check boxes of the participant picker over the room page's participant model (its columns as
// ParticipantColumns names them).

#include <QSortFilterProxyModel>

class ParticipantsSortFilterProxyModel : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit ParticipantsSortFilterProxyModel(QObject *parent = nullptr);

    // The setters only store the flag; the caller re-runs the filter.
    void setHostFilter(bool on) { m_host = on; }
    void setCoHostFilter(bool on) { m_coHost = on; }
    void setAudioMutedFilter(bool on) { m_audioMuted = on; }
    void setAudioUnmutedFilter(bool on) { m_audioUnmuted = on; }
    void setVideoOnFilter(bool on) { m_videoOn = on; }
    void setVideoOffFilter(bool on) { m_videoOff = on; }
    void setHandRaisedFilter(bool on) { m_handRaised = on; }
    void setNdiFilter(bool on) { m_ndi = on; }
    void setHwioFilter(bool on) { m_hwio = on; }
    void setDanteFilter(bool on) { m_dante = on; }
    void setInterpreterFilter(bool on) { m_interpreter = on; }
    void resetFilters();

    // The rows are numbered as the list shows them, from 1, not by their place in the whole meeting.
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    bool m_host = false;
    bool m_coHost = false;
    bool m_audioMuted = false;
    bool m_audioUnmuted = false;
    bool m_videoOn = false;
    bool m_videoOff = false;
    bool m_handRaised = false;
    bool m_ndi = false;
    bool m_hwio = false;
    bool m_dante = false;
    bool m_interpreter = false;
};
