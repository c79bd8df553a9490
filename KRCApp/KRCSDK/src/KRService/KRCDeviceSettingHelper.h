/*
 * Declares one class that carries traffic both ways between the app and the room. Setters turn a
 * call into a room request through m_request, while getters answer from the pre-meeting context
 * without asking the room. What the room sends enters through the Handle methods, which are kept
 * by event name in m_handlers; they store what they need in the contexts and then tell m_sinks.
 * For choosing a device, a setter's result therefore says how the request went, and the new
 * current device shows up later, with a device snapshot.
 */
#pragma once
// The room's core helper for devices: follows the room's microphones, speakers and cameras, their
// volumes and tests (KRCDeviceSettingHelperDevices.cpp); for network audio (Dante) creates and destroys the room's
// local network audio device, binds meeting audio to its transmit channels, chooses the network
// audio devices behind the room's virtual microphone and speaker, keeps what the room reports in
// the pre-meeting context and tells its sinks. Registered in the room session as "KRCDeviceSetting".

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Common/EnableCreate.h"
#include "KRService/IKRCDeviceSettingHelper.h"
#include "Request/KRCRequestDeviceSetting.h"

namespace KRC {

// Forward declarations are enough here because these types appear in this header as pointers
// alone.
class KRCKaloRoomsService;
class KRCMeetingContext;
class KRCMessage;
class KRCNotification;
class KRCPreMeetingContext;

class KRCDeviceSettingHelper : public IKRCDeviceSettingHelper, public EnableCreate<KRCDeviceSettingHelper> {
public:
    // The rooms service is held as a raw pointer, so it has to outlive this helper.
    KRCDeviceSettingHelper(EnableCreate<KRCDeviceSettingHelper>::Private, KRCKaloRoomsService *roomsService);
    ~KRCDeviceSettingHelper() override;
    // Copying is ruled out: a copy would carry its own sink list and handler table while sharing
    // the same rooms service.
    KRCDeviceSettingHelper(const KRCDeviceSettingHelper &) = delete;
    KRCDeviceSettingHelper &operator=(const KRCDeviceSettingHelper &) = delete;

    // IKRCDeviceSettingHelper
    void AddSink(std::weak_ptr<IKRCDeviceSettingHelperSink> sink) override;
    // Hands out the list itself, not a copy, so a change made through the reference changes who is
    // told of later events.
    std::vector<std::weak_ptr<IKRCDeviceSettingHelperSink>> &GetSinks() { return m_sinks; }
    bool CreateLocalNetworkAudioDevice(const Text &networkDeviceName, int rxChannelCount, int txChannelCount) override;
    bool DestroyLocalNetworkAudioDevice(const Text &networkDeviceName) override;
    bool BindUserAudioConnection(int userID, const KRCLocalNetworkAudioChannelInfo &channel,
                                 SignalType signalType) override;
    bool UnbindUserAudioConnection(int userID, SignalType signalType) override;
    bool BindMixedAudioConnection(const KRCLocalNetworkAudioChannelInfo &channel, SignalType signalType) override;
    bool UnbindMixedAudioConnection(SignalType signalType) override;
    bool BindShareContentAudioConnection(const KRCLocalNetworkAudioChannelInfo &channel,
                                         SignalType signalType) override;
    bool UnbindShareContentAudioConnection(SignalType signalType) override;
    bool UnbindAllAudioConnection() override;
    bool ListAllAudioConnection() override;
    bool UnbindChannelAudio(const KRCLocalNetworkAudioChannelInfo &channel) override;
    bool ListAllUnbindChannel() override;
    bool ListVirtualAudioDevices(const Text &virtualDeviceID, const KRCVirtualAudioDevice &device) override;
    bool SelectVirtualAudioDevice(const Text &virtualDeviceID, const KRCVirtualAudioDevice &device,
                                  const Text &networkDeviceID, const KRCNetworkAudioChannelInfo *channel) override;
    bool UnselectVirtualAudioDevice(const Text &virtualDeviceID, const KRCVirtualAudioDevice &device,
                                    const Text &networkDeviceID, const KRCNetworkAudioChannelInfo *channel) override;
    bool IdentifyVirtualAudioDevice(const Text &virtualDeviceID, const KRCVirtualAudioDevice &device,
                                    const Text &networkDeviceID) override;
    bool UseDanteController(const Text &virtualDeviceID, const KRCVirtualAudioDevice &device, int use) override;
    Pmx::OptionalField<KRCNetworkAudioDevice> GetNetworkAudioDevice(const Text &virtualDeviceID,
                                                                    const Text &networkDeviceID) override;
    Pmx::OptionalField<KRCVirtualAudioDevice> GetVirtualAudioDevice(const Text &deviceID,
                                                                    KRCVirtualAudioDeviceType type) override;

    // This switch and those after it, up to the meeting video settings, pass their values
    // unchanged to m_request and store nothing. The int flags are not checked or normalised on the
    // way.
    bool EnableDirectionalAudio(int enable) override;
    bool EnableAudioFraming(int enable) override;
    bool SelectDirectorCamera(const Text &deviceID, int selected) override;
    bool EnableTouchUpMyAppearance(int enable, int strength) override;
    bool EnableAdjustLowLight(int enable, int isAuto, int value) override;
    bool FetchMeetingVideoSettings(const Text &eventID) override;
    bool EnableMeetingTouchUpMyAppearance(const Text &eventID, int enable, int strength) override;
    bool EnableMeetingAdjustLowLight(const Text &eventID, int enable, int isAuto, int value) override;
    bool ApplyMeetingVideoSettings(const Text &eventID) override;
    bool CancelMeetingVideoSettings(const Text &eventID) override;
    // Acts on the current microphone and returns false without a request unless that microphone is
    // a combined device.
    bool ConfirmNumberOfCombinedMicrophone(int count) override;
    bool EnableAcousticEchoCancellation(int enable) override;
    bool EnableAutomaticGainControl(int enable) override;
    bool SetHighlyReverberantRoomOn(int on) override;
    bool SelectAdvancedNoiseSuppressionMode(KRCAdvancedNoiseSuppressionMode mode) override;
    bool EnableMicrophoneHardwareTroubleshooting(int enable) override;
    bool AudioCheckup(KRCAudioCheckupCommand command) override;
    // Returned by value, so a caller may keep or change the list without touching the context; it
    // does not follow later updates.
    std::vector<KRCDevice> GetMicrophoneList() override;
    float GetMicrophoneVolume() override;
    // The form without a device also records the volume in the context and aims at the current
    // microphone; the form with a device sends the request and nothing else.
    bool SetMicrophoneVolume(float volume) override;
    bool SetMicrophoneVolume(const KRCDevice &device, float volume) override;
    Pmx::OptionalField<KRCDevice> GetCurrentMicrophone() override;
    bool SetCurrentMicrophone(const Text &deviceID, const Text &name, const Text &alias) override;
    bool SetTemporaryMicrophone(const Text &deviceID, const Text &name, const Text &alias) override;
    // Needs a current microphone, as do the two volume tests below; without one the result is
    // false and no request is made.
    bool TestMicrophone(int start) override;
    bool StartTestingMicrophoneVolume() override;
    bool StopTestingMicrophoneVolume() override;
    std::vector<KRCDevice> GetSpeakerList() override;
    float GetSpeakerVolume() override;
    // Differs from the overload below as the microphone pair does: this one writes the context's
    // speaker volume and picks the current speaker. In both, persistent goes to the request as
    // given.
    bool SetSpeakerVolume(float volume, int persistent) override;
    bool SetSpeakerVolume(const KRCDevice &device, float volume, int persistent) override;
    Pmx::OptionalField<KRCDevice> GetCurrentSpeaker() override;
    bool SetCurrentSpeaker(const Text &deviceID, const Text &name, const Text &alias) override;
    bool StartTestingSpeaker() override;
    bool StopTestingSpeaker() override;
    std::vector<KRCDevice> GetCameraList() override;
    // Filters a copy of the camera list, so it holds the cameras flagged as document cameras in
    // the last stored snapshot.
    std::vector<KRCDevice> GetDocCameraList() override;
    Pmx::OptionalField<KRCDevice> GetCurrentCamera() override;
    bool SetCurrentCamera(const Text &deviceID, const Text &name, const Text &alias,
                          const Text &companionKRID) override;
    bool SelectMultipleCamera(const Text &deviceID, int selected, const Text &companionKRID) override;
    bool SetCameraCOMId(const Text &deviceID, const Text &name, int comID, const Text &companionKRID) override;
    bool SetCameraDisplayName(const Text &deviceID, const Text &name, const Text &displayName,
                              const Text &companionKRID) override;
    bool RenameCompanionKR(const Text &companionKRID, const Text &aliasName) override;
    bool IsEnabledMultiCameraCountReachedMaximum() override;
    // This query and the two after it return a pointer into a stored device list, or null when
    // nothing matches. Use it at once and do not keep it: the next update of that list may leave
    // it dangling.
    const KRCDevice *GetCameraFromKR(const Text &deviceID) override;
    const KRCDevice *GetNDIDeviceFromKR(const Text &deviceID) override;
    const KRCDevice *GetCameraFromZAD(const Text &deviceID, const Text &companionKRID) override;
    // Answers true unless the device is an NDI device that the meeting is already sharing as its
    // camera.
    bool IsCameraSelectable(const Text &deviceID) override;

    // Applies a device snapshot: lists, current devices and volumes, each change told to the sinks.
    void OnUpdateDeviceInfos(const KRCDeviceInfos &deviceInfos);
    // Handles the answer to a set-device request. The result reaches the sinks even when it
    // concerns a device that is not the current one.
    void HandleSetDeviceVolumeRes(const KRCMessage *message);
    // Entry point for the speaker test event; it picks one of the next two methods by message
    // type, which is why those two are not registered in AddDeviceHandlers.
    void HandleSpeakerTesting(const KRCMessage *message);
    void HandleSpeakerTestingNoti(const KRCMessage *message);
    void HandleSpeakerTestingResp(const KRCMessage *message);
    void HandlePeripheralStatusChangedNot(const KRCMessage *message);
    void HandleMicrophoneTestingNot(const KRCMessage *message);
    void HandleAudioCheckupNot(const KRCMessage *message);
    void HandleCOMDeviceListNot(const KRCMessage *message);
    void HandleTestMicRecordingNot(const KRCMessage *message);
    void HandleUpdateDeviceVolumeNot(const KRCMessage *message);
    // Stores the whole snapshot first, tells the sinks of it, then runs OnUpdateDeviceInfos for
    // the separate changes.
    void HandleUpdateDeviceInfosNot(const KRCMessage *message);
    void HandleCompanionKRDeviceUpdateNot(const KRCMessage *message);
    void HandleMeetingVideoSettingsNot(const KRCMessage *message);

    void OnParseDone(KRCNotification *notification);
    void HandleNetworkAudioBroadcastNot(const KRCMessage *message);
    void HandleLocalNetworkAudioDeviceNot(const KRCMessage *message);
    void HandleNetworkAdapterNot(const KRCMessage *message);
    void HandleVirtualAudioDeviceListNot(const KRCMessage *message);
    // Applies a virtual-audio-device list message to the pre-meeting context.
    void UpdateNetworkAudioDeviceList(const KRCVirtualAudioDeviceListNot &note);

private:
    using Handler = void (KRCDeviceSettingHelper::*)(const KRCMessage *);
    // May return null, so callers test the result before use. Getters then fall back to an empty
    // or zero value, and handlers still tell the sinks.
    KRCPreMeetingContext *GetPreMeetingContext() const;
    KRCMeetingContext *GetMeetingContext() const;
    // Fills m_handlers with the device events.
    void AddDeviceHandlers();

    // Keyed by event name; the value is a member pointer, so a handler must have exactly the
    // Handler signature to be registered.
    std::map<std::string, Handler> m_handlers;
    // Builds the requests to the room; the setters return its result as their own.
    KRCRequestDeviceSetting m_request;
    // Weak references: being registered does not keep a sink alive, so the owner of a sink decides
    // when it goes away.
    std::vector<std::weak_ptr<IKRCDeviceSettingHelperSink>> m_sinks;
    KRCKaloRoomsService *m_pKaloRoomsService = nullptr; // not owned
};

} // namespace KRC
