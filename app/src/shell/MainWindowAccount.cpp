// MainWindow: the account read from the REST API (rooms, tags, user, room status).

#include "common/AppLog.h"
#include "shell/MainWindow.h"

#include <utility>

#include <QApplication>
#include <QDebug>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTimer>
#include <QUrlQuery>
#include <qt6keychain/keychain.h>

#include "common/Announcer.h"
#include "common/AppSettings.h"
#include "common/RestReplies.h"
#include "room/KRPageWidget.h"
#include "sdk/KRCSDKDelegate.h"
#include "shell/AvatarPicture.h"
#include "shell/RetrySchedule.h"

namespace {

QString accessToken() { return qApp->property("km_api_access_token").toString(); }

// Whether a listing reads the page of `next`: not after its last page, never a page it has asked for already, and
// never more than MainWindow::kMaxListingPages pages. A listing that stops early says why.
bool followPage(QSet<QString> &asked, const QString &next, const char *listing) {
    if (next.isEmpty()) return false;
    if (asked.contains(next)) {
        AppLog::warning(
            AppLog::spaced(listing, "stopped: the next page token repeats an earlier one; the list may be incomplete"));
        return false;
    }
    if (asked.size() + 1 >= MainWindow::kMaxListingPages) {
        AppLog::warning(AppLog::spaced(listing, "stopped after", MainWindow::kMaxListingPages,
                                       "pages; the list may be incomplete"));
        return false;
    }
    asked.insert(next);
    return true;
}

} // namespace

QNetworkReply *MainWindow::restGet(const QString &path, const QString &token, const QString &pageToken) {
    QUrl url(AppSettings::restApiBase() + path);
    if (!pageToken.isEmpty()) {
        url.setQuery(QStringLiteral("next_page_token=") + QString::fromLatin1(QUrl::toPercentEncoding(pageToken)),
                     QUrl::StrictMode);
    }
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
    return m_network->get(request);
}

void MainWindow::onLogin() {
    if (!m_facade) return;
    fetchProfilePicture();
    m_roomsComplete = m_tagsComplete = false;
    // The lists are read with the renewed token, once the renewal is done.
    m_facade->refreshAccessToken([window = QPointer<MainWindow>(this)] {
        if (window) window->readAccountLists();
    });
}

void MainWindow::readAccountLists() {
    const QString token = accessToken();
    m_roomModel->clear();
    m_tagModel->blockSignals(true);
    m_tagModel->clear();
    auto *none = new QStandardItem(QStringLiteral("None"));
    none->setData(QStringLiteral("None"), Qt::UserRole + 1);
    m_tagModel->appendRow(none);
    m_tagModel->blockSignals(false);
    m_roomsComplete = m_tagsComplete = false;
    m_roomPageTokens.clear();
    m_tagPageTokens.clear();
    showLandingText(Landing::Reading);
    // A reading started anew replaces the retries of the last one.
    m_roomsRetry->answered();
    m_tagsRetry->answered();
    requestRoomPage(token, QString());
    requestTagPage(token, QString());
}

void MainWindow::requestRoomPage(const QString &token, const QString &pageToken) {
    QNetworkReply *reply = restGet(QStringLiteral("/v2/rooms/"), token, pageToken);
    connect(reply, &QNetworkReply::finished, this,
            [this, reply, token, pageToken] { onRoomPage(reply, token, pageToken); });
}

void MainWindow::requestTagPage(const QString &token, const QString &pageToken) {
    QNetworkReply *reply = restGet(QStringLiteral("/v2/rooms/tags"), token, pageToken);
    connect(reply, &QNetworkReply::finished, this,
            [this, reply, token, pageToken] { onTagPage(reply, token, pageToken); });
}

void MainWindow::retryLater(RetrySchedule *schedule, const char *what, std::function<void()> again) {
    if (m_signingOut) return;
    if (m_facade) schedule->setWaits(m_facade->renewalFirstMs(), m_facade->renewalMaxMs());
    AppLog::warning(AppLog::spaced(what, "not answered; asked again in", schedule->nextMs(), "ms"));
    schedule->later(std::move(again));
}

void MainWindow::onRoomPage(QNetworkReply *reply, const QString &token, const QString &pageToken) {
    reply->deleteLater();
    if (reply->error() != QNetworkReply::NoError) {
        AppLog::critical(AppLog::spaced("onRoomPage", "Error requesting rooms:", reply->error()));
        if (!RetrySchedule::worthRetrying(*reply)) {
            showLandingText(Landing::NonePaired);
            return;
        }
        noteRoomsNotReached();
        // The page that failed is asked again, with the token of the moment.
        retryLater(m_roomsRetry, "The room list", [this, pageToken] { requestRoomPage(accessToken(), pageToken); });
        return;
    }
    m_roomsRetry->answered();
    QString next;
    for (const RestReplies::ListedRoom &room : RestReplies::roomPage(reply->readAll(), &next)) {
        auto *item = new QStandardItem(room.name);
        item->setData(room.id, Qt::UserRole + 1);
        item->setData(room.roomId, Qt::UserRole + 2);
        item->setData(room.tagIds, Qt::UserRole + 3);
        item->setEditable(false);
        m_roomModel->appendRow(item);
    }
    if (followPage(m_roomPageTokens, next, "onRoomPage")) {
        requestRoomPage(token, next);
        return;
    }
    m_roomsComplete = true;
    readRoomIdsKey();
}

void MainWindow::onTagPage(QNetworkReply *reply, const QString &token, const QString &pageToken) {
    reply->deleteLater();
    if (reply->error() != QNetworkReply::NoError) {
        AppLog::critical(AppLog::spaced("onTagPage", "Error requesting room tags:", reply->error()));
        if (RetrySchedule::worthRetrying(*reply))
            retryLater(m_tagsRetry, "The room tags", [this, pageToken] { requestTagPage(accessToken(), pageToken); });
        return;
    }
    m_tagsRetry->answered();
    QString next;
    for (const RestReplies::ListedTag &tag : RestReplies::tagPage(reply->readAll(), &next)) {
        auto *item = new QStandardItem(tag.name);
        item->setData(tag.id, Qt::UserRole + 1);
        item->setData(tag.description, Qt::UserRole + 2);
        m_tagModel->blockSignals(true);
        m_tagModel->appendRow(item);
        m_tagModel->blockSignals(false);
    }
    if (followPage(m_tagPageTokens, next, "onTagPage")) {
        requestTagPage(token, next);
        return;
    }
    m_tagsComplete = true;
    readSelectedRoomTagId();
}

void MainWindow::fetchProfilePicture() {
    if (!m_facade) return readProfile();
    m_facade->refreshAccessToken([window = QPointer<MainWindow>(this)] {
        if (window) window->readProfile();
    });
}

void MainWindow::readProfile() {
    const QString token = accessToken();
    if (token.isEmpty()) return;
    QNetworkReply *user = restGet(QStringLiteral("/v2/users/me"), token);
    connect(user, &QNetworkReply::finished, this, [this, user] {
        user->deleteLater();
        if (user->error() != QNetworkReply::NoError) {
            if (RetrySchedule::worthRetrying(*user))
                retryLater(m_profileRetry, "The profile", [this] { readProfile(); });
            return;
        }
        m_profileRetry->answered();
        const RestReplies::Profile profile = RestReplies::profile(user->readAll());
        if (profile.pictureUrl) {
            QNetworkRequest request(QUrl(*profile.pictureUrl));
            request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
            QNetworkReply *picture = m_network->get(request);
            connect(picture, &QNetworkReply::finished, this, [this, picture] {
                picture->deleteLater();
                if (picture->error() != QNetworkReply::NoError) return;
                QPixmap pm;
                if (pm.loadFromData(picture->readAll())) m_avatar->setPixmap(roundedAvatar(pm));
            });
        }
        if (profile.displayName) m_avatar->setToolTip(*profile.displayName);
    });
}

namespace {
// How long a renewal the window waits on goes unanswered before the window says so.
constexpr int kWaitingWordMs = 1000;
} // namespace

void MainWindow::renewThen(std::function<void()> then) {
    // A renewal that is not answered at once is said to be awaited, so that nothing the operator asked for (a tab, the
    // web controller) waits without a word; the word goes once no renewal is awaited any more.
    ++m_renewalsAwaited;
    QTimer::singleShot(kWaitingWordMs, this, [this, generation = m_renewalGeneration] {
        if (generation == m_renewalGeneration && m_renewalsAwaited > 0 && !m_signingOut &&
            m_serviceNotice->text().isEmpty()) {
            showServiceNotice(waitingForServiceText());
            Announcer::say(this, waitingForServiceText());
        }
    });
    m_facade->refreshAccessToken(
        [window = QPointer<MainWindow>(this), generation = m_renewalGeneration, then = std::move(then)] {
            if (!window) return;
            if (generation == window->m_renewalGeneration && window->m_renewalsAwaited > 0 &&
                --window->m_renewalsAwaited == 0 && window->m_serviceNotice->text() == waitingForServiceText())
                window->showServiceNotice(QString());
            if (then) then();
        });
}

void MainWindow::refreshKRStatus() {
    // While the operator is signed out the tabs are torn down, which changes the current one: nothing is asked then
    // (a renewal would fail again and leave the tabs disabled).
    if (m_signingOut) return;
    if (!m_facade) return readRoomStatus();
    // One refresh at a time: a tab changed while the token is renewed is served by the status read that follows the
    // renewal, which reads every room's. The tabs stay usable meanwhile, and keep the keys: a tab bar taken out of use
    // would hand the focus to the next control, and an arrow pressed during the renewal would be lost.
    if (m_refreshingStatus) return;
    m_refreshingStatus = true;
    renewThen([this] {
        m_refreshingStatus = false;
        readRoomStatus();
    });
}

void MainWindow::readRoomStatus() {
    const QString token = accessToken();
    if (token.isEmpty()) return;
    QNetworkReply *reply = restGet(QStringLiteral("/v2/rooms"), token);
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        reply->deleteLater();
        if (reply->error() != QNetworkReply::NoError) {
            if (RetrySchedule::worthRetrying(*reply))
                retryLater(m_statusRetry, "The room status", [this] { readRoomStatus(); });
            return;
        }
        m_statusRetry->answered();
        const auto statuses = RestReplies::roomStatus(reply->readAll());
        if (!statuses) return;
        QMap<QString, QString> table;
        for (const auto &[id, status] : *statuses) {
            table.insert(id, status);
            if (KRPageWidget *page = GetKRPageWidget(id)) page->setRoomStatus(status);
        }
        m_roomStatusTable = table;
    });
}

void MainWindow::showLandingText(Landing state) {
    const QString before = m_noRoomsLabel->text();
    switch (state) {
    case Landing::Reading:
        m_noRoomsLabel->setText(QStringLiteral("Reading your Kalo Rooms\u2026"));
        m_noRoomsLabel->setStyleSheet(QStringLiteral("color:#555B62;"));
        return;
    case Landing::Awaiting:
        m_noRoomsLabel->setText(QStringLiteral("Your paired Kalo Rooms are not reached yet: the sign-in service is "
                                               "not answering, and is asked again."));
        m_noRoomsLabel->setStyleSheet(QStringLiteral("color:#555B62;"));
        return;
    case Landing::NonePaired:
        m_noRoomsLabel->setText(QStringLiteral("No Kalo Rooms paired"));
        m_noRoomsLabel->setStyleSheet(QStringLiteral("color:#E8173D;"));
        return;
    case Landing::Unreadable:
        m_noRoomsLabel->setText(roomsUnreadText(m_keyringState, m_roomIdsReadError));
        m_noRoomsLabel->setStyleSheet(QStringLiteral("color:#8A4B00;"));
        // Said once as it comes and as its cause changes; read from the landing page, shown while no room has a tab.
        if (m_noRoomsLabel->text() != before && m_tabBar->count() == 0) Announcer::say(m_noRoomsLabel, m_noRoomsLabel->text());
        return;
    }
}

void MainWindow::noteRoomsNotReached() {
    // One read at a time of the item: the list's own read (once it comes) finds the rooms' tabs.
    if (m_runningJobs.contains(m_roomIds.read)) return;
    startRead(m_roomIds, [this](QKeychain::ReadPasswordJob *job) {
        const bool stored = job->error() == QKeychain::NoError && !job->textData().isEmpty();
        if (std::exchange(m_readRoomIdsAfter, false))
            QTimer::singleShot(0, this, &MainWindow::readRoomIdsKey); // the list came meanwhile
        else if (!m_roomsComplete && job->error() == QKeychain::NoError)
            showLandingText(stored ? Landing::Awaiting : Landing::NonePaired);
        // A keyring that could not be read is asked once the room list has come (readRoomIdsKey): until then the
        // page goes on saying that the rooms are being read.
    });
}
