#pragma once
// Request handlers of the room feature calls (bio gallery of a meeting, feature geofence, Plexaro
// token verification) and of the whiteboard-owner changes (by e-mail, by QR code): inputs under
// request, outputs under response.

#include <cstdint>
#include <map>
#include <vector>

#include <pmx/CStringT.h>
#include <pmx/OptionalField.h>
#include <webservice/CallbackableEntity.h>

namespace kWebService_Biz {

// The numbers of a feature code travel as 4-byte floats on the wire; they are held as floats so
// that none is truncated on the way in or out.
struct KRBioGalleryVerifyItem {
    Pmx::CStringT<char> featureCodeId;
    std::vector<float> values;
    Pmx::OptionalField<float> score;
};

struct KRBioGalleryIdentifyItem {
    int32_t kind = 0;
    Pmx::CStringT<char> userEmail;
    Pmx::CStringT<char> userJid;
    std::vector<float> values;
    Pmx::OptionalField<float> score;
};

struct KRBioGalleryParams {
    Pmx::OptionalField<int32_t> type;
    Pmx::OptionalField<Pmx::CStringT<char>> version;
    Pmx::OptionalField<int32_t> reqEvent;
    Pmx::OptionalField<int32_t> resEvent;
};

struct KRBioGalleryItem {
    Pmx::OptionalField<Pmx::CStringT<char>> featureCodeId;
    std::vector<float> values;
};

class kKRGetBioGalleryRequestHandler : public TX_webservice::CallbackableEntity {
public:
    struct {
        int32_t option = 0;
        Pmx::CStringT<char> version;
        int32_t type = 0;
        int32_t reqEvent = 0;
        Pmx::CStringT<char> meetingNumber;
        Pmx::CStringT<char> mmrToken;
        Pmx::CStringT<char> eventId;
        Pmx::CStringT<char> originalMeetingNumber;
        Pmx::CStringT<char> notSent1;
        Pmx::CStringT<char> notSent2;
        Pmx::CStringT<char> companionUserJmak;
        std::vector<KRBioGalleryVerifyItem> verifyItems;
        std::vector<Pmx::CStringT<char>> loadFeatureCodeIds;
        std::vector<Pmx::CStringT<char>> downloadedFeatureCodeIds;
        std::vector<KRBioGalleryIdentifyItem> identifyItems;
        int32_t retryTimes = 0;
    } request;
    struct {
        KRBioGalleryParams params;
        std::vector<KRBioGalleryItem> items;
        Pmx::OptionalField<int32_t> meetingInviteeAmount;
        Pmx::OptionalField<int32_t> galleryUnavailableAmount;
        Pmx::OptionalField<int32_t> canDownloadFeatureCode;
    } response;
};

class kKRQueryFeatureGeofenceRequestHandler : public TX_webservice::CallbackableEntity {
public:
    struct {
        int32_t option = 0;
        std::vector<Pmx::CStringT<char>> featureIds;
        int32_t retryTimes = 0;
    } request;
    struct {
        std::map<Pmx::CStringT<char>, Pmx::CStringT<char>> options;
    } response;
};

class kKRChangeWhiteBoardOwnerByEmailRequestHandler : public TX_webservice::CallbackableEntity {
public:
    struct {
        Pmx::CStringT<char> claimUserJid;
        Pmx::CStringT<char> notSent;
        Pmx::CStringT<char> docName;
        Pmx::CStringT<char> docId;
        Pmx::CSensitiveStringT<char> ptWBToken;
        bool useConfWBToken = false;
    } request;
};

class kKRChangeWhiteBoardOwnerByQRRequestHandler : public TX_webservice::CallbackableEntity {
public:
    struct {
        Pmx::CStringT<char> meetingId;
        Pmx::CStringT<char> docId;
    } request;
    struct {
        bool isSucc = false;
        uint32_t errorCode = 0;
        Pmx::CStringT<char> errorMsg;
    } response;
};

class kKRVerifyPlexaroTokenHandler : public TX_webservice::CallbackableEntity {
public:
    struct {
        int32_t option = 0;
        Pmx::CSensitiveStringT<char> token;
    } request;
    struct {
        int32_t result = 0;
    } response;
};

} // namespace kWebService_Biz
