#pragma once
// The release-note call: the entity that carries the answer of the web's release notes. Handed to
// the module's entity emitter (ITXWebServiceAPI::EmitEntity), which sends the call, reads the answer
// into it and runs its Invoke; success is non-zero once a readable answer arrived.

#include "webservice/CallbackableEntity.h"
#include "webservice/ReleaseNoteRecords.h"

namespace TX_webservice {

constexpr int32_t kReleaseNoteEntityKind = 50004;

class kReleaseNoteRequestEntity : public CallbackableEntity {
public:
    kReleaseNoteRequestEntity() : CallbackableEntity(kReleaseNoteEntityKind) { reserved = 1; }
    int32_t noteCount = 100; // how many notes are asked for
    kReleaseNoteResponse answer;
};

} // namespace TX_webservice
