#include "shell/KeyringProbe.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QPointer>

namespace {
const QString kService = QStringLiteral("org.freedesktop.secrets");
const QString kDefaultCollection = QStringLiteral("/org/freedesktop/secrets/aliases/default");

// Runs `then` with the reply once `call` is answered (or has timed out), unless `owner` is gone by then.
void onAnswer(QObject *owner, const QDBusPendingCall &call, std::function<void(const QDBusMessage &)> then) {
    auto *watcher = new QDBusPendingCallWatcher(call, owner);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, owner,
                     [watcher, then = std::move(then)](QDBusPendingCallWatcher *) {
                         watcher->deleteLater();
                         then(watcher->reply());
                     });
}
} // namespace

KeyringProbe::KeyringProbe(QObject *parent) : QObject(parent) {
    // Heard from whichever process holds the service's name, now or later.
    QDBusConnection::sessionBus().connect(kService, QStringLiteral("/org/freedesktop/secrets"),
                                          QStringLiteral("org.freedesktop.Secret.Service"),
                                          QStringLiteral("CollectionChanged"), this, SLOT(onCollectionChanged()));
}

void KeyringProbe::onCollectionChanged() { emit changed(); }

void KeyringProbe::ask(std::function<void(State)> done) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    ++m_asking;
    auto finish = [this, done = std::move(done)](State state) {
        --m_asking;
        done(state);
    };
    if (!bus.isConnected()) {
        // Told on the next turn of the loop, as every other answer is.
        QMetaObject::invokeMethod(this, [finish] { finish(State::Absent); }, Qt::QueuedConnection);
        return;
    }
    // Whether the service runs now: asking the bus starts nothing (a service the bus could start would have been
    // started by the job that failed).
    QDBusMessage owner = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
                                                        QStringLiteral("/org/freedesktop/DBus"),
                                                        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("NameHasOwner"));
    owner << kService;
    onAnswer(this, bus.asyncCall(owner, kAnswerMs), [this, bus, finish](const QDBusMessage &reply) mutable {
        if (reply.type() != QDBusMessage::ReplyMessage) return finish(State::NotAnswering);
        if (reply.arguments().value(0).toBool() == false) return finish(State::Absent);
        // A property read: the service answers it without a prompt, whatever the keyring's state.
        QDBusMessage locked = QDBusMessage::createMethodCall(kService, kDefaultCollection,
                                                             QStringLiteral("org.freedesktop.DBus.Properties"),
                                                             QStringLiteral("Get"));
        locked << QStringLiteral("org.freedesktop.Secret.Collection") << QStringLiteral("Locked");
        onAnswer(this, bus.asyncCall(locked, kAnswerMs), [finish](const QDBusMessage &answer) {
            if (answer.type() == QDBusMessage::ReplyMessage) {
                const QVariant value = answer.arguments().value(0).value<QDBusVariant>().variant();
                return finish(value.toBool() ? State::Locked : State::Open);
            }
            const QString error = answer.errorName();
            // No answer at all within the time: the service is frozen or busy.
            if (error == QLatin1String("org.freedesktop.DBus.Error.NoReply") ||
                error == QLatin1String("org.freedesktop.DBus.Error.Timeout") ||
                error == QLatin1String("org.freedesktop.DBus.Error.TimedOut"))
                return finish(State::NotAnswering);
            // It left the bus meanwhile.
            if (error == QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown") ||
                error == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner"))
                return finish(State::Absent);
            // It answered, with no default keyring (none was made yet): nothing is locked.
            finish(State::Open);
        });
    });
}

QString KeyringProbe::cause(State state) {
    switch (state) {
    case State::Locked:
        return QStringLiteral("the keyring is locked");
    case State::Absent:
        return QStringLiteral("no keyring service runs on this desktop");
    case State::NotAnswering:
        return QStringLiteral("the keyring does not answer");
    case State::Open:
        break;
    }
    return QString();
}

QString KeyringProbe::step(State state) {
    switch (state) {
    case State::Locked:
        return QStringLiteral("Unlock your keyring (your login password, or the desktop's Passwords and Keys).");
    case State::Absent:
        return QStringLiteral("Start the desktop's keyring service (a Secret Service such as GNOME Keyring).");
    case State::NotAnswering:
        return QStringLiteral("It is asked again until it answers.");
    case State::Open:
        break;
    }
    return QString();
}
