// The custom AV settings dialog: one signal per operator change with the right values, and room updates that set
// the controls without sending anything back.

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QLayout>
#include <QMetaMethod>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTranslator>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "dialogs/CustomAvSettingsDialog.h"

namespace {

class CustomAvSettings : public ::testing::Test {
protected:
    template <class T> T *w(const char *name) { return dialog.findChild<T *>(QLatin1String(name)); }
    QComboBox *combo(const char *name) { return w<QComboBox>(name); }
    QCheckBox *check(const char *name) { return w<QCheckBox>(name); }

    CustomAvSettingsDialog dialog{nullptr};
    QSignalSpy all{&dialog, &CustomAvSettingsDialog::wallpaperBehaviorChanged};
};

TEST_F(CustomAvSettings, FormStartsAsTheOperatorExpectsAndEmitsNothing) {
    EXPECT_EQ(dialog.windowTitle(), "Custom AV Settings");
    // A dialog window as any other: the platform's title bar and buttons, the icon of the window it belongs to.
    EXPECT_EQ(dialog.windowFlags(), QDialog().windowFlags());
    EXPECT_EQ(combo("nameTagAlignCmb")->itemText(1), "Right");
    EXPECT_EQ(combo("nameTagAlignCmb")->currentText(), "Left");
    EXPECT_EQ(combo("ndiResolutionCmb")->currentText(), "360p");
    EXPECT_EQ(combo("txChannelsCmb")->currentText(), "2");
    EXPECT_EQ(combo("rxChannelsCmb")->currentText(), "1");
    EXPECT_EQ(combo("wallpaperRoomType_cb")->currentText(), "Display 1");
    EXPECT_TRUE(check("pollOverlaySettings_cb")->isChecked());
    EXPECT_TRUE(check("pollOverlaySettings_cb")->text().isEmpty());
    EXPECT_FALSE(check("includeSelf_checkbox")->isChecked());
    EXPECT_EQ(w<QWidget>("scrollAreaWidgetContents_4")->minimumHeight(), 966);
    EXPECT_FALSE(dialog.getAutoAssignEnabled());
}

// Every row of the form gets the height it needs with this platform's fonts: the wrapped auto-assign description is
// shown whole, not cut at its top and bottom.
// A screen reader names each switch and box by its row (the switches have no text of their own); a box that shares its
// row with another says which part it sets. Each box is tied to a label with that name.
TEST_F(CustomAvSettings, EverySwitchAndBoxIsNamedForAScreenReader) {
    QStringList names;
    for (QCheckBox *toggle : dialog.findChildren<QCheckBox *>())
        names << QAccessible::queryAccessibleInterface(toggle)->text(QAccessible::Name);
    EXPECT_EQ(names.size(), 11);
    // A screen reader names each box as the desktop's bridge reads it: by its label, not by the value it shows.
    for (QComboBox *box : dialog.findChildren<QComboBox *>()) {
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(box);
        names << iface->text(QAccessible::Name);
        EXPECT_EQ(iface->text(QAccessible::Value), box->currentText()) << box->objectName().toStdString();
    }
    EXPECT_EQ(names.size(), 21);
    EXPECT_FALSE(names.contains(QString()));
    EXPECT_EQ(names.removeDuplicates(), 0) << names.join('|').toStdString();
    EXPECT_TRUE(names.contains("Show poll overlay"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(combo("txChannelsCmb"))->text(QAccessible::Name),
              "Transmit Channels");
    EXPECT_TRUE(names.contains("Hardware output gallery size: columns"));
    const auto labels = QAccessible::queryAccessibleInterface(combo("txChannelsCmb"))->relations(QAccessible::Label);
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels.first().first->text(QAccessible::Name), "Transmit Channels");
    // A box the room left without a choice (a background image the room names none of) says so.
    combo("wallpaperRoomType_cb")->setCurrentIndex(-1);
    QAccessibleInterface *empty = QAccessible::queryAccessibleInterface(combo("wallpaperRoomType_cb"));
    EXPECT_EQ(empty->text(QAccessible::Value), "No choice");
    ASSERT_NE(empty->textInterface(), nullptr);
    EXPECT_EQ(empty->textInterface()->text(0, -1), "No choice");
    combo("wallpaperRoomType_cb")->setCurrentIndex(0);
    // A screen reader here may name a box by its value ("2", "Left"): every box is tied to a label that names it.
    for (QComboBox *box : dialog.findChildren<QComboBox *>()) {
        const auto tied = QAccessible::queryAccessibleInterface(box)->relations(QAccessible::Label);
        ASSERT_EQ(tied.size(), 1) << box->objectName().toStdString();
        EXPECT_EQ(tied.first().first->text(QAccessible::Name),
                  QAccessible::queryAccessibleInterface(box)->text(QAccessible::Name))
            << box->objectName().toStdString();
    }
}

// What a screen reader meets in the window: Tab goes from control to control, every stop named (the scrolled area is
// none); every text of three words or more is either the label of a control or no label at all (a heading, a
// description), as a reader says a window's unattached labels, every one in sight, when the window opens.
TEST_F(CustomAvSettings, EveryStopIsAControlAndNoTextIsAnUnattachedLabel) {
    EXPECT_EQ(dialog.findChild<QScrollArea *>()->focusPolicy(), Qt::NoFocus);
    for (QWidget *w : dialog.findChildren<QWidget *>()) {
        if (!(w->focusPolicy() & Qt::TabFocus) || w->isHidden() || w->window() != &dialog) continue;
        EXPECT_TRUE(qobject_cast<QCheckBox *>(w) || qobject_cast<QComboBox *>(w) || qobject_cast<QPushButton *>(w))
            << w->metaObject()->className() << " " << w->objectName().toStdString();
        EXPECT_FALSE(QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name).isEmpty())
            << w->objectName().toStdString();
    }
    int headings = 0;
    for (QLabel *label : dialog.findChildren<QLabel *>()) {
        if (label->isHidden() || label->text().split(QLatin1Char(' '), Qt::SkipEmptyParts).size() < 3) continue;
        QAccessibleInterface *read = QAccessible::queryAccessibleInterface(label);
        const bool labels = !read->relations(QAccessible::Labelled).isEmpty() || label->buddy();
        EXPECT_TRUE(labels || read->role() != QAccessible::StaticText) << label->text().toStdString();
        EXPECT_EQ(read->text(QAccessible::Name), label->text());
        headings += read->role() == QAccessible::Heading;
    }
    EXPECT_EQ(headings, 2) << "NDI output settings, Hardware output settings";
}

TEST_F(CustomAvSettings, TheWrappedDescriptionIsShownWhole) {
    QFile qss(QStringLiteral(":/styles/app_style.qss"));
    ASSERT_TRUE(qss.open(QIODevice::ReadOnly));
    dialog.setStyleSheet(QString::fromUtf8(qss.readAll()));
    dialog.show();
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    auto *description = w<QLabel>("autoAssign_description_label");
    ASSERT_NE(description, nullptr);
    EXPECT_GE(description->height(), description->heightForWidth(description->width()));
    auto *contents = w<QWidget>("scrollAreaWidgetContents_4");
    const QLayout *column = contents->layout();
    EXPECT_GE(contents->height(), column->totalHeightForWidth(contents->width()))
        << "the form's rows fit in its height";
}

// Under the application's style the dialog opens wide enough for its rows: the scroll area scrolls down only.
TEST(CustomAvSettingsWidth, OpensWideEnoughForItsRowsUnderTheApplicationsStyle) {
    QFile qss(QStringLiteral(":/styles/app_style.qss"));
    ASSERT_TRUE(qss.open(QIODevice::ReadOnly));
    const QString before = qApp->styleSheet();
    qApp->setStyleSheet(QString::fromUtf8(qss.readAll()));
    {
        CustomAvSettingsDialog dialog(nullptr);
        dialog.show();
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
        auto *scroll = dialog.findChild<QScrollArea *>(QStringLiteral("scrollArea_2"));
        ASSERT_NE(scroll, nullptr);
        EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible());
        EXPECT_GE(scroll->viewport()->width(), scroll->widget()->minimumSizeHint().width());
    }
    qApp->setStyleSheet(before);
}

TEST_F(CustomAvSettings, OperatorChangesEmitTheirValues) {
    QSignalSpy framerate(&dialog, &CustomAvSettingsDialog::ndiFramerateChanged);
    QSignalSpy position(&dialog, &CustomAvSettingsDialog::nameStrapPositionChanged);
    QSignalSpy hwio(&dialog, &CustomAvSettingsDialog::hwioGallerySizeChanged);
    QSignalSpy ndiGrid(&dialog, &CustomAvSettingsDialog::ndiGallerySizeChanged);
    QSignalSpy dante(&dialog, &CustomAvSettingsDialog::danteChannelsChanged);
    QSignalSpy reactions(&dialog, &CustomAvSettingsDialog::reactionIconsEnabledChanged);
    QSignalSpy self(&dialog, &CustomAvSettingsDialog::includeSelfToggled);

    combo("ndiFramerateCmb")->setCurrentText("59.94fps");
    ASSERT_EQ(framerate.count(), 1);
    EXPECT_EQ(framerate.at(0).at(0).toInt(), 4);
    KRCSDK::NDIUsageSettings settings;
    settings.frameRate = KRCSDK::NDIFrameRate59_94FPS;
    settings.resolution = KRCSDK::NDIResolution(9);
    dialog.processNDISettings(settings);
    EXPECT_EQ(framerate.count(), 1);
    EXPECT_EQ(combo("ndiResolutionCmb")->currentText(), "1080p") << "a value outside the table shows the fallback";
    KRCSDK::NDIUsageInfo usage;
    dialog.processNDIEvents(usage);
    EXPECT_FALSE(combo("ndiResolutionCmb")->isEnabled());
    EXPECT_FALSE(combo("ndiFramerateCmb")->isEnabled());
    usage.isNDIEnabled = true;
    dialog.processNDIEvents(usage);
    EXPECT_TRUE(combo("ndiFramerateCmb")->isEnabled());

    combo("nameTagAlignCmb")->setCurrentIndex(2);
    combo("nameTagAlignCmb")->setCurrentIndex(1);
    ASSERT_EQ(position.count(), 2);
    EXPECT_EQ(position.at(0).at(0).toInt(), 1);
    EXPECT_EQ(position.at(1).at(0).toInt(), 2);

    combo("hwioRowCmb")->setCurrentText("3");
    combo("hwioColCmb")->setCurrentText("5");
    ASSERT_EQ(hwio.count(), 2);
    EXPECT_EQ(hwio.at(1).at(0).toInt(), 3);
    EXPECT_EQ(hwio.at(1).at(1).toInt(), 5);

    combo("rxChannelsCmb")->setCurrentText("4");
    combo("txChannelsCmb")->setEnabled(true);
    combo("txChannelsCmb")->setCurrentText("16");
    ASSERT_EQ(dante.count(), 2);
    EXPECT_EQ(dante.at(1).at(0).toInt(), 4);
    EXPECT_EQ(dante.at(1).at(1).toInt(), 16);
    EXPECT_FALSE(combo("txChannelsCmb")->isEnabled());
    dialog.onLocalNetworkAudioDeviceCreated();
    EXPECT_TRUE(combo("rxChannelsCmb")->isEnabled());

    check("emojiReactionChk")->setChecked(false);
    check("emojiReactionChk")->setChecked(true);
    ASSERT_EQ(reactions.count(), 2);
    EXPECT_EQ(reactions.at(0).at(0).toInt(), 0);
    EXPECT_EQ(reactions.at(1).at(0).toInt(), 2);

    bool seen = false;
    QObject::connect(&dialog, &CustomAvSettingsDialog::includeSelfToggled, &dialog,
                     [&] { seen = dialog.getAutoAssign_includeSelf(); });
    check("includeSelf_checkbox")->setChecked(true);
    EXPECT_EQ(self.count(), 1);
    EXPECT_TRUE(seen) << "the flag is stored before the signal";

    check("wallpaperEnabled_chb")->setChecked(false);
    combo("wallpaperRoomType_cb")->setCurrentText("Companion Kalo Room");
    ASSERT_EQ(all.count(), 2);
    const auto behavior = all.at(1).at(0).value<KRCSDK::ProAVUnassignedBehavior>();
    EXPECT_EQ(std::tuple(behavior.unassignmentType, behavior.roomType, behavior.wallpaperIndex), std::tuple(0, 1, 1));
    EXPECT_EQ(ndiGrid.count(), 0);
}

TEST_F(CustomAvSettings, RoomValuesOutOfRangeSelectNothingAndNeverSendAnInvalidSize) {
    QSignalSpy hwio(&dialog, &CustomAvSettingsDialog::hwioGallerySizeChanged);
    struct Case {
        int roomType, index;
        int shown;
    };
    for (const Case &c :
         {Case{0, 3, 2}, Case{2, 9, 4}, Case{1, 0, 5}, Case{0, 6, -1}, Case{0, 0, -1}, Case{7, 1, -1}}) {
        KRCSDK::ProAVUnassignedBehavior b;
        b.unassignmentType = KRCSDK::ProAVUnassignedBehaviorTypeWallpaper;
        b.roomType = KRCSDK::ProAVWallpaperRoomType(c.roomType);
        b.wallpaperIndex = c.index;
        dialog.onProAVUnassignedBehaviorNotification(b);
        EXPECT_EQ(combo("wallpaperRoomType_cb")->currentIndex(), c.shown) << c.roomType << "/" << c.index;
    }
    dialog.onHWIOGridSizeReceived(9, 4);
    EXPECT_EQ(combo("hwioRowCmb")->currentIndex(), -1);
    EXPECT_EQ(combo("hwioColCmb")->currentText(), "4");
    combo("hwioColCmb")->setCurrentText("5");
    EXPECT_EQ(hwio.count(), 0) << "a size of 1 is never sent";
    combo("hwioRowCmb")->setCurrentText("3");
    ASSERT_EQ(hwio.count(), 1);
    EXPECT_EQ(hwio.at(0).at(1).toInt(), 5);

    KRCSDK::LocalNetworkAudioDeviceInfo device;
    device.rxChannels.resize(2);
    device.txChannels.resize(8);
    dialog.onLocalNetworkAudioDeviceInfoNotification(device);
    EXPECT_EQ(combo("rxChannelsCmb")->currentText(), "2");
    EXPECT_EQ(combo("txChannelsCmb")->currentText(), "8");
    device.txChannels.resize(3);
    dialog.onLocalNetworkAudioDeviceInfoNotification(device);
    EXPECT_EQ(combo("txChannelsCmb")->currentText(), "8");

    KRCSDK::ProAVVideoOverlaySettings overlay;
    overlay.nameStrapPosition = KRCSDK::ProAVVideoNameStrapPositionCenter;
    dialog.onProAVVideoOverlaySettingsNotfication(overlay);
    EXPECT_EQ(combo("nameTagAlignCmb")->currentText(), "Center");
    EXPECT_FALSE(check("muteIconSettings_cb")->isChecked());
    EXPECT_EQ(all.count(), 0);
}

// Another language for the form's own texts: each text in brackets. Texts of other contexts stay as they are.
class BracketingTranslator : public QTranslator {
public:
    QString translate(const char *context, const char *source, const char *, int) const override {
        if (QLatin1String(context) != QLatin1String("CustomAvSettingsDialogClass")) return QString();
        return QLatin1Char('[') + QString::fromUtf8(source) + QLatin1Char(']');
    }
    bool isEmpty() const override { return false; }
};

// What the operator and a screen reader are shown (every text, item and name), and what is chosen.
struct Shown {
    std::map<QString, QString> texts;
    std::map<QString, int> choices;

    explicit Shown(QDialog &dialog) {
        texts[QStringLiteral("title")] = dialog.windowTitle();
        for (QLabel *label : dialog.findChildren<QLabel *>())
            texts[label->objectName()] = label->text();
        for (QAbstractButton *button : dialog.findChildren<QAbstractButton *>()) {
            texts[button->objectName()] = button->text();
            texts[button->objectName() + QStringLiteral(" name")] =
                QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name);
            choices[button->objectName()] = button->isChecked();
        }
        for (QComboBox *box : dialog.findChildren<QComboBox *>()) {
            for (int i = 0; i < box->count(); ++i)
                texts[box->objectName() + QStringLiteral(" item ") + QString::number(i)] = box->itemText(i);
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(box);
            texts[box->objectName() + QStringLiteral(" name")] = iface->text(QAccessible::Name);
            texts[box->objectName() + QStringLiteral(" value")] = iface->text(QAccessible::Value);
            choices[box->objectName()] = box->currentIndex();
        }
    }
};

// A language change sets every text of the form again, in the new language and back, and keeps every choice; the
// choices still mean what they meant, and nothing is sent to the room for it.
TEST_F(CustomAvSettings, ALanguageChangeSetsEveryTextAgainAndKeepsTheChoices) {
    std::vector<std::unique_ptr<QSignalSpy>> sent;
    const QMetaObject *meta = dialog.metaObject();
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i)
        if (meta->method(i).methodType() == QMetaMethod::Signal)
            sent.push_back(std::make_unique<QSignalSpy>(&dialog, meta->method(i)));
    const auto sentCount = [&] {
        int n = 0;
        for (const auto &spy : sent)
            n += spy->count();
        return n;
    };
    KRCSDK::ProAVVideoOverlaySettings overlay;
    overlay.nameStrapPosition = KRCSDK::ProAVVideoNameStrapPositionCenter;
    overlay.isReactionIconsEnabled = true;
    dialog.onProAVVideoOverlaySettingsNotfication(overlay);
    dialog.onHWIOGridSizeReceived(3, 6);
    ASSERT_EQ(sentCount(), 0);
    const Shown english(dialog);
    ASSERT_EQ(english.texts.at("title"), "Custom AV Settings");

    BracketingTranslator other;
    ASSERT_TRUE(QCoreApplication::installTranslator(&other));
    QCoreApplication::sendPostedEvents(&dialog, QEvent::LanguageChange);
    const Shown translated(dialog);
    EXPECT_EQ(translated.choices, english.choices);
    ASSERT_EQ(translated.texts.size(), english.texts.size());
    for (const auto &[key, text] : english.texts) {
        const QString now = translated.texts.at(key);
        if (text.isEmpty() || key == "danteRefusalLbl")
            EXPECT_EQ(now, text) << key.toStdString();
        else
            EXPECT_TRUE(now.startsWith('[') && now != text) << key.toStdString() << ": " << now.toStdString();
    }
    EXPECT_EQ(translated.texts.at("title"), "[Custom AV Settings]");
    EXPECT_EQ(translated.texts.at("nameTagAlignCmb value"), "[Center]");
    EXPECT_EQ(translated.texts.at("ndiGridSizeColCmb name"), "[NDI output gallery size]: [columns]");
    EXPECT_EQ(translated.texts.at("ndiGridSizeColCmb_label"), "[NDI output gallery size]: [columns]");
    EXPECT_EQ(translated.texts.at("closeBtn"), "[Close]");
    EXPECT_EQ(translated.texts.at("includeSelf_checkbox"), "") << "a switch has no text of its own";
    EXPECT_EQ(sentCount(), 0);

    // In the other language a choice sends what it sent before, and the room's values select the same items.
    QSignalSpy position(&dialog, &CustomAvSettingsDialog::nameStrapPositionChanged);
    QSignalSpy dante(&dialog, &CustomAvSettingsDialog::danteChannelsChanged);
    combo("nameTagAlignCmb")->setCurrentIndex(1);
    ASSERT_EQ(position.count(), 1);
    EXPECT_EQ(position.at(0).at(0).toInt(), int(KRCSDK::ProAVVideoNameStrapPositionRight));
    combo("txChannelsCmb")->setCurrentIndex(3);
    ASSERT_EQ(dante.count(), 1);
    EXPECT_EQ(dante.at(0).at(1).toInt(), 16);
    KRCSDK::NDIUsageSettings ndi;
    ndi.resolution = KRCSDK::NDIResolution(1);
    ndi.frameRate = KRCSDK::NDIFrameRate59_94FPS;
    dialog.processNDISettings(ndi);
    EXPECT_EQ(combo("ndiResolutionCmb")->currentText(), "[720p]");
    EXPECT_EQ(combo("ndiFramerateCmb")->currentText(), "[59.94fps]");
    KRCSDK::LocalNetworkAudioDeviceInfo device;
    device.rxChannels.resize(4);
    device.txChannels.resize(2);
    dialog.onLocalNetworkAudioDeviceInfoNotification(device);
    EXPECT_EQ(combo("rxChannelsCmb")->currentText(), "[4]");
    EXPECT_EQ(combo("txChannelsCmb")->currentText(), "[2]");
    const Shown chosen(dialog);
    for (const auto &spy : sent)
        spy->clear();

    // Back to the first language: every text is as it was, every choice too.
    ASSERT_TRUE(QCoreApplication::removeTranslator(&other));
    QCoreApplication::sendPostedEvents(&dialog, QEvent::LanguageChange);
    const Shown back(dialog);
    EXPECT_EQ(back.texts.at("title"), "Custom AV Settings");
    for (const auto &[key, text] : english.texts)
        if (!key.endsWith(" value")) EXPECT_EQ(back.texts.at(key), text) << key.toStdString();
    EXPECT_EQ(back.choices, chosen.choices);
    EXPECT_EQ(back.texts.at("rxChannelsCmb value"), "4");
    EXPECT_EQ(back.texts.at("ndiFramerateCmb value"), "59.94fps");
    EXPECT_EQ(sentCount(), 0);
}

TEST_F(CustomAvSettings, WheelNeverChangesTheNdiFormat) {
    dialog.show();
    for (const char *name : {"ndiResolutionCmb", "ndiFramerateCmb"}) {
        QComboBox *box = combo(name);
        const int before = box->currentIndex();
        QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(box, &wheel);
        EXPECT_EQ(box->currentIndex(), before) << name;
    }
}

} // namespace
