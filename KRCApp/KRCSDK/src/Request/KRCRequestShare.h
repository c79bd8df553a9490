#pragma once
// Sharing in the room's meeting: stopping the room's share, the capture-card and camera shares, the sharing
// instructions, the meeting's share settings, pinning and muting shares, the HDMI options, slide control, documents
// sharing and the answer to an incoming-share alert. Each operation is one meeting request; non-zero when the room
// session took it.

#include <pmx/CStringT.h>

#include "KaloPresence/kalobox_control.pb.h"
#include "Request/KRCRequest.h"
#include "Util/KRCMeetingQueryRecords.h"
#include "Util/KRCRoomDisplayRecords.h"
#include "Util/KRCSharingEnums.h"
#include "Util/KRCSharingRecords.h"

namespace KRC {

class KRCRequestShare : public KRCRequest {
public:
    using KRCRequest::KRCRequest;

    int StopSharing();
    int StopKRWSharing();
    // Stops the meeting's share (onKRW 0) or the whiteboard device's (non-zero).
    int StopSharing(int onKRW);
    int ShareBlackMagic(int start, int viewLocally);
    int ShowSharingInstruction(int show, KRCSharingInstructionDisplayState state, int switchToMeeting);
    int EnableMultiShare(int enable);
    int SetMeetingShareSetting(KRCMeetingSharePrivilegeType type);
    int SetMeetingShareViewPrivilege(KRCMeetingShareViewPrivilege privilege);
    int ShowPinShareInstruction(int show);
    int PinShare(const KRCShareSource &source, int screenIndex, int confirmed);
    int PinKRWShare(const KRCShareSource &source, int screenIndex);
    int PinShare(int onKRW, const KRCShareSource &source, int screenIndex, int confirmed);
    int MuteShareAudio(const KRCShareSource &source, int mute);
    int EnableHDMI60FPSShare(int enable);
    int EnableHDMIShareAudioPlayback(int enable);
    int ShareCamera(int start, Pmx::CStringT<char> deviceId);
    int ShareToBreakoutRooms(int start);
    int PinIncomingMeetingShare(const KRCShareSource &source, int pin);
    int ControlSlide(int userID, int shareSourceID, KRCSlideOperationType operation);
    int AllowParticipantsShareDocs(int allow);
    int ChangeDocsSharePrivilege(KRCDocsSharePrivilegeType type);
    int ChangeDocsInitiatePrivilege(KRCDocsInitiatePrivilegeType type);
    // Null arguments leave their fields out; the settings message is sent in every case.
    int MakeChangeDocsShareSettingsRequest(int *allow, KRCDocsSharePrivilegeType *sharePrivilege,
                                           KRCDocsInitiatePrivilegeType *initiatePrivilege);
    int ConfirmSwitchToIncomingShare(const KRCShareSource &source, int confirm, KRCCurrentShareType currentShareType);
};

} // namespace KRC
