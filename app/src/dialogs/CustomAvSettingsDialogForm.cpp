// The form of the custom AV settings dialog: sections of labelled rows in a scroll area, and the Close button.

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSpacerItem>
#include <QStyle>
#include <QVBoxLayout>

#include "dialogs/CustomAvSettingsDialog.h"

namespace {
const char *const kHeaderStyle = "font-family: 'Segoe UI Semibold'; font-size: 24px; font-weight: 500; "
                                 "line-height: 28px; text-align: left;";
const char *const kBodyStyle = "font-family: 'Segoe UI'; font-size: 16px; font-weight: 400; line-height: 20px; "
                               "text-align: left;";
const char *const kToggleStyle = "QCheckBox::indicator { width: 44px; height: 24px; }"
                                 "QCheckBox::indicator:checked { image: url(:/icons/svg/toggle_on.svg); }"
                                 "QCheckBox::indicator:unchecked { image: url(:/icons/svg/toggle_off.svg); }";
const char *const kCloseStyle = "QPushButton { font-family: 'Segoe UI Semibold'; font-size: 14px; font-weight: 600; "
                                "line-height: 20px; letter-spacing: -.01px; text-align: center; padding-left: 16px; "
                                "padding-right: 16px; border-radius: 10px; color: #F7F9FA; background-color: #0E72ED; "
                                "border: none; }"
                                "QPushButton:hover { background-color: #0D67D5; }"
                                "QPushButton:pressed { background-color: #08458E; }";

// Each switch and box is named for a screen reader by its row's text (a box that shares its row, by its part too),
// and each box is tied to a label that says so: a screen reader here names a box by its value and reads its label
// beside it. A box alone in its row has the row's text for its label; boxes that share a row have a label of their own
// each, with the row's text and the part, that only a screen reader reads.
struct FormBuilder {
    QWidget *parent;
    QVBoxLayout *column;
    QString rowText = {};
    QLabel *rowLabel = nullptr;

    QLabel *label(const char *name, const QString &text, const char *style) {
        auto *l = new QLabel(text, parent);
        l->setObjectName(QLatin1String(name));
        l->setStyleSheet(QLatin1String(style));
        return l;
    }
    void header(const char *name, const QString &text) { column->addWidget(label(name, text, kHeaderStyle)); }
    QHBoxLayout *row(const char *layoutName, const char *labelName, const QString &text, int spacing = 6) {
        auto *r = new QHBoxLayout();
        r->setObjectName(QLatin1String(layoutName));
        r->setSpacing(spacing);
        rowLabel = label(labelName, text, kBodyStyle);
        r->addWidget(rowLabel);
        rowText = text;
        r->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
        column->addLayout(r);
        return r;
    }
    QComboBox *combo(QHBoxLayout *r, const char *name, const QStringList &items, int minWidth,
                     const QString &part = QString()) {
        auto *box = new QComboBox(parent);
        box->setObjectName(QLatin1String(name));
        const QString accessible = part.isEmpty() ? rowText : rowText + QStringLiteral(": ") + part;
        box->setAccessibleName(accessible);
        if (part.isEmpty()) {
            if (rowLabel) rowLabel->setBuddy(box);
        } else {
            auto *partLabel = new QLabel(accessible, parent);
            partLabel->setObjectName(QLatin1String(name) + QStringLiteral("_label"));
            partLabel->setBuddy(box);
            partLabel->hide();
        }
        box->setStyleSheet(QLatin1String(kBodyStyle));
        box->addItems(items);
        box->setMinimumWidth(minWidth);
        r->addWidget(box);
        return box;
    }
    QCheckBox *toggle(QHBoxLayout *r, const char *name, bool checked) {
        auto *box = new QCheckBox(QString(), parent);
        box->setObjectName(QLatin1String(name));
        box->setAccessibleName(rowText);
        box->setStyleSheet(QLatin1String(kToggleStyle));
        box->setChecked(checked);
        r->addWidget(box);
        return box;
    }
    QCheckBox *toggleRow(const char *layoutName, const char *labelName, const QString &text, const char *name,
                         bool checked, int spacing = 6) {
        return toggle(row(layoutName, labelName, text, spacing), name, checked);
    }
};

// Every text of the form is translatable in the form's own context.
QString t(const char *text) { return QCoreApplication::translate("CustomAvSettingsDialogClass", text); }
QStringList t(std::initializer_list<const char *> texts) {
    QStringList out;
    for (const char *text : texts)
        out << t(text);
    return out;
}

QStringList sizes() { return t({"2", "3", "4", "5", "6", "7"}); }
} // namespace

void CustomAvSettingsDialog::buildForm() {
    if (objectName().isEmpty()) setObjectName(QStringLiteral("CustomAvSettingsDialogClass"));
    resize(495, 640);
    setWindowTitle(t("Custom AV Settings"));

    auto *verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    const int bottom = verticalLayout->contentsMargins().bottom();
    verticalLayout->setContentsMargins(12, 0, 12, bottom);
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("scrollArea_2"));
    scroll->setWidgetResizable(true);
    auto *contents = new QWidget();
    contents->setObjectName(QStringLiteral("scrollAreaWidgetContents_4"));
    // At least the height the form was laid out for, and more where this platform's fonts need it: a fixed height
    // squeezed the rows and cut the wrapped description at its top and bottom.
    contents->setMinimumHeight(966);
    auto *column = new QVBoxLayout(contents);
    column->setObjectName(QStringLiteral("verticalLayout_2"));
    column->setSpacing(7);
    column->setContentsMargins(11, 11, 11, 11);
    column->addItem(new QSpacerItem(10, 10, QSizePolicy::Minimum, QSizePolicy::Fixed));
    FormBuilder f{contents, column, QString(), nullptr};

    f.header("generalSettings_section_label", t("General Settings"));
    wallpaperEnabled_chb = f.toggleRow("wallpaperEnabledLayout", "wallpaperEnabled_lbl",
                                       t("Background Image on unassigned channels"), "wallpaperEnabled_chb", true);
    wallpaperRoomType_cb = f.combo(
        f.row("wallpaperRoomTypeLayout", "wallpaperRoomType_lbl", t("Use Background Image from")),
        "wallpaperRoomType_cb",
        t({"Display 1", "Display 2", "Display 3", "Display 4", "Companion Whiteboard", "Companion Kalo Room"}), 0);

    f.header("ndiSettingsHeaderLbl", t("NDI output settings"));
    QFont semibold(QStringLiteral("Segoe UI Semibold"));
    semibold.setWeight(QFont::Medium);
    QFont unkerned = semibold;
    unkerned.setKerning(false);
    contents->findChild<QLabel *>(QStringLiteral("ndiSettingsHeaderLbl"))->setFont(unkerned);
    QHBoxLayout *ndi = f.row("ndiHorizontalLayout", "ndiOutputLbl", t("NDI output format"));
    QFont body(QStringLiteral("Segoe UI"));
    body.setWeight(QFont::Normal);
    contents->findChild<QLabel *>(QStringLiteral("ndiOutputLbl"))->setFont(body);
    ndiResolutionCmb = f.combo(ndi, "ndiResolutionCmb", t({"360p", "720p", "1080p"}), 86, t("resolution"));
    ndiFramerateCmb = f.combo(ndi, "ndiFramerateCmb", t({"25fps", "29.97fps", "30fps", "50fps", "59.94fps", "60fps"}),
                              98, t("frame rate"));
    QHBoxLayout *ndiGrid = f.row("ndiGridSizeLayout", "ndiGridSizeLbl", t("NDI output gallery size"));
    ndiGridSizeRowCmb = f.combo(ndiGrid, "ndiGridSizeRowCmb", sizes(), 60, t("rows"));
    ndiGrid->addWidget(f.label("ndiGridSizeMultLbl", t("x"), kBodyStyle));
    ndiGridSizeColCmb = f.combo(ndiGrid, "ndiGridSizeColCmb", sizes(), 60, t("columns"));

    f.header("outputSettingsHeaderLbl", t("Hardware output settings"));
    QHBoxLayout *hwio = f.row("hwioGridSizeLayout", "outputSettingsLbl", t("Hardware output gallery size"));
    hwioRowCmb = f.combo(hwio, "hwioRowCmb", sizes(), 60, t("rows"));
    QLabel *times = f.label("hwioGallerySizeLbl", t("x"), kBodyStyle);
    times->setAlignment(Qt::AlignCenter);
    hwio->addWidget(times);
    hwioColCmb = f.combo(hwio, "hwioColCmb", sizes(), 60, t("columns"));

    f.header("danteSettingsHeaderLbl", t("Dante Settings"));
    txChannelsCmb = f.combo(f.row("txChannelsLayout", "txChannelsLbl", t("Transmit Channels")), "txChannelsCmb",
                            t({"2", "4", "8", "16", "32"}), 72);
    rxChannelsCmb = f.combo(f.row("rxChannelsLayout", "rxChannelsLbl", t("Receive Channels")), "rxChannelsCmb",
                            t({"1", "2", "3", "4", "5", "6", "7", "8"}), 72);
    danteRefusalLbl = f.label("danteRefusalLbl", QString(), kBodyStyle);
    danteRefusalLbl->setWordWrap(true);
    danteRefusalLbl->setStyleSheet(danteRefusalLbl->styleSheet() + QStringLiteral("color: #E8173D;"));
    danteRefusalLbl->hide();
    column->addWidget(danteRefusalLbl);

    f.header("overlaySettingsLbl", t("Overlays"));
    contents->findChild<QLabel *>(QStringLiteral("overlaySettingsLbl"))->setFont(semibold);
    QLabel *overlayDescription =
        f.label("overlaySettingsDescLbl", t("Overlay settings apply to both NDI and hardware outputs."), kBodyStyle);
    overlayDescription->setWordWrap(true);
    column->addWidget(overlayDescription);
    nameTagAlignCmb = f.combo(f.row("nameTagAlignLayout", "nameTagAlighLbl", t("Name tag alignment"), 7),
                              "nameTagAlignCmb", t({"Left", "Right", "Center"}), 116);
    nameTagAlignCmb->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    showNameTagChk = f.toggleRow("showNameTagsLayout", "showNameTagLbl", t("Show name tags"), "showNameTagChk", true);
    emojiReactionChk = f.toggleRow("emojiReactionLayout", "emojiReactionLbl", t("Show emoji reactions overlay"),
                                   "emojiReactionChk", true, 7);
    raisedHandsChk = f.toggleRow("raisedHandsLayout", "raisedHandsLbl", t("Show raised hands"), "raisedHandsChk", true);
    activeSpeakerBorderChk = f.toggleRow("activeSpeakerBorderLayout", "activeSpeakerBorderLbl",
                                         t("Show active speaker border in galleries"), "activeSpeakerBorderChk", true);
    muteIconSettings_cb =
        f.toggleRow("muteIconSettingsLayout", "muteIconSettings_lbl", t("Show mute icon"), "muteIconSettings_cb", true);
    pollOverlaySettings_cb = f.toggleRow("pollOverlaySettingsLayout", "pollOverlaySettings_lbl", t("Show poll overlay"),
                                         "pollOverlaySettings_cb", true, 7);

    f.header("autoAssign_section_label", t("Auto-Assign Settings"));
    QLabel *description = f.label("autoAssign_description_label",
                                  t("Enable to automatically assign next available meeting participants "
                                    "to fill unassigned participant-type outputs"),
                                  kBodyStyle);
    description->setWordWrap(true);
    description->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    column->addWidget(description);
    autoAssignEnabled_checkbox = f.toggleRow("autoAssignEnabled_layout", "autoAssignEnabled_label",
                                             t("Enable Auto-assignment"), "autoAssignEnabled_checkbox", false);
    includeHosts_checkbox = f.toggleRow("includeHosts_layout", "includeHosts_label", t("Include hosts and co-hosts"),
                                        "includeHosts_checkbox", false);
    includeNonVideoParticipants_checkbox =
        f.toggleRow("includeNonVideoParticipants_layout", "includeNonVideoParticipants_label",
                    t("Include non-video participants"), "includeNonVideoParticipants_checkbox", false);
    includeSelf_checkbox = f.toggleRow("includeSelf_layout", "includeSelf_label", t("Include this Kalo Room"),
                                       "includeSelf_checkbox", false);

    scroll->setWidget(contents);
    verticalLayout->addWidget(scroll);
    verticalLayout->addItem(new QSpacerItem(20, 55, QSizePolicy::Minimum, QSizePolicy::Fixed));
    auto *buttons = new QHBoxLayout();
    buttons->setObjectName(QStringLiteral("horizontalLayout"));
    buttons->setSpacing(6);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    closeBtn = new QPushButton(t("Close"), this);
    closeBtn->setObjectName(QStringLiteral("closeBtn"));
    closeBtn->setMinimumSize(110, 32);
    closeBtn->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    QFont font(QStringLiteral("Segoe UI Semibold"));
    font.setWeight(QFont::DemiBold);
    closeBtn->setFont(font);
    closeBtn->setStyleSheet(QLatin1String(kCloseStyle));
    buttons->addWidget(closeBtn);
    verticalLayout->addLayout(buttons);
    wallpaperRoomType_cb->setCurrentIndex(0);
    // Wide enough that no control is cut off with this platform's fonts (the 495 pixels were measured for narrower
    // ones); the height stays, the sections scroll.
    const int needed = contents->minimumSizeHint().width() + 24 + 2 * scroll->frameWidth() +
                       style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4;
    resize(qMax(495, needed), 640);
}
