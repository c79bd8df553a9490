#pragma once
// The Dante transmit channels of one room's network audio device, one row per channel: the channel's status, its
// name, what it carries (Off, a participant's audio, the mixed audio or the screen-share audio) in a content box, the
// participant's button, the mark of the channel automatic assignment fills next, and the signal layout in a signal
// box. The room's state of the channels is the room's Dante model (DanteOutputsModel: what the room confirmed, what
// was asked and is unanswered, the room's refusal); the cells' widgets are drawn from it with their signals blocked,
// so nothing drawn from the room goes back to it. The cells the model tells of are drawn again, and every row the
// room reports: the content box and the participant button are kept while the row keeps its kind, the status cell and
// the signal box are built anew. The operator's choices go to the model as requests, which leave as the four bind
// signals; the rows then show what the model says.

#include <QPointer>
#include <QSet>
#include <QTableWidget>

#include <vector>

#include "DataUtil/NetworkAudioRecords.h"
#include "ServiceComponents/IDanteOutputHelper.h"
#include "outputs/DanteOutputsModel.h"

class QAbstractItemModel;
class QStandardItemModel;
class QComboBox;
class QLabel;
class QPushButton;

class KRDanteTableWidget : public QTableWidget {
    Q_OBJECT
public:
    explicit KRDanteTableWidget(QWidget *parent = nullptr);
    ~KRDanteTableWidget() override;

    // The model the rows show; the table has one of its own until it is given the room's.
    void setOutputsModel(DanteOutputsModel *model);
    DanteOutputsModel *outputsModel() const { return m_model; }
    void setParticipantModel(QStandardItemModel *model);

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
    void bindDanteChannelMixedAudio(const KRCSDK::LocalNetworkAudioChannelInfo &info,
                                    KRCSDK::AudioSignalType signalType);
    void bindDanteChannelScreenShareAudio(const KRCSDK::LocalNetworkAudioChannelInfo &info,
                                          KRCSDK::AudioSignalType signalType);
    void refreshAutoAssigns();

private slots:
    void onResourceTypeChanged(int index);
    void onSignalTypeChanged(int index);
    void onParticipantsButtonClicked(int row);
    void onParticipantSelected(int row, int userId, bool isManualSelection);
    void onClearParticipantAssignment(int row);

private:
    void onRequested(const KRCSDK::LocalNetworkAudioChannelInfo &info, int content, int userId, int signal);
    // The rows again from the model: as many as it has, each cell drawn.
    void redrawAll();
    // The cells of rows first..last, columns firstColumn..lastColumn, drawn from the model.
    void redraw(int first, int last, int firstColumn, int lastColumn);
    // The same, without ordering the keys' chain; whether a widget was placed or removed.
    bool drawCells(int first, int last, int firstColumn, int lastColumn);
    // Each returns whether it placed or removed a widget (the keys' order of the cells is then set again).
    bool drawStatus(int row);
    void drawName(int row);
    void showChoice(QComboBox *box, int row, const QModelIndex &cell, int role);
    bool drawContent(int row);
    bool drawSelection(int row);
    bool drawAutoAssign(int row);
    bool drawSignal(int row);
    // Empties the cell; whether it held a widget.
    bool dropCell(int row, int column);
    bool controlsEnabledAt(int row) const;
    // Tab and Backtab go through the rows' controls in reading order, from where the table is among its page's.
    void orderTabChain();
    QComboBox *contentBox(int row) const;
    QComboBox *signalBox(int row) const;
    QPushButton *participantButton(int row) const;
    QLabel *statusLabel(int row) const;
    int channelIdAt(int row) const;
    void afterManualChange();

    // The room's model may go before the table (the room's object is destroyed first when the page goes).
    QPointer<DanteOutputsModel> m_model;
    DanteOutputsModel *m_ownModel = nullptr;
    QStandardItemModel *m_participants = nullptr;
    bool m_controlsEnabled = true;
};
