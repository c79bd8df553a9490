#pragma once
// Addresses and switches the program reads from its environment, so a test or the demo can point it
// at the fake web on loopback. Every value has the production default.
//
//   AVDESK_WEB_DOMAIN     the maker's main web address (also the browser sign-in host)
//   AVDESK_TOKEN_SERVICE  the partner token service (code exchange, token refresh, landing page)
//   AVDESK_REST_API       the maker's REST API
//   AVDESK_OAUTH_CLIENT   the OAuth client identifier of the program
//   AVDESK_CA_FILE        extra certificate authorities (PEM) to trust besides the system's

#include <QString>
#include <QUrl>

class QNetworkAccessManager;
class QObject;

class AppSettings {
public:
    static QString defaultWebDomain();
    static QString tokenServiceBase();
    static QString restApiBase();
    static QString oauthClientId();

    // The authorize page of the browser sign-in, with the landing page of the token service as the
    // redirect address.
    static QUrl authorizeUrl();

    // Every web request of the program goes through a manager made here: a transfer that moves no data for
    // transferTimeoutMs() ends with a time-out error.
    static QNetworkAccessManager *newNetworkAccess(QObject *parent);
    static int transferTimeoutMs();
    // For tests: the time-out of managers made from now on.
    static void setTransferTimeoutMs(int ms);

    // Adds the authorities of AVDESK_CA_FILE to the default TLS configuration. Verification stays on.
    // False when the variable names a file without a certificate.
    static bool trustExtraAuthorities();
};
