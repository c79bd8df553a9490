// avdesk: start-up of the operator's program.

#include <cstdlib>

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStyleFactory>
#include <QTextStream>
#include <QUrlQuery>

#include "IKRCSDK.h"
#include "common/AppLog.h"
#include "common/AppSettings.h"
#include "common/RestReplies.h"
#include "dialogs/CheckBoxItemDelegate.h"
#include "dialogs/SettingsWidget.h"
#include "shell/ControllerApplicationEventFilter.h"
#include "shell/MainWindow.h"
#include "shell/StartupArguments.h"
#include "shell/StopSignals.h"

// The longest wait at quitting for keychain writes in flight.
constexpr int kQuitKeychainWaitMs = 5000;

// A Qt message handler that appends every message to KRCustomAVControllerLog.txt beside the program.
void myMessageHandler(QtMsgType type, const QMessageLogContext &, const QString &msg) {
    QString line;
    switch (type) {
    case QtDebugMsg:
        line = QStringLiteral("Debug: %1").arg(msg);
        break;
    case QtWarningMsg:
        line = QStringLiteral("Warning: %1").arg(msg);
        break;
    case QtCriticalMsg:
        line = QStringLiteral("Critical: %1").arg(msg);
        break;
    case QtInfoMsg:
        line = QStringLiteral("Info: %1").arg(msg);
        break;
    case QtFatalMsg:
        // A fatal message ends the process at once: its line is never written.
        line = QStringLiteral("Fatal: %1").arg(msg);
        std::abort();
    }
    QFile file(QCoreApplication::applicationDirPath() + QStringLiteral("/KRCustomAVControllerLog.txt"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) return;
    QTextStream out(&file);
    out << line << Qt::endl;
}

// A Qt message handler that drops every message.
void disableConsoleOutputsMessageHandler(QtMsgType, const QMessageLogContext &, const QString &) {}

// Blocking exchange of an authorization code at the token service; empty on any failure. The
// program signs in through the facade's exchange instead.
QString convertAccessCodeToAccessToken(QString code) {
    QEventLoop loop;
    QNetworkAccessManager manager;
    manager.setTransferTimeout(AppSettings::transferTimeoutMs());
    QUrl url(AppSettings::tokenServiceBase() + QStringLiteral("/authorize"));
    url.setQuery(QStringLiteral("product=CAVKRC"));
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    QNetworkReply *reply = manager.post(request, QJsonDocument(QJsonObject{{QStringLiteral("code"), code}}).toJson());
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    reply->deleteLater();
    if (reply->error() != QNetworkReply::NoError) return QString();
    bool parsed = false;
    return RestReplies::accessToken(reply->readAll(), &parsed);
}

int main(int argc, char *argv[]) {
    StartupArguments::prepareQt();
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));

    QApplication app(argc, argv);
    // Shipped widget classes that no window of the program creates by itself.
    qRegisterMetaType<CheckBoxItemDelegate *>();
    qRegisterMetaType<SettingsWidget *>();
    QApplication::setApplicationName(QStringLiteral("Custom AV for Kalo Rooms Controller"));
    auto *filter = new ControllerApplicationEventFilter(&app);
    app.installEventFilter(filter);

    QFile style(QStringLiteral(":/styles/app_style.qss"));
    if (style.open(QIODevice::ReadOnly | QIODevice::Text)) {
        app.setStyleSheet(QString::fromUtf8(style.readAll()));
        style.close();
    }
    AppSettings::trustExtraAuthorities();

    const StartupArguments args = StartupArguments::parse(argc, argv, AppSettings::defaultWebDomain());
    if (!args.accessToken.isEmpty()) app.setProperty("km_api_access_token", args.accessToken);

    // A stop by a signal (SIGTERM, SIGINT, a hang-up, ...) quits as the menu does, through the same end of main
    // below; one that comes while the window is still being made is taken once the event loop runs.
    StopSignals stops;
    QObject::connect(&stops, &StopSignals::stopRequested, &app, [](int signal) {
        AppLog::info(QStringLiteral("stopped by signal %1").arg(signal));
        QCoreApplication::quit();
    });
    auto *window = new MainWindow(nullptr, args.webDomain);
    const int result = app.exec();
    // Quitting ended the event loop: a keychain write still running is let finish, the rooms are unpaired with
    // the window, and the SDK is closed, its log with it.
    window->finishKeychainWrites(kQuitKeychainWaitMs);
    delete window;
    KRCSDK::IKRCSDKForVelmora::DestroyInstance();
    return result;
}
