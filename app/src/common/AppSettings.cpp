#include "common/AppSettings.h"

#include <QNetworkAccessManager>
#include <QSslCertificate>
#include <QSslConfiguration>

namespace {

QString fromEnv(const char *name, const char *fallback) {
    const QString value = qEnvironmentVariable(name);
    return value.isEmpty() ? QString::fromLatin1(fallback) : value;
}

int g_transferTimeoutMs = 30000;

QString withoutTrailingSlash(QString s) {
    while (s.endsWith(QLatin1Char('/')))
        s.chop(1);
    return s;
}

} // namespace

QString AppSettings::defaultWebDomain() {
    return withoutTrailingSlash(fromEnv("AVDESK_WEB_DOMAIN", "https://web.kalorooms.example"));
}

QString AppSettings::tokenServiceBase() {
    return withoutTrailingSlash(fromEnv("AVDESK_TOKEN_SERVICE", "https://auth.partner.kalorooms.example"));
}

QString AppSettings::restApiBase() {
    return withoutTrailingSlash(fromEnv("AVDESK_REST_API", "https://api.kalorooms.example"));
}

QString AppSettings::oauthClientId() { return fromEnv("AVDESK_OAUTH_CLIENT", "Qm7TbRxn2VcKdH9pLsZ3e"); }

QUrl AppSettings::authorizeUrl() {
    const QUrl service(tokenServiceBase());
    QString host = service.host();
    if (service.port() > 0) host += QLatin1Char(':') + QString::number(service.port());
    const QString text = defaultWebDomain() + QStringLiteral("/oauth/authorize?client_id=") + oauthClientId() +
                         QStringLiteral("&response_type=code&redirect_uri=https%3A%2F%2F") + host +
                         QStringLiteral("%2Floginsuccess?app=CAVKRC");
    return QUrl(text, QUrl::StrictMode);
}

bool AppSettings::trustExtraAuthorities() {
    const QString file = qEnvironmentVariable("AVDESK_CA_FILE");
    if (file.isEmpty()) return true;
    const QList<QSslCertificate> extra = QSslCertificate::fromPath(file, QSsl::Pem);
    if (extra.isEmpty()) return false;
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    QList<QSslCertificate> cas = config.caCertificates();
    cas.append(extra);
    config.setCaCertificates(cas);
    QSslConfiguration::setDefaultConfiguration(config);
    return true;
}

QNetworkAccessManager *AppSettings::newNetworkAccess(QObject *parent) {
    auto *manager = new QNetworkAccessManager(parent);
    manager->setTransferTimeout(g_transferTimeoutMs);
    return manager;
}

int AppSettings::transferTimeoutMs() { return g_transferTimeoutMs; }

void AppSettings::setTransferTimeoutMs(int ms) { g_transferTimeoutMs = ms; }
