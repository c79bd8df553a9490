#include "DataBase/ThirdKRC/ThirdKRCDataBase.h"

#include "Util/KRCLog.h"
#include "Util/KRCRecordDump.h"

namespace KRC {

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
    m_db->set_error_callback([maskedPath](int error, KMDB::Statement *) {
        KRC_LOG_PLAIN(4) << "ThirdKRCDataBase error_callback: " << error << " db path:" << maskedPath;
    });

    if (!m_db->Open(m_path)) {
        KRC_LOG(4) << "ThirdKRCDataBase::Init db open failed : " << TextLengthNote(path);
        return false;
    }
    m_settings.Init(m_db.get());
    m_roomList.Init(m_db.get());
    m_roomInfo.Init(m_db.get());

    if (!m_meta.Init(m_db.get(), m_version, m_compatibleVersion)) {
        KRC_LOG(4) << "Unable to init the meta table.";
        m_db->Close();
        return false;
    }
    const int fileCompatible = m_meta.GetCompatibleVersionNumber();
    if (fileCompatible > m_version) {
        KRC_LOG(4) << "database is too new, current version: " << m_version << " compatible version:" << fileCompatible;
        m_db->Close();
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
