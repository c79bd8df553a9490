// The shell of avdesk offscreen, against the fake web: start-up arguments, the sign-in code hand-over,
// the token exchange and refresh, the account read, room pages and signing out.

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>

#include <QApplication>
#include <QCryptographicHash>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileOpenEvent>
#include <QHostAddress>
#include <QIcon>
#include <QLabel>
#include <QMessageBox>
#include <QMetaMethod>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QRegularExpression>
#include <QSharedMemory>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTcpServer>
#include <QThread>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include "../outputs/SelectionDialogReader.h"
#include "FacadeTestProbe.h"
#include "FakeAppApi.h"
#include "FakeWeb.h"
#include "FreePort.h"
#include "IKRCSDKSink.h"
#include "LogCapture.h"
#include "MainWindowTestProbe.h"
#include "MosquittoBroker.h"
#include "PageLookup.h"
#include "PageTexts.h"
#include "PairedRoom.h"
#include "RoomSimulator.h"
#include "StoreFaults.h"
#include "TempDir.h"
#include "TestBroker.h"
#include "TestPki.h"
#include "common/Announcer.h"
#include "common/AppSettings.h"
#include "dialogs/CameraSelectionDialog.h"
#include "dialogs/RoomSelectionDialog.h"
#include "room/KRPageWidget.h"
#include "room/PairingOutcome.h"
#include "sdk/KRCSDKDelegate.h"
#include "shell/AuthCode.h"
#include "shell/ControllerApplicationEventFilter.h"
#include "shell/MainWindow.h"
#include "shell/OAuthLoginWidget.h"
#include "shell/StartupArguments.h"
#include "shell/UnpairedRoomMarks.h"

namespace {

using pairedroom::g_app;
using pairedroom::g_pki;
using pairedroom::g_web;

using pairedroom::waitUntil;

// What the sign-in page says after the token service turned the session down, and what the window says while a
// renewal it waits on goes unanswered.
const QString kSessionExpired =
    QStringLiteral("Your session expired: the sign-in service no longer accepts it. Please sign in again.");
const QString kWaitingForService = QStringLiteral(
    "Waiting for the sign-in service to renew your session\u2026 You are still signed in and your rooms stay paired.");

// Runs events until the window's keychain jobs (and the writes queued behind them) are done; false after 10 s.
bool keychainDone(MainWindow &w) { return w.finishKeychainWrites(10000); }

// The rooms of the window's tabs that have a page, in the order of the tabs.
QStringList roomTabs(const MainWindow &w) {
    QStringList ids;
    const QTabBar *tabs = WindowProbe::tabBar(w);
    for (int i = 0; i < tabs->count(); ++i)
        if (w.GetKRPageWidget(tabs->tabData(i).toString())) ids << tabs->tabData(i).toString();
    return ids;
}

// Delivers a cavkrc URL to the application as the desktop does, after delayMs.
void deliverCallbackLater(const QString &url, int delayMs) {
    QTimer::singleShot(delayMs, qApp, [url] {
        QFileOpenEvent event{QUrl(url)};
        QCoreApplication::sendEvent(qApp, &event);
    });
}

QString segmentText() {
    auto segment = authcode::segmentObject();
    if (!segment->isAttached() && !segment->attach()) return QStringLiteral("<detached>");
    segment->lock();
    const QByteArray all(static_cast<const char *>(segment->constData()), authcode::kSegmentSize);
    segment->unlock();
    return all.count('\0') == authcode::kSegmentSize ? QString() : QString::fromLatin1(all);
}

// Delivers a cavkrc URL once the sign-in page is up, as the browser does after the operator signed in.
void deliverWhenSignInPageShows(const QString &url, std::function<void()> onShown = {}) {
    auto *timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, qApp, [timer, url, onShown] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (qobject_cast<OAuthLoginWidget *>(w) && w->isVisible()) {
                timer->deleteLater();
                timer->stop();
                if (onShown) onShown();
                QFileOpenEvent event{QUrl(url)};
                QCoreApplication::sendEvent(qApp, &event);
                return;
            }
        }
    });
    timer->start(100);
}

// The callback a browser reaches from the address the sign-in page opens: that address sent as it is, then the
// sign-in host's redirect to the landing page and the landing page's redirect to the application. Empty when a step
// does not redirect.
QString callbackThroughTheBrowser() {
    QNetworkAccessManager browser;
    browser.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    QUrl at = AppSettings::authorizeUrl();
    for (int hop = 0; hop < 2; ++hop) {
        std::unique_ptr<QNetworkReply> reply(browser.get(QNetworkRequest(at)));
        if (!waitUntil([&] { return reply->isFinished(); }) ||
            reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() != 302)
            return QString();
        at = QUrl::fromEncoded(reply->rawHeader("Location"));
    }
    return at.toString();
}

double cpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

class Shell : public ::testing::Test {
protected:
    void SetUp() override {
        g_web->ClearRequests();
        g_web->ClearSwitches();
        g_app->SetOmitToken(false);
        qApp->setProperty("km_api_access_token", QString::fromStdString(g_app->IssueAccessToken()));
    }
    void TearDown() override { qApp->setProperty("km_api_access_token", QString()); }

    std::unique_ptr<MainWindow> signedInWindow() {
        auto w = std::make_unique<MainWindow>(nullptr, QStringLiteral("https://web.example.test"));
        EXPECT_TRUE(waitUntil([&] { return WindowProbe::accountListsComplete(*w); }));
        return w;
    }
};

TEST(StartupArgumentsTest, OnlyWholeKeyValueArgumentsSetDomainAndToken) {
    struct Case {
        std::vector<std::string> args;
        QString domain;
        QString token;
    } cases[] = {
        {{"avdesk"}, "https://default", ""},
        {{"avdesk", "domain="}, "", ""},
        {{"avdesk", "--domain=https://a"}, "https://default", ""},
        {{"avdesk", "xtoken=abc"}, "https://default", ""},
        {{"domain=https://path"}, "https://default", ""},
        {{"avdesk", "cavkrc:///?code=x&domain=https://evil"}, "https://default", ""},
        {{"avdesk", "cavkrc://domain=https://evil/token=t"}, "https://default", ""},
        {{"avdesk", "domain=https://a", "domain=https://b"}, "https://b", ""},
        {{"avdesk", "domain=x token=y"}, "x token=y", ""},
        {{"avdesk", "token=abc.def"}, "https://default", "abc.def"},
    };
    for (auto &c : cases) {
        std::vector<std::vector<char>> storage;
        std::vector<char *> argv;
        for (auto &a : c.args) {
            storage.emplace_back(a.begin(), a.end());
            storage.back().push_back('\0');
        }
        for (auto &s : storage)
            argv.push_back(s.data());
        const StartupArguments out = StartupArguments::parse(int(argv.size()), argv.data(), "https://default");
        EXPECT_EQ(out.webDomain, c.domain) << c.args.back();
        EXPECT_EQ(out.accessToken, c.token) << c.args.back();
        // A token argument no longer shows in the argument vector.
        for (char *a : argv) {
            if (!c.token.isEmpty()) {
                EXPECT_EQ(std::string(a).find(c.token.toStdString()), std::string::npos);
            }
        }
    }
}

TEST(StartupArgumentsTest, PrepareQtAsksForHighDpiScaling) {
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling, false);
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps, false);
    StartupArguments::prepareQt();
    EXPECT_TRUE(QCoreApplication::testAttribute(Qt::AA_EnableHighDpiScaling));
    EXPECT_TRUE(QCoreApplication::testAttribute(Qt::AA_UseHighDpiPixmaps));
    QT_WARNING_POP
    EXPECT_EQ(QGuiApplication::highDpiScaleFactorRoundingPolicy(), Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
}

// The program's windows carry the program's icon, the 512-pixel picture of the resource file.
TEST(ShellLookTest, SignInPageAndMainWindowCarryTheProgramIcon) {
    const QImage expected = QIcon(QStringLiteral("://icons/png/CustomAV_Icon512.png")).pixmap(32).toImage();
    ASSERT_FALSE(expected.isNull());
    OAuthLoginWidget page;
    EXPECT_EQ(page.windowIcon().pixmap(32).toImage(), expected);
    const QList<QLabel *> labels = page.findChildren<QLabel *>();
    const QImage logo(QStringLiteral(":/images/logo_KM_blue.png"));
    ASSERT_FALSE(logo.isNull());
    EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [&](QLabel *l) {
        return !l->pixmap().isNull() && l->pixmap().toImage().convertToFormat(logo.format()) == logo;
    })) << "the sign-in page shows the blue logo";
}

// Whoever listens to the facade as a whole finds its signals and slots in the order of the facade's tables, the
// signals that nothing emits included, and the facade answers to both of its names.
TEST(FacadeTest, SignalsAndSlotsInTheOrderOfTheFacadeTables) {
    const QStringList expected =
        QStringLiteral(
            "s_accessTokenUpdated errorConnectingToKaloRoom hostRoleUpdate cohostRoleUpdate roomPaired "
            "roomLANandWANpairingFailed roomPairedAndConnected connectionLost hwio_deviceListUpdate "
            "hwio_deviceUpdatedEvent "
            "hwio_assignDeviceEvent hwio_assignDeviceError hwio_configureDeviceEvent hwio_serviceStatusUpdated "
            "spotlightsEvents joinedMeeting ndiUpdateInfo ndiPersistentSources ndiDeviceListNotificationReceived "
            "ndiUsageSettingsNotificationReceived meetingLeft breakoutRoomJoined breakoutRoomLeft "
            "receivedBOParticipantList participantsBOEvents boRoomListChanged boUserStatusChanged boStatusChanged "
            "roomDisconnectNotificationReceived myAudioNotification myVideoNotification meetingNeedsPassword "
            "consentNotification combinedConsentNotification customizedReminderNotification "
            "meetingReminderNotification "
            "privacyAlertNotification cameraListChanged updateGalleryGridSelectionNotification "
            "localNetworkAudioDeviceCreated localNetworkAudioDeviceInfoNotification listAllAudioConnections "
            "updateAudioConnection bindAudioConnectionSuccess unbindAudioConnectionSuccess "
            "localNetworkAudioDeviceError "
            "supportDanteChanged microphoneListChanged currentMicrophoneChanged proAVVideoOverlaySettingsNotification "
            "proAVUnassignedBehaviorNotification onSharingSourceNotification refreshNDISourcesForRoom "
            "waitingForHostToAdmitInMeeting inSilentModeNotification updateMultiCameraEnabled "
            "meetingParticipantsChanged "
            "logout errorJoiningMeeting")
            .split(QLatin1Char(' '));
    KRCSDK::KRCSDKDelegate facade(nullptr, QString(), QStringLiteral("https://web.example.test"));
    const QMetaObject *meta = facade.metaObject();
    QStringList signalNames;
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i)
        if (meta->method(i).methodType() == QMetaMethod::Signal)
            signalNames << QString::fromLatin1(meta->method(i).name());
    ASSERT_GE(signalNames.size(), expected.size());
    EXPECT_EQ(signalNames.mid(0, expected.size()), expected);

    // The slots follow in the order of their table; a slot with default arguments answers once per shorter form.
    const QStringList expectedSlots =
        QStringLiteral(
            "onNdiAssignChannel onNdiAssignChannel onNdiAssignChannel onHwioAssignChannel onHwioConfigureChannel "
            "pairRoom "
            "unpairRoom joinMeeting joinMeeting joinMeeting leaveMeeting startMeeting switchBreakoutRoom "
            "leaveBreakoutRoom "
            "onLANPairingFailed onWANPairingFailed onRoomPairedAndConnected onRoomDisconnectNotificationReceived "
            "onJoinedMeeting onMeetingNeedsPassword changeMyAudioState changeMyVideoState onMyAudioNotification "
            "onNDIChangeResolution onNDIChangeFramerate onNDIEnablePreMeeting onNDIRetrievePersistentSources "
            "onCombinedConsentResult onConsentResult onCustomizedReminderResult onMeetingReminderResult "
            "onPrivacyAlertResult onGallerySizeChanged onDanteChannelsChanged onLocalNetworkAudioDeviceDestroyed "
            "onUnbindDanteChannel onBindDanteChannelUserAudio onBindDanteChannelMixedAudio "
            "onBindDanteChannelScreenShareAudio onLocalNetworkAudioDeviceError onBindAudioConnectionFailed "
            "onLocalNetworkAudioDeviceCreated setMicrophoneDevice getNDIPinnedSources listPersistentNDISources "
            "onGreenOutlineEnabledChanged onReactionIconsEnabledChanged onRaiseHandIconEnabledChanged "
            "onNameStrapEnabledChanged onNameStrapPositionChanged onMuteIconEnabledChanged onPollOverlayEnabledChanged "
            "onWallpaperBehaviorChanged onWaitingForHostToAdmitInMeeting onInSilentModeNotification onMeetingLeft "
            "onMeetingParticipantsChanged")
            .split(QLatin1Char(' '));
    QStringList slotNames;
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i)
        if (meta->method(i).methodType() == QMetaMethod::Slot) slotNames << QString::fromLatin1(meta->method(i).name());
    ASSERT_GE(slotNames.size(), expectedSlots.size());
    EXPECT_EQ(slotNames.mid(0, expectedSlots.size()), expectedSlots);
    // Answering the passcode prompt and leaving or ending the meeting are plain member functions, not slots.
    for (const char *plain :
         {"sendPasscode(QString,QString)", "cancelEnteringMeetingPassword(QString)", "exitMeeting(QString,bool)"})
        EXPECT_LT(meta->indexOfMethod(plain), 0) << plain;
    // The values the room's wire gives a type of their own cross the facade as that type.
    for (const char *signature :
         {"errorJoiningMeeting(QString,KRCSDK::KRCSDKError)",
          "onNdiAssignChannel(QString,int,KRCSDK::NDISourceType,int,KRCSDK::ConfInstType,int,bool,int,int)",
          "onNDIChangeResolution(QString,KRCSDK::NDIResolution)", "onNDIChangeFramerate(QString,KRCSDK::NDIFrameRate)",
          "onBindDanteChannelMixedAudio(QString,KRCSDK::LocalNetworkAudioChannelInfo,KRCSDK::AudioSignalType)",
          "onNameStrapPositionChanged(QString,KRCSDK::ProAVVideoNameStrapPosition)",
          "onWallpaperBehaviorChanged(QString,KRCSDK::ProAVUnassignedBehavior)"})
        EXPECT_GE(meta->indexOfMethod(signature), 0) << signature;
    EXPECT_NE(facade.qt_metacast("KRCSDK::KRCSDKDelegate"), nullptr);
    EXPECT_NE(facade.qt_metacast("IKRCSdkSinkDelegate"), nullptr);
}

TEST(QuitTest, AQuitEventPassesOnAndEndsNothingByItself) {
    // In a child process, so that a filter that ended the process at once shows as the wrong exit status.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ControllerApplicationEventFilter filter;
        QEvent quit(QEvent::Quit);
        const bool swallowed = filter.eventFilter(qApp, &quit);
        ::_exit(swallowed ? 2 : 42);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 42);
}

// Ctrl+Q, the desktop's quit key, and closing the window each end the event loop, after which main finishes the
// keychain writes, unpairs the rooms with the window and closes the SDK, as at a stop signal.
TEST_F(Shell, CtrlQAndClosingTheWindowQuitTheProgram) {
    const struct {
        const char *how;
        std::function<void(MainWindow &)> act;
    } ways[] = {
        {"Ctrl+Q", [](MainWindow &w) { QTest::keyClick(&w, Qt::Key_Q, Qt::ControlModifier); }},
        {"Ctrl+Q with the keys on Logout",
         [](MainWindow &w) {
             QWidget *logout = w.findChild<QWidget *>(QStringLiteral("logoutButton"));
             logout->setFocus(Qt::TabFocusReason);
             QTest::keyClick(logout, Qt::Key_Q, Qt::ControlModifier);
         }},
        {"closing the window", [](MainWindow &w) { w.close(); }},
    };
    for (const auto &way : ways) {
        SCOPED_TRACE(way.how);
        auto w = signedInWindow();
        w->show();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
        QTimer::singleShot(0, w.get(), [&] { way.act(*w); });
        QTimer stuck;
        stuck.setSingleShot(true);
        QObject::connect(&stuck, &QTimer::timeout, qApp, [] { QCoreApplication::exit(3); });
        stuck.start(10000);
        EXPECT_EQ(QApplication::exec(), 0) << "the event loop did not end";
        EXPECT_TRUE(keychainDone(*w));
    }
}

TEST(AuthCodeTest, CodeAndCallbackForms) {
    const QString code = QStringLiteral("Abcdefghij_klmnopqrs-tuvwxyz01234"); // 33
    ASSERT_EQ(code.size(), 33);
    EXPECT_TRUE(isValidAuthCode(code));
    EXPECT_FALSE(isValidAuthCode(code.left(32)));
    EXPECT_FALSE(isValidAuthCode(code + QLatin1Char('x')));
    EXPECT_FALSE(isValidAuthCode(code.left(32) + QLatin1Char('/')));
    const struct {
        QString url;
        bool accepted;
    } urls[] = {{"cavkrc://?code=" + code, true},         {"cavkrc:///?code=" + code, true},
                {"cavkrc://code=" + code, true},          {"cavkrc://?code=" + code + "/", true},
                {"cavkrc://?code=" + code + "/x", false}, {"cavkrc://?code=" + code.left(32), false},
                {"https://?code=" + code, false}};
    for (const auto &u : urls)
        EXPECT_EQ(extractAuthCode(u.url), u.accepted ? code : QString()) << u.url.toStdString();
}

TEST(AuthCodeTest, SegmentTakesOnlyAValidCodeAndNeverMoreThanItHolds) {
    auto segment = authcode::segmentObject();
    if (!segment->isAttached()) {
        ASSERT_TRUE(segment->create(authcode::kSegmentSize) || segment->attach());
    }
    const QString code = QStringLiteral("Abcdefghij_klmnopqrs-tuvwxyz01234");
    for (const QString &bad : {code.left(32), code + "x", QString(200, QLatin1Char('A')), code.left(30) + "%00x"}) {
        QFileOpenEvent event{QUrl("cavkrc://?code=" + bad)};
        QCoreApplication::sendEvent(qApp, &event);
        EXPECT_EQ(segmentText(), QString()) << bad.toStdString();
        EXPECT_FALSE(authcode::writeCode(*segment, bad));
    }
    QFileOpenEvent good{QUrl("cavkrc://?code=" + code)};
    QCoreApplication::sendEvent(qApp, &good);
    EXPECT_EQ(segmentText().left(33), code);
    segment->lock();
    std::memset(segment->data(), 0, authcode::kSegmentSize);
    segment->unlock();
}

TEST(AuthCodeTest, WaitShowsTheSignInPageAndReturnsTheCodeWithoutSpinning) {
    const QString code = QStringLiteral("Zyxwvutsrqponmlkjihgfedcba9876543");
    bool pageShown = false;
    QTimer::singleShot(200, qApp, [&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<OAuthLoginWidget *>(w) && w->isVisible()) pageShown = true;
    });
    deliverCallbackLater(QStringLiteral("cavkrc://?code=") + code.left(32), 300); // ignored
    deliverCallbackLater(QStringLiteral("cavkrc://?code=") + code, 1200);
    const double cpuBefore = cpuSeconds();
    const QString got = acquireAuthCode(nullptr, false);
    const double cpuUsed = cpuSeconds() - cpuBefore;
    EXPECT_EQ(got, code);
    EXPECT_TRUE(pageShown);
    EXPECT_EQ(segmentText(), QString());
    // A second of waiting costs a small fraction of a second of processor time, not a busy core.
    EXPECT_LT(cpuUsed, 0.5);
    EXPECT_TRUE(waitUntil([] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<OAuthLoginWidget *>(w) && w->isVisible()) return false;
        return true;
    })) << "the sign-in page hidden within 10 s";
}

// An exchange answered without a token tells the operator and ends the program without storing or announcing
// anything. It runs in a child run of this test (with a fake web of its own), whose message box is answered: the end
// shows as the child's exit status, the box's text on its output.
TEST_F(Shell, AnExchangeWithoutATokenTellsTheOperatorAndEndsTheProgram) {
    if (qEnvironmentVariable("AVDESK_TEST_EXCHANGE_CHILD") == QLatin1String("1")) {
        g_app->SetOmitToken(true);
        KRCSDK::KRCSDKDelegate exchange(nullptr, QString::fromStdString(g_app->IssueCode()),
                                        "https://web.example.test");
        QObject::connect(&exchange, &KRCSDK::KRCSDKDelegate::s_accessTokenUpdated, [] { ::_exit(3); });
        const QString before = qApp->property("km_api_access_token").toString();
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, [before] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                std::printf("box: %s\n", box->text().toUtf8().constData());
                std::printf("token: %s\n",
                            qApp->property("km_api_access_token").toString() == before ? "kept" : "changed");
                std::fflush(stdout);
                box->done(QMessageBox::Ok);
            }
        });
        answer.start(50);
        exchange.convertAccessCodeToAccessToken();
        ::_exit(2); // went on after a failed exchange
    }
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("AVDESK_TEST_EXCHANGE_CHILD"), QStringLiteral("1"));
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=Shell.AnExchangeWithoutATokenTellsTheOperatorAndEndsTheProgram")});
    ASSERT_TRUE(child.waitForFinished(120000)) << "the child run within 2 min";
    const QString out = QString::fromUtf8(child.readAllStandardOutput());
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0) << "3: a token announced, 2: the program went on\n" << out.toStdString();
    EXPECT_TRUE(
        out.contains("box: Your session expired, please relaunch the application and try logging again\ntoken: kept\n"))
        << out.toStdString();
}

TEST_F(Shell, ExchangeAndRefreshWithoutATokenKeepTheToken) {
    const QString before = qApp->property("km_api_access_token").toString();
    KRCSDK::KRCSDKDelegate exchange(nullptr, QString(), "https://web.example.test");
    QSignalSpy updated(&exchange, &KRCSDK::KRCSDKDelegate::s_accessTokenUpdated);
    g_app->SetOmitToken(true);
    bool refreshed = false;
    exchange.refreshAccessToken([&] { refreshed = true; });
    ASSERT_TRUE(waitUntil([&] { return refreshed; })) << "the refresh's answer";
    EXPECT_EQ(updated.count(), 0);
    EXPECT_EQ(qApp->property("km_api_access_token").toString(), before);

    g_app->SetOmitToken(false);
    KRCSDK::KRCSDKDelegate good(nullptr, QString::fromStdString(g_app->IssueCode()), "https://web.example.test");
    QSignalSpy goodUpdated(&good, &KRCSDK::KRCSDKDelegate::s_accessTokenUpdated);
    good.convertAccessCodeToAccessToken();
    ASSERT_EQ(goodUpdated.count(), 1);
    EXPECT_FALSE(goodUpdated.at(0).at(0).toString().isEmpty());
    EXPECT_EQ(qApp->property("km_api_access_token").toString(), goodUpdated.at(0).at(0).toString());
}

TEST_F(Shell, RefreshRefusedSignsOutAndSuspendedRefreshSendsNothing) {
    KRCSDK::KRCSDKDelegate facade(nullptr, QString(), "https://web.example.test");
    QSignalSpy logout(&facade, &KRCSDK::KRCSDKDelegate::logout);
    FacadeProbe::setTokenRefreshSuspended(facade, true);
    bool ranAtOnce = false;
    facade.refreshAccessToken([&] { ranAtOnce = true; });
    EXPECT_TRUE(ranAtOnce);
    EXPECT_TRUE(g_web->RequestsTo("/refresh").empty());
    FacadeProbe::setTokenRefreshSuspended(facade, false);
    const QString before = qApp->property("km_api_access_token").toString();
    g_web->SetSwitch("/refresh", {fakeweb::Switch::HttpError, 401});
    bool ran = false;
    LogCapture log;
    facade.refreshAccessToken([&] { ran = true; });
    ASSERT_TRUE(waitUntil([&] { return logout.count() == 1; })) << "the refused refresh signing out";
    // The answer's line: its text, the network error and the error's text, joined as they are.
    const QStringList answered = log.take().filter(QStringLiteral("Refresh AccessToken"));
    ASSERT_EQ(answered.size(), 1);
    EXPECT_TRUE(
        QRegularExpression(
            QStringLiteral("^debug:Refresh AccessToken request returned: QNetworkReply::\\w+Error, errStr: \\S.*$"))
            .match(answered.first())
            .hasMatch())
        << answered.first().toStdString();
    EXPECT_FALSE(ran);
    EXPECT_EQ(qApp->property("km_api_access_token").toString(), before);
    const auto sent = g_web->RequestsTo("/refresh");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].headers.at("authorization"), "Bearer " + before.toStdString());
}

TEST_F(Shell, SignedInWindowReadsTheAccountPageByPage) {
    auto w = signedInWindow();
    EXPECT_TRUE(w->isVisible());
    QStandardItemModel *rooms = w->getRoomModel();
    ASSERT_EQ(rooms->rowCount(), 3);
    EXPECT_EQ(rooms->item(0)->text(), "Board room");
    EXPECT_EQ(rooms->item(2)->data(Qt::UserRole + 2).toString(), "room-3");
    EXPECT_EQ(rooms->item(2)->data(Qt::UserRole + 1).toString(), "rest-room-3");
    ASSERT_EQ(WindowProbe::getTagModel(*w)->rowCount(), 3);
    EXPECT_EQ(WindowProbe::getTagModel(*w)->item(0)->text(), "None");
    const auto pages = g_web->RequestsTo("/v2/rooms/");
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[1].query, "next_page_token=page-2");
    EXPECT_EQ(pages[0].headers.at("authorization").rfind("Bearer ", 0), 0u);
    EXPECT_TRUE(waitUntil([&] { return WindowProbe::avatarLabel(*w)->toolTip() == "Avery Operator"; }));
    EXPECT_TRUE(waitUntil([&] { return WindowProbe::roomStatusTable(*w).value("room-2") == "Available"; }));
    // No room paired: the landing page.
    EXPECT_EQ(WindowProbe::tabBar(*w)->count(), 0);
    EXPECT_EQ(WindowProbe::pages(*w)->currentIndex(), 0);
}

TEST_F(Shell, EndlessListingsStopOnARepeatedTokenOrThePageCap) {
    const struct {
        fakeweb::FakeAppApi::EndlessPages mode;
        size_t pages;
    } cases[] = {{fakeweb::FakeAppApi::EndlessPages::SameToken, 2u},
                 {fakeweb::FakeAppApi::EndlessPages::NewTokens, size_t(MainWindow::kMaxListingPages)}};
    for (const auto &c : cases) {
        g_web->ClearRequests();
        g_app->SetEndlessPages(c.mode);
        auto w = std::make_unique<MainWindow>(nullptr, QStringLiteral("https://web.example.test"));
        const bool complete = waitUntil([&] { return WindowProbe::accountListsComplete(*w); }, 20000);
        g_app->SetEndlessPages(fakeweb::FakeAppApi::EndlessPages::Off);
        ASSERT_TRUE(complete) << int(c.mode);
        EXPECT_EQ(g_web->RequestsTo("/v2/rooms/").size(), c.pages) << int(c.mode);
        EXPECT_EQ(g_web->RequestsTo("/v2/rooms/tags").size(), c.pages) << int(c.mode);
        EXPECT_GE(w->getRoomModel()->rowCount(), 2);
    }
}

TEST_F(Shell, RoomIdsFromAFailedKeychainReadRestoreNothing) {
    // This process has no session bus, so the window's own read of the stored room ids fails. Once it
    // has, ids handed over with it open nothing: only a read that succeeded restores rooms.
    auto w = signedInWindow();
    ASSERT_TRUE(keychainDone(*w));
    w->onReadRoomIdsKey(QStringLiteral("room-3,room-gone,room-1"));
    EXPECT_EQ(WindowProbe::tabBar(*w)->count(), 0);
    EXPECT_EQ(w->GetKRPageWidget("room-1"), nullptr);
    EXPECT_EQ(WindowProbe::pages(*w)->currentIndex(), 0);
}

// The facade's room events reach the window, each to the room's page: every one of them is heard, one for a room with
// a page reaches that page, and one for a room without a page changes nothing and makes no page.
TEST_F(Shell, TheFacadesRoomEventsReachTheRoomsPageThroughTheWindow) {
    auto w = signedInWindow();
    KRCSDK::KRCSDKDelegate *f = w->facade();
    ASSERT_NE(f, nullptr);
    using F = KRCSDK::KRCSDKDelegate;
    const QMetaMethod heard[] = {
        QMetaMethod::fromSignal(&F::roomPairedAndConnected),
        QMetaMethod::fromSignal(&F::joinedMeeting),
        QMetaMethod::fromSignal(&F::meetingLeft),
        QMetaMethod::fromSignal(&F::meetingParticipantsChanged),
        QMetaMethod::fromSignal(&F::spotlightsEvents),
        QMetaMethod::fromSignal(&F::ndiUpdateInfo),
        QMetaMethod::fromSignal(&F::ndiPersistentSources),
        QMetaMethod::fromSignal(&F::hwio_deviceListUpdate),
        QMetaMethod::fromSignal(&F::hwio_deviceUpdatedEvent),
        QMetaMethod::fromSignal(&F::hwio_assignDeviceEvent),
        QMetaMethod::fromSignal(&F::hwio_assignDeviceError),
        QMetaMethod::fromSignal(&F::hwio_configureDeviceEvent),
        QMetaMethod::fromSignal(&F::hwio_serviceStatusUpdated),
        QMetaMethod::fromSignal(&F::cameraListChanged),
        QMetaMethod::fromSignal(&F::microphoneListChanged),
        QMetaMethod::fromSignal(&F::currentMicrophoneChanged),
        QMetaMethod::fromSignal(&F::roomDisconnectNotificationReceived),
        QMetaMethod::fromSignal(&F::myAudioNotification),
        QMetaMethod::fromSignal(&F::myVideoNotification),
        QMetaMethod::fromSignal(&F::meetingNeedsPassword),
        QMetaMethod::fromSignal(&F::consentNotification),
        QMetaMethod::fromSignal(&F::combinedConsentNotification),
        QMetaMethod::fromSignal(&F::customizedReminderNotification),
        QMetaMethod::fromSignal(&F::meetingReminderNotification),
        QMetaMethod::fromSignal(&F::privacyAlertNotification),
        QMetaMethod::fromSignal(&F::ndiDeviceListNotificationReceived),
        QMetaMethod::fromSignal(&F::updateGalleryGridSelectionNotification),
        QMetaMethod::fromSignal(&F::ndiUsageSettingsNotificationReceived),
        QMetaMethod::fromSignal(&F::boRoomListChanged),
        QMetaMethod::fromSignal(&F::boUserStatusChanged),
        QMetaMethod::fromSignal(&F::boStatusChanged),
        QMetaMethod::fromSignal(&F::localNetworkAudioDeviceCreated),
        QMetaMethod::fromSignal(&F::localNetworkAudioDeviceInfoNotification),
        QMetaMethod::fromSignal(&F::listAllAudioConnections),
        QMetaMethod::fromSignal(&F::updateAudioConnection),
        QMetaMethod::fromSignal(&F::bindAudioConnectionSuccess),
        QMetaMethod::fromSignal(&F::unbindAudioConnectionSuccess),
        QMetaMethod::fromSignal(&F::localNetworkAudioDeviceError),
        QMetaMethod::fromSignal(&F::supportDanteChanged),
        QMetaMethod::fromSignal(&F::proAVVideoOverlaySettingsNotification),
        QMetaMethod::fromSignal(&F::proAVUnassignedBehaviorNotification),
        QMetaMethod::fromSignal(&F::onSharingSourceNotification),
        QMetaMethod::fromSignal(&F::refreshNDISourcesForRoom),
        QMetaMethod::fromSignal(&F::inSilentModeNotification),
        QMetaMethod::fromSignal(&F::updateMultiCameraEnabled),
        QMetaMethod::fromSignal(&F::errorJoiningMeeting),
    };
    w->sl_handleKRTabSelectionChange({"room-1"}, false);
    KRPageWidget *page = w->GetKRPageWidget("room-1");
    ASSERT_NE(page, nullptr);
    KRCSDK::Device camera;
    camera.id = "cam-7";
    camera.name = "Front camera";
    camera.isSelected = true;
    // A meeting's states as the window tells them to the page.
    emit f->inSilentModeNotification("room-1", KRCSDK::InSilentModeInfo{true});
    EXPECT_EQ(page->getMeetingStatus(), PageWords::inWaitingRoom());
    emit f->cameraListChanged("room-1", {camera});
    EXPECT_EQ(SelectionDialogReader::mainCameraId(*PageView::getCameraSelectionDialog(*page)), "cam-7");
    emit f->meetingLeft("room-2");
    emit f->cameraListChanged("room-2", {camera});
    emit f->meetingParticipantsChanged("room-2", {});
    EXPECT_EQ(w->getKrPageWidgets().size(), 1);
    EXPECT_EQ(w->GetKRPageWidget("room-2"), nullptr);

    // Each of them is connected to the window (taking the connection off says whether there was one).
    for (const QMetaMethod &signal : heard)
        EXPECT_TRUE(QObject::disconnect(f, signal, w.get(), QMetaMethod())) << signal.name().toStdString();
}

TEST_F(Shell, WindowIconAndTheMembersThatOnlyHandOn) {
    auto w = signedInWindow();
    EXPECT_EQ(w->windowIcon().pixmap(32).toImage(),
              QIcon(QStringLiteral("://icons/png/CustomAV_Icon512.png")).pixmap(32).toImage());
    w->sl_handleKRTabSelectionChange({"room-1"}, false);
    ASSERT_NE(w->GetKRPageWidget("room-1"), nullptr);
    KRCSDK::Device ndiCamera;
    ndiCamera.id = "ndi-cam-1";
    ndiCamera.name = "NDI camera";
    ndiCamera.isSelected = true;
    w->sl_handleNDIDeviceListUpdate("room-1", {ndiCamera});
    EXPECT_EQ(SelectionDialogReader::mainCameraId(*PageView::getCameraSelectionDialog(*w->GetKRPageWidget("room-1"))),
              "ndi-cam-1");
    // A room without a page, a room the SDK lists and the settings dialog's acceptance change nothing.
    const int rooms = w->getRoomModel()->rowCount();
    w->sl_handleNDIDeviceListUpdate("room-2", {ndiCamera});
    KRCSDK::OpenAPIRoomInfo listed;
    w->addToOrUpdateKaloRoomsList(listed, true);
    w->onOscDialogAccepted();
    EXPECT_EQ(w->getKrPageWidgets().size(), 1);
    EXPECT_EQ(w->getRoomModel()->rowCount(), rooms);
    EXPECT_EQ(WindowProbe::tabBar(*w)->count(), 1);
    w->sl_handleKRTabSelectionChange({}, false);
}

// This process has no session bus: every keychain job fails, and each failure line names the function that
// started the job, its message and the job's error code.
TEST_F(Shell, KeychainFailuresAreLoggedByTheFunctionThatStartedTheJob) {
    auto w = signedInWindow();
    ASSERT_TRUE(keychainDone(*w));
    const struct {
        std::function<void()> start;
        QString head;
    } cases[] = {
        {[&] { w->writeTokenKey("t"); }, "warning:writeTokenKey Write access token failed. Error: "},
        {[&] { w->writeSelectedRoomTagId("tag-1"); },
         "warning:writeSelectedRoomTagId Write selected room tag ID failed. Error: "},
        {[&] { w->readRoomIdsKey(); }, "warning:readRoomIdsKey Read paired room IDs failed. Error: "},
        {[&] { w->readSelectedRoomTagId(); },
         "warning:readSelectedRoomTagId Read selected room tag ID failed for. Error: "},
    };
    for (const auto &c : cases) {
        LogCapture log;
        c.start();
        ASSERT_TRUE(keychainDone(*w));
        const QStringList lines = log.take().filter(QStringLiteral("warning:"));
        ASSERT_FALSE(lines.isEmpty()) << c.head.toStdString();
        EXPECT_TRUE(lines.first().startsWith(c.head)) << lines.first().toStdString();
        bool numbered = false;
        lines.first().mid(c.head.size()).toInt(&numbered);
        EXPECT_TRUE(numbered) << lines.first().toStdString();
    }
    // The paired rooms' list could not be read: it is not written over either (the keyring test with a read-only
    // keyring logs the write's failure).
    LogCapture log;
    w->writeRoomIdKey("room-1");
    ASSERT_TRUE(keychainDone(*w));
    EXPECT_TRUE(log.take().filter(QStringLiteral("writeRoomIdKey")).isEmpty());
}

// Without a token the window reads the keychain; the failed read is logged by the read's handler and again by
// onReadTokenKey, and the browser sign-in follows.
TEST_F(Shell, FailedTokenReadIsLoggedTwiceAndLeadsToTheSignIn) {
    qApp->setProperty("km_api_access_token", QString());
    deliverWhenSignInPageShows(QStringLiteral("cavkrc://?code=") + QString::fromStdString(g_app->IssueCode()));
    LogCapture log;
    auto w = std::make_unique<MainWindow>(nullptr, QStringLiteral("https://web.example.test"));
    ASSERT_TRUE(waitUntil([&] { return w->facade() && WindowProbe::accountListsComplete(*w); }));
    const QStringList lines = log.take();
    const QStringList fromRead = lines.filter(QRegularExpression(QStringLiteral("^warning:readTokenKey Error: \\d+$")));
    const QStringList fromHandler =
        lines.filter(QRegularExpression(QStringLiteral("^warning:onReadTokenKey Error: \\d+$")));
    EXPECT_EQ(fromRead.size(), 1) << lines.join('\n').toStdString();
    EXPECT_EQ(fromHandler.size(), 1) << lines.join('\n').toStdString();
    EXPECT_FALSE(qApp->property("km_api_access_token").toString().isEmpty());
    EXPECT_EQ(g_web->RequestsTo("/authorize").size(), 1u);
}

TEST_F(Shell, RoomSelectionGivesPagesAndTabsAndTakesThemAway) {
    auto w = signedInWindow();
    w->sl_handleKRTabSelectionChange({"room-1", "room-3", "room-unknown"}, false);
    ASSERT_EQ(WindowProbe::tabBar(*w)->count(), 2);
    EXPECT_EQ(WindowProbe::tabBar(*w)->tabText(0), " Board room ");
    EXPECT_EQ(WindowProbe::tabBar(*w)->tabData(1).toString(), "room-3");
    EXPECT_EQ(WindowProbe::pages(*w)->count(), 3);
    KRPageWidget *lab = w->GetKRPageWidget("room-3");
    ASSERT_NE(lab, nullptr);
    EXPECT_EQ(lab->property("roomid").toString(), "room-3");

    // The room refuses the pairing once the token is renewed (in the background), and the page says so.
    lab->pairButtonPressed();
    EXPECT_TRUE(waitUntil([&] { return !pageMessageText(lab).isEmpty(); })) << "the page says why pairing stopped";
    EXPECT_EQ(pagePairButtonText(lab), PageWords::pairButton());

    // Selecting the same room again makes no second page; leaving one out removes it.
    w->sl_handleKRTabSelectionChange({"room-3"}, false);
    ASSERT_EQ(WindowProbe::tabBar(*w)->count(), 1);
    EXPECT_EQ(w->GetKRPageWidget("room-1"), nullptr);
    EXPECT_EQ(w->GetKRPageWidget("room-3"), lab);

    // A room the operator adds again in the room list is shown: its tab becomes the current one.
    w->sl_openKRSelector();
    auto *selector = w->findChild<RoomSelectionDialog *>();
    ASSERT_NE(selector, nullptr);
    emit selector->sig_selectionChanged({"room-3", "room-1"}, false);
    ASSERT_EQ(WindowProbe::tabBar(*w)->count(), 2);
    // (once the room statuses the last tab change asked for are read, when they are being read)
    EXPECT_TRUE(waitUntil([&] {
        return WindowProbe::tabBar(*w)->tabData(WindowProbe::tabBar(*w)->currentIndex()).toString() == "room-1";
    }));
    EXPECT_EQ(WindowProbe::pages(*w)->currentWidget(), w->GetKRPageWidget("room-1"));
    delete selector;
    w->sl_handleKRTabSelectionChange({"room-3"}, false);
    ASSERT_EQ(WindowProbe::tabBar(*w)->count(), 1);

    // Closing the last tab shows the landing page again.
    emit WindowProbe::tabBar(*w)->tabCloseRequested(0);
    EXPECT_EQ(WindowProbe::tabBar(*w)->count(), 0);
    EXPECT_EQ(WindowProbe::pages(*w)->currentIndex(), 0);
    EXPECT_TRUE(w->getKrPageWidgets().isEmpty());
}

// The rooms are stored in the order of their tabs, the order the operator chose them in, so a restart keeps it.
TEST_F(Shell, PairedRoomsAreStoredInTheOrderOfTheirTabs) {
    auto w = signedInWindow();
    const QStringList chosen{"room-3", "room-1", "room-2"};
    w->sl_handleKRTabSelectionChange(chosen, false);
    ASSERT_EQ(WindowProbe::tabBar(*w)->count(), 3);
    EXPECT_EQ(roomTabs(*w), chosen);
    emit WindowProbe::tabBar(*w)->tabCloseRequested(1);
    EXPECT_EQ(roomTabs(*w), (QStringList{"room-3", "room-2"}));
    w->sl_handleKRTabSelectionChange({}, false);
}

TEST_F(Shell, PairingAndItsFailuresRenewTheTokenWithoutAnEventLoopOfTheirOwn) {
    // Token renewals and pairing retries happen at the event loop's own level: nothing on the way (the page's
    // pairing, the SDK's failure callback) runs a nested loop of its own while it waits for the token service.
    const int base = QThread::currentThread()->loopLevel();
    int deepest = base;
    int updates = 0;
    auto w = std::make_unique<MainWindow>(nullptr, QString::fromStdString(g_web->Domain()));
    ASSERT_TRUE(waitUntil([&] { return WindowProbe::accountListsComplete(*w); }));
    KRCSDK::KRCSDKDelegate *facade = w->facade();
    ASSERT_TRUE(FacadeProbe::isSdkAvailable(*facade));
    FacadeProbe::setPairingBackoff(*facade, 100, 400);
    auto probe = [&] { deepest = std::max(deepest, QThread::currentThread()->loopLevel()); };
    QObject::connect(facade, &KRCSDK::KRCSDKDelegate::s_accessTokenUpdated, facade, [&] {
        probe();
        ++updates;
    });
    // The fake web's connection info leads to no broker: every attempt fails through the SDK's callback.
    w->sl_handleKRTabSelectionChange({"room-1"}, true);
    RoomSession *room = w->facade()->session(QStringLiteral("room-1"));
    QSignalSpy retrying(room, &RoomSession::roomPairingRetrying);
    QObject::connect(room, &RoomSession::roomPairingRetrying, facade, probe);
    ASSERT_TRUE(waitUntil([&] { return retrying.count() >= 2 && updates >= 2; }, 20000))
        << "two failed attempts and two renewals";
    EXPECT_EQ(deepest, base);
    EXPECT_TRUE(FacadeProbe::tokenRefreshSuspended(*facade));
    w->sl_handleKRTabSelectionChange({}, false);
}

// The room status is asked for with the renewed token, once however often the tabs change while it is renewed; the
// tabs stay usable meanwhile (a tab bar taken out of use would hand the keys on to the next control).
TEST_F(Shell, TabsStayUsableWhileTheStatusRefreshRenewsTheToken) {
    g_web->SetSwitch("/refresh", {fakeweb::Switch::Slow, 0, 400});
    auto w = std::make_unique<MainWindow>(nullptr, QStringLiteral("https://web.example.test"));
    EXPECT_TRUE(WindowProbe::statusRefreshing(*w));
    EXPECT_TRUE(WindowProbe::tabBar(*w)->isEnabled());
    EXPECT_TRUE(g_web->RequestsTo("/v2/rooms").empty());
    w->refreshKRStatus(); // a tab change while it is renewed
    ASSERT_TRUE(waitUntil([&] { return !WindowProbe::statusRefreshing(*w); }));
    EXPECT_TRUE(waitUntil([&] { return g_web->RequestsTo("/v2/rooms").size() == 1; }));
    ASSERT_TRUE(waitUntil([&] { return WindowProbe::accountListsComplete(*w); }));

    // A renewal refused signs out; the refresh it held ends with the sign-out, and the next sign-in refreshes anew.
    g_web->SetSwitch("/refresh", {fakeweb::Switch::HttpError, 401});
    // What the refresh is is read as the sign-out begins: the sign-in that follows may already be renewing again by
    // the time the wait below looks.
    bool signingOut = false;
    bool refreshEndedAtSignOut = false;
    QObject::connect(w->facade(), &KRCSDK::KRCSDKDelegate::logout, w.get(), [&] {
        signingOut = WindowProbe::isSigningOut(*w);
        refreshEndedAtSignOut = !WindowProbe::statusRefreshing(*w);
    });
    deliverWhenSignInPageShows(QStringLiteral("cavkrc://?code=") + QString::fromStdString(g_app->IssueCode()));
    w->refreshKRStatus();
    EXPECT_TRUE(WindowProbe::statusRefreshing(*w));
    ASSERT_TRUE(waitUntil([&] { return signingOut; }));
    EXPECT_TRUE(refreshEndedAtSignOut);
    g_web->ClearSwitches();
    EXPECT_TRUE(waitUntil([&] { return !WindowProbe::isSigningOut(*w) && w->facade(); }, 10000));
    EXPECT_TRUE(waitUntil([&] { return !WindowProbe::statusRefreshing(*w); }, 10000))
        << "refreshed with the new sign-in";
    EXPECT_TRUE(WindowProbe::tabBar(*w)->isEnabled());
}

TEST_F(Shell, ATokenServiceThatStopsAnsweringTimesOut) {
    KRCSDK::KRCSDKDelegate facade(nullptr, QString(), "https://web.example.test");
    QSignalSpy logout(&facade, &KRCSDK::KRCSDKDelegate::logout);
    QSignalSpy notAnswering(&facade, &KRCSDK::KRCSDKDelegate::tokenServiceNotAnswering);
    g_web->SetSwitch("/refresh", {fakeweb::Switch::Slow, 0, 6000});
    AppSettings::setTransferTimeoutMs(300);
    bool wentOn = false;
    facade.refreshAccessToken([&] { wentOn = true; });
    AppSettings::setTransferTimeoutMs(30000);
    EXPECT_TRUE(waitUntil([&] { return notAnswering.count() == 1; }, 4000))
        << "the stalled renewal ending in a time-out";
    EXPECT_TRUE(wentOn) << "the caller goes on with the token in use";
    EXPECT_EQ(logout.count(), 0);
}

// A token service that cannot be reached, does not answer in time or fails itself says nothing about the token: the
// operator stays signed in with their rooms and pages, the window says the service is not answering, the renewal is
// tried again with a growing wait, and once the service answers the notice goes and the token is renewed.
TEST_F(Shell, ATokenServiceThatIsNotAnsweringKeepsTheSessionAndTheRooms) {
    const std::string domain = g_web->Domain();
    const struct {
        const char *name;
        fakeweb::Switch fault; // on the token service's renewal path
        bool refuseLink;       // the token service's address refuses the connection
        int transferTimeoutMs;
    } cases[] = {
        {"refused link", {}, true, 0},
        {"hung", {fakeweb::Switch::Slow, 0, 2500}, false, 1000},
        {"503", {fakeweb::Switch::HttpError, 503}, false, 0},
        {"500", {fakeweb::Switch::HttpError, 500}, false, 0},
        // A cut the client does not see at once (the server's socket left open) ends by the time-out.
        {"cut mid-answer", {fakeweb::Switch::Drop}, false, 5000},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        g_web->ClearSwitches();
        auto w = signedInWindow();
        w->sl_handleKRTabSelectionChange({"room-1", "room-2"}, false);
        ASSERT_EQ(WindowProbe::tabBar(*w)->count(), 2);
        ASSERT_TRUE(waitUntil([&] { return !WindowProbe::statusRefreshing(*w); }))
            << "the renewal of the new tabs answered";
        KRCSDK::KRCSDKDelegate *facade = w->facade();
        // The window's own renewals answered, with the usual time-out: a case's short one is set only for its tries,
        // so that a loaded machine cannot leave an earlier renewal retrying on the long wait meanwhile.
        ASSERT_TRUE(FacadeProbe::tokenServiceAnswers(*facade));
        if (c.transferTimeoutMs) ASSERT_TRUE(FacadeProbe::setTokenServiceTransferTimeout(*facade, c.transferTimeoutMs));
        FacadeProbe::setRenewalBackoff(*facade, 200, 800);
        QSignalSpy logout(facade, &KRCSDK::KRCSDKDelegate::logout);
        QSignalSpy renewed(facade, &KRCSDK::KRCSDKDelegate::s_accessTokenUpdated);
        std::vector<std::pair<qint64, int>> waits; // when each try failed, and the wait announced after it
        QElapsedTimer clock;
        clock.start();
        QObject::connect(facade, &KRCSDK::KRCSDKDelegate::tokenServiceNotAnswering, w.get(),
                         [&](int retryInMs) { waits.emplace_back(clock.elapsed(), retryInMs); });
        const QString tokenBefore = qApp->property("km_api_access_token").toString();

        LogCapture log;
        const auto breakService = [&] {
            if (c.refuseLink) {
                const uint16_t port = krctest::FreeLoopbackPort(); // nothing listens there
                setenv("AVDESK_TOKEN_SERVICE", ("https://localhost:" + std::to_string(port)).c_str(), 1);
            } else {
                g_web->SetSwitch("/refresh", c.fault);
            }
        };
        const auto mendService = [&] {
            setenv("AVDESK_TOKEN_SERVICE", domain.c_str(), 1);
            g_web->ClearSwitches();
        };
        breakService();
        WindowProbe::tabBar(*w)->setCurrentIndex(
            WindowProbe::tabBar(*w)->currentIndex() == 0 ? 1 : 0); // a tab change renews the token
        ASSERT_TRUE(waitUntil([&] { return waits.size() >= 4; }, 60000)) << "four tries, each not answered";
        EXPECT_TRUE(WindowProbe::serviceNotice(*w).contains(QStringLiteral("not answering")))
            << WindowProbe::serviceNotice(*w).toStdString();
        EXPECT_TRUE(w->findChild<QLabel *>(QStringLiteral("serviceNotice"))->isVisible());
        EXPECT_EQ(waits[0].second, 200);
        EXPECT_EQ(waits[1].second, 400);
        EXPECT_EQ(waits[2].second, 800);
        EXPECT_EQ(waits[3].second, 800) << "the wait stops growing at its longest";
        // Each try waits what was announced before it. The moments are taken where the test hears the notice, after
        // the window has shown it; its first showing can take long on a loaded machine, which shortens the first
        // interval as measured, so that one is held only within the whole.
        qint64 announced = 0;
        for (size_t i = 1; i < waits.size(); ++i) {
            announced += waits[i - 1].second;
            if (i > 1) EXPECT_GE(waits[i].first - waits[i - 1].first, waits[i - 1].second * 9 / 10) << "try " << i;
        }
        EXPECT_GE(waits.back().first - waits.front().first, announced * 9 / 10);
        EXPECT_FALSE(FacadeProbe::tokenServiceAnswers(*facade));
        // The session, the rooms and their pages stay; the tabs take changes; nothing is removed from the keyring.
        EXPECT_EQ(logout.count(), 0);
        EXPECT_FALSE(WindowProbe::isSigningOut(*w));
        EXPECT_EQ(w->facade(), facade);
        EXPECT_EQ(WindowProbe::tabBar(*w)->count(), 2);
        EXPECT_EQ(WindowProbe::pages(*w)->count(), 3);
        EXPECT_NE(w->GetKRPageWidget("room-1"), nullptr);
        EXPECT_NE(w->GetKRPageWidget("room-2"), nullptr);
        EXPECT_TRUE(WindowProbe::tabBar(*w)->isEnabled());
        EXPECT_EQ(qApp->property("km_api_access_token").toString(), tokenBefore);
        EXPECT_TRUE(log.take().filter(QStringLiteral("paired_room_ids")).isEmpty()) << "no keyring item deleted";

        // The service answers again: the next try renews the token and the notice goes.
        mendService();
        EXPECT_TRUE(waitUntil([&] { return renewed.count() > 0 && WindowProbe::serviceNotice(*w).isEmpty(); }, 10000));
        EXPECT_TRUE(FacadeProbe::tokenServiceAnswers(*facade));
        EXPECT_NE(qApp->property("km_api_access_token").toString(), tokenBefore);
        EXPECT_EQ(WindowProbe::tabBar(*w)->count(), 2);
        EXPECT_EQ(roomTabs(*w), (QStringList{"room-1", "room-2"}));

        // A renewal that succeeded starts the waits again from the first.
        waits.clear();
        breakService();
        facade->refreshAccessToken();
        ASSERT_TRUE(waitUntil([&] { return !waits.empty(); }, 10000));
        EXPECT_EQ(waits[0].second, 200);
        mendService();
        EXPECT_TRUE(waitUntil([&] { return WindowProbe::serviceNotice(*w).isEmpty(); }, 10000));
        w->sl_handleKRTabSelectionChange({}, false);
    }
}

// A token the service turns down, at a tab change or already at the start, signs the operator out: the rooms' pages
// go, the keyring's token is removed but not its paired rooms (the operator did not ask to sign out), and the sign-in
// page says why.
TEST_F(Shell, ARefusedTokenSignsOutAndTheSignInPageSaysWhy) {
    const struct {
        const char *name;
        int status;
        bool atStart;
    } cases[] = {
        {"401 at a tab change", 401, false}, {"403 at a tab change", 403, false}, {"401 at the start", 401, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        g_web->ClearSwitches();
        g_web->ClearRequests();
        QString reason = QStringLiteral("<no sign-in page>");
        deliverWhenSignInPageShows(QStringLiteral("cavkrc://?code=") + QString::fromStdString(g_app->IssueCode()), [&] {
            for (QWidget *top : QApplication::topLevelWidgets())
                if (auto *page = qobject_cast<OAuthLoginWidget *>(top))
                    if (page->isVisible()) reason = page->reason();
            g_web->ClearSwitches();
        });
        LogCapture log;
        std::unique_ptr<MainWindow> w;
        KRCSDK::KRCSDKDelegate *before = nullptr;
        if (c.atStart) {
            g_web->SetSwitch("/refresh", {fakeweb::Switch::HttpError, c.status});
            w = std::make_unique<MainWindow>(nullptr, QStringLiteral("https://web.example.test"));
            before = w->facade();
        } else {
            w = signedInWindow();
            w->sl_handleKRTabSelectionChange({"room-1", "room-2"}, false);
            ASSERT_EQ(WindowProbe::tabBar(*w)->count(), 2);
            // The new tabs' refresh answered: the tab change below renews the token again (one under way would
            // serve it).
            ASSERT_TRUE(waitUntil([&] { return !WindowProbe::statusRefreshing(*w); }));
            before = w->facade();
            g_web->SetSwitch("/refresh", {fakeweb::Switch::HttpError, c.status});
            WindowProbe::tabBar(*w)->setCurrentIndex(WindowProbe::tabBar(*w)->currentIndex() == 0 ? 1 : 0);
        }
        ASSERT_TRUE(
            waitUntil([&] { return w->facade() && w->facade() != before && !WindowProbe::isSigningOut(*w); }, 15000))
            << "signed out and in again";
        EXPECT_EQ(reason, kSessionExpired);
        EXPECT_EQ(WindowProbe::tabBar(*w)->count(), 0);
        EXPECT_EQ(WindowProbe::pages(*w)->count(), 1);
        EXPECT_TRUE(WindowProbe::serviceNotice(*w).isEmpty());
        // The token was removed from the keyring, the paired rooms were not (this process has no keyring: a
        // removal's failure names its item).
        ASSERT_TRUE(keychainDone(*w));
        const QStringList removals = log.take().filter(QStringLiteral("onDeleteFinished"));
        EXPECT_FALSE(removals.filter(QStringLiteral("cavkrc_access_token")).isEmpty());
        EXPECT_TRUE(removals.filter(QStringLiteral("paired_room_ids")).isEmpty());
        EXPECT_TRUE(waitUntil([&] { return WindowProbe::accountListsComplete(*w); }));
    }
}

// Started while the room service and the token service refuse every connection: each of the account's start
// requests (the room list, the tags, the profile, the room status) is tried again on the token's waits, and once the
// services answer, the account is read whole.
TEST_F(Shell, StartedWhileTheServiceRefusesConnectionsEveryStartRequestIsTriedAgainUntilItAnswers) {
    const std::string domain = g_web->Domain();
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const std::string refused = "https://localhost:" + std::to_string(closed.serverPort());
    closed.close();
    setenv("AVDESK_REST_API", refused.c_str(), 1);
    setenv("AVDESK_TOKEN_SERVICE", refused.c_str(), 1);
    const auto mend = [&] {
        setenv("AVDESK_REST_API", domain.c_str(), 1);
        setenv("AVDESK_TOKEN_SERVICE", domain.c_str(), 1);
    };
    LogCapture log;
    QStringList lines;
    auto w = std::make_unique<MainWindow>(nullptr, QStringLiteral("https://web.example.test"));
    FacadeProbe::setRenewalBackoff(*w->facade(), 200, 800);
    const auto waitsOf = [&](const QString &what) {
        lines += log.take();
        QList<int> waits;
        for (const QString &line : lines.filter(what + QStringLiteral(" not answered; asked again in ")))
            waits << line.section(QLatin1Char(' '), -2, -2).toInt();
        return waits;
    };
    const QStringList requests = {QStringLiteral("The room list"), QStringLiteral("The room tags"),
                                  QStringLiteral("The profile"), QStringLiteral("The room status")};
    ASSERT_TRUE(waitUntil(
        [&] {
            return std::all_of(requests.begin(), requests.end(),
                               [&](const QString &what) { return waitsOf(what).size() >= 4; });
        },
        30000))
        << "every start request tried four times; the room list's waits: " << waitsOf(requests[0]).size();
    for (const QString &what : requests)
        EXPECT_EQ(waitsOf(what).mid(0, 4), (QList<int>{200, 400, 800, 800})) << what.toStdString();
    EXPECT_FALSE(WindowProbe::accountListsComplete(*w));
    EXPECT_EQ(w->facade()->renewalFirstMs(), 200);

    g_web->ClearRequests();
    mend();
    EXPECT_TRUE(waitUntil([&] { return WindowProbe::accountListsComplete(*w); }, 20000));
    EXPECT_EQ(w->getRoomModel()->rowCount(), int(g_web->Rooms().size()));
    EXPECT_TRUE(waitUntil([&] { return !g_web->RequestsTo("/v2/users/me").empty(); }));
    EXPECT_TRUE(waitUntil([&] { return !g_web->RequestsTo("/v2/rooms").empty(); })) << "the room status";
    // Answered, nothing is asked again.
    const size_t listings = g_web->RequestsTo("/v2/rooms/").size();
    lines += log.take();
    const int retriesBefore = int(lines.filter(QStringLiteral("asked again in")).size());
    w->facade()->refreshAccessToken();
    ASSERT_TRUE(waitUntil([&] { return !g_web->RequestsTo("/refresh").empty(); }));
    EXPECT_EQ(g_web->RequestsTo("/v2/rooms/").size(), listings);
    lines += log.take();
    EXPECT_EQ(int(lines.filter(QStringLiteral("asked again in")).size()), retriesBefore);
}

TEST_F(Shell, FailedWanPairingBacksOffAndARefusalStopsIt) {
    auto w = std::make_unique<MainWindow>(nullptr, QString::fromStdString(g_web->Domain()));
    ASSERT_TRUE(waitUntil([&] { return WindowProbe::accountListsComplete(*w); }));
    KRCSDK::KRCSDKDelegate *facade = w->facade();
    ASSERT_TRUE(FacadeProbe::isSdkAvailable(*facade));
    FacadeProbe::setPairingBackoff(*facade, 100, 400);

    // The fake web's connection info cannot be set up (no broker behind it): every attempt fails, and
    // each next one waits twice as long, up to the longest wait.
    w->sl_handleKRTabSelectionChange({"room-1"}, true);
    KRPageWidget *page = w->GetKRPageWidget("room-1");
    ASSERT_NE(page, nullptr);
    QSignalSpy retrying(w->facade()->session(page->getRoomId()), &RoomSession::roomPairingRetrying);
    QSignalSpy stopped(w->facade()->session(page->getRoomId()), &RoomSession::roomPairingStopped);
    ASSERT_TRUE(waitUntil([&] { return retrying.count() >= 4 || stopped.count() > 0; }, 20000));
    ASSERT_EQ(stopped.count(), 0) << stopped.at(0).at(0).toString().toStdString();
    EXPECT_EQ(FacadeProbe::nextRetryDelayMs(*facade, "room-1"), 400);
    EXPECT_TRUE(pageMessageText(page).startsWith("Pairing failed") || !pageLastFailure(page).isEmpty())
        << "the failure said while the next attempt waits or beside it: " << pageMessageText(page).toStdString();
    // The button says whether an attempt runs.
    EXPECT_EQ(pagePairButtonText(page),
              pageShowsPairing(page) ? QStringLiteral("Pairing...") : PageWords::pairButton());
    EXPECT_TRUE(FacadeProbe::tokenRefreshSuspended(*facade));
    w->sl_handleKRTabSelectionChange({}, false);
    EXPECT_FALSE(FacadeProbe::hasRoom(*facade, "room-1"));

    const struct {
        fakeweb::Switch sw;
        bool retried;
    } cases[] = {{{fakeweb::Switch::HttpError, 503}, true},
                 {{fakeweb::Switch::HttpError, 403}, false},
                 {{fakeweb::Switch::ResultCode, 30021149}, false}};
    for (const auto &c : cases) {
        g_web->SetSwitch(fakeweb::path::kOpenApiConnection, c.sw);
        w->sl_handleKRTabSelectionChange({"room-2"}, true);
        KRPageWidget *room2 = w->GetKRPageWidget("room-2");
        QSignalSpy retrying(w->facade()->session(room2->getRoomId()), &RoomSession::roomPairingRetrying);
        QSignalSpy stopped(w->facade()->session(room2->getRoomId()), &RoomSession::roomPairingStopped);
        ASSERT_TRUE(waitUntil([&] { return retrying.count() > 0 || stopped.count() > 0; }, 10000)) << c.sw.code;
        EXPECT_EQ(retrying.count() > 0, c.retried) << c.sw.code;
        if (!c.retried) {
            // Stopped: the room is torn down, the page says why and may pair again.
            EXPECT_TRUE(waitUntil([&] { return !FacadeProbe::hasRoom(*facade, "room-2"); })) << c.sw.code;
            EXPECT_TRUE(pageMessageText(room2).contains(QString::number(c.sw.code))) << c.sw.code;
            EXPECT_EQ(pagePairButtonText(room2), PageWords::pairButton());
        }
        w->sl_handleKRTabSelectionChange({}, false);
        EXPECT_FALSE(FacadeProbe::hasRoom(*facade, "room-2"));
    }
}

// Seventeen rooms paired at once over the room service, their links waiting on the broker for rooms that never come
// online: the SDK holds its most, sixteen, and refuses the seventeenth with -1. That refusal is the service's limit
// at once; it was taken for a local failure and tried again while the others were still setting their links up.
TEST_F(Shell, TheSeventeenthRoomPairedWithTheOthersIsRefusedAsTheServicesLimitAtOnce) {
    KWEB_REQUIRE_MOSQUITTO();
    std::unique_ptr<kwebtest::TestBroker> broker = kwebtest::TestBroker::Start(kwebtest::BrokerKind::Mosquitto);
    ASSERT_TRUE(broker->running()) << broker->error();
    const std::vector<fakeweb::FakeRoom> saved = g_web->Rooms();
    std::vector<fakeweb::FakeRoom> rooms(PairingOutcome::kServiceRoomLimit + 1);
    QStringList ids;
    for (size_t i = 0; i < rooms.size(); ++i) {
        rooms[i].id = "crowd-" + std::to_string(i + 1);
        rooms[i].name = "Crowd " + std::to_string(i + 1);
        rooms[i].address = "mqtt://127.0.0.1:" + std::to_string(broker->port());
        rooms[i].wanRelayAddress = "crowd-session-token";
        rooms[i].wanRelayToken = "crowd-controller-" + std::to_string(i + 1); // no room answers for it
        ids << QString::fromStdString(rooms[i].id);
    }
    g_web->SetRooms(rooms);
    auto w = std::make_unique<MainWindow>(nullptr, QString::fromStdString(g_web->Domain()));
    ASSERT_TRUE(waitUntil([&] { return WindowProbe::accountListsComplete(*w); }));
    FacadeProbe::setPairingBackoff(*w->facade(), 100, 400);
    std::vector<std::unique_ptr<QSignalSpy>> retrying, stopped;
    w->sl_handleKRTabSelectionChange(ids, true);
    for (const QString &id : ids) {
        KRPageWidget *page = w->GetKRPageWidget(id);
        ASSERT_NE(page, nullptr) << id.toStdString();
        retrying.push_back(
            std::make_unique<QSignalSpy>(w->facade()->session(page->getRoomId()), &RoomSession::roomPairingRetrying));
        stopped.push_back(
            std::make_unique<QSignalSpy>(w->facade()->session(page->getRoomId()), &RoomSession::roomPairingStopped));
    }
    const auto count = [](const std::vector<std::unique_ptr<QSignalSpy>> &spies) {
        int n = 0;
        for (const auto &spy : spies)
            n += spy->count();
        return n;
    };
    const bool ended = waitUntil([&] { return count(stopped) > 0; }, 8000);
    // A room whose link was not answered may try again; none is tried again after the SDK's refusal.
    for (size_t i = 0; i < retrying.size(); ++i)
        for (const QList<QVariant> &retry : *retrying[i])
            if (retry.at(0).toInt() == -1) ADD_FAILURE() << ids.at(qsizetype(i)).toStdString() << " tried again";
    ASSERT_TRUE(ended) << "no room was refused";
    EXPECT_EQ(count(stopped), 1);
    for (const auto &spy : stopped)
        if (spy->count())
            EXPECT_TRUE(spy->at(0).at(0).toString().contains("already holds 16 rooms over the room service"))
                << spy->at(0).at(0).toString().toStdString();
    w->sl_handleKRTabSelectionChange({}, false);
    g_web->SetRooms(saved);
}

// The simulated room paired over MQTT through the shared fixture.
using ShellPairedRoom = pairedroom::PairedRoom;

TEST_F(ShellPairedRoom, PairsWithTheSimulatedRoomOverMqttAndUnpairsFully) {
    KRPageWidget *page = window->GetKRPageWidget("room-1");
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->isPaired());
    EXPECT_FALSE(WindowProbe::tabBar(*window)->tabIcon(0).isNull());
    EXPECT_EQ(FacadeProbe::meetingState(*facade, "room-1"), KR_PAIRED_NOT_IN_MEETING);
    EXPECT_FALSE(FacadeProbe::tokenRefreshSuspended(*facade));

    // The room's NDI report names the window's handler and the room, and has the room asked for its pinned sources
    // again; a HWIO device update and a refused assignment each have it asked for its device list again.
    {
        namespace pb = us::kalo::kalopresence;
        const auto asked = [&](bool meeting, int event) {
            int n = 0;
            for (const roomsim::Frame &f : sim->OwnRequests())
                n += meeting ? f.IsMeetingRequest(event) : f.IsPtRequest(event);
            return n;
        };
        // The room's connection asked for the device list once: that request is in before the counts are taken.
        ASSERT_TRUE(waitUntil([&] { return asked(false, pb::PTRequestProto::PT_HWIO_DEVICE) >= 1; }))
            << "the device list asked for once the room was connected";
        const int pinnedBefore = asked(true, pb::MeetingRequestProto::MT_NDI_USAGE);
        const int devicesBefore = asked(false, pb::PTRequestProto::PT_HWIO_DEVICE);
        LogCapture log;
        emit facade->ndiUpdateInfo("room-1", KRCSDK::NDIUsageInfo());
        EXPECT_EQ(log.take().filter(QStringLiteral("onNDIUpdateInfo")),
                  QStringList{QStringLiteral("debug:MainWindow::onNDIUpdateInfo room-1")});
        EXPECT_TRUE(waitUntil([&] { return asked(true, pb::MeetingRequestProto::MT_NDI_USAGE) == pinnedBefore + 1; }))
            << "the pinned sources asked for after the report";
        emit facade->hwio_deviceUpdatedEvent("room-1", KRCSDK::HWIODeviceUpdate());
        EXPECT_TRUE(waitUntil([&] { return asked(false, pb::PTRequestProto::PT_HWIO_DEVICE) == devicesBefore + 1; }))
            << "the device list asked for after a device update";
        emit facade->hwio_assignDeviceError("room-1", KRCSDK::HWIOAssignDeviceInfo(), 1);
        EXPECT_TRUE(waitUntil([&] { return asked(false, pb::PTRequestProto::PT_HWIO_DEVICE) == devicesBefore + 2; }))
            << "the device list asked for after a refused assignment";
    }

    // Pairing again replaces the room: the old one is torn down first, the new one is pairing and reaches the room.
    const int links = sim->LinksSeen();
    EXPECT_EQ(facade->pairRoom("room-1", "Board room"), KRCSDK::KRCSDKErrorSuccess);
    EXPECT_TRUE(FacadeProbe::hasRoom(*facade, "room-1"));
    EXPECT_EQ(FacadeProbe::meetingState(*facade, "room-1"), KR_NOT_CONNECTED);
    ASSERT_TRUE(waitUntil([&] { return sim->LinksSeen() > links; }))
        << "the new pairing's link at the room within 10 s";

    // Unpairing from the page ends the room in the facade at once.
    page->onUnpairPressed();
    EXPECT_FALSE(FacadeProbe::hasRoom(*facade, "room-1"));
    EXPECT_FALSE(page->isPaired());
    EXPECT_TRUE(WindowProbe::tabBar(*window)->tabIcon(0).isNull());
}

// Closing a paired room's tab asks first, without waiting in the click: Cancel keeps the room paired and its tab;
// Unpair ends it. The "×" of the tab says what it does to a screen reader and in its tooltip. The page's own Unpair
// button ends the pairing at once.
TEST_F(ShellPairedRoom, TheTabsCloseAsksBeforeTheRoomGoesAndUnpairDoesNot) {
    QPointer<KRPageWidget> page = window->GetKRPageWidget("room-1");
    ASSERT_TRUE(page && page->isPaired());
    QTabBar *tabs = WindowProbe::tabBar(*window);
    QWidget *close = tabs->tabButton(0, QTabBar::RightSide);
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->accessibleName(), EndPairingQuestion::removeRoomText(page->getRoomName()));
    EXPECT_EQ(close->toolTip(), EndPairingQuestion::closeTabText(page->getRoomName()));
    EXPECT_EQ(close->accessibleDescription(), close->toolTip());
    EXPECT_TRUE(close->accessibleName().contains(page->getRoomName()));

    emit tabs->tabCloseRequested(0);
    QMessageBox *question = endPairingQuestion();
    ASSERT_NE(question, nullptr);
    EXPECT_TRUE(question->text().contains(page->getRoomName()));
    EXPECT_TRUE(page->isPaired()) << "nothing ends while the question is open";
    EXPECT_TRUE(FacadeProbe::hasRoom(*facade, "room-1"));
    ASSERT_TRUE(answerEndPairing(false));
    QApplication::processEvents();
    EXPECT_EQ(endPairingQuestion(), nullptr);
    EXPECT_TRUE(page->isPaired());
    EXPECT_EQ(tabs->count(), 1);
    EXPECT_EQ(roomTabs(*window), QStringList{"room-1"});

    page->findChild<QPushButton *>("unpairButton")->click();
    EXPECT_EQ(endPairingQuestion(), nullptr);
    EXPECT_FALSE(page->isPaired());
    EXPECT_FALSE(FacadeProbe::hasRoom(*facade, "room-1"));
    EXPECT_EQ(tabs->count(), 1) << "the tab stays for pairing again";

    emit tabs->tabCloseRequested(0);
    EXPECT_EQ(endPairingQuestion(), nullptr) << "an unpaired room's tab closes at once";
    EXPECT_EQ(tabs->count(), 0);
    EXPECT_TRUE(roomTabs(*window).isEmpty());
    EXPECT_TRUE(waitUntil([&] { return page.isNull(); }));
}

// A room paired with the simulated room stays paired and connected, its page with it, while the token service
// fails, and the window's notice goes once the service answers again.
TEST_F(ShellPairedRoom, APairedRoomStaysThroughATokenServiceOutage) {
    KRPageWidget *page = window->GetKRPageWidget("room-1");
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->isPaired());
    FacadeProbe::setRenewalBackoff(*facade, 200, 800);
    QSignalSpy notAnswering(facade, &KRCSDK::KRCSDKDelegate::tokenServiceNotAnswering);
    g_web->SetSwitch("/refresh", {fakeweb::Switch::HttpError, 503});
    window->refreshKRStatus(); // as a tab change does
    ASSERT_TRUE(waitUntil([&] { return notAnswering.count() >= 2; })) << "the renewal tried again";
    EXPECT_FALSE(WindowProbe::serviceNotice(*window).isEmpty());
    EXPECT_FALSE(WindowProbe::isSigningOut(*window));
    EXPECT_EQ(window->GetKRPageWidget("room-1"), page);
    EXPECT_TRUE(page->isPaired());
    EXPECT_TRUE(FacadeProbe::hasRoom(*facade, "room-1"));
    EXPECT_EQ(FacadeProbe::meetingState(*facade, "room-1"), KR_PAIRED_NOT_IN_MEETING);
    g_web->ClearSwitches();
    EXPECT_TRUE(waitUntil([&] { return WindowProbe::serviceNotice(*window).isEmpty(); }));
    EXPECT_TRUE(page->isPaired());
}

// A renewal the tabs wait on is said to be awaited within a moment, not when it times out, and the word goes with
// its answer. A service that gave no answer at all is looked for meanwhile: once it answers again, the notice goes
// within seconds, not at the end of a minute's wait.
TEST_F(Shell, AnAwaitedRenewalIsSaidAndTheServicesReturnIsSeenWithinSeconds) {
    const std::string domain = g_web->Domain();
    auto w = signedInWindow();
    w->sl_handleKRTabSelectionChange({"room-1"}, false);
    KRCSDK::KRCSDKDelegate *facade = w->facade();
    ASSERT_TRUE(waitUntil([&] { return !WindowProbe::statusRefreshing(*w); }));

    g_web->SetSwitch("/refresh", {fakeweb::Switch::Slow, 0, 6000});
    w->refreshKRStatus();
    bool awaitedWhenSaid = false;
    ASSERT_TRUE(waitUntil([&] {
        awaitedWhenSaid = WindowProbe::statusRefreshing(*w);
        return WindowProbe::serviceNotice(*w) == kWaitingForService;
    })) << "the awaited renewal said";
    EXPECT_TRUE(awaitedWhenSaid) << "said while the renewal is awaited";
    EXPECT_TRUE(waitUntil([&] { return !WindowProbe::statusRefreshing(*w); }, 20000));
    EXPECT_TRUE(WindowProbe::serviceNotice(*w).isEmpty()) << "the word goes with the answer";
    g_web->ClearSwitches();

    FacadeProbe::setRenewalBackoff(*facade, 60000, 60000);
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close();
    setenv("AVDESK_TOKEN_SERVICE", ("https://localhost:" + std::to_string(port)).c_str(), 1);
    QSignalSpy renewed(facade, &KRCSDK::KRCSDKDelegate::s_accessTokenUpdated);
    w->refreshKRStatus();
    // The seconds the notice counts down from, -1 while it says no wait; a busy machine may show one a second late,
    // or skip one, but the count goes down.
    const auto secondsLeft = [&] {
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("trying again in (\\d+) s")).match(WindowProbe::serviceNotice(*w));
        return m.hasMatch() ? m.captured(1).toInt() : -1;
    };
    ASSERT_TRUE(waitUntil([&] { return secondsLeft() > 50; })) << WindowProbe::serviceNotice(*w).toStdString();
    const int first = secondsLeft();
    EXPECT_LE(first, 60);
    EXPECT_TRUE(waitUntil(
        [&] {
            const int now = secondsLeft();
            return now > 0 && now < first;
        },
        4000))
        << "the countdown counts: " << WindowProbe::serviceNotice(*w).toStdString();
    pairedroom::sizeForPicture(*w, {1024, 768});
    pairedroom::savePicture(*w, QStringLiteral("service-not-answering"));
    setenv("AVDESK_TOKEN_SERVICE", domain.c_str(), 1);
    EXPECT_TRUE(waitUntil([&] { return WindowProbe::serviceNotice(*w).isEmpty(); }, 20000))
        << "the notice goes once the service answers, well before the minute's wait ends";
    EXPECT_GE(renewed.count(), 1);
    EXPECT_TRUE(FacadeProbe::tokenServiceAnswers(*facade));
}

// "Open Web KRC" renews the token first: while the service does not answer, the window says so as it does for a tab
// change, long before the answer, and the word goes with it; the web controller is then asked for.
TEST_F(Shell, AWebControllerThatWaitsOnTheServiceSaysSo) {
    auto w = signedInWindow();
    w->sl_handleKRTabSelectionChange({"room-1"}, false);
    KRPageWidget *page = w->GetKRPageWidget(QStringLiteral("room-1"));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(waitUntil([&] { return !WindowProbe::statusRefreshing(*w); }));
    g_web->SetSwitch("/refresh", {fakeweb::Switch::Slow, 0, 6000});
    const size_t asked = g_web->Requests().size();
    page->onWebKRCPressed();
    EXPECT_TRUE(waitUntil([&] { return WindowProbe::serviceNotice(*w) == kWaitingForService; }))
        << "the wait said before the service answers";
    pairedroom::sizeForPicture(*w, {1024, 768});
    pairedroom::savePicture(*w, QStringLiteral("web-controller-waits"));
    EXPECT_TRUE(waitUntil([&] { return WindowProbe::serviceNotice(*w).isEmpty(); }, 20000))
        << "the word goes with the answer";
    g_web->ClearSwitches();
    const auto askedForController = [&] {
        const auto requests = g_web->Requests();
        for (size_t i = asked; i < requests.size(); ++i)
            if (requests[i].path.find("/virtual_controller") != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(waitUntil(askedForController)) << "the web controller asked for once the renewal answered";
}

// Signing in again goes the browser's way: the address handed to the browser carries its redirect as written
// ("...%2Floginsuccess?app=CAVKRC"), and the sign-in host takes it.
TEST_F(Shell, SignOutRemovesTheRoomsAndSignsInAgainWithANewCode) {
    ASSERT_TRUE(AppSettings::authorizeUrl().toEncoded().endsWith("%2Floginsuccess?app=CAVKRC"));
    auto w = signedInWindow();
    // A sign-in the operator makes is said once it has taken; a stored one is not a sign-in of theirs.
    QStringList said;
    QObject::connect(Announcer::of(w.get()), &Announcer::said, w.get(), [&](const QString &t) { said << t; });
    w->sl_handleKRTabSelectionChange({"room-1", "room-2"}, false);
    ASSERT_EQ(WindowProbe::tabBar(*w)->count(), 2);
    QTest::qWait(800);
    EXPECT_FALSE(said.contains(MainWindow::signedInText())) << "the stored token's start";
    const QString oldToken = qApp->property("km_api_access_token").toString();
    KRCSDK::KRCSDKDelegate *oldFacade = w->facade();
    QPointer<KRCSDK::KRCSDKDelegate> oldGuard(oldFacade);

    bool hiddenWhileSigningIn = false;
    const QString callback = callbackThroughTheBrowser();
    ASSERT_TRUE(callback.startsWith("cavkrc://?code=")) << callback.toStdString();
    deliverWhenSignInPageShows(callback, [&] { hiddenWhileSigningIn = !w->isVisible(); });
    w->onLogout();
    w->onLogout(); // a second sign-out while one runs does nothing
    EXPECT_TRUE(
        waitUntil([&] { return w->facade() && w->facade() != oldFacade && WindowProbe::accountListsComplete(*w); }));
    EXPECT_TRUE(hiddenWhileSigningIn);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(WindowProbe::tabBar(*w)->count(), 0);
    EXPECT_EQ(WindowProbe::pages(*w)->count(), 1);
    EXPECT_TRUE(waitUntil([&] { return oldGuard.isNull(); }));
    const QString newToken = qApp->property("km_api_access_token").toString();
    EXPECT_FALSE(newToken.isEmpty());
    EXPECT_NE(newToken, oldToken);
    EXPECT_EQ(g_web->RequestsTo("/authorize").size(), 1u);
    EXPECT_TRUE(waitUntil([&] { return said.contains(MainWindow::signedInText()); })) << said.join(" | ").toStdString();
    QTest::qWait(800);
    EXPECT_EQ(said.count(MainWindow::signedInText()), 1) << said.join(" | ").toStdString();
}

// What the SDK tells the program's root sink of the stored paired rooms is said in the window's banner: a store another
// program holds while the rooms are awaited, gone once they are read; a store set aside as damaged, which stays.
TEST_F(Shell, TheSdksWordOnTheStoredRoomsIsSaidInTheWindow) {
    using News = IKRCSdkSinkDelegate::StoredRooms;
    auto w = signedInWindow();
    KRCSDK::IKRCSDKSinkForVelmora *root = FacadeProbe::rootSink(*w->facade());
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(WindowProbe::storeNotice(*w).isEmpty());
    root->OnStoredRoomsHeld();
    EXPECT_EQ(WindowProbe::storeNotice(*w), WindowProbe::storedRoomsText(News::Held));
    EXPECT_TRUE(WindowProbe::storeNotice(*w).startsWith("Reading the paired rooms is waiting for another avdesk"));
    pairedroom::sizeForPicture(*w, {1024, 768});
    pairedroom::savePicture(*w, QStringLiteral("stored-rooms-held"));
    root->OnStoredRoomsRead();
    EXPECT_TRUE(WindowProbe::storeNotice(*w).isEmpty()) << "the rooms came";
    root->OnStoredRoomsSetAside();
    EXPECT_EQ(WindowProbe::storeNotice(*w),
              QStringLiteral("The stored paired rooms were damaged and set aside; pair the rooms again."));
    pairedroom::savePicture(*w, QStringLiteral("stored-rooms-set-aside"));
    root->OnStoredRoomsRead();
    EXPECT_FALSE(WindowProbe::storeNotice(*w).isEmpty()) << "the word on the damaged rooms stays";
}

// ---- in a keyring of its own (in_keyring.sh runs them; elsewhere they are skipped) ----

class ShellKeyring : public Shell {
protected:
    void SetUp() override {
        if (qEnvironmentVariable("AVDESK_TEST_KEYRING") != QLatin1String("1"))
            GTEST_SKIP() << "run by in_keyring.sh, in a keyring of its own";
        Shell::SetUp();
    }
    // The account's two rooms have tabs, chosen in the order the account does not list them in, and the keyring
    // holds them.
    std::unique_ptr<MainWindow> windowWithBothRooms() {
        auto w = signedInWindow();
        w->sl_handleKRTabSelectionChange({"room-2", "room-1"}, false);
        EXPECT_TRUE(keychainDone(*w));
        return w;
    }
    // Both back, in the order of the tabs they were stored from.
    static bool bothRoomsBack(MainWindow &w) {
        return roomTabs(w) == QStringList{"room-2", "room-1"} && WindowProbe::tabBar(w)->count() == 2;
    }
};

// A refused token signs the operator out, at a tab change or already at the start: the account's paired rooms stay
// in the keyring, and signing in again brings their tabs back. A sign-out the operator asks for removes them.
TEST_F(ShellKeyring, AnUnaskedSignOutKeepsThePairedRoomsAndSigningInAgainBringsThemBack) {
    for (const bool atStart : {false, true}) {
        SCOPED_TRACE(atStart ? "at the start" : "at a tab change");
        const QString picture = atStart ? QStringLiteral("token-refused-at-start") : QStringLiteral("token-refused");
        auto w = windowWithBothRooms();
        deliverWhenSignInPageShows(QStringLiteral("cavkrc://?code=") + QString::fromStdString(g_app->IssueCode()),
                                   [picture] {
                                       for (QWidget *top : QApplication::topLevelWidgets())
                                           if (qobject_cast<OAuthLoginWidget *>(top) && top->isVisible())
                                               pairedroom::savePicture(*top, picture + QStringLiteral("-sign-in"));
                                       g_web->ClearSwitches();
                                   });
        if (atStart) {
            w.reset();
            g_web->SetSwitch("/refresh", {fakeweb::Switch::HttpError, 401});
            w = std::make_unique<MainWindow>(nullptr, QStringLiteral("https://web.example.test"));
        } else {
            g_web->SetSwitch("/refresh", {fakeweb::Switch::HttpError, 401});
            WindowProbe::tabBar(*w)->setCurrentIndex(WindowProbe::tabBar(*w)->currentIndex() == 0 ? 1 : 0);
        }
        ASSERT_TRUE(
            waitUntil([&] { return !g_web->RequestsTo("/authorize").empty() || WindowProbe::isSigningOut(*w); }, 15000))
            << "signed out";
        EXPECT_TRUE(waitUntil([&] { return bothRoomsBack(*w); }, 20000)) << "the rooms' tabs back after signing in";
        EXPECT_TRUE(keychainDone(*w));
        pairedroom::sizeForPicture(*w, {1024, 768});
        pairedroom::savePicture(*w, picture + QStringLiteral("-rooms-back"));
        g_web->ClearRequests();
    }
    auto w = windowWithBothRooms();
    deliverWhenSignInPageShows(QStringLiteral("cavkrc://?code=") + QString::fromStdString(g_app->IssueCode()));
    KRCSDK::KRCSDKDelegate *before = w->facade();
    w->onLogout();
    ASSERT_TRUE(waitUntil([&] { return w->facade() != before && WindowProbe::accountListsComplete(*w); }, 20000));
    ASSERT_TRUE(keychainDone(*w));
    EXPECT_EQ(WindowProbe::tabBar(*w)->count(), 0) << "signed out by the operator: no room comes back";
}

// The keyring's folder made read-only, as the kernel remounts a home after an I/O error (a bind mount of the folder
// onto itself, remounted read-only), while a room's tab is closed: the room is unpaired, the keyring keeps the list
// with it, and the window says that the paired rooms could not be saved. The next start does not pair that room again
// once the keyring can be written, and saves the list without it, so that the start after it does not either.
TEST_F(ShellKeyring, ARoomUnpairedWhileTheKeyringCannotBeWrittenIsNotPairedAgainAtTheNextStarts) {
    if (::geteuid() != 0 && qEnvironmentVariableIsEmpty("CI")) GTEST_SKIP() << "a read-only mount needs root";
    auto w = windowWithBothRooms();
    const std::string keyrings = (qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/keyrings")).toStdString();
    {
        krctest::ReadOnlyFolder readOnly(keyrings);
        ASSERT_TRUE(readOnly.readOnly()) << keyrings;
        LogCapture log;
        w->sl_handleKRTabSelectionChange({"room-2"}, false);
        EXPECT_TRUE(keychainDone(*w));
        EXPECT_EQ(roomTabs(*w), QStringList{"room-2"});
        EXPECT_EQ(WindowProbe::unpairNotice(*w), WindowProbe::unpairNotSavedText());
        EXPECT_FALSE(log.take().filter(QStringLiteral("Write paired room IDs failed")).isEmpty());
        pairedroom::sizeForPicture(*w, {1024, 768});
        pairedroom::savePicture(*w, QStringLiteral("unpair-not-saved"));
    }
    for (const char *start : {"the next start", "the start after it"}) {
        SCOPED_TRACE(start);
        w.reset();
        w = std::make_unique<MainWindow>(nullptr, QStringLiteral("https://web.example.test"));
        ASSERT_TRUE(waitUntil([&] { return !roomTabs(*w).isEmpty(); }, 20000)) << "the room kept paired is back";
        EXPECT_TRUE(keychainDone(*w));
        EXPECT_EQ(roomTabs(*w), QStringList{"room-2"});
        EXPECT_TRUE(WindowProbe::unpairNotice(*w).isEmpty());
    }
    // The keyring lists no room again, as the tests after this one find it.
    w->sl_handleKRTabSelectionChange({}, false);
    EXPECT_TRUE(keychainDone(*w));
}

// A home that cannot be written at all (its keyring and its state folder read-only) while a room is unpaired: the mark
// of the unpair goes where it outlives the user's session when such a place takes it, so the next start after a
// logout (the runtime folder emptied) still leaves the room out; where only the runtime folder takes it, or nothing
// does, the window says at the unpair how long it lasts, and the start after a logout pairs the room again as said.
// A folder of that name that others may enter is not used.
TEST_F(ShellKeyring, AnUnpairOnAHomeThatCannotBeWrittenIsKeptPastTheSessionOrTheWindowSaysItIsNot) {
    if (::geteuid() != 0 && qEnvironmentVariableIsEmpty("CI")) GTEST_SKIP() << "a read-only mount needs root";
    using Kept = UnpairedRoomMarks::Kept;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    const QString state = QDir::homePath() + QStringLiteral("/.local/state");
    ASSERT_TRUE(QDir().mkpath(state));
    const struct Case {
        const char *name;
        enum { Shared, NoShared, SharedOpen } shared;
        bool runtime;
        Kept kept;
        QStringList afterLogout; // the rooms of the start after the runtime folder was emptied
    } cases[] = {
        {"a place that outlives the session", Case::Shared, true, Kept::Lasting, {"room-2"}},
        {"the runtime folder only", Case::NoShared, true, Kept::ThisSession, {"room-2", "room-1"}},
        {"a shared folder others may enter", Case::SharedOpen, true, Kept::ThisSession, {"room-2", "room-1"}},
        {"no place at all", Case::NoShared, false, Kept::Nowhere, {"room-2", "room-1"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        krc_test::TempDir shared;
        UnpairedRoomMarks::setSharedFolder(
            QString::fromStdString(c.shared == Case::NoShared ? shared.File("gone/x") : shared.path()));
        if (c.shared == Case::SharedOpen) {
            // The folder that would be the user's own, made open to everyone.
            const QByteArray program = (state + QStringLiteral("/Custom AV for Kalo Rooms Controller")).toUtf8();
            const std::string own = shared.File(
                "avdesk-unpaired-rooms-" + std::to_string(::geteuid()) + "-" +
                QCryptographicHash::hash(program, QCryptographicHash::Sha256).toHex().left(16).toStdString());
            ASSERT_EQ(::mkdir(own.c_str(), 0777), 0);
            ASSERT_EQ(::chmod(own.c_str(), 0777), 0);
        }
        auto w = windowWithBothRooms();
        {
            krctest::ReadOnlyFolder keyring((qEnvironmentVariable("XDG_DATA_HOME") + "/keyrings").toStdString());
            krctest::ReadOnlyFolder home(state.toStdString());
            ASSERT_TRUE(keyring.readOnly() && home.readOnly());
            if (!c.runtime) qunsetenv("XDG_RUNTIME_DIR");
            LogCapture log;
            w->sl_handleKRTabSelectionChange({"room-2"}, false);
            EXPECT_TRUE(keychainDone(*w));
            qputenv("XDG_RUNTIME_DIR", runtime.toUtf8());
            EXPECT_EQ(WindowProbe::unpairNotice(*w), WindowProbe::unpairNotSavedText(c.kept));
            EXPECT_EQ(log.take().filter(QStringLiteral("the unpaired rooms could not be marked")).isEmpty(),
                      c.kept != Kept::Nowhere);
            if (c.kept != Kept::Lasting) {
                pairedroom::sizeForPicture(*w, {1024, 768});
                pairedroom::savePicture(*w, c.kept == Kept::Nowhere ? QStringLiteral("unpair-kept-nowhere")
                                                                    : QStringLiteral("unpair-kept-this-session"));
            }
        }
        w.reset();
        QDir(runtime + QStringLiteral("/avdesk-unpaired-rooms")).removeRecursively(); // a logout
        w = std::make_unique<MainWindow>(nullptr, QStringLiteral("https://web.example.test"));
        ASSERT_TRUE(waitUntil([&] { return roomTabs(*w).size() == c.afterLogout.size(); }, 20000));
        EXPECT_TRUE(keychainDone(*w));
        EXPECT_EQ(roomTabs(*w), c.afterLogout);
        // The keyring lists no room again, as the tests after this one find it.
        w->sl_handleKRTabSelectionChange({}, false);
        EXPECT_TRUE(keychainDone(*w));
    }
    UnpairedRoomMarks::setSharedFolder(QStringLiteral("/var/tmp"));
}

// Started while the room service refuses every connection, with two rooms in the keyring: the landing page does not
// say that no room is paired, and once the service answers the rooms' tabs come back.
TEST_F(ShellKeyring, StartedWhileTheServiceRefusesConnectionsTheStoredRoomsAreAwaitedAndComeBack) {
    windowWithBothRooms().reset();
    const std::string domain = g_web->Domain();
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const std::string refused = "https://localhost:" + std::to_string(closed.serverPort());
    closed.close();
    setenv("AVDESK_REST_API", refused.c_str(), 1);
    setenv("AVDESK_TOKEN_SERVICE", refused.c_str(), 1);
    auto w = std::make_unique<MainWindow>(nullptr, QStringLiteral("https://web.example.test"));
    FacadeProbe::setRenewalBackoff(*w->facade(), 200, 800);
    auto *landing = w->findChild<QLabel *>(QStringLiteral("noRoomsLabel"));
    ASSERT_NE(landing, nullptr);
    bool saidNone = false; // the landing page, shown, said that no room is paired
    const auto said = [&] {
        saidNone = saidNone || (landing->isVisible() && landing->text() == QLatin1String("No Kalo Rooms paired"));
    };
    EXPECT_TRUE(waitUntil(
        [&] {
            said();
            return landing->text().contains(QStringLiteral("not reached yet"));
        },
        15000))
        << landing->text().toStdString();
    // The banner and the landing page name the one service that does not answer alike.
    EXPECT_TRUE(waitUntil([&] { return !WindowProbe::serviceNotice(*w).isEmpty(); }))
        << "the service's silence in the banner";
    for (const QString &text : {WindowProbe::serviceNotice(*w), landing->text()}) {
        EXPECT_TRUE(text.contains("the sign-in service", Qt::CaseInsensitive)) << text.toStdString();
        EXPECT_FALSE(text.contains("room service")) << text.toStdString();
    }
    // Its words whole on the shown page, at 100 % and at 200 % of a 1,920 x 1,080 screen.
    w->show();
    for (const QSize size : {QSize(1024, 768), QSize(960, 540)}) {
        w->resize(size);
        QCoreApplication::processEvents();
        EXPECT_GE(landing->height(), landing->heightForWidth(landing->width())) << "cut at " << size.width();
    }
    pairedroom::sizeForPicture(*w, {1024, 768});
    pairedroom::savePicture(*w, QStringLiteral("started-away-awaited"));
    setenv("AVDESK_REST_API", domain.c_str(), 1);
    setenv("AVDESK_TOKEN_SERVICE", domain.c_str(), 1);
    EXPECT_TRUE(waitUntil(
        [&] {
            said();
            return bothRoomsBack(*w);
        },
        20000));
    EXPECT_FALSE(saidNone);
    pairedroom::savePicture(*w, QStringLiteral("started-away-rooms-back"));
    w->sl_handleKRTabSelectionChange({}, false);
    EXPECT_TRUE(keychainDone(*w));
    EXPECT_EQ(landing->text(), "No Kalo Rooms paired");
}

// ---- the keyring locked, and no keyring at all ----

// A secret as the Secret Service passes it: its session, parameters, value and content type.
struct ServiceSecret {
    QDBusObjectPath session;
    QByteArray parameters;
    QByteArray value;
    QString contentType;
};
QDBusArgument &operator<<(QDBusArgument &out, const ServiceSecret &s) {
    out.beginStructure();
    out << s.session << s.parameters << s.value << s.contentType;
    out.endStructure();
    return out;
}
const QDBusArgument &operator>>(const QDBusArgument &in, ServiceSecret &s) {
    in.beginStructure();
    in >> s.session >> s.parameters >> s.value >> s.contentType;
    in.endStructure();
    return in;
}
} // namespace
Q_DECLARE_METATYPE(ServiceSecret)
namespace {

QDBusMessage secretsCall(const QString &method, const QString &interface = "org.freedesktop.Secret.Service") {
    return QDBusMessage::createMethodCall("org.freedesktop.secrets", "/org/freedesktop/secrets", interface, method);
}

// The default keyring locked, as the desktop locks it (the screen locked, the session idle), or unlocked with the
// password in_keyring.sh gave it, as the operator types it into the desktop's prompt.
bool lockKeyring() {
    QDBusMessage lock = secretsCall("Lock");
    lock << QVariant::fromValue(QList<QDBusObjectPath>{QDBusObjectPath("/org/freedesktop/secrets/aliases/default")});
    return QDBusConnection::sessionBus().call(lock).type() == QDBusMessage::ReplyMessage;
}
bool unlockKeyring() {
    qDBusRegisterMetaType<ServiceSecret>();
    QDBusConnection bus = QDBusConnection::sessionBus();
    QDBusMessage open = secretsCall("OpenSession");
    open << QStringLiteral("plain") << QVariant::fromValue(QDBusVariant(QString()));
    const QDBusMessage opened = bus.call(open);
    if (opened.type() != QDBusMessage::ReplyMessage || opened.arguments().size() < 2) return false;
    QDBusMessage alias = secretsCall("ReadAlias");
    alias << QStringLiteral("default");
    const QDBusMessage collection = bus.call(alias);
    if (collection.type() != QDBusMessage::ReplyMessage) return false;
    QDBusMessage unlock = secretsCall("UnlockWithMasterPassword", "org.gnome.keyring.InternalUnsupportedGuiltRiddenInterface");
    unlock << collection.arguments().value(0)
           << QVariant::fromValue(ServiceSecret{opened.arguments().value(1).value<QDBusObjectPath>(), QByteArray(),
                                                QByteArrayLiteral("keyring-test"), QStringLiteral("text/plain")});
    return bus.call(unlock).type() == QDBusMessage::ReplyMessage;
}

// What a window says to a screen reader while a test runs, in order.
struct Said {
    QStringList lines;
    explicit Said(QWidget *window) {
        QObject::connect(Announcer::of(window), &Announcer::said, window, [this](const QString &t) { lines << t; });
    }
    int count(const QString &text) const { return int(lines.count(text)); }
};

// Started with the keyring locked, two rooms in it: the landing page says that the paired rooms could not be read
// because the keyring is locked, never that none is paired, and the sign-in that the keyring did not take is said
// too; each once. Unlocked, the rooms come back in the same run, the token is saved and the words go, as soon as the
// keyring's service tells of the unlock: not at the window's next look at the keyring, put off here.
TEST_F(ShellKeyring, ALockedKeyringIsSaidAndItsRoomsComeOnceItIsUnlocked) {
    windowWithBothRooms().reset();
    ASSERT_TRUE(lockKeyring());
    auto log = std::make_unique<LogCapture>();
    auto w = std::make_unique<MainWindow>(nullptr, QStringLiteral("https://web.example.test"));
    w->show();
    Said said(w.get());
    auto *landing = w->findChild<QLabel *>(QStringLiteral("noRoomsLabel"));
    ASSERT_NE(landing, nullptr);
    const QString unread = WindowProbe::roomsUnreadText(KeyringProbe::State::Locked);
    const QString tokenWords = WindowProbe::tokenNotSavedText(KeyringProbe::State::Locked);
    bool saidNone = false;
    const auto watch = [&] {
        saidNone = saidNone || (landing->isVisible() && landing->text() == QLatin1String("No Kalo Rooms paired"));
    };
    EXPECT_TRUE(waitUntil(
        [&] {
            watch();
            return landing->text() == unread && WindowProbe::keyringNotice(*w) == tokenWords;
        },
        15000))
        << landing->text().toStdString() << " | " << WindowProbe::keyringNotice(*w).toStdString();
    EXPECT_TRUE(unread.contains("the keyring is locked") && unread.contains("Unlock")) << unread.toStdString();
    EXPECT_FALSE(log->take().filter(QStringLiteral("Write access token failed. Error: 4")).isEmpty());
    log.reset();
    // The words whole at 1,024 x 768, and at 200 % of a 1,920 x 1,080 screen.
    for (const QSize size : {QSize(1024, 768), QSize(960, 540)}) {
        pairedroom::sizeForPicture(*w, size);
        QCoreApplication::processEvents();
        EXPECT_GE(landing->height(), landing->heightForWidth(landing->width())) << "cut at " << size.width();
        pairedroom::savePicture(*w, QStringLiteral("keyring-locked-at-start-%1").arg(size.width()));
    }
    // Asked again meanwhile: the words are said once.
    QTest::qWait(2 * MainWindow::kKeyringPollMs + 500);
    EXPECT_EQ(said.count(unread), 1) << said.lines.join(" | ").toStdString();
    EXPECT_EQ(said.count(tokenWords), 1) << said.lines.join(" | ").toStdString();
    EXPECT_EQ(roomTabs(*w), QStringList());

    QTimer *poll = WindowProbe::keyringPoll(*w);
    poll->setInterval(10 * 60 * 1000); // longer than the wait below
    if (poll->isActive()) poll->start();
    ASSERT_TRUE(unlockKeyring());
    EXPECT_TRUE(waitUntil(
        [&] {
            watch();
            return bothRoomsBack(*w) && WindowProbe::keyringNotice(*w).isEmpty();
        },
        20000))
        << WindowProbe::keyringNotice(*w).toStdString();
    EXPECT_FALSE(saidNone) << "said that no room is paired";
    EXPECT_NE(landing->text(), unread);
    ASSERT_TRUE(keychainDone(*w));
    // The list the keyring holds is the one it held: nothing was written over it while it was unread.
    w.reset();
    w = std::make_unique<MainWindow>(nullptr, QStringLiteral("https://web.example.test"));
    EXPECT_TRUE(waitUntil([&] { return bothRoomsBack(*w); }, 20000));
    w->sl_handleKRTabSelectionChange({}, false);
    EXPECT_TRUE(keychainDone(*w));
}

// A room unpaired while the keyring is locked, or frozen (it takes the request and never answers): the banner says that
// the paired rooms could not be saved because of the keyring, in its words, once; the keyring open again, the list is
// saved and the banner goes.
TEST_F(ShellKeyring, AnUnpairTheKeyringDidNotTakeNamesTheKeyring) {
    // The keyring's daemon, as the bus knows it.
    QDBusMessage owner = QDBusMessage::createMethodCall("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                        "org.freedesktop.DBus", "GetConnectionUnixProcessID");
    owner << QStringLiteral("org.freedesktop.secrets");
    const pid_t daemon = pid_t(QDBusConnection::sessionBus().call(owner).arguments().value(0).toUInt());
    ASSERT_GT(daemon, 0);
    const struct {
        const char *name;
        KeyringProbe::State state;
        std::function<bool()> fault, undo;
    } cases[] = {
        {"locked", KeyringProbe::State::Locked, lockKeyring, unlockKeyring},
        {"frozen", KeyringProbe::State::NotAnswering, [daemon] { return ::kill(daemon, SIGSTOP) == 0; },
         [daemon] { return ::kill(daemon, SIGCONT) == 0; }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto w = windowWithBothRooms();
        w->show();
        Said said(w.get());
        ASSERT_TRUE(c.fault());
        w->sl_handleKRTabSelectionChange({"room-2"}, false);
        const QString words = WindowProbe::unpairNotSavedText(UnpairedRoomMarks::Kept::Lasting, c.state);
        const bool shown = waitUntil([&] { return WindowProbe::unpairNotice(*w) == words; }, 40000);
        ASSERT_TRUE(c.undo());
        EXPECT_TRUE(shown) << WindowProbe::unpairNotice(*w).toStdString();
        EXPECT_FALSE(words.contains("disk")) << words.toStdString();
        EXPECT_EQ(said.count(words), 1) << said.lines.join(" | ").toStdString();
        EXPECT_TRUE(waitUntil([&] { return WindowProbe::unpairNotice(*w).isEmpty(); }, 40000))
            << "saved once the keyring is open: " << WindowProbe::unpairNotice(*w).toStdString();
        w->sl_handleKRTabSelectionChange({}, false);
        EXPECT_TRUE(keychainDone(*w));
    }
}

// No keyring service on the session bus (in_keyring.sh's bus without one): the paired rooms could not be read and
// the sign-in could not be saved, both said with that cause. A keyring service started meanwhile is found: the list
// read (none in a new keyring), the token saved, the words gone.
TEST(ShellNoKeyring, NoKeyringServiceIsSaidAndOneStartedLaterIsUsed) {
    if (qEnvironmentVariable("AVDESK_TEST_NO_KEYRING") != QLatin1String("1"))
        GTEST_SKIP() << "run by in_keyring.sh --absent, on a bus without a keyring service";
    g_web->ClearSwitches();
    qApp->setProperty("km_api_access_token", QString::fromStdString(g_app->IssueAccessToken()));
    auto w = std::make_unique<MainWindow>(nullptr, QStringLiteral("https://web.example.test"));
    w->show();
    Said said(w.get());
    auto *landing = w->findChild<QLabel *>(QStringLiteral("noRoomsLabel"));
    ASSERT_NE(landing, nullptr);
    const QString unread = WindowProbe::roomsUnreadText(KeyringProbe::State::Absent);
    const QString tokenWords = WindowProbe::tokenNotSavedText(KeyringProbe::State::Absent);
    EXPECT_TRUE(waitUntil([&] { return landing->text() == unread && WindowProbe::keyringNotice(*w) == tokenWords; },
                          15000))
        << landing->text().toStdString() << " | " << WindowProbe::keyringNotice(*w).toStdString();
    EXPECT_TRUE(unread.contains("no keyring service")) << unread.toStdString();
    // The words whole at 1,024 x 768, and at 200 % of a 1,920 x 1,080 screen.
    for (const QSize size : {QSize(1024, 768), QSize(960, 540)}) {
        pairedroom::sizeForPicture(*w, size);
        QCoreApplication::processEvents();
        EXPECT_GE(landing->height(), landing->heightForWidth(landing->width())) << "cut at " << size.width();
        pairedroom::savePicture(*w, QStringLiteral("keyring-absent-%1").arg(size.width()));
    }
    EXPECT_EQ(said.count(unread), 1) << said.lines.join(" | ").toStdString();
    EXPECT_EQ(said.count(tokenWords), 1) << said.lines.join(" | ").toStdString();

    // A keyring service started meanwhile, in the foreground: it ends with the test.
    QProcess keyring;
    keyring.start(QStringLiteral("gnome-keyring-daemon"),
                  {QStringLiteral("--foreground"), QStringLiteral("--unlock"), QStringLiteral("--components=secrets")});
    ASSERT_TRUE(keyring.waitForStarted());
    keyring.write("keyring-test");
    keyring.closeWriteChannel();
    EXPECT_TRUE(waitUntil([&] { return landing->text() == QLatin1String("No Kalo Rooms paired") &&
                                       WindowProbe::keyringNotice(*w).isEmpty(); },
                          20000))
        << landing->text().toStdString() << " | " << WindowProbe::keyringNotice(*w).toStdString();
    EXPECT_TRUE(keychainDone(*w));
    w.reset();
    qApp->setProperty("km_api_access_token", QString());
    keyring.terminate();
    keyring.waitForFinished(5000);
}

// The simulated room paired in a keyring of its own (in_keyring.sh runs these too).
class ShellKeyringPairedRoom : public pairedroom::PairedRoom {
protected:
    void SetUp() override {
        if (qEnvironmentVariable("AVDESK_TEST_KEYRING") != QLatin1String("1"))
            GTEST_SKIP() << "run by in_keyring.sh, in a keyring of its own";
        pairedroom::PairedRoom::SetUp();
    }
    // Quits and starts again, as the operator does; true once the new window has read the stored rooms.
    bool restart(LogCapture &log) {
        window.reset();
        log.take();
        window = std::make_unique<MainWindow>(nullptr, QString::fromStdString(g_web->Domain()));
        facade = window->facade();
        auto *landing = window->findChild<QLabel *>(QStringLiteral("noRoomsLabel"));
        return landing && waitUntil([&] {
                   return WindowProbe::accountListsComplete(*window) &&
                          landing->text() == QLatin1String("No Kalo Rooms paired");
               }) &&
               keychainDone(*window);
    }
};

// The page's Unpair button takes the room out of the rooms a start pairs, as closing its tab does: the next start
// does not pair it again. Pairing it again on its page puts it back, and the start after brings it back paired.
TEST_F(ShellKeyringPairedRoom, ARoomUnpairedOnItsPageIsNotPairedAgainByTheNextStart) {
    const QString pairLine = QStringLiteral("debug:PairRoom for roomId: room-1");
    LogCapture log;
    KRPageWidget *page = window->GetKRPageWidget("room-1");
    ASSERT_TRUE(page && page->isPaired());
    page->findChild<QPushButton *>("unpairButton")->click();
    ASSERT_FALSE(page->isPaired());
    EXPECT_EQ(roomTabs(*window), QStringList{"room-1"}) << "the page stays, unpaired";
    page->pairButtonPressed();
    ASSERT_TRUE(keychainDone(*window));

    ASSERT_TRUE(restart(log));
    EXPECT_TRUE(log.take().contains(pairLine)) << "paired again by the operator: the start pairs it";
    page = window->GetKRPageWidget("room-1");
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(waitUntil([&] { return page->isPaired(); }, 20000)) << "paired and connected after the start";

    page->findChild<QPushButton *>("unpairButton")->click();
    ASSERT_TRUE(keychainDone(*window));
    ASSERT_TRUE(restart(log));
    EXPECT_FALSE(log.take().contains(pairLine)) << "unpaired by the operator: no start pairs it";
    EXPECT_EQ(window->GetKRPageWidget("room-1"), nullptr);
    EXPECT_TRUE(roomTabs(*window).isEmpty());
}

} // namespace
