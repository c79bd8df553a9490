/*
 * Reads the machine id once at construction for the identity answers, and prepares the log
 * directory anew on each request.
 */
#include "sdk/CKRCSdkSink.h"
#include "common/AppLog.h"

#include <QDebug>
#include <QDir>
#include <QSysInfo>

CKRCSdkSink::CKRCSdkSink() : m_deviceId(QSysInfo::machineUniqueId().toStdString()) {}

CKRCSdkSink::~CKRCSdkSink() = default;

std::string CKRCSdkSink::OnGetLogDirPath() {
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    // An unset or relative value falls back to the home directory: "state" is ignored,
    // "/var/state" is kept.
    if (!state.startsWith(QLatin1Char('/'))) state = QDir::homePath() + QStringLiteral("/.local/state");
    const QString path = state + QStringLiteral("/Custom AV for Kalo Rooms Controller");
    QDir().mkpath(path);
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    AppLog::debug("PATH: " + path);
    return path.toStdString();
}
