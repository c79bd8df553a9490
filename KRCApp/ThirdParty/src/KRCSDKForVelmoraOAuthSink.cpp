/*
 * Turns the core's OAuth answers into calls on the public layer. The room list is copied into
 * public structs and goes straight to the registered sink, while a pairing outcome goes to the
 * root, which finds the room object by id and lets it tell its own sink. The list needs
 * RegisterSDKSink to have been called; when a receiver is missing, the event ends in a log line.
 */
#include "KRCSDKForVelmoraOAuthSink.h"

#include "IKRCSDKSink.h"
#include "KRCSDK.h"
#include "KRCSDKLog.h"

namespace KRCSDK {

void KRCSDKForVelmoraOAuthSink::OAuth_OnListKaloRoomsDone(unsigned int result,
                                                          const std::vector<KRC::KRCOpenAPIRoomInfo> &rooms) {
    // An empty room list is still delivered, so the application learns the result code either way.
    std::vector<OpenAPIRoomInfo> roomList;
    roomList.reserve(rooms.size());
    for (const KRC::KRCOpenAPIRoomInfo &room : rooms)
        roomList.push_back(OpenAPIRoomInfo{room.roomId.str(), room.roomName.str(), room.location.str()});
    if (m_pVelmoraSdkSink)
        m_pVelmoraSdkSink->OAuth_OnListKaloRoomsDone(result, roomList);
    else
        KRC_TP_UNSAFE_NULL(this, "OAuth_OnListKaloRoomsDone", "m_pVelmoraSdkSink",
                           "OAuth_OnListKaloRoomsDone(result, roomList)");
}

void KRCSDKForVelmoraOAuthSink::OAuth_OnPairRoomOverLANDone(int result, const Pmx::CStringT<char> &roomID) {
    if (KRCSDK *root = KRCSDK::ExistingInstance())
        root->OAuth_OnPairRoomOverLANDone(result, roomID);
    else
        KRC_TP_UNSAFE_NULL(this, "OAuth_OnPairRoomOverLANDone", "KRCSDK::SharedInstance()",
                           "OAuth_OnPairRoomOverLANDone(result, roomID)");
}

void KRCSDKForVelmoraOAuthSink::OAuth_OnPairRoomOverWANDone(int result, const Pmx::CStringT<char> &roomID) {
    if (KRCSDK *root = KRCSDK::ExistingInstance())
        root->OAuth_OnPairRoomOverWANDone(result, roomID);
    else
        KRC_TP_UNSAFE_NULL(this, "OAuth_OnPairRoomOverWANDone", "KRCSDK::SharedInstance()",
                           "OAuth_OnPairRoomOverWANDone(result, roomID)");
}

} // namespace KRCSDK
