#include "FuzzSession.h"

#include <cstdio>
#include <cstdlib>

#include "Common/KRCServiceManager.h"
#include "FuzzQuiet.h"
#include "KRService/KRCKaloRoomsService.h"
#include "KaloPresence/kalobox_control.pb.h"
#include "Network/KRCConnectionChannel.h"
#include "RoomEnvelope.h"
#include "SealedLink.h"
#include "Util/KRCNotificationCenter.h"
#include "webservice/ITXWebServiceAPI.h"

namespace fuzzsession {

void CoreUp() {
    static const bool up = [] {
        // Parse failures (invalid UTF-8 in a string) are logged by the protobuf runtime to stderr: quiet. The core's
        // own log is on (FuzzRun.h), as the product runs.
        FuzzQuietLogs();
        KRC::KRCServiceManager::SharedInstance();
        return KRC::KRCConnectionChannel::GetTXWebService() != nullptr;
    }();
    if (!up) {
        std::fprintf(stderr, "the web-service module did not load (it is looked for beside the program)\n");
        std::abort();
    }
}

PairedSession::PairedSession(const char *room)
    : kicks(std::make_shared<KickRecorder>()), m_session(std::make_unique<KRC::KRCKaloRoomsService>(room, 0)) {
    benchsealed::HoldKey(*m_session);
    // As a link that sent its handshake: the room's verify and init answers are awaited (their requests carried no
    // id), so the first of each is read as a link reads it, and the rest as copies.
    m_session->AwaitingHandshakeAnswer(KRC::KRCPtEventVerifyConnect, Pmx::CStringT<char>());
    m_session->AwaitingHandshakeAnswer(KRC::KRCPtEventInitConnect, Pmx::CStringT<char>());
    m_session->GetPreMeetingHelper()->AddSink(kicks);
    m_session->GetNotificationCenter()->AddObserver("nnProtoDataBeforeParse", this, [this](KRC::KRCNotification *n) {
        framed.push_back(static_cast<KRC::KRCValueNotification<Pmx::CStringT<char>> *>(n)->GetValue().str());
        if (duringDispatch) {
            // Once: a message received from inside the handling of another handles its own dispatch alone.
            const std::function<void()> call = std::move(duringDispatch);
            duringDispatch = nullptr;
            call();
        }
    });
}

PairedSession::~PairedSession() {
    m_session->GetNotificationCenter()->RemoveObserver("nnProtoDataBeforeParse", this);
    m_session.reset();
}

int PairedSession::Receive(const std::string &bytes) {
    return m_session->ParseData(bytes.data(), static_cast<unsigned int>(bytes.size()));
}

void PairedSession::RequireGcm(bool gcm) {
    KRC::KRCRoomConnectionInfo info = m_session->GetConnectionInfo();
    info.isSupportAESGCM = info.isRequireAESGCM = gcm ? 1 : 0;
    TX_webservice::KREncryptionInfo encryption; // the key HoldKey gave the link
    encryption.aesKey = Pmx::CStringT<char>(benchsealed::kKey);
    encryption.aesIV = Pmx::CStringT<char>(benchsealed::kKey.substr(0, 16));
    m_session->SetupKaloRoomConnection(m_session->GetConnectionType(), info, encryption);
}

std::string Sealed(const std::string &plaintext, bool gcm) {
    if (gcm) return benchsealed::Sealed(plaintext);
    return roomsim::EncryptedEnvelope(plaintext, benchsealed::kKey, benchsealed::kKey.substr(0, 16),
                                      us::kalo::kalopresence::EncryptedMessage::AES);
}

} // namespace fuzzsession
