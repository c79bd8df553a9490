// The form of the custom AV settings dialog: sections of labelled rows in a scroll area, and the Close button.

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QShowEvent>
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
// The switch has no text for the style's focus frame to go round: the ring is the switch's own border, dark and a
// little apart from the blue switch, kept in its place (transparent) while the keys are elsewhere so that nothing
// moves as they come.
const char *const kToggleStyle = "QCheckBox::indicator { width: 44px; height: 24px; padding: 1px; "
                                 "border: 2px solid transparent; border-radius: 15px; }"
                                 "QCheckBox::indicator:focus { border-color: #062E6F; }"
                                 "QCheckBox::indicator:checked { image: url(:/icons/svg/toggle_on.svg); }"
                                 "QCheckBox::indicator:unchecked { image: url(:/icons/svg/toggle_off.svg); }";
const char *const kCloseStyle = "QPushButton { font-family: 'Segoe UI Semibold'; font-size: 14px; font-weight: 600; "
                                "line-height: 20px; letter-spacing: -.01px; text-align: center; padding-left: 16px; "
                                "padding-right: 16px; border-radius: 10px; color: #F7F9FA; background-color: #0E72ED; "
                                "border: none; }"
                                "QPushButton:hover { background-color: #0D67D5; }"
                                "QPushButton:pressed { background-color: #08458E; }";

// The form's texts that label no single control are no labels for a screen reader: a section's title is a heading, a
// section's description and the caption of a row of several boxes (each box named with its part) are text of the
// form. A reader says a window's unattached labels as it opens, every one in sight as one sentence; it says this text
// only where the operator reads on.
const char *const kFormTextRole = "formTextRole";

class FormTextAccessible : public QAccessibleWidget {
public:
    FormTextAccessible(QLabel *label, QAccessible::Role role) : QAccessibleWidget(label, role) {}
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return static_cast<const QLabel *>(widget())->text();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface *formTextFactory(const QString &className, QObject *object) {
    if (className != QLatin1String("QLabel") || !object) return nullptr;
    const QVariant role = object->property(kFormTextRole);
    if (!role.isValid()) return nullptr;
    return new FormTextAccessible(static_cast<QLabel *>(object), QAccessible::Role(role.toInt()));
}

void markFormText(QLabel *label, QAccessible::Role role) { label->setProperty(kFormTextRole, int(role)); }
} // namespace

// Each switch and box is named for a screen reader by its row's text (a box that shares its row, by its part too),
// and each box is tied to a label that says so: a screen reader here names a box by its value and reads its label
// beside it. A box alone in its row has the row's text for its label; boxes that share a row have a label of their own
// each, with the row's text and the part, that only a screen reader reads.
// Widgets are made without their texts; each text is noted for the retranslate step, which sets them all.
struct CustomAvSettingsDialog::FormBuilder {
    QWidget *parent;
    QVBoxLayout *column;
    std::vector<FormText> &texts;
    const char *rowText = nullptr;
    QLabel *rowLabel = nullptr;

    void note(FormText::Kind kind, QWidget *widget, const char *text, const char *part = nullptr, int item = 0) {
        texts.push_back(FormText{kind, widget, item, text, part});
    }
    QLabel *label(const char *name, const char *text, const char *style) {
        auto *l = new QLabel(parent);
        l->setObjectName(QLatin1String(name));
        l->setStyleSheet(QLatin1String(style));
        note(FormText::Text, l, text);
        return l;
    }
    void header(const char *name, const char *text) {
        QLabel *title = label(name, text, kHeaderStyle);
        markFormText(title, QAccessible::Heading);
        column->addWidget(title);
    }
    QHBoxLayout *row(const char *layoutName, const char *labelName, const char *text, int spacing = 6) {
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
    QComboBox *combo(QHBoxLayout *r, const char *name, std::initializer_list<const char *> items, int minWidth,
                     const char *part = nullptr) {
        auto *box = new QComboBox(parent);
        box->setObjectName(QLatin1String(name));
        note(FormText::AccessibleName, box, rowText, part);
        if (!part) {
            if (rowLabel) rowLabel->setBuddy(box);
        } else {
            if (rowLabel) markFormText(rowLabel, QAccessible::Paragraph);
            auto *partLabel = new QLabel(parent);
            partLabel->setObjectName(QLatin1String(name) + QStringLiteral("_label"));
            partLabel->setBuddy(box);
            partLabel->hide();
            note(FormText::Text, partLabel, rowText, part);
        }
        box->setStyleSheet(QLatin1String(kBodyStyle));
        // The untranslated text stays with its item: what a choice means does not depend on the language shown.
        for (const char *item : items) {
            note(FormText::Item, box, item, nullptr, box->count());
            box->addItem(QString(), QLatin1String(item));
        }
        box->setMinimumWidth(minWidth);
        r->addWidget(box);
        return box;
    }
    QCheckBox *toggle(QHBoxLayout *r, const char *name, bool checked) {
        auto *box = new QCheckBox(parent);
        box->setObjectName(QLatin1String(name));
        note(FormText::Text, box, nullptr);
        note(FormText::AccessibleName, box, rowText);
        box->setStyleSheet(QLatin1String(kToggleStyle));
        box->setChecked(checked);
        if (rowLabel) rowLabel->setBuddy(box);
        r->addWidget(box);
        return box;
    }
    QCheckBox *toggleRow(const char *layoutName, const char *labelName, const char *text, const char *name,
                         bool checked, int spacing = 6) {
        return toggle(row(layoutName, labelName, text, spacing), name, checked);
    }
};

namespace {
// Every text of the form is translatable in the form's own context.
QString t(const char *text) {
    return text ? QCoreApplication::translate("CustomAvSettingsDialogClass", text) : QString();
}

const std::initializer_list<const char *> kSizes = {"2", "3", "4", "5", "6", "7"};
} // namespace

void CustomAvSettingsDialog::buildForm() {
    if (objectName().isEmpty()) setObjectName(QStringLiteral("CustomAvSettingsDialogClass"));
    resize(495, 640);
    createWidgets();
    retranslateUi();
    wallpaperRoomType_cb->setCurrentIndex(0);
    // The dialog's slots are connected by hand: none is named for a widget's signal.
    QMetaObject::connectSlotsByName(this);
    fitWidth();
}

// Wide enough that no control is cut off with this platform's fonts (the 495 pixels were measured for narrower
// ones); the sections scroll. Run again when the window is shown, once the style sheets' fonts are in the controls'
// sizes, and after a language change, whose texts may be longer.
void CustomAvSettingsDialog::fitWidth() {
    auto *scroll = findChild<QScrollArea *>(QStringLiteral("scrollArea_2"));
    if (!scroll || !scroll->widget()) return;
    const int needed = scroll->widget()->minimumSizeHint().width() + 24 + 2 * scroll->frameWidth() +
                       style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4;
    if (width() < needed || width() < 495) resize(qMax(495, needed), height());
}

void CustomAvSettingsDialog::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    fitWidth();
}

void CustomAvSettingsDialog::retranslateUi() {
    setWindowTitle(t("Custom AV Settings"));
    for (const FormText &text : m_formTexts) {
        QString shown = t(text.text);
        if (text.part) shown += QStringLiteral(": ") + t(text.part);
        switch (text.kind) {
        case FormText::Text:
            if (auto *label = qobject_cast<QLabel *>(text.widget))
                label->setText(shown);
            else if (auto *button = qobject_cast<QAbstractButton *>(text.widget))
                button->setText(shown);
            break;
        case FormText::Item:
            static_cast<QComboBox *>(text.widget)->setItemText(text.item, shown);
            break;
        case FormText::AccessibleName:
            text.widget->setAccessibleName(shown);
            break;
        }
    }
}

void CustomAvSettingsDialog::changeEvent(QEvent *event) {
    if (event->type() == QEvent::LanguageChange) {
        retranslateUi();
        fitWidth();
    }
    QDialog::changeEvent(event);
}

void CustomAvSettingsDialog::createWidgets() {
    m_formTexts.clear();
    auto *verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    const int bottom = verticalLayout->contentsMargins().bottom();
    verticalLayout->setContentsMargins(12, 0, 12, bottom);
    static const bool installed = [] {
        QAccessible::installFactory(formTextFactory);
        return true;
    }();
    (void)installed;
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("scrollArea_2"));
    // The keys go from control to control, each scrolled into view; the scrolled area is no stop of its own (a
    // nameless one between Close and the first switch, where nothing shows the keys).
    scroll->setFocusPolicy(Qt::NoFocus);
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
    FormBuilder f{contents, column, m_formTexts};

    f.header("generalSettings_section_label", "General Settings");
    wallpaperEnabled_chb = f.toggleRow("wallpaperEnabledLayout", "wallpaperEnabled_lbl",
                                       "Background Image on unassigned channels", "wallpaperEnabled_chb", true);
    wallpaperRoomType_cb = f.combo(
        f.row("wallpaperRoomTypeLayout", "wallpaperRoomType_lbl", "Use Background Image from"), "wallpaperRoomType_cb",
        {"Display 1", "Display 2", "Display 3", "Display 4", "Companion Whiteboard", "Companion Kalo Room"}, 0);

    f.header("ndiSettingsHeaderLbl", "NDI output settings");
    QFont semibold(QStringLiteral("Segoe UI Semibold"));
    semibold.setWeight(QFont::Medium);
    QFont unkerned = semibold;
    unkerned.setKerning(false);
    contents->findChild<QLabel *>(QStringLiteral("ndiSettingsHeaderLbl"))->setFont(unkerned);
    QHBoxLayout *ndi = f.row("ndiHorizontalLayout", "ndiOutputLbl", "NDI output format");
    QFont body(QStringLiteral("Segoe UI"));
    body.setWeight(QFont::Normal);
    contents->findChild<QLabel *>(QStringLiteral("ndiOutputLbl"))->setFont(body);
    ndiResolutionCmb = f.combo(ndi, "ndiResolutionCmb", {"360p", "720p", "1080p"}, 86, "resolution");
    ndiFramerateCmb =
        f.combo(ndi, "ndiFramerateCmb", {"25fps", "29.97fps", "30fps", "50fps", "59.94fps", "60fps"}, 98, "frame rate");
    QHBoxLayout *ndiGrid = f.row("ndiGridSizeLayout", "ndiGridSizeLbl", "NDI output gallery size");
    ndiGridSizeRowCmb = f.combo(ndiGrid, "ndiGridSizeRowCmb", kSizes, 60, "rows");
    ndiGrid->addWidget(f.label("ndiGridSizeMultLbl", "x", kBodyStyle));
    ndiGridSizeColCmb = f.combo(ndiGrid, "ndiGridSizeColCmb", kSizes, 60, "columns");

    f.header("outputSettingsHeaderLbl", "Hardware output settings");
    QHBoxLayout *hwio = f.row("hwioGridSizeLayout", "outputSettingsLbl", "Hardware output gallery size");
    hwioRowCmb = f.combo(hwio, "hwioRowCmb", kSizes, 60, "rows");
    QLabel *times = f.label("hwioGallerySizeLbl", "x", kBodyStyle);
    times->setAlignment(Qt::AlignCenter);
    hwio->addWidget(times);
    hwioColCmb = f.combo(hwio, "hwioColCmb", kSizes, 60, "columns");

    f.header("danteSettingsHeaderLbl", "Dante Settings");
    txChannelsCmb = f.combo(f.row("txChannelsLayout", "txChannelsLbl", "Transmit Channels"), "txChannelsCmb",
                            {"2", "4", "8", "16", "32"}, 72);
    rxChannelsCmb = f.combo(f.row("rxChannelsLayout", "rxChannelsLbl", "Receive Channels"), "rxChannelsCmb",
                            {"1", "2", "3", "4", "5", "6", "7", "8"}, 72);
    // Not a text of the form: it says why the room refused a change, and only then.
    danteRefusalLbl = new QLabel(contents);
    danteRefusalLbl->setObjectName(QStringLiteral("danteRefusalLbl"));
    danteRefusalLbl->setWordWrap(true);
    danteRefusalLbl->setStyleSheet(QLatin1String(kBodyStyle) + QStringLiteral("color: #E8173D;"));
    danteRefusalLbl->hide();
    column->addWidget(danteRefusalLbl);

    f.header("overlaySettingsLbl", "Overlays");
    contents->findChild<QLabel *>(QStringLiteral("overlaySettingsLbl"))->setFont(semibold);
    QLabel *overlayDescription =
        f.label("overlaySettingsDescLbl", "Overlay settings apply to both NDI and hardware outputs.", kBodyStyle);
    overlayDescription->setWordWrap(true);
    markFormText(overlayDescription, QAccessible::Paragraph);
    column->addWidget(overlayDescription);
    nameTagAlignCmb = f.combo(f.row("nameTagAlignLayout", "nameTagAlighLbl", "Name tag alignment", 7),
                              "nameTagAlignCmb", {"Left", "Right", "Center"}, 116);
    nameTagAlignCmb->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    showNameTagChk = f.toggleRow("showNameTagsLayout", "showNameTagLbl", "Show name tags", "showNameTagChk", true);
    emojiReactionChk = f.toggleRow("emojiReactionLayout", "emojiReactionLbl", "Show emoji reactions overlay",
                                   "emojiReactionChk", true, 7);
    raisedHandsChk = f.toggleRow("raisedHandsLayout", "raisedHandsLbl", "Show raised hands", "raisedHandsChk", true);
    activeSpeakerBorderChk = f.toggleRow("activeSpeakerBorderLayout", "activeSpeakerBorderLbl",
                                         "Show active speaker border in galleries", "activeSpeakerBorderChk", true);
    muteIconSettings_cb =
        f.toggleRow("muteIconSettingsLayout", "muteIconSettings_lbl", "Show mute icon", "muteIconSettings_cb", true);
    pollOverlaySettings_cb = f.toggleRow("pollOverlaySettingsLayout", "pollOverlaySettings_lbl", "Show poll overlay",
                                         "pollOverlaySettings_cb", true, 7);

    f.header("autoAssign_section_label", "Auto-Assign Settings");
    QLabel *description = f.label("autoAssign_description_label",
                                  "Enable to automatically assign next available meeting participants "
                                  "to fill unassigned participant-type outputs",
                                  kBodyStyle);
    description->setWordWrap(true);
    markFormText(description, QAccessible::Paragraph);
    description->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    column->addWidget(description);
    autoAssignEnabled_checkbox = f.toggleRow("autoAssignEnabled_layout", "autoAssignEnabled_label",
                                             "Enable Auto-assignment", "autoAssignEnabled_checkbox", false);
    includeHosts_checkbox = f.toggleRow("includeHosts_layout", "includeHosts_label", "Include hosts and co-hosts",
                                        "includeHosts_checkbox", false);
    includeNonVideoParticipants_checkbox =
        f.toggleRow("includeNonVideoParticipants_layout", "includeNonVideoParticipants_label",
                    "Include non-video participants", "includeNonVideoParticipants_checkbox", false);
    includeSelf_checkbox =
        f.toggleRow("includeSelf_layout", "includeSelf_label", "Include this Kalo Room", "includeSelf_checkbox", false);

    scroll->setWidget(contents);
    verticalLayout->addWidget(scroll);
    verticalLayout->addItem(new QSpacerItem(20, 55, QSizePolicy::Minimum, QSizePolicy::Fixed));
    auto *buttons = new QHBoxLayout();
    buttons->setObjectName(QStringLiteral("horizontalLayout"));
    buttons->setSpacing(6);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    closeBtn = new QPushButton(this);
    closeBtn->setObjectName(QStringLiteral("closeBtn"));
    f.note(FormText::Text, closeBtn, "Close");
    closeBtn->setMinimumSize(110, 32);
    closeBtn->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    QFont font(QStringLiteral("Segoe UI Semibold"));
    font.setWeight(QFont::DemiBold);
    closeBtn->setFont(font);
    closeBtn->setStyleSheet(QLatin1String(kCloseStyle));
    buttons->addWidget(closeBtn);
    verticalLayout->addLayout(buttons);
}
