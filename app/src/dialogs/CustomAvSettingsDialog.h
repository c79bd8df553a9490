#pragma once
// A room's output settings that belong to no single channel: background image on unassigned channels, NDI format
// and gallery size, hardware gallery size, Dante channel counts, overlays and the automatic assignment options.
// Every operator change leaves as one signal; the room's reported settings come in through the update methods with
// the affected controls' signals blocked, so nothing reported is sent back.

#include <QDialog>

#include <vector>

#include "DataUtil/FeatureRecords.h"
#include "DataUtil/HWIORecords.h"
#include "DataUtil/NetworkAudioRecords.h"
#include "DataUtil/RoomStateRecords.h"
#include "IProAVService.h"
#include "ServiceComponents/INDIHelper.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class ScrollEventFilter;

class CustomAvSettingsDialog : public QDialog {
    Q_OBJECT
public:
    explicit CustomAvSettingsDialog(QWidget *parent);
    ~CustomAvSettingsDialog() override;

    // Room updates.
    void processNDISettings(const KRCSDK::NDIUsageSettings &settings);
    void processNDIEvents(const KRCSDK::NDIUsageInfo &usageInfo);
    void onProAVVideoOverlaySettingsNotfication(const KRCSDK::ProAVVideoOverlaySettings &settings);
    void onProAVUnassignedBehaviorNotification(const KRCSDK::ProAVUnassignedBehavior &behavior);
    void onLocalNetworkAudioDeviceInfoNotification(const KRCSDK::LocalNetworkAudioDeviceInfo &info);
    void onLocalNetworkAudioDeviceCreated();
    void onLocalNetworkAudioDeviceError();
    void onSupportDanteChanged(bool supported);
    // The room refused the channel counts asked (`result`: the SDK's code): the boxes show the room's counts again
    // and a line under them says why.
    void onDanteChangeRefused(int result);
    void onHWIOGridSizeReceived(int rows, int cols);
    void processHWIOAssignDeviceUpdate(const KRCSDK::HWIOAssignDeviceInfo &info);

    bool getAutoAssignEnabled() const { return m_autoAssignEnabled; }
    bool getAutoAssign_includeHosts() const { return m_includeHosts; }
    bool getAutoAssign_includeNonVideoParticipants() const { return m_includeNonVideo; }
    bool getAutoAssign_includeSelf() const { return m_includeSelf; }
    void setAutoAssignEnabled(bool on) { m_autoAssignEnabled = on; }
    void setAutoAssign_includeHosts(bool on) { m_includeHosts = on; }
    void setAutoAssign_includeNonVideoParticipants(bool on) { m_includeNonVideo = on; }
    void setAutoAssign_includeSelf(bool on) { m_includeSelf = on; }

    QString NDIFramerateToQString(KRCSDK::NDIFrameRate frameRate) const;
    QString NDIResolutionToQString(KRCSDK::NDIResolution resolution) const;
    QString NameStrapPositionToQString(KRCSDK::ProAVVideoNameStrapPosition position) const;

signals:
    void greenOutlineEnabledChanged(int state);
    void reactionIconsEnabledChanged(int state);
    void raiseHandIconEnabledChanged(int state);
    void nameStrapEnabledChanged(int state);
    void nameStrapPositionChanged(KRCSDK::ProAVVideoNameStrapPosition position);
    void ndiResolutionChanged(KRCSDK::NDIResolution resolution);
    void ndiFramerateChanged(KRCSDK::NDIFrameRate framerate);
    void hwioGallerySizeChanged(int row, int col);
    void danteChannelsChanged(int rxChannels, int txChannels);
    void ndiGallerySizeChanged(int row, int col);
    void muteIconEnabledChanged(int state);
    void pollOverlayEnabledChanged(int state);
    void wallpaperBehaviorChanged(KRCSDK::ProAVUnassignedBehavior behavior);
    void autoAssignEnabledToggled();
    void includeHostsToggled();
    void includeNonVideoParticipantsToggled();
    void includeSelfToggled();

public slots:
    void onNdiResolutionChanged(int index);
    void onNdiFramerateChanged(int index);
    void onHwioGallerySizeChanged(int);
    void onDanteChannelsChanged(int);
    void onNameStrapPositionChanged(int index);
    void onNdiGallerySizeChanged(int);
    void onWallpaperSettingChanged();
    void onAutoAssignEnabledToggled();
    void onIncludeHostsToggled();
    void onIncludeNonVideoParticipantsToggled();
    void onIncludeSelfToggled();

protected:
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // A text the retranslate step sets: a label's or button's text, one item of a box, or the name a screen reader is
    // told of a control (its row's text, and the part of the row it sets when it shares the row). The texts are the
    // untranslated ones, in the form's translation context; a toggle's text is empty.
    struct FormText {
        enum Kind { Text, Item, AccessibleName };
        Kind kind;
        QWidget *widget;
        int item;
        const char *text;
        const char *part;
    };
    struct FormBuilder;

    // Builds the form: the window's name and size, the widgets (the boxes' items empty, each holding its untranslated
    // text as its data), the texts, the first background choice.
    void buildForm();
    void createWidgets();
    // Sets the window title and every text of the form in the current language; run again on a language change, it
    // changes no choice and sends nothing.
    void retranslateUi();
    // Widens the window so that no control is cut off with the texts and fonts it has now; the height stays.
    void fitWidth();
    void setGrid(QComboBox *box, int size);

    QCheckBox *wallpaperEnabled_chb = nullptr;
    QComboBox *wallpaperRoomType_cb = nullptr;
    QComboBox *ndiResolutionCmb = nullptr;
    QComboBox *ndiFramerateCmb = nullptr;
    QComboBox *ndiGridSizeRowCmb = nullptr;
    QComboBox *ndiGridSizeColCmb = nullptr;
    QComboBox *hwioRowCmb = nullptr;
    QComboBox *hwioColCmb = nullptr;
    QComboBox *txChannelsCmb = nullptr;
    QComboBox *rxChannelsCmb = nullptr;
    QLabel *danteRefusalLbl = nullptr;
    // The room's channel counts from its last report of its device (-1 before one).
    int m_roomRx = -1;
    int m_roomTx = -1;
    QComboBox *nameTagAlignCmb = nullptr;
    QCheckBox *showNameTagChk = nullptr;
    QCheckBox *emojiReactionChk = nullptr;
    QCheckBox *raisedHandsChk = nullptr;
    QCheckBox *activeSpeakerBorderChk = nullptr;
    QCheckBox *muteIconSettings_cb = nullptr;
    QCheckBox *pollOverlaySettings_cb = nullptr;
    QCheckBox *autoAssignEnabled_checkbox = nullptr;
    QCheckBox *includeHosts_checkbox = nullptr;
    QCheckBox *includeNonVideoParticipants_checkbox = nullptr;
    QCheckBox *includeSelf_checkbox = nullptr;
    QPushButton *closeBtn = nullptr;

    std::vector<FormText> m_formTexts;

    bool m_autoAssignEnabled = false;
    bool m_includeHosts = false;
    bool m_includeNonVideo = false;
    bool m_includeSelf = false;
    ScrollEventFilter *m_wheelFilter = nullptr;
};
