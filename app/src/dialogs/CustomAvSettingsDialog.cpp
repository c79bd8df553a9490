/*
 * Carries audio and video settings both ways between a form and the room. An operator's change
 * reaches a slot that turns the widget's state into a typed signal; a room's report sets the
 * widgets with their signals blocked, so it is not sent back as a new request. Boxes with fixed
 * texts are matched by their items' data and the grid boxes by position. The two audio channel
 * boxes are locked once a change is asked for and open again when an outcome is reported.
 */
#include "dialogs/CustomAvSettingsDialog.h"
#include "common/AppLog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QLabel>
#include <QPushButton>

#include "common/NamedComboBoxAccessible.h"
#include "dialogs/DialogStyle.h"
#include "dialogs/ScrollEventFilter.h"

namespace {
// The position of a text in these three tables is the number of its SDK enum value, in both
// directions: "720p" is resolution 1. Reordering a table changes what is sent, and a text that
// differs from the item data in its box is no longer found.
const char *const kResolutions[] = {"360p", "720p", "1080p"};
const char *const kFrameRates[] = {"25fps", "29.97fps", "30fps", "50fps", "59.94fps", "60fps"};
const char *const kPositions[] = {"Left", "Center", "Right"};

// Gives the position of the text, or -1 when the table lacks it, as for the empty text of a box
// without a choice.
template <size_t N> int valueOfText(const char *const (&table)[N], const QString &text) {
    for (size_t i = 0; i < N; ++i)
        if (text == QLatin1String(table[i])) return static_cast<int>(i);
    return -1;
}

// A box's choice by the untranslated text of its item, whatever language the box shows.
QString chosen(const QComboBox *box) { return box->currentData().toString(); }
// A text that no item carries leaves the box on its present choice instead of clearing it.
void choose(QComboBox *box, const QString &text) {
    if (const int index = box->findData(text); index >= 0) box->setCurrentIndex(index);
}
} // namespace

CustomAvSettingsDialog::CustomAvSettingsDialog(QWidget *parent) : QDialog(parent) {
    // A screen reader names each box by its label, not by the value it shows.
    NamedComboBoxAccessible::install();
    // Comes first because the event filter and the connections below need the form's widgets to
    // exist.
    buildForm();
    DialogStyle::keepOnScreen(this);
    // One filter serves both NDI boxes and, as a child of the dialog, is freed with it.
    m_wheelFilter = new ScrollEventFilter();
    m_wheelFilter->setParent(this);
    ndiResolutionCmb->installEventFilter(m_wheelFilter);
    ndiFramerateCmb->installEventFilter(m_wheelFilter);

    connect(closeBtn, &QPushButton::clicked, this, &QDialog::close);
    connect(activeSpeakerBorderChk, &QCheckBox::stateChanged, this,
            &CustomAvSettingsDialog::greenOutlineEnabledChanged);
    connect(emojiReactionChk, &QCheckBox::stateChanged, this, &CustomAvSettingsDialog::reactionIconsEnabledChanged);
    connect(raisedHandsChk, &QCheckBox::stateChanged, this, &CustomAvSettingsDialog::raiseHandIconEnabledChanged);
    connect(showNameTagChk, &QCheckBox::stateChanged, this, &CustomAvSettingsDialog::nameStrapEnabledChanged);
    // Connections by SIGNAL and SLOT are matched by name at run time: after a slot is renamed they
    // still compile, and only a warning at run time tells that the box has stopped working.
    connect(nameTagAlignCmb, SIGNAL(currentIndexChanged(int)), this, SLOT(onNameStrapPositionChanged(int)));
    connect(ndiResolutionCmb, SIGNAL(currentIndexChanged(int)), this, SLOT(onNdiResolutionChanged(int)));
    connect(ndiFramerateCmb, SIGNAL(currentIndexChanged(int)), this, SLOT(onNdiFramerateChanged(int)));
    connect(hwioRowCmb, SIGNAL(currentIndexChanged(int)), this, SLOT(onHwioGallerySizeChanged(int)));
    connect(hwioColCmb, SIGNAL(currentIndexChanged(int)), this, SLOT(onHwioGallerySizeChanged(int)));
    connect(rxChannelsCmb, SIGNAL(currentIndexChanged(int)), this, SLOT(onDanteChannelsChanged(int)));
    connect(txChannelsCmb, SIGNAL(currentIndexChanged(int)), this, SLOT(onDanteChannelsChanged(int)));
    connect(ndiGridSizeRowCmb, SIGNAL(currentIndexChanged(int)), this, SLOT(onNdiGallerySizeChanged(int)));
    connect(ndiGridSizeColCmb, SIGNAL(currentIndexChanged(int)), this, SLOT(onNdiGallerySizeChanged(int)));
    connect(muteIconSettings_cb, &QCheckBox::stateChanged, this, &CustomAvSettingsDialog::muteIconEnabledChanged);
    connect(pollOverlaySettings_cb, &QCheckBox::stateChanged, this, &CustomAvSettingsDialog::pollOverlayEnabledChanged);
    // The check box and the room box share one slot, since a wallpaper setting goes out as a whole
    // whichever of them changed.
    connect(wallpaperEnabled_chb, &QCheckBox::stateChanged, this, &CustomAvSettingsDialog::onWallpaperSettingChanged);
    connect(wallpaperRoomType_cb, &QComboBox::currentIndexChanged, this,
            &CustomAvSettingsDialog::onWallpaperSettingChanged);
    connect(autoAssignEnabled_checkbox, &QCheckBox::toggled, this, &CustomAvSettingsDialog::onAutoAssignEnabledToggled);
    connect(includeHosts_checkbox, &QCheckBox::toggled, this, &CustomAvSettingsDialog::onIncludeHostsToggled);
    connect(includeNonVideoParticipants_checkbox, &QCheckBox::toggled, this,
            &CustomAvSettingsDialog::onIncludeNonVideoParticipantsToggled);
    connect(includeSelf_checkbox, &QCheckBox::toggled, this, &CustomAvSettingsDialog::onIncludeSelfToggled);
    m_autoAssignEnabled = m_includeHosts = m_includeNonVideo = m_includeSelf = false;
}

CustomAvSettingsDialog::~CustomAvSettingsDialog() = default;

QString CustomAvSettingsDialog::NDIFramerateToQString(KRCSDK::NDIFrameRate frameRate) const {
    // The range is checked before the table is read: 5 gives "60fps", while 6 or a negative value
    // gives the fallback "29.97fps". The two functions below do the same with "1080p" and "Left".
    return frameRate >= 0 && frameRate < 6 ? QLatin1String(kFrameRates[frameRate]) : QStringLiteral("29.97fps");
}
QString CustomAvSettingsDialog::NDIResolutionToQString(KRCSDK::NDIResolution resolution) const {
    return resolution >= 0 && resolution < 3 ? QLatin1String(kResolutions[resolution]) : QStringLiteral("1080p");
}
QString CustomAvSettingsDialog::NameStrapPositionToQString(KRCSDK::ProAVVideoNameStrapPosition position) const {
    return position >= 0 && position < 3 ? QLatin1String(kPositions[position]) : QStringLiteral("Left");
}

// --- Operator changes ---------------------------------------------------------------------------------------

void CustomAvSettingsDialog::onNdiResolutionChanged(int) {
    // The value comes from the item's text, not its position, so the box may list its items in
    // another order than the enum. A box without a choice gives -1 and sends nothing.
    const int value = valueOfText(kResolutions, chosen(ndiResolutionCmb));
    if (value >= 0) emit ndiResolutionChanged(KRCSDK::NDIResolution(value));
}

void CustomAvSettingsDialog::onNdiFramerateChanged(int) {
    const int value = valueOfText(kFrameRates, chosen(ndiFramerateCmb));
    if (value >= 0) emit ndiFramerateChanged(KRCSDK::NDIFrameRate(value));
}

void CustomAvSettingsDialog::onNameStrapPositionChanged(int) {
    const int value = valueOfText(kPositions, chosen(nameTagAlignCmb));
    if (value >= 0) emit nameStrapPositionChanged(static_cast<KRCSDK::ProAVVideoNameStrapPosition>(value));
}

// A grid box left without a choice (the room reported a size outside 2..7) is never sent as a size: the pair goes
// out once both boxes hold a size.
void CustomAvSettingsDialog::onNdiGallerySizeChanged(int) {
    if (ndiGridSizeRowCmb->currentIndex() < 0 || ndiGridSizeColCmb->currentIndex() < 0) return;
    // The first item stands for size 2, so positions 2 and 5 go out as 4 rows and 7 columns.
    // setGrid does the reverse, and the two must change together.
    emit ndiGallerySizeChanged(ndiGridSizeRowCmb->currentIndex() + 2, ndiGridSizeColCmb->currentIndex() + 2);
}

void CustomAvSettingsDialog::onHwioGallerySizeChanged(int) {
    // As with the NDI grid, one box without a choice holds back the pair.
    if (hwioRowCmb->currentIndex() < 0 || hwioColCmb->currentIndex() < 0) return;
    emit hwioGallerySizeChanged(hwioRowCmb->currentIndex() + 2, hwioColCmb->currentIndex() + 2);
}

void CustomAvSettingsDialog::onDanteChannelsChanged(int) {
    // A refusal shown for an earlier change would read as the answer to this one.
    danteRefusalLbl->clear();
    danteRefusalLbl->hide();
    // Both boxes stay locked while the room works on the change, so no second request overtakes
    // it. The device created, device error and refusal handlers unlock them through
    // onSupportDanteChanged.
    rxChannelsCmb->setEnabled(false);
    txChannelsCmb->setEnabled(false);
    bool ok = false;
    // Both counts are sent even when one box changed. A choice that is not a number, or no choice,
    // counts as 0 channels.
    int rx = chosen(rxChannelsCmb).toInt(&ok, 10);
    if (!ok) rx = 0;
    int tx = chosen(txChannelsCmb).toInt(&ok, 10);
    if (!ok) tx = 0;
    emit danteChannelsChanged(rx, tx);
}

void CustomAvSettingsDialog::onWallpaperSettingChanged() {
    KRCSDK::ProAVUnassignedBehavior behavior;
    // Clearing the check box changes only the type; the chosen room and wallpaper still go out
    // with it.
    behavior.unassignmentType = wallpaperEnabled_chb->isChecked() ? KRCSDK::ProAVUnassignedBehaviorTypeWallpaper
                                                                  : KRCSDK::ProAVUnassignedBehaviorTypeOff;
    const int index = wallpaperRoomType_cb->currentIndex();
    // The first four items are the main room's wallpapers, numbered from 1: position 2 sends
    // wallpaper 3. Positions 4 and 5 each stand for a companion with a single wallpaper, and a box
    // without a choice sends room type None with index 0.
    if (index >= 0 && index <= 3) {
        behavior.roomType = KRCSDK::ProAVWallpaperRoomTypeMain;
        behavior.wallpaperIndex = index + 1;
    } else if (index == 4) {
        behavior.roomType = KRCSDK::ProAVWallpaperRoomTypeCompanionWhiteboard;
        behavior.wallpaperIndex = 1;
    } else if (index == 5) {
        behavior.roomType = KRCSDK::ProAVWallpaperRoomTypeCompanionRoom;
        behavior.wallpaperIndex = 1;
    } else {
        behavior.roomType = KRCSDK::ProAVWallpaperRoomTypeNone;
        behavior.wallpaperIndex = 0;
    }
    emit wallpaperBehaviorChanged(behavior);
}

void CustomAvSettingsDialog::onAutoAssignEnabledToggled() {
    // The signal carries no value, so the flag is updated before it goes out; a receiver that
    // looks at the flag then finds the new state. The three slots below keep the same order.
    m_autoAssignEnabled = autoAssignEnabled_checkbox->isChecked();
    AppLog::debug(AppLog::spaced("onAutoAssignEnabledToggled", m_autoAssignEnabled));
    emit autoAssignEnabledToggled();
}

void CustomAvSettingsDialog::onIncludeHostsToggled() {
    m_includeHosts = includeHosts_checkbox->isChecked();
    emit includeHostsToggled();
}

void CustomAvSettingsDialog::onIncludeNonVideoParticipantsToggled() {
    m_includeNonVideo = includeNonVideoParticipants_checkbox->isChecked();
    emit includeNonVideoParticipantsToggled();
}

void CustomAvSettingsDialog::onIncludeSelfToggled() {
    m_includeSelf = includeSelf_checkbox->isChecked();
    emit includeSelfToggled();
}

// --- Room updates -------------------------------------------------------------------------------------------

void CustomAvSettingsDialog::processNDISettings(const KRCSDK::NDIUsageSettings &settings) {
    {
        // Setting a box fires the same signal as an operator's choice; the blocker restores the
        // box's signals when its scope ends.
        const QSignalBlocker block(ndiFramerateCmb);
        choose(ndiFramerateCmb, NDIFramerateToQString(settings.frameRate));
    }
    const QSignalBlocker block(ndiResolutionCmb);
    choose(ndiResolutionCmb, NDIResolutionToQString(settings.resolution));
}

void CustomAvSettingsDialog::processNDIEvents(const KRCSDK::NDIUsageInfo &usageInfo) {
    // Only the use of the boxes follows the NDI state; their choices stay as they were.
    ndiResolutionCmb->setEnabled(usageInfo.isNDIEnabled);
    ndiFramerateCmb->setEnabled(usageInfo.isNDIEnabled);
}

void CustomAvSettingsDialog::onProAVVideoOverlaySettingsNotfication(const KRCSDK::ProAVVideoOverlaySettings &s) {
    // All seven controls are blocked before the first is set, so a report that changes several of
    // them sends none of its halfway states to the room.
    const QSignalBlocker b1(activeSpeakerBorderChk), b2(emojiReactionChk), b3(raisedHandsChk), b4(showNameTagChk),
        b5(nameTagAlignCmb), b6(muteIconSettings_cb), b7(pollOverlaySettings_cb);
    activeSpeakerBorderChk->setChecked(s.isActiveSpeakerGreenOutlineEnabled);
    emojiReactionChk->setChecked(s.isReactionIconsEnabled);
    raisedHandsChk->setChecked(s.isRaiseHandIconEnabled);
    showNameTagChk->setChecked(s.isNameStrapEnabled);
    choose(nameTagAlignCmb, NameStrapPositionToQString(s.nameStrapPosition));
    muteIconSettings_cb->setChecked(s.isMuteIconEnabled);
    pollOverlaySettings_cb->setChecked(s.isPollOverlayEnabled);
}

void CustomAvSettingsDialog::onProAVUnassignedBehaviorNotification(const KRCSDK::ProAVUnassignedBehavior &behavior) {
    const QSignalBlocker b1(wallpaperEnabled_chb), b2(wallpaperRoomType_cb);
    // Every type but 0 shows as checked, so the form does not tell the others apart; the next
    // operator change of a checked box sends the wallpaper type.
    wallpaperEnabled_chb->setChecked(behavior.unassignmentType != 0);
    // The reverse of onWallpaperSettingChanged: main room wallpaper 3 selects position 2. The
    // plain numbers below must agree with the enum values which that slot sends for positions 4
    // and 5.
    int index = -1;
    if (behavior.roomType == 2)
        index = 4;
    else if (behavior.roomType == 1)
        index = 5;
    else if (behavior.roomType == 0 && behavior.wallpaperIndex >= 1 && behavior.wallpaperIndex <= 4)
        index = behavior.wallpaperIndex - 1; // only the room's own four displays; any other index selects nothing
    // With -1 the box shows no choice, and toggling the check box then sends room type None.
    wallpaperRoomType_cb->setCurrentIndex(index);
}

void CustomAvSettingsDialog::onLocalNetworkAudioDeviceInfoNotification(
    const KRCSDK::LocalNetworkAudioDeviceInfo &info) {
    const QSignalBlocker b1(rxChannelsCmb), b2(txChannelsCmb);
    // The counts are the lengths of the channel lists. They are kept apart from the boxes because
    // a box stays on its old choice when no item matches the count, and a refused change needs the
    // room's own numbers to go back to.
    m_roomRx = int(info.rxChannels.size());
    m_roomTx = int(info.txChannels.size());
    choose(rxChannelsCmb, QString::number(info.rxChannels.size()));
    choose(txChannelsCmb, QString::number(info.txChannels.size()));
}

// Success and error alike end the wait begun in onDanteChannelsChanged, so both open the channel
// boxes again.
void CustomAvSettingsDialog::onLocalNetworkAudioDeviceCreated() { onSupportDanteChanged(true); }
void CustomAvSettingsDialog::onLocalNetworkAudioDeviceError() { onSupportDanteChanged(true); }

void CustomAvSettingsDialog::onSupportDanteChanged(bool supported) {
    rxChannelsCmb->setEnabled(supported);
    txChannelsCmb->setEnabled(supported);
}

void CustomAvSettingsDialog::onDanteChangeRefused(int result) {
    {
        // The boxes show what the room has, not what was asked.
        const QSignalBlocker b1(rxChannelsCmb), b2(txChannelsCmb);
        // Without the blockers, putting the old counts back would run onDanteChannelsChanged,
        // which would send them as a fresh request and lock the boxes again.
        choose(rxChannelsCmb, QString::number(m_roomRx));
        choose(txChannelsCmb, QString::number(m_roomTx));
    }
    onSupportDanteChanged(true);
    danteRefusalLbl->setText(
        result == int(KRCSDK::KRCSDKErrorAlreadyInMeeting)
            ? QStringLiteral("Not changed: the room changes its Dante channels only outside a meeting.")
            : QStringLiteral("Not changed: the room refused the change (error %1).").arg(result));
    // The message stays up until the next channel change clears it.
    danteRefusalLbl->show();
}

void CustomAvSettingsDialog::setGrid(QComboBox *box, int size) {
    // Size 4 selects position 2; size 1 or 8 selects nothing, and the grid is then not sent until
    // the operator picks a size in that box.
    box->setCurrentIndex(size >= 2 && size <= 7 ? size - 2 : -1);
}

void CustomAvSettingsDialog::onHWIOGridSizeReceived(int rows, int cols) {
    // Both boxes are blocked before either is set, or the new row count would go out paired with
    // the old column count.
    const QSignalBlocker b1(hwioRowCmb), b2(hwioColCmb);
    setGrid(hwioRowCmb, rows);
    setGrid(hwioColCmb, cols);
}

void CustomAvSettingsDialog::processHWIOAssignDeviceUpdate(const KRCSDK::HWIOAssignDeviceInfo &info) {
    // The grid is taken from the maximum rows and columns of the video assignment, and follows the
    // same path as a size reported by itself.
    onHWIOGridSizeReceived(info.assignmentStatus.videoAssignment.maxRows,
                           info.assignmentStatus.videoAssignment.maxColumns);
}
