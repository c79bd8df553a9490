/*
 * Builds the envelope in two steps: EncryptedEnvelope encrypts the plaintext, then EnvelopeAround
 * wraps the payload and alone decides whether the algorithm field is written.
 */
#include "RoomEnvelope.h"

#include "KaloPresence/kalobox_control.pb.h"
#include "RoomCrypto.h"

namespace roomsim {

namespace pb = us::kalo::kalopresence;

std::string EnvelopeAround(const std::string &encrypted, int algorithm) {
    pb::KaloPresenceMessage message;
    message.set_type(pb::KaloPresenceMessage::ENCRYPTED_MESSAGE);
    pb::EncryptedMessage *envelope = message.mutable_encrypted_message();
    if (algorithm >= 0) envelope->set_algorithm(static_cast<pb::EncryptedMessage::Algorithm>(algorithm));
    envelope->set_encrypted_data(encrypted);
    return message.SerializeAsString();
}

std::string EncryptedEnvelope(const std::string &plaintext, const std::string &key, const std::string &iv,
                              int algorithm) {
    // The payload's kind hangs on 0 alone, so -1 yields a GCM payload whose envelope names no
    // algorithm; iv is used only for CBC.
    std::string payload;
    if (algorithm == 0)
        crypto::CbcEncrypt(plaintext, key, iv, payload);
    else
        crypto::GcmEncrypt(plaintext, key, payload);
    return EnvelopeAround(payload, algorithm);
}

} // namespace roomsim
