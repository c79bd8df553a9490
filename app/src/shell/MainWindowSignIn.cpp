// MainWindow: keychain items, sign-in and sign-out.

#include "common/Announcer.h"
#include "common/AppLog.h"
#include "shell/MainWindow.h"

#include <algorithm>
#include <utility>

#include <QApplication>
#include <QDebug>
#include <QEventLoop>
#include <QSet>
#include <QSettings>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTimer>
#include <qt6keychain/keychain.h>

#include "room/KRPageWidget.h"
#include "sdk/KRCSDKDelegate.h"
#include "shell/AuthCode.h"
#include "shell/RetrySchedule.h"
#include "shell/UnpairedRoomMarks.h"

namespace {
constexpr const char *kTokenKey = "cavkrc_access_token";
constexpr const char *kRoomIdsKey = "paired_room_ids";
constexpr const char *kRoomTagKey = "selected_room_tag_id";

template <typename Job> Job *makeJob(QSettings *settings) {
    auto *job = new Job(QString());
    job->setAutoDelete(false);
    job->setInsecureFallback(false);
    job->setSettings(settings);
    return job;
}
} // namespace

void MainWindow::setupKeychain() {
    m_settings = new QSettings(QStringLiteral("Kalo"), QStringLiteral("Kalo Rooms AV Controller"), this);
    const std::pair<KeychainItem *, const char *> items[] = {
        {&m_token, kTokenKey}, {&m_roomIds, kRoomIdsKey}, {&m_roomTag, kRoomTagKey}};
    for (const auto &entry : items) {
        KeychainItem *item = entry.first;
        item->key = QString::fromLatin1(entry.second);
        item->read = makeJob<QKeychain::ReadPasswordJob>(m_settings);
        item->write = makeJob<QKeychain::WritePasswordJob>(m_settings);
        item->remove = makeJob<QKeychain::DeletePasswordJob>(m_settings);
        item->remove->setKey(item->key);
        for (QKeychain::Job *job :
             {static_cast<QKeychain::Job *>(item->read), static_cast<QKeychain::Job *>(item->write),
              static_cast<QKeychain::Job *>(item->remove)})
            connect(job, &QKeychain::Job::finished, this, [this](QKeychain::Job *done) { m_runningJobs.remove(done); });
        connectWrite(*item);
    }
    m_token.writer = "writeTokenKey";
    m_token.writeFailure = QStringLiteral("Write access token failed.");
    m_roomIds.writer = "writeRoomIdKey";
    m_roomIds.writeFailure = QStringLiteral("Write paired room IDs failed for.");
    m_roomTag.writer = "writeSelectedRoomTagId";
    m_roomTag.writeFailure = QStringLiteral("Write selected room tag ID failed.");
    connect(m_token.remove, &QKeychain::Job::finished, this,
            [this](QKeychain::Job *job) { onDeleteFinished(m_token, m_tokenDeleted, job); });
    connect(m_roomIds.remove, &QKeychain::Job::finished, this,
            [this](QKeychain::Job *job) { onDeleteFinished(m_roomIds, m_roomIdsDeleted, job); });
    connect(m_roomTag.remove, &QKeychain::Job::finished, this,
            [this](QKeychain::Job *job) { onDeleteFinished(m_roomTag, m_roomTagDeleted, job); });
}

void MainWindow::connectWrite(KeychainItem &item) {
    connect(item.write, &QKeychain::Job::finished, this, [this, item = &item](QKeychain::Job *job) {
        if (job->error() != QKeychain::NoError)
            AppLog::warning(AppLog::spaced(item->writer, item->writeFailure, "Error:", int(job->error())));
        if (item == &m_roomIds) onRoomIdsWritten(item->written, job->error() == QKeychain::NoError);
        if (item == &m_token) onTokenWritten(job->error() == QKeychain::NoError);
        item->writing = false;
        if (item->pendingWrite) {
            const QString next = *item->pendingWrite;
            item->pendingWrite.reset();
            startWrite(*item, next);
        }
    });
}

void MainWindow::startJob(QKeychain::Job *job) {
    m_runningJobs.insert(job);
    job->start();
}

bool MainWindow::finishKeychainWrites(int timeoutMs) {
    if (!keychainBusy()) return true;
    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    QTimer poll;
    connect(&poll, &QTimer::timeout, &loop, [this, &loop] {
        if (!keychainBusy()) loop.quit();
    });
    limit.start(timeoutMs);
    poll.start(10);
    loop.exec();
    if (keychainBusy()) AppLog::warning("keychain writes still running at quit");
    return !keychainBusy();
}

void MainWindow::releaseKeychainJobs() {
    // The keychain backend calls a running job back when it is done, so a running job is left to
    // delete itself then; the others go now.
    for (KeychainItem *item : {&m_roomTag, &m_roomIds, &m_token}) {
        for (QKeychain::Job *job :
             {static_cast<QKeychain::Job *>(item->read), static_cast<QKeychain::Job *>(item->write),
              static_cast<QKeychain::Job *>(item->remove)}) {
            if (!job) continue;
            QObject::disconnect(job, &QKeychain::Job::finished, nullptr, nullptr);
            if (m_runningJobs.contains(job))
                job->setAutoDelete(true);
            else
                delete job;
        }
    }
    m_runningJobs.clear();
}

void MainWindow::startRead(KeychainItem &item, std::function<void(QKeychain::ReadPasswordJob *)> done) {
    // A read job answers what it read the first time it ran: each later read (the paired rooms at every sign-in)
    // takes a job of its own.
    if (item.readDone && !m_runningJobs.contains(item.read)) {
        delete item.read;
        item.read = makeJob<QKeychain::ReadPasswordJob>(m_settings);
        connect(item.read, &QKeychain::Job::finished, this, [this](QKeychain::Job *job) { m_runningJobs.remove(job); });
    }
    item.readDone = true;
    item.read->setKey(item.key);
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection =
        connect(item.read, &QKeychain::Job::finished, item.read, [connection, done, job = item.read](QKeychain::Job *) {
            QObject::disconnect(*connection);
            done(job);
        });
    startJob(item.read);
}

void MainWindow::startWrite(KeychainItem &item, const QString &value) {
    // A write asked for while the previous one still runs follows it, with the latest value only.
    if (item.writing) {
        item.pendingWrite = value;
        return;
    }
    // A job keeps the error of a run that failed through the runs that follow: the write after a failure takes a job of
    // its own.
    if (item.write->error() != QKeychain::NoError) {
        // Possibly from inside the finished handler of that job (the write queued behind it).
        item.write->disconnect(this);
        item.write->deleteLater();
        item.write = makeJob<QKeychain::WritePasswordJob>(m_settings);
        connect(item.write, &QKeychain::Job::finished, this, [this](QKeychain::Job *job) { m_runningJobs.remove(job); });
        connectWrite(item);
    }
    item.writing = true;
    item.written = value;
    item.write->setKey(item.key);
    item.write->setTextData(value);
    startJob(item.write);
}

void MainWindow::readTokenKey() {
    startRead(m_token, [this](QKeychain::ReadPasswordJob *job) {
        if (job->error() != QKeychain::NoError)
            AppLog::warning(AppLog::spaced("readTokenKey", "Error:", int(job->error())));
        onReadTokenKey(job->textData());
    });
}

void MainWindow::onReadTokenKey(const QString &token) {
    // A token given on the command line comes here before the read job ever ran; the job then reports no error.
    const QKeychain::Error readError = m_token.read->error();
    if (readError != QKeychain::NoError) AppLog::warning(AppLog::spaced("onReadTokenKey", "Error:", int(readError)));
    if (token.isEmpty() || readError != QKeychain::NoError) {
        const QString code = acquireAuthCode(nullptr, false);
        initKrcSdkDelegate(code);
        return;
    }
    qApp->setProperty("km_api_access_token", token);
    initKrcSdkDelegate(QString());
}

void MainWindow::initKrcSdkDelegate(const QString &code) {
    auto *facade = new KRCSDK::KRCSDKDelegate(this, code, m_webDomain);
    connect(facade, &KRCSDK::KRCSDKDelegate::s_accessTokenUpdated, this, &MainWindow::sl_handleAccessTokenUpdate);
    connect(facade, &KRCSDK::KRCSDKDelegate::logout, this, &MainWindow::onSessionExpired);
    // The notice counts down to the next renewal, a second at a time.
    connect(facade, &KRCSDK::KRCSDKDelegate::tokenServiceNotAnswering, this, [this](int retryInMs) {
        m_serviceRetryAt.setRemainingTime(std::max(retryInMs, 0));
        // Said as the service's silence is first told; the count that follows is read on demand, not every second.
        const bool first = !m_serviceNotice->text().startsWith(serviceNotAnsweringText(0).left(40));
        showServiceNotice(serviceNotAnsweringText(retryInMs));
        if (first) Announcer::say(this, m_serviceNotice->text());
        m_serviceCountdown->start();
    });
    // The service answers again: what waits for it is asked now.
    connect(facade, &KRCSDK::KRCSDKDelegate::tokenServiceAnswering, this, [this] {
        m_serviceCountdown->stop();
        showServiceNotice(QString());
        for (RetrySchedule *retry : {m_roomsRetry, m_tagsRetry, m_profileRetry, m_statusRetry})
            retry->now();
    });
    connect(facade, &KRCSDK::KRCSDKDelegate::storedRoomsNews, this, &MainWindow::showStoredRoomsNotice);
    setKrcSdkDelegate(facade);
    m_facade->init();
    onLogin();
    refreshKRStatus();
    show();
    // A sign-in the operator just made (a code, not a stored token) is said once the window is back: the sign-in page
    // closed under the keys, and a screen reader otherwise hears nothing of its success.
    if (!code.isEmpty()) Announcer::say(this, signedInText());
}

QString MainWindow::signedInText() { return QStringLiteral("Signed in."); }

void MainWindow::setKrcSdkDelegate(KRCSDK::KRCSDKDelegate *facade) {
    m_facade = facade;
    if (facade) connectFacade(facade);
    emit krcSdkDelegateChanged(facade);
}

QString MainWindow::storedRoomsText(IKRCSdkSinkDelegate::StoredRooms news) {
    switch (news) {
    case IKRCSdkSinkDelegate::StoredRooms::Held:
        return QStringLiteral("Reading the paired rooms is waiting for another avdesk or program that holds them\u2026 "
                              "They come as soon as it lets them go.");
    case IKRCSdkSinkDelegate::StoredRooms::SetAside:
        return QStringLiteral("The stored paired rooms were damaged and set aside; pair the rooms again.");
    case IKRCSdkSinkDelegate::StoredRooms::Read:
        break;
    }
    return QString();
}

QString MainWindow::storeNotice() const { return m_storeNotice->isVisible() ? m_storeNotice->text() : QString(); }

void MainWindow::showStoredRoomsNotice(IKRCSdkSinkDelegate::StoredRooms news) {
    // The rooms read once held: the wait is over. A word that the rooms were set aside stays.
    if (news == IKRCSdkSinkDelegate::StoredRooms::Read &&
        m_storeNotice->text() != storedRoomsText(IKRCSdkSinkDelegate::StoredRooms::Held))
        return;
    const QString text = storedRoomsText(news);
    const bool damaged = news == IKRCSdkSinkDelegate::StoredRooms::SetAside;
    m_storeNotice->setStyleSheet(damaged ? QStringLiteral("font-size: 14px; color: #DA1639; background-color: #FDECEF; "
                                                          "border-radius: 8px; padding: 8px; margin-top: 8px;")
                                         : QStringLiteral("font-size: 14px; color: #8A4B00; background-color: #FFF4E0; "
                                                          "border-radius: 8px; padding: 8px; margin-top: 8px;"));
    m_storeNotice->setText(text);
    m_storeNotice->setAccessibleName(text);
    m_storeNotice->setVisible(!text.isEmpty());
    if (!text.isEmpty()) AppLog::warning(AppLog::spaced("showStoredRoomsNotice", text));
}

void MainWindow::writeTokenKey(const QString &token) { startWrite(m_token, token); }

void MainWindow::sl_handleAccessTokenUpdate(const QString &token) { writeTokenKey(token); }

// In the order of the tabs, which is the order the operator added the rooms in: a restart opens them so again.
QStringList MainWindow::pairedRoomIdsInTabOrder() const {
    QStringList ids;
    for (int i = 0; i < m_tabBar->count(); ++i) {
        const QString id = m_tabBar->tabData(i).toString();
        const KRPageWidget *page = m_pageTable.value(id);
        if (page && !page->unpairedByOperator()) ids << id;
    }
    return ids;
}

void MainWindow::savePairedRoomIdsWhenChanged() {
    const QString ids = pairedRoomIdsInTabOrder().join(QLatin1Char(','));
    if (ids != m_roomIds.pendingWrite.value_or(m_roomIds.written)) savePairedRoomIds();
}

void MainWindow::savePairedRoomIds() {
    const QStringList ids = pairedRoomIdsInTabOrder();
    // A room paired again is no longer one the operator unpaired.
    UnpairedRoomMarks::drop(ids);
    writeRoomIdKey(ids.join(QLatin1Char(',')));
}

QString MainWindow::unpairNotSavedText(UnpairedRoomMarks::Kept kept, KeyringProbe::State keyring) {
    // The keyring there and open took the list and could not store it: its disk. Otherwise the keyring itself.
    const bool disk = keyring == KeyringProbe::State::Open;
    const QString head = QStringLiteral("The paired rooms could not be saved: %1. ")
                             .arg(disk ? QStringLiteral("the disk is full or cannot be written")
                                       : KeyringProbe::cause(keyring));
    QString until;
    switch (keyring) {
    case KeyringProbe::State::Open:
        until = QStringLiteral("the disk can be written");
        break;
    case KeyringProbe::State::Locked:
        until = QStringLiteral("the keyring is unlocked");
        break;
    case KeyringProbe::State::Absent:
        until = QStringLiteral("a keyring service runs");
        break;
    case KeyringProbe::State::NotAnswering:
        until = QStringLiteral("the keyring answers");
        break;
    }
    switch (kept) {
    case UnpairedRoomMarks::Kept::Lasting:
        break;
    case UnpairedRoomMarks::Kept::ThisSession:
        return head + QStringLiteral("A room you unpaired is not paired again at the next start only until you log "
                                     "out or the computer restarts; the list is saved again once %1.")
                          .arg(until);
    case UnpairedRoomMarks::Kept::Nowhere:
        return head + QStringLiteral("Your unpair could not be noted anywhere either: a room you unpaired is paired "
                                     "again at the next start unless %1 before then.")
                          .arg(until);
    }
    return head + QStringLiteral("A room you unpaired is not paired again at the next start; the list is saved again "
                                 "once %1.")
                      .arg(until);
}

void MainWindow::onRoomIdsWritten(const QString &ids, bool written) {
    const QStringList now = ids.isEmpty() ? QStringList() : ids.split(QLatin1Char(','));
    if (written) {
        m_roomIdsKept = now;
        m_roomIdsUnsaved = false;
        UnpairedRoomMarks::dropAll();
        showUnpairNotice(false);
        return;
    }
    // Written again once a keyring that did not take it opens.
    m_roomIdsUnsaved = true;
    m_keyringProbe->ask([this](KeyringProbe::State keyring) {
        if (m_roomIdsUnsaved && keyring != KeyringProbe::State::Open) watchKeyring();
    });
    // The keychain still lists the rooms unpaired since its last list: the next start would pair them again.
    QStringList unpaired;
    for (const QString &id : std::as_const(m_roomIdsKept))
        if (!now.contains(id)) unpaired << id;
    // Nothing unpaired (no list was ever kept, say without a keyring): nothing the operator unpaired comes back.
    if (unpaired.isEmpty()) return;
    const UnpairedRoomMarks::Kept kept = UnpairedRoomMarks::mark(unpaired);
    if (kept == UnpairedRoomMarks::Kept::Nowhere)
        AppLog::warning(AppLog::spaced("onRoomIdsWritten",
                                       "the unpaired rooms could not be marked, the next start "
                                       "pairs them again:",
                                       unpaired.join(',')));
    else if (kept == UnpairedRoomMarks::Kept::ThisSession)
        AppLog::warning(AppLog::spaced("onRoomIdsWritten",
                                       "the unpaired rooms are marked for this session only:", unpaired.join(',')));
    // The notice names what did not take the list: the keyring, or its disk.
    m_keyringProbe->ask([this, kept](KeyringProbe::State keyring) {
        if (m_signingOut || !m_roomIdsUnsaved) return; // written since, or the rooms gone with a sign-out
        showUnpairNotice(true, kept, keyring);
    });
}

void MainWindow::writeRoomIdKey(const QString &ids) {
    // The keyring's list is not replaced before it was read: the rooms paired meanwhile are saved with it then.
    if (m_roomIdsUnread) return;
    startWrite(m_roomIds, ids);
}

void MainWindow::readRoomIdsKey() {
    if (m_runningJobs.contains(m_roomIds.read)) {
        m_readRoomIdsAfter = true;
        return;
    }
    startRead(m_roomIds, [this](QKeychain::ReadPasswordJob *job) {
        if (job->error() != QKeychain::NoError) {
            AppLog::warning(
                AppLog::spaced("readRoomIdsKey", "Read paired room IDs failed.", "Error:", int(job->error())));
            onRoomIdsReadFailed(int(job->error()), job->textData());
            return;
        }
        const bool late = std::exchange(m_roomIdsUnread, false);
        onReadRoomIdsKey(job->textData());
        if (late) {
            // The list held back while it was unread: the rooms restored and those paired meanwhile.
            savePairedRoomIdsWhenChanged();
            if (!waitsOnKeyring()) m_keyringPoll->stop();
        }
    });
}

void MainWindow::onRoomIdsReadFailed(int error, const QString &text) {
    // A locked keyring's read finds no item; a missing or frozen keyring fails: only a keyring there and open that has
    // no such item has no paired room.
    m_keyringProbe->ask([this, error, text](KeyringProbe::State keyring) {
        if (m_signingOut) return;
        m_keyringState = keyring;
        m_roomIdsUnread = !(keyring == KeyringProbe::State::Open && error == int(QKeychain::EntryNotFound));
        m_roomIdsReadError = error;
        if (m_roomIdsUnread)
            AppLog::warning(AppLog::spaced("readRoomIdsKey", "the paired rooms could not be read:",
                                           KeyringProbe::cause(keyring).isEmpty() ? QStringLiteral("keyring error")
                                                                                  : KeyringProbe::cause(keyring),
                                           "; asked again every", kKeyringPollMs, "ms"));
        onReadRoomIdsKey(text);
        if (m_roomIdsUnread) watchKeyring();
    });
}

void MainWindow::onTokenWritten(bool written) {
    if (written) {
        m_tokenUnsaved = false;
        showKeyringNotice();
        return;
    }
    m_tokenUnsaved = true;
    m_keyringProbe->ask([this](KeyringProbe::State keyring) {
        if (m_signingOut || !m_tokenUnsaved) return;
        m_tokenKeyring = keyring;
        showKeyringNotice();
        if (keyring != KeyringProbe::State::Open) watchKeyring();
    });
}

QString MainWindow::tokenNotSavedText(KeyringProbe::State keyring) {
    const QString cause = keyring == KeyringProbe::State::Open
                              ? QStringLiteral("the keyring could not store it; the disk may be full or cannot be "
                                               "written")
                              : KeyringProbe::cause(keyring);
    return QStringLiteral("Your sign-in could not be saved in the keyring: %1. You stay signed in, but the next start "
                          "asks you to sign in again unless it is saved before then.")
               .arg(cause) +
           (keyring == KeyringProbe::State::Open ? QString() : QLatin1Char(' ') + KeyringProbe::step(keyring));
}

QString MainWindow::roomsUnreadText(KeyringProbe::State keyring, int error) {
    const QString cause = keyring == KeyringProbe::State::Open
                              ? QStringLiteral("the keyring answered with error %1").arg(error)
                              : KeyringProbe::cause(keyring);
    const QString step = keyring == KeyringProbe::State::Open ? QStringLiteral("It is asked again.")
                                                              : KeyringProbe::step(keyring);
    return QStringLiteral("Your paired Kalo Rooms could not be read: %1. %2 They come back here by themselves once "
                          "it can be read.")
        .arg(cause, step);
}

void MainWindow::showKeyringNotice() {
    const QString text = m_tokenUnsaved && !m_signingOut ? tokenNotSavedText(m_tokenKeyring) : QString();
    // Said once: a write failing again alike changes nothing (shown or not, the window may not be on screen yet).
    if (text == m_keyringNotice->text() && m_keyringNotice->isHidden() == text.isEmpty()) return;
    m_keyringNotice->setText(text);
    m_keyringNotice->setAccessibleName(text);
    m_keyringNotice->setVisible(!text.isEmpty());
    if (!text.isEmpty()) {
        AppLog::warning(AppLog::spaced("showKeyringNotice", text));
        Announcer::say(this, text);
    }
}

void MainWindow::watchKeyring() {
    if (!m_signingOut && waitsOnKeyring() && !m_keyringPoll->isActive()) m_keyringPoll->start();
}

void MainWindow::pollKeyring() {
    if (m_signingOut || !waitsOnKeyring()) return;
    // One question at a time; the next one kKeyringPollMs after its answer (at once when the keyring changed
    // meanwhile).
    if (m_keyringPolling) {
        m_keyringAskAgain = true;
        return;
    }
    m_keyringPolling = true;
    m_keyringAskAgain = false;
    m_keyringProbe->ask([this](KeyringProbe::State keyring) {
        m_keyringPolling = false;
        if (m_signingOut || !waitsOnKeyring()) return;
        if (keyring == KeyringProbe::State::Open) return onKeyringOpen();
        // Its state changed (locked, then its service gone): the words follow.
        if (m_roomIdsUnread && keyring != m_keyringState) {
            m_keyringState = keyring;
            if (m_tabBar->count() == 0) showLandingText(Landing::Unreadable);
        }
        if (m_tokenUnsaved && keyring != m_tokenKeyring) {
            m_tokenKeyring = keyring;
            showKeyringNotice();
        }
        if (std::exchange(m_keyringAskAgain, false)) return pollKeyring();
        watchKeyring();
    });
}

void MainWindow::onKeyringChanged() {
    if (m_signingOut || !waitsOnKeyring()) return;
    m_keyringPoll->stop();
    pollKeyring();
}

void MainWindow::onKeyringOpen() {
    AppLog::info(AppLog::spaced("onKeyringOpen", "the keyring is open again: what waited on it is read and written"));
    if (m_roomIdsUnread) readRoomIdsKey();
    if (m_tokenUnsaved) startWrite(m_token, m_token.pendingWrite.value_or(m_token.written));
    if (m_roomIdsUnsaved && !m_roomIdsUnread) savePairedRoomIds();
    // A read or write that fails again asks for the keyring again.
}

void MainWindow::onReadRoomIdsKey(const QString &ids) {
    // The list has come: a page that lists no room has none paired (said once the rooms it lists have their tabs,
    // which hide the page). A list that could not be read says so instead.
    if (m_roomIds.read->error() != QKeychain::NoError)
        AppLog::warning(AppLog::spaced("onReadRoomIdsKey", "Error:", int(m_roomIds.read->error())));
    if (ids.isEmpty() || m_roomIds.read->error() != QKeychain::NoError) {
        showLandingText(m_roomIdsUnread ? Landing::Unreadable : Landing::NonePaired);
        return;
    }
    m_roomIdsKept = ids.split(QLatin1Char(','));
    // Rooms unpaired while the keychain would not take the list are still in it: they stay unpaired, and the list
    // without them is written.
    const QStringList unpaired = UnpairedRoomMarks::marked();
    QStringList stored;
    for (const QString &id : std::as_const(m_roomIdsKept))
        if (!unpaired.contains(id)) stored << id;
    if (stored.size() != m_roomIdsKept.size()) {
        AppLog::info(AppLog::spaced("onReadRoomIdsKey",
                                    "rooms unpaired before are left out:", m_roomIdsKept.size() - stored.size()));
        writeRoomIdKey(stored.join(QLatin1Char(',')));
    }
    QSet<QString> listed;
    for (int r = 0; r < m_roomModel->rowCount(); ++r)
        listed.insert(m_roomModel->item(r)->data(Qt::UserRole + 2).toString());
    // The rooms the operator paired before the list could be read (a keyring unlocked late) keep their tabs.
    QStringList keep;
    for (int tab = 0; tab < m_tabBar->count(); ++tab)
        keep << m_tabBar->tabData(tab).toString();
    for (const QString &id : stored)
        if (listed.contains(id) && !keep.contains(id)) keep << id;
    sl_handleKRTabSelectionChange(keep, true);
    showLandingText(Landing::NonePaired);
}

void MainWindow::writeSelectedRoomTagId(const QString &tagId) {
    m_selectedRoomTagId = tagId;
    startWrite(m_roomTag, tagId);
}

void MainWindow::readSelectedRoomTagId() {
    startRead(m_roomTag, [this](QKeychain::ReadPasswordJob *job) {
        if (job->error() != QKeychain::NoError)
            AppLog::warning(AppLog::spaced("readSelectedRoomTagId", "Read selected room tag ID failed for.",
                                           "Error:", int(job->error())));
        m_selectedRoomTagId = job->textData();
    });
}

QString MainWindow::sessionExpiredText() {
    return QStringLiteral("Your session expired: the sign-in service no longer accepts it. Please sign in again.");
}

QString MainWindow::serviceNotAnsweringText(int retryInMs) {
    const QString head =
        QStringLiteral("The sign-in service is not answering. You are still signed in and your rooms stay paired; ");
    if (retryInMs <= 0) return head + QStringLiteral("trying again now.");
    return head + QStringLiteral("trying again in %1 s.").arg((retryInMs + 999) / 1000);
}

void MainWindow::countDownServiceRetry() {
    // The notice may have gone meanwhile (the service answered, a sign-out): the count goes with it.
    if (m_serviceNotice->text().isEmpty() || m_signingOut) {
        m_serviceCountdown->stop();
        return;
    }
    const int left = int(m_serviceRetryAt.remainingTime());
    showServiceNotice(serviceNotAnsweringText(left));
    if (left <= 0) m_serviceCountdown->stop();
}

QString MainWindow::waitingForServiceText() {
    return QStringLiteral("Waiting for the sign-in service to renew your session\u2026 You are still signed in and "
                          "your rooms stay paired.");
}

void MainWindow::onSessionExpired() {
    if (m_signingOut) return;
    m_signOutReason = sessionExpiredText();
    // The operator did not ask to sign out: the account's paired rooms stay in the keyring for the next sign-in.
    m_keepPairedRooms = true;
    onLogout();
}

void MainWindow::onLogout() {
    if (m_signingOut) return;
    m_signingOut = true;
    m_serviceCountdown->stop();
    // Nothing of this sign-in waits on the keyring any more.
    m_keyringPoll->stop();
    m_roomIdsUnread = m_tokenUnsaved = m_roomIdsUnsaved = false;
    showKeyringNotice();
    m_renewalsAwaited = 0;
    ++m_renewalGeneration;
    showServiceNotice(QString());
    // A renewal that signs the operator out never ends its refresh: the next sign-in starts with none under way.
    m_refreshingStatus = false;
    while (m_tabBar->count() > 0)
        m_tabBar->removeTab(m_tabBar->count() - 1);
    orderTabKeys();
    while (m_stack->count() > 1) {
        QWidget *page = m_stack->widget(m_stack->count() - 1);
        m_stack->removeWidget(page);
        page->deleteLater();
    }
    // Each room is unpaired in the facade before its page goes, so the room's sinks are released only
    // after the room has been torn down.
    for (auto it = m_pageTable.begin(); it != m_pageTable.end(); ++it) {
        if (m_facade) m_facade->releaseSession(it.key());
        it.value()->deleteLater();
    }
    m_pageTable.clear();
    for (RetrySchedule *retry : {m_roomsRetry, m_tagsRetry, m_profileRetry, m_statusRetry})
        retry->answered();
    startJob(m_token.remove);
    if (m_keepPairedRooms)
        m_roomIdsDeleted = true;
    else
        startJob(m_roomIds.remove);
    startJob(m_roomTag.remove);
    m_selectedRoomTagId.clear();
}

void MainWindow::onDeleteFinished(KeychainItem &item, bool &flag, QKeychain::Job *job) {
    if (job->error() != QKeychain::NoError)
        AppLog::warning(AppLog::spaced("onDeleteFinished", "Delete access token failed for", item.key,
                                       ". Error:", int(job->error())));
    flag = true;
    finishLogout();
}

void MainWindow::finishLogout() {
    if (!m_signingOut || !m_tokenDeleted || !m_roomIdsDeleted || !m_roomTagDeleted) return;
    if (m_facade) {
        m_facade->disconnect(this);
        m_facade->deleteLater();
        m_facade = nullptr;
        emit krcSdkDelegateChanged(nullptr);
    }
    m_signingOut = m_tokenDeleted = m_roomIdsDeleted = m_roomTagDeleted = m_keepPairedRooms = false;
    const QString reason = std::exchange(m_signOutReason, QString());
    const QString code = acquireAuthCode(this, false, reason);
    qApp->setProperty("km_api_access_token", QString());
    initKrcSdkDelegate(code);
    show();
}
