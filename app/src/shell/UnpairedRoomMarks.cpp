/*
 * Keeps a set of room ids as empty files in up to three folders, which places() works out afresh
 * from the environment on each call. Marking goes through them in order and stops at the first
 * that takes every id, while reading and dropping visit each usable one, since marks may lie in
 * several. The only state held in memory is the shared folder's path. Apart from the Kept value of
 * mark(), failures pass silently.
 */
#include "shell/UnpairedRoomMarks.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace UnpairedRoomMarks {
namespace {

QString g_sharedFolder = QStringLiteral("/var/tmp");

struct Place {
    QString folder;
    Kept kept;
    bool mustBeOwn; // in a folder others may write: used only while it is the user's alone
};

// Empty when neither the variable nor the home is an absolute path; places() then leaves out both
// lasting folders.
QString stateFolder() {
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (!QDir::isAbsolutePath(state)) {
        const QString home = QDir::homePath();
        if (!QDir::isAbsolutePath(home)) return QString();
        state = home + QStringLiteral("/.local/state");
    }
    return state + QStringLiteral("/Custom AV for Kalo Rooms Controller");
}

QList<Place> places() {
    QList<Place> list;
    const QString state = stateFolder();
    if (!state.isEmpty()) {
        list.append({state + QStringLiteral("/unpaired-rooms"), Kept::Lasting, false});
        // The first 16 hex digits (8 bytes) of the digest keep two state homes of one user apart
        // in the shared folder.
        const QByteArray hash = QCryptographicHash::hash(state.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
        list.append(
            {g_sharedFolder + QStringLiteral("/avdesk-unpaired-rooms-%1-").arg(::geteuid()) + QString::fromLatin1(hash),
             Kept::Lasting, true});
    }
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (QDir::isAbsolutePath(runtime))
        list.append({runtime + QStringLiteral("/avdesk-unpaired-rooms"), Kept::ThisSession, false});
    return list;
}

// A folder no one but the user may enter or change, and no link to one.
bool ownFolder(const QString &folder) {
    // lstat describes a link itself, not its target. The mask covers group and others: 0700
    // passes, 0750 leaves 050 and fails.
    struct stat info {};
    return ::lstat(QFile::encodeName(folder).constData(), &info) == 0 && S_ISDIR(info.st_mode) &&
           info.st_uid == ::geteuid() && (info.st_mode & 077) == 0;
}

// The place's folder when it can hold marks: made when missing (0700).
bool usable(const Place &place, bool make) {
    const QByteArray path = QFile::encodeName(place.folder);
    if (make) {
        if (!place.mustBeOwn) QDir().mkpath(QFileInfo(place.folder).path());
        // A folder that already exists is accepted here, as the checks below decide whether it can
        // be used.
        if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST) return false;
    }
    if (place.mustBeOwn) return ownFolder(place.folder);
    return QFileInfo(place.folder).isDir();
}

// Hex keeps an id's slashes and dots out of the file name: "r1" becomes "7231". An empty result
// means the id gets no mark.
QString markName(const QString &roomId) {
    const QByteArray id = roomId.toUtf8();
    if (id.isEmpty() || id.size() > kMaxIdBytes) return QString();
    return QString::fromLatin1(id.toHex());
}

// The folder's entries reach the disk with it: a mark made is there after a crash.
void syncFolder(const QByteArray &folder) {
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool makeMarks(const Place &place, const QStringList &roomIds) {
    if (!usable(place, true)) return false;
    bool all = true;
    for (const QString &id : roomIds) {
        const QString name = markName(id);
        const QByteArray path = QFile::encodeName(place.folder + QLatin1Char('/') + name);
        // Without O_EXCL, marking a room twice succeeds; O_NOFOLLOW refuses a link under the
        // mark's name.
        const int fd =
            name.isEmpty() ? -1 : ::open(path.constData(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        // One failed id does not stop the rest. The false result sends mark() to the next place,
        // and marks made here stay for marked() to find.
        if (fd < 0) {
            all = false;
            continue;
        }
        ::close(fd);
    }
    syncFolder(QFile::encodeName(place.folder));
    return all;
}

} // namespace

Kept mark(const QStringList &roomIds) {
    for (const Place &place : places())
        if (makeMarks(place, roomIds)) return place.kept;
    return Kept::Nowhere;
}

void drop(const QStringList &roomIds) {
    for (const Place &place : places()) {
        if (!usable(place, false)) continue;
        bool removed = false;
        // The removal stands left of the ||, so it runs for each id even after an earlier one
        // succeeded.
        for (const QString &id : roomIds)
            if (const QString name = markName(id); !name.isEmpty())
                removed = QFile::remove(place.folder + QLatin1Char('/') + name) || removed;
        if (removed) syncFolder(QFile::encodeName(place.folder));
    }
}

void dropAll() { drop(marked()); }

QStringList marked() {
    QStringList ids;
    for (const Place &place : places()) {
        if (!usable(place, false)) continue;
        const QStringList names =
            QDir(place.folder)
                .entryList(QDir::Files | QDir::NoSymLinks | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
        for (const QString &name : names) {
            if (ids.size() >= kMaxMarks) return ids;
            if (name.size() % 2 != 0 || name.size() > kMaxIdBytes * 2) continue;
            const QByteArray raw = QByteArray::fromHex(name.toLatin1());
            // A name that is not all hex decodes to fewer bytes.
            if (raw.size() * 2 != name.size() || raw.isEmpty()) continue;
            const QString id = QString::fromUtf8(raw);
            // A room marked in two places is listed once.
            if (!ids.contains(id)) ids << id;
        }
    }
    return ids;
}

// Takes effect at the next call, which no longer looks under the former folder.
void setSharedFolder(const QString &folder) { g_sharedFolder = folder; }

} // namespace UnpairedRoomMarks
