#pragma once
// The page of one room: its header (name, status) and its unpaired and paired elements. The room
// controls of a paired room (meeting, outputs) attach to the paired area.

#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;
class QStackedWidget;
class QTimer;

class KRPageWidget : public QWidget {
    Q_OBJECT
public:
    explicit KRPageWidget(QWidget *parent = nullptr);

    void setId(const QString &id) { m_id = id; }
    const QString &id() const { return m_id; }
    void setRoomName(const QString &name);
    const QString &roomName() const { return m_roomName; }
    void setRoomId(const QString &roomId) { m_roomId = roomId; }
    QString getRoomId() const { return m_roomId; }
    bool isPaired() const { return m_paired; }

    void loadUnpairedRoomElements();
    void pairButtonPressed();
    void onUnpairPressed();
    void roomPaired();
    void onDisconnect();
    void setRoomStatus(const QString &status);
    // Pairing ended without success and is not retried: the reason is shown and pairing can start again.
    void showPairingStopped(const QString &reason);
    // An attempt failed; the next one starts by itself after the given wait.
    void showPairingRetry(int result, int retryInSeconds);
    void hideConsentDialogs() {}
    void showConsentDialogs() {}

    // Where the controls of a paired room attach.
    QWidget *pairedArea() const { return m_pairedArea; }
    QString statusText() const;
    QString messageText() const;
    QString pairButtonText() const;

signals:
    void pairRoom(const QString &roomId, const QString &roomName);
    void unpairRoom(const QString &roomId);
    void paired(const QString &roomId);
    void unpaired(const QString &roomId);

private:
    QString m_id;
    QString m_roomName;
    QString m_roomId;
    bool m_paired = false;
    bool m_stopped = false;
    QLabel *m_title = nullptr;
    QLabel *m_status = nullptr;
    QLabel *m_message = nullptr;
    QLabel *m_meetingStatus = nullptr;
    QPushButton *m_pairButton = nullptr;
    QPushButton *m_unpairButton = nullptr;
    QStackedWidget *m_body = nullptr;
    QWidget *m_unpairedArea = nullptr;
    QWidget *m_pairedArea = nullptr;
    QTimer *m_repairTimer = nullptr;
};
