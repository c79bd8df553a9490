#include "shell/UnpairedRoomMarks.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

namespace UnpairedRoomMarks {
namespace {

QString folder() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (runtime.isEmpty() || !QDir::isAbsolutePath(runtime)) return QString();
    return runtime + QStringLiteral("/avdesk-unpaired-rooms");
}

QString markName(const QString &roomId) {
    const QByteArray id = roomId.toUtf8();
    if (id.isEmpty() || id.size() > kMaxIdBytes) return QString();
    return QString::fromLatin1(id.toHex());
}

} // namespace

bool mark(const QStringList &roomIds) {
    const QString dir = folder();
    if (dir.isEmpty() || !QDir().mkpath(dir)) return false;
    QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    bool all = true;
    for (const QString &id : roomIds) {
        const QString name = markName(id);
        QFile file(dir + QLatin1Char('/') + name);
        all = !name.isEmpty() && file.open(QIODevice::WriteOnly) && all;
    }
    return all;
}

void drop(const QStringList &roomIds) {
    const QString dir = folder();
    if (dir.isEmpty()) return;
    for (const QString &id : roomIds)
        if (const QString name = markName(id); !name.isEmpty()) QFile::remove(dir + QLatin1Char('/') + name);
}

void dropAll() { drop(marked()); }

QStringList marked() {
    QStringList ids;
    const QString dir = folder();
    if (dir.isEmpty()) return ids;
    const QStringList names = QDir(dir).entryList(QDir::Files | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    for (const QString &name : names) {
        if (ids.size() >= kMaxMarks) break;
        if (name.size() % 2 != 0 || name.size() > kMaxIdBytes * 2) continue;
        const QByteArray raw = QByteArray::fromHex(name.toLatin1());
        // A name that is not all hex decodes to fewer bytes.
        if (raw.size() * 2 == name.size() && !raw.isEmpty()) ids << QString::fromUtf8(raw);
    }
    return ids;
}

} // namespace UnpairedRoomMarks
