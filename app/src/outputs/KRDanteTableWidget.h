#pragma once
// The view of one room's Dante transmit channels (DanteOutputsModel): one row per transmit channel of the room's
// network audio device, with the channel's status, its name, what it carries (Off, a participant's audio, the mixed
// audio or the screen-share audio), the participant, the next channel automatic assignment fills, and the signal
// layout. The content box, participant button and signal box are painted from the model and exist as widgets only
// while the operator uses one (or a caller asks for it); the operator's choice goes into the model as asked and
// leaves as the four bind signals; the room's records and refusals change the model, and the rows follow it.

#include <QHash>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QSet>
#include <QTableView>

#include <vector>

#include "DataUtil/NetworkAudioRecords.h"
#include "ServiceComponents/IDanteOutputHelper.h"

class DanteItemDelegate;
class DanteOutputsModel;
class QAbstractItemModel;

class KRDanteTableWidget : public QTableView {
    Q_OBJECT
public:
    static constexpr int kMaxChannels = 64;

    explicit KRDanteTableWidget(QWidget *parent = nullptr);
    ~KRDanteTableWidget() override;

    // The model shown; the table has one of its own until it is given the room's.
    void setOutputsModel(DanteOutputsModel *model);
    DanteOutputsModel *outputsModel() const { return m_model; }
    void setParticipantModel(QAbstractItemModel *model);

    void onLocalNetworkAudioDeviceInfoNotification(const KRCSDK::LocalNetworkAudioDeviceInfo &info);
    void clearChannels();
    void onListAllAudioConnections(const std::vector<KRCSDK::NetworkAudioBroadcastConnectionInfo> &list);
    void onUpdateAudioConnection(const std::vector<KRCSDK::NetworkAudioBroadcastConnectionInfo> &list);
    void onBindAudioConnectionSuccess(const std::vector<KRCSDK::NetworkAudioBroadcastConnectionInfo> &list);
    void onUnbindAudioConnectionSuccess(const std::vector<KRCSDK::NetworkAudioBroadcastConnectionInfo> &list);
    // The room refused a bind or unbind of this channel (0 when the room's answer does not say which).
    void onAudioConnectionRefused(int channelId, int result);
    void setTableWidgetsEnabled(bool enabled);
    void updateParticipantButtons();

    void setAutoAssign_enabled(bool enabled);
    int getNumberOfUnassignedParticipantsChannels() const;
    QSet<int> getAssignedUserIDs() const;
    void autoAssignUsersToAvailableParticipantsChannels(QList<int> &ids);
    void updateNextAutoAssignIconRow();
    void clearNextAutoAssignIcon();

    int rowCount() const;
    // The control of a cell (the content box, the participant button or the signal box), opened for the caller when
    // it is not open; nullptr when the cell shows none. Drawn from the model, it holds nothing of its own and closes
    // when its cell no longer shows a control.
    QWidget *cellWidget(int row, int column) const;

    bool getChannelInfo(int row, KRCSDK::LocalNetworkAudioChannelInfo &info) const;
    bool getChannelResourceType(int row, KRCSDK::AudioResourceType &resourceType) const;
    // Whether the room reports the channel's connection connected (DanteOutputsModel::ChannelStatus).
    int getChannelStatus(int row) const;
    QString getChannelContentString(int row) const;
    QString getChannelSelectionString(int row) const;
    QString getChannelSignalString(int row) const;

signals:
    void unbindDanteChannel(const KRCSDK::LocalNetworkAudioChannelInfo &info);
    void bindDanteChannelUserAudio(const KRCSDK::LocalNetworkAudioChannelInfo &info, int userId,
                                   KRCSDK::AudioSignalType signalType);
    void bindDanteChannelMixedAudio(const KRCSDK::LocalNetworkAudioChannelInfo &info, KRCSDK::AudioSignalType signalType);
    void bindDanteChannelScreenShareAudio(const KRCSDK::LocalNetworkAudioChannelInfo &info,
                                          KRCSDK::AudioSignalType signalType);
    void refreshAutoAssigns();

private slots:
    void onResourceTypeChanged(int index);
    void onSignalTypeChanged(int index);
    void onParticipantsButtonClicked(int row);
    void onParticipantSelected(int row, int userId, bool isManualSelection);
    void onClearParticipantAssignment(int row);

protected:
    // Only the rows that changed are drawn again (a view redraws all it shows for a change of several cells).
    void dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                     const QList<int> &roles = QList<int>()) override;
    // A press on a cell's painted control opens it: the drop-down list of a box, the participant picker.
    void mousePressEvent(QMouseEvent *event) override;
    // Space and Return work the current cell's control as a press does.
    void keyPressEvent(QKeyEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    // The painted control under the mouse is drawn as hovered, as a control would be.
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void onRequested(const KRCSDK::LocalNetworkAudioChannelInfo &info, int content, int userId, int signal);
    // The cell of the painted control at a point of the viewport that takes a choice; invalid for none.
    QModelIndex controlAt(const QPoint &at) const;
    // Opens the cell's control: the drop-down list of its box, or the participant picker.
    void openControl(const QModelIndex &cell);
    void hover(const QModelIndex &cell);
    // Connects the signals of an editor the delegate made.
    void editorMade(QWidget *editor, const QModelIndex &index);
    int rowOfEditor(QObject *editor) const;
    int channelIdAt(int row) const;
    void afterManualChange();

    DanteOutputsModel *m_model = nullptr;
    DanteOutputsModel *m_ownModel = nullptr;
    DanteItemDelegate *m_delegate = nullptr;
    QAbstractItemModel *m_participants = nullptr;
    // The cell each open editor edits, for the editors' signals.
    QHash<QObject *, QPersistentModelIndex> m_editorIndex;
};
