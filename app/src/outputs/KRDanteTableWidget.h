#pragma once
// The editor of one room's Dante transmit channels: one row per transmit channel of the room's network audio
// device, with the channel's name, what it carries (Off, a participant's audio, the mixed audio or the screen-share
// audio), the participant, the signal layout and a live marker. Operator choices leave as the four bind signals;
// the room's connection records redraw the rows with the boxes' signals blocked.

#include <QSet>
#include <QTableWidget>

#include <vector>

#include "DataUtil/NetworkAudioRecords.h"

class QComboBox;
class QPushButton;
class QStandardItemModel;

class KRDanteTableWidget : public QTableWidget {
    Q_OBJECT
public:
    static constexpr int kMaxChannels = 64;

    explicit KRDanteTableWidget(QWidget *parent = nullptr);

    void setParticipantModel(QStandardItemModel *model) { m_participants = model; }

    void onLocalNetworkAudioDeviceInfoNotification(const KRCSDK::LocalNetworkAudioDeviceInfo &info);
    void onListAllAudioConnections(const std::vector<KRCSDK::NetworkAudioBroadcastConnectionInfo> &list);
    void onUpdateAudioConnection(const std::vector<KRCSDK::NetworkAudioBroadcastConnectionInfo> &list);
    void onBindAudioConnectionSuccess(const std::vector<KRCSDK::NetworkAudioBroadcastConnectionInfo> &list);
    void onUnbindAudioConnectionSuccess(const std::vector<KRCSDK::NetworkAudioBroadcastConnectionInfo> &list);
    void setTableWidgetsEnabled(bool enabled);
    void updateParticipantButtons();

    void setAutoAssign_enabled(bool enabled) { m_autoAssignEnabled = enabled; }
    int getNumberOfUnassignedParticipantsChannels() const;
    QSet<int> getAssignedUserIDs() const;
    void autoAssignUsersToAvailableParticipantsChannels(QList<int> &ids);
    void updateNextAutoAssignIconRow();
    void clearNextAutoAssignIcon();

    bool getChannelInfo(int row, KRCSDK::LocalNetworkAudioChannelInfo &info) const;
    bool getChannelResourceType(int row, int &resourceType) const;
    int getChannelStatus(int row) const;
    QString getChannelContentString(int row) const;
    QString getChannelSelectionString(int row) const;
    QString getChannelSignalString(int row) const;

signals:
    void unbindDanteChannel(const KRCSDK::LocalNetworkAudioChannelInfo &info);
    void bindDanteChannelUserAudio(const KRCSDK::LocalNetworkAudioChannelInfo &info, int userId, int signalType);
    void bindDanteChannelMixedAudio(const KRCSDK::LocalNetworkAudioChannelInfo &info, int signalType);
    void bindDanteChannelScreenShareAudio(const KRCSDK::LocalNetworkAudioChannelInfo &info, int signalType);
    void refreshAutoAssigns();

private slots:
    void onResourceTypeChanged(int index);
    void onSignalTypeChanged(int index);
    void onParticipantsButtonClicked(int row);
    void onParticipantSelected(int row, int userId, bool isManualSelection);
    void onClearParticipantAssignment(int row);

private:
    void updateAudioConnections(const std::vector<KRCSDK::NetworkAudioBroadcastConnectionInfo> &list);
    QComboBox *contentBox(int row) const;
    QComboBox *signalBox(int row) const;
    QPushButton *participantButton(int row) const;
    QComboBox *placeSignalBox(int row);
    QPushButton *placeParticipantButton(int row);
    void updateParticipantButton(int row, int userId);
    bool isReserved(int row) const { return rowCount() > 2 && (row == 0 || row == 1); }
    bool isFreeParticipantRow(int row) const;
    // The row that shows the transmit channel; -1 when none does.
    int rowOfChannel(int channelID) const;
    bool rowInRange(int row) const { return row >= 0 && row < static_cast<int>(m_channels.size()) && row < rowCount(); }

    QStandardItemModel *m_participants = nullptr;
    std::vector<KRCSDK::LocalNetworkAudioChannelInfo> m_channels;
    bool m_autoAssignEnabled = false;
};
