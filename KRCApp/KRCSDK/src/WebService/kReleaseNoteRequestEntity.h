#pragma once
// The release-note call: the handler that carries the answer of the web's release notes. The room
// web service sends it (kReleaseNoteProtocol); success is non-zero once a readable answer arrived.

#include <webservice/CallbackableEntity.h>

#include "WebService/KRReleaseNoteRecords.h"

namespace TX_webservice {

constexpr int32_t kReleaseNoteEntityKind = 50004;

class kReleaseNoteRequestEntity : public CallbackableEntity {
public:
    kReleaseNoteRequestEntity() : CallbackableEntity(kReleaseNoteEntityKind) { reserved = 1; }
    int32_t noteCount = 100; // how many notes are asked for
    kReleaseNoteResponse answer;
};

} // namespace TX_webservice
