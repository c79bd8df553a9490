#pragma once
// The per-room sinks of the meeting's audio, video, sharing, view-layout and participant helpers: each passes the
// callbacks the program uses on as a signal whose first argument is the room id, and keeps nothing else.

#include <QDebug>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <vector>

#include "DataUtil/DeviceRecords.h"
#include "DataUtil/StatusRecords.h"
#include "ServiceComponents/IMeetingAudioHelper.h"
#include "ServiceComponents/IMeetingShareHelper.h"
#include "ServiceComponents/IMeetingVideoHelper.h"
#include "ServiceComponents/IMeetingViewLayoutHelper.h"
#include "ServiceComponents/IParticipantHelper.h"
#include "common/AppLog.h"

namespace KRCSDK {
class KRCAudioHelperDelegate : public QObject, public IMeetingAudioHelperSink {
    Q_OBJECT
public:
    explicit KRCAudioHelperDelegate(QObject *parent = nullptr) : QObject(parent) {}
    void setRoomId(const QString &roomId) { m_roomId = roomId; }
    QString getRoomId() const { return m_roomId; }
    void OnUpdateMyAudioStatus(const AudioStatus &audioStatus) override {
        emit myAudioNotification(m_roomId, audioStatus);
    }
signals:
    void myAudioNotification(const QString &roomId, const KRCSDK::AudioStatus &audioStatus);

private:
    QString m_roomId;
};
} // namespace KRCSDK

// Named unqualified so that the meta-object answers the interface by its own name.
using KRCSDK::IMeetingVideoHelperSink;
class KRCVideoHelperDelegate : public QObject, public IMeetingVideoHelperSink {
    Q_OBJECT
public:
    explicit KRCVideoHelperDelegate(QObject *parent = nullptr) : QObject(parent) {}
    void setRoomId(const QString &roomId) { m_roomId = roomId; }
    QString getRoomId() const { return m_roomId; }
    void OnUpdateMyVideoNotification(const KRCSDK::VideoStatus &videoStatus) override {
        emit myVideoNotification(m_roomId, videoStatus);
    }
    void OnSpotlightStatusNotification(const KRCSDK::SpotlightStatus &spotlightStatus) override {
        emit spotlightsEvents(m_roomId, spotlightStatus);
    }
signals:
    void myVideoNotification(const QString &roomId, const KRCSDK::VideoStatus &videoStatus);
    void spotlightsEvents(const QString &roomId, const KRCSDK::SpotlightStatus &spotlightStatus);

private:
    QString m_roomId;
};

using KRCSDK::IMeetingShareHelperSink;
class KRCMeetingShareHelperDelegate : public QObject, public IMeetingShareHelperSink {
    Q_OBJECT
public:
    explicit KRCMeetingShareHelperDelegate(QObject *parent = nullptr) : QObject(parent) {}
    void setRoomId(const QString &roomId) { m_roomId = roomId; }
    QString getRoomId() const { return m_roomId; }
    void OnSharingSourceNotification(const std::vector<KRCSDK::ShareSource> &krShareSources,
                                     const std::vector<KRCSDK::ShareSource> &krwShareSources) override {
        emit onSharingSourceNotification(m_roomId, krShareSources, krwShareSources);
    }
    // An incoming share is only logged: the page offers no answer to it.
    void OnIncomingMeetingShareNotification(const KRCSDK::IncomingMeetingShareNot &notice) override {
        AppLog::debug(AppLog::spaced("OnIncomingMeetingShareNotification", notice.shareSource.sourceID));
    }
signals:
    void onSharingSourceNotification(const QString &roomId, const std::vector<KRCSDK::ShareSource> &krShareSources,
                                     const std::vector<KRCSDK::ShareSource> &krwShareSources);

private:
    QString m_roomId;
};

using KRCSDK::IMeetingViewLayoutHelperSink;
class KRCMeetingViewLayoutHelperDelegate : public QObject, public IMeetingViewLayoutHelperSink {
    Q_OBJECT
public:
    explicit KRCMeetingViewLayoutHelperDelegate(QObject *parent = nullptr) : QObject(parent) {}
    void setRoomId(const QString &roomId) { m_roomId = roomId; }
    QString getRoomId() const { return m_roomId; }
    void OnUpdateGalleryGridSelectionNotification(bool isEnabled, unsigned int row, unsigned int column) override {
        emit updateGalleryGridSelectionNotification(m_roomId, isEnabled, int(row), int(column));
    }
signals:
    void updateGalleryGridSelectionNotification(const QString &roomId, bool isEnabled, int row, int column);

private:
    QString m_roomId;
};

using KRCSDK::IParticipantHelperSink;
class MeetingParticipantHelperDelegate : public QObject, public IParticipantHelperSink {
    Q_OBJECT
public:
    explicit MeetingParticipantHelperDelegate(QObject *parent = nullptr) : QObject(parent) {}
    void setRoomId(const QString &roomId) { m_roomId = roomId; }
    QString getRoomId() const { return m_roomId; }
    // The participant list of that session changed.
    void OnMeetingParticipantsChanged(KRCSDK::ConfSessionType session) override {
        emit meetingParticipantsChanged(m_roomId, session);
    }
    // The room's notice that these people left the meeting the room is in now: their output channels are freed by it,
    // never by a list that lacks them (a list read again from its start lacks people for a while).
    void OnUserLeave(const std::vector<KRCSDK::MeetingParticipant> &left, KRCSDK::ConfSessionType session) override {
        if (session != KRCSDK::ConfSessionListCurrent) return;
        QList<int> userIds;
        QStringList guids;
        userIds.reserve(qsizetype(left.size()));
        guids.reserve(qsizetype(left.size()));
        for (const KRCSDK::MeetingParticipant &p : left) {
            userIds.append(p.userID);
            guids.append(QString::fromStdString(p.userGuid));
        }
        emit participantsLeft(m_roomId, userIds, guids);
    }
signals:
    void meetingParticipantsChanged(const QString &roomId, KRCSDK::ConfSessionType session);
    void participantsLeft(const QString &roomId, const QList<int> &userIds, const QStringList &guids);

private:
    QString m_roomId;
};

// The meeting sinks of one room, registered together when the room is paired.
struct MeetingEventSinks {
    KRCSDK::KRCAudioHelperDelegate *audio = nullptr;
    KRCVideoHelperDelegate *video = nullptr;
    KRCMeetingShareHelperDelegate *share = nullptr;
    KRCMeetingViewLayoutHelperDelegate *layout = nullptr;
    MeetingParticipantHelperDelegate *participants = nullptr;
};
