#include "DataBase/ThirdKRC/ThirdKRCDataBase.h"

#include "Util/KRCLog.h"
#include "Util/KRCRecordDump.h"

#include <ctime>

#include <unistd.h>

namespace KRC {
namespace {

// ".unreadable-" and the local date and time, e.g. ".unreadable-20261230-184501".
// A name already taken (a second refusal within the second) gets "-2", "-3" and so on.
std::string SetAsideSuffix(const std::string &path) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    const size_t n = std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    const std::string dated = std::string(".unreadable-") + std::string(text, n);
    std::string suffix = dated;
    for (int i = 2; i < 100 && ::access((path + suffix).c_str(), F_OK) == 0; ++i)
        suffix = dated + "-" + std::to_string(i);
    return suffix;
}

} // namespace

ThirdKRCDataBase::ThirdKRCDataBase() = default;
// The handle goes first (closing the file), before the path and the meta table; no Close() of our own.
ThirdKRCDataBase::~ThirdKRCDataBase() { m_db.reset(); }

bool ThirdKRCDataBase::Init(const Pmx::CStringT<char> &path, KMDB::EncryptionMode mode,
                            const Pmx::CStringT<char> &keyText, const KMDB::GetEncDBKeyParams_s &keyParams) {
    if (!m_db) {
        KMDB::DatabaseOptions options;
        options.mode = mode;
        options.keyText = keyText.str();
        options.keyParams = keyParams;
        m_db = std::make_unique<KMDB::Database>(std::move(options));
    }
    if (path.empty()) return false;
    m_path = Pmx::FilePath(path.str());

    const Pmx::CStringT<char> maskedPath = TextLengthNote(path);
    m_db->set_error_callback([this, maskedPath](int error, KMDB::Statement *) {
        m_lastError = error;
        if (StillHeldOnReading()) return;
        KRC_LOG_PLAIN(4) << "ThirdKRCDataBase error_callback: " << error << " db path:" << maskedPath;
    });

    if (OpenFile(path)) return true;
    // A file that cannot be read as it is would refuse every pairing made from now on, at every
    // start: it is kept under a dated name and a fresh one started.
    const int error = m_lastError;
    if (KMDB::Database::IsBusyError(error)) {
        // Another process holds the file: nothing says it is damaged. It stays as it is and is read
        // again while this run goes on (ReadAgain); until then no pairing made is kept in it.
        m_held = true;
        KRC_LOG(4) << "The controller database is held by another process (error " << error
                   << "), it is left as it is and read again once it is let go: no pairing made until then is kept";
        return false;
    }
    const std::string suffix = SetAsideSuffix(m_path.value());
    if (!m_db->SetUnreadableFileAside(m_path, suffix, error)) return false;
    m_setAside = true;
    KRC_LOG(4) << "The controller database cannot be read (error " << error << "), it is kept as "
               << ThirdKRCDataBase::kFileName << suffix
               << " and a fresh one is started: every room paired before must be paired again";
    return OpenFile(path);
}

bool ThirdKRCDataBase::ReadAgain() {
    if (!m_held || !m_db) return false;
    const Pmx::CStringT<char> path(m_path.value());
    m_readingAgain = true;
    const bool opened = OpenFile(path, 0);
    m_readingAgain = false;
    if (opened) {
        m_held = false;
        KRC_LOG(2) << "The controller database is let go by the process that held it, and is read";
        return true;
    }
    if (KMDB::Database::IsBusyError(m_lastError)) return false;
    // Not the lock any more: what the file has now (damaged, too new) is for the next start to judge, as it is.
    m_held = false;
    KRC_LOG(4) << "The controller database, let go, cannot be opened (error " << m_lastError
               << "): it is left as it is for the next start";
    return false;
}

bool ThirdKRCDataBase::OpenFile(const Pmx::CStringT<char> &path, int lockWaitMs) {
    m_lastError = 0;
    if (!m_db->Open(m_path, lockWaitMs)) {
        if (!StillHeldOnReading()) KRC_LOG(4) << "ThirdKRCDataBase::Init db open failed : " << TextLengthNote(path);
        return false;
    }
    m_settings.Init(m_db.get());
    m_roomList.Init(m_db.get());
    m_roomInfo.Init(m_db.get());

    if (!m_meta.Init(m_db.get(), m_version, m_compatibleVersion)) {
        if (!StillHeldOnReading()) KRC_LOG(4) << "Unable to init the meta table.";
        m_db->Close();
        return false;
    }
    const int fileCompatible = m_meta.GetCompatibleVersionNumber();
    if (fileCompatible > m_version) {
        KRC_LOG(4) << "database is too new, current version: " << m_version << " compatible version:" << fileCompatible;
        m_db->Close();
        m_lastError = 0; // a later version's file is that version's: never set aside
        return false;
    }
    if (!m_settings.CreateTable()) {
        KRC_LOG(4) << "create ThirdSettings failed";
        m_db->Close();
        return false;
    }
    if (!m_roomList.CreateTable()) {
        KRC_LOG(4) << "create ThirdRoomList failed";
        m_db->Close();
        return false;
    }
    if (!m_roomInfo.CreateTable()) {
        KRC_LOG(4) << "create ThirdRoomInfo failed";
        m_db->Close();
        return false;
    }
    // The file is ours: its log files are kept for the next start.
    m_db->KeepLogFilesAtClose();
    return true;
}

} // namespace KRC
