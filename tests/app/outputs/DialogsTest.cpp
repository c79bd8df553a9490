// The consent prompt, the settings widget and the camera and microphone selection dialogs.

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <tuple>
#include <utility>
#include <vector>

#include "DeviceRecordFixture.h"
#include "SelectionDialogReader.h"
#include "dialogs/CameraSelectionDialog.h"
#include "dialogs/ConsentDialog.h"
#include "dialogs/MicrophoneSelectionDialog.h"
#include "dialogs/SettingsWidget.h"

namespace {

// deleteLater() waits for an event loop to take the deletion, and a test body runs none. Sending
// the posted DeferredDelete events with a null receiver destroys the waiting objects at once,
// whichever widget they belong to.
void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// Gives null when the dialog has no push button of that object name. The callers dereference the
// result directly, so a renamed button crashes the test instead of failing a check.
QPushButton *button(const QDialog &dialog, const char *name) { return dialog.findChild<QPushButton *>(name); }

TEST(ConsentDialogTest, TextsCaptionsAndAnswers) {
    // The first four strings go to the constructor; the other fields are what the dialog must then
    // show.
    struct Case {
        std::string title, message, agree, decline;
        QString windowTitle, label;
        bool agreeShown, declineShown;
        QString declineText;
    };
    // The second row covers the fallback: with an empty message the title "Privacy alert" moves
    // into the label and the window title stays empty. An empty caption hides its button, so the
    // third row shows neither.
    const Case cases[] = {
        {"Recording", "This meeting is recorded", "Got it", "Leave", "Recording", "This meeting is recorded", true,
         true, "Leave"},
        {"Privacy alert", "", "OK", "", "", "Privacy alert", true, false, ""},
        {"Reminder", "Ends in 5 minutes", "", "", "Reminder", "Ends in 5 minutes", false, false, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        ConsentDialog dialog(nullptr, 7, c.title, c.message, c.agree, c.decline);
        // The dialog lives on the stack, and the decline click below closes it. Left on, the
        // attribute would have the close delete an object that was not made with new.
        dialog.setAttribute(Qt::WA_DeleteOnClose, false);
        // isVisible() on the buttons is false until their window is shown, so the visibility
        // checks depend on this call.
        dialog.show();
        EXPECT_EQ(dialog.getDialogId(), 7u);
        EXPECT_EQ(dialog.windowTitle(), c.windowTitle);
        EXPECT_EQ(dialog.findChild<QLabel *>("consentLbl")->text(), c.label);
        EXPECT_EQ(button(dialog, "agreeBtn")->isVisible(), c.agreeShown);
        EXPECT_EQ(button(dialog, "declineBtn")->isVisible(), c.declineShown);
        if (c.declineShown) {
            EXPECT_EQ(button(dialog, "declineBtn")->text(), c.declineText);
        }
        EXPECT_FALSE(dialog.windowFlags() & Qt::WindowCloseButtonHint);
        QSignalSpy finished(&dialog, &QDialog::finished);
        // A plain QDialog rejects itself on Escape. This prompt has to ignore the key: it stays
        // visible and finished() is not emitted, even in the row that has no button to answer
        // with. sendEvent delivers the key before it returns, so the checks can follow directly.
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(&dialog, &escape);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(finished.count(), 0);
        if (c.declineShown) {
            button(dialog, "declineBtn")->click();
            ASSERT_EQ(finished.count(), 1);
            // finished() carries the answer as its result code: 0 for decline here, 1 for agree at
            // the end of this test. The count is asserted first because reading at(0) of an empty
            // spy is out of range.
            EXPECT_EQ(finished.at(0).at(0).toInt(), 0);
        }
    }
    // The two buttons sit side by side under the text, agree first, drawn alike.
    {
        // This dialog is neither shown nor closed, so it can stay on the stack with
        // delete-on-close still set, which is the default checked last in this block.
        ConsentDialog dialog(nullptr, 3, "t", "m", "Yes", "No");
        auto *buttons = dialog.findChild<QHBoxLayout *>("buttonLayout");
        ASSERT_NE(buttons, nullptr);
        ASSERT_EQ(buttons->count(), 2);
        EXPECT_EQ(buttons->itemAt(0)->widget(), button(dialog, "agreeBtn"));
        EXPECT_EQ(buttons->itemAt(1)->widget(), button(dialog, "declineBtn"));
        EXPECT_FALSE(button(dialog, "agreeBtn")->styleSheet().isEmpty());
        EXPECT_EQ(button(dialog, "agreeBtn")->styleSheet(), button(dialog, "declineBtn")->styleSheet());
        EXPECT_TRUE(dialog.testAttribute(Qt::WA_DeleteOnClose));
    }
    // Made with new because closing it deletes it. The QPointer turns null once the object is
    // destroyed, which happens in flushDeletes() and not in the click itself, so the spy is read
    // before that.
    QPointer<ConsentDialog> agreeing = new ConsentDialog(nullptr, 1, "t", "m", "Yes", "No");
    agreeing->show();
    QSignalSpy finished(agreeing.data(), &QDialog::finished);
    button(*agreeing, "agreeBtn")->click();
    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(finished.at(0).at(0).toInt(), 1);
    flushDeletes();
    EXPECT_TRUE(agreeing.isNull());
}

// Points the user-scope settings at a temporary directory, so the tests neither read nor change
// the settings of whoever runs them. GoogleTest builds a new fixture for each test, which gives
// each one its own directory. The path applies to QSettings objects made afterwards, so a test
// creates its widget in its body, after SetUp.
class SettingsWidgetTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
    }
    // Opens the store under the names the widget is expected to use; with other names the tests
    // would read an empty store whatever the widget wrote.
    static QSettings settings() {
        return QSettings(QStringLiteral("Kalo"), QStringLiteral("Kalo Rooms AV Controller"));
    }
    QTemporaryDir dir;
};

// A screen reader here may name a box by its value ("8"): each box is tied to its row's label.
TEST_F(SettingsWidgetTest, EachBoxIsTiedToItsLabelForAScreenReader) {
    SettingsWidget widget(nullptr);
    const struct {
        const char *box;
        const char *label;
    } rows[] = {{"ndi_resolution_cb", "NDI resolution"},
                {"ndi_framerate_cb", "NDI framerate"},
                {"dante_channels_cb", "Dante Channels"}};
    for (const auto &row : rows) {
        auto *box = widget.findChild<QComboBox *>(row.box);
        ASSERT_NE(box, nullptr) << row.box;
        // Asks the box which objects label it. Exactly one is expected, so an untied box and a box
        // tied to two labels both fail before first() is read.
        const auto tied = QAccessible::queryAccessibleInterface(box)->relations(QAccessible::Label);
        ASSERT_EQ(tied.size(), 1) << row.box;
        EXPECT_EQ(tied.first().first->text(QAccessible::Name), row.label);
        EXPECT_EQ(box->accessibleName(), row.label);
    }
}

TEST_F(SettingsWidgetTest, StoresWhatItShowsAndTheOperatorsChoiceButNoValueWithoutAnItem) {
    {
        SettingsWidget widget(nullptr);
        EXPECT_EQ(widget.findChild<QComboBox *>("ndi_resolution_cb")->currentText(), "1080p");
        EXPECT_EQ(widget.findChild<QComboBox *>("ndi_framerate_cb")->currentText(), "29.97fps");
        EXPECT_EQ(widget.findChild<QComboBox *>("dante_channels_cb")->currentText(), "32");
        // Building the widget is enough to write the defaults. Resolution and framerate are stored
        // as item positions (2 for "1080p", 1 for "29.97fps"), while the channel count is stored
        // as the number itself, 32.
        EXPECT_EQ(std::tuple(settings().value("ndi_resolution").toInt(), settings().value("ndi_framerate").toInt(),
                             settings().value("dante_channels").toInt()),
                  std::tuple(2, 1, 32))
            << "an empty store ends holding the defaults shown";
        // The change reaches the store at once, without closing the widget. The second widget
        // below reads the stored 1 back as "720p".
        widget.findChild<QComboBox *>("ndi_resolution_cb")->setCurrentIndex(1);
        EXPECT_EQ(settings().value("ndi_resolution").toInt(), 1);
    }
    // No item stands for 4 channels, so the box ends with no current item (-1). Since a new widget
    // also writes what it shows, it must skip such a box or the 4 would be lost.
    settings().setValue("dante_channels", 4);
    SettingsWidget widget(nullptr);
    EXPECT_EQ(widget.findChild<QComboBox *>("ndi_resolution_cb")->currentText(), "720p");
    EXPECT_EQ(widget.findChild<QComboBox *>("dante_channels_cb")->currentIndex(), -1);
    EXPECT_EQ(settings().value("dante_channels").toInt(), 4) << "a value without an item is kept";
}

// Rows already handed to deleteLater() remain children of the list until they are destroyed, so
// they are flushed first; otherwise findChildren would count them beside the current rows.
QList<QAbstractButton *> buttons(QWidget *list) {
    flushDeletes();
    return list->findChildren<QAbstractButton *>();
}

using SelectionDialogReader::caption;
using SelectionDialogReader::mainRows;
using SelectionDialogReader::multiRows;

TEST(CameraSelectionDialogTest, ListsBothSourcesByIdAndKeepsTheMultiCameraRules) {
    CameraSelectionDialog dialog(nullptr);
    EXPECT_EQ(dialog.windowTitle(), "Camera Selection");
    // Both "c" and "b" arrive selected. "b" wins because it comes later in the delivered list, not
    // by its id, which sorts before "c". The NDI list that follows has no selected device and
    // leaves that choice in place.
    dialog.setRoomCameraDevices({roomDevice("c", "Zeta", true), roomDevice("a", "Yon"), roomDevice("b", "Xi", true)});
    dialog.setRoomNDICameraDevices({roomDevice("n1", "NDI One"), roomDevice("a", "Yon (NDI)")});
    EXPECT_EQ(SelectionDialogReader::mainCameraId(dialog), "b") << "the last selected device wins";
    EXPECT_EQ(caption(dialog), "1/1 camera");
    QList<QAbstractButton *> radios = mainRows(dialog);
    QStringList order;
    for (QAbstractButton *b : radios)
        order << b->property("deviceId").toString();
    // Four rows come from five records because "a" is in both sources and is merged, taking its
    // NDI name. The order is by id: by name, "NDI One" would come first.
    EXPECT_EQ(order, QStringList({"a", "b", "c", "n1"}));
    EXPECT_EQ(radios[0]->text(), "Yon (NDI)");
    EXPECT_TRUE(radios[1]->isChecked());

    // The rows left are "b", "c" and "n1", which is why index 1 is "c" in the click below. "a"
    // goes although the room's own list had named it.
    dialog.setRoomNDICameraDevices({roomDevice("n1", "NDI One")});
    EXPECT_EQ(mainRows(dialog).size(), 3) << "dropped by one source, gone from the list";

    QSignalSpy main(&dialog, &CameraSelectionDialog::changeMainCameraSelection);
    mainRows(dialog)[1]->click(); // "c"
    ASSERT_EQ(main.count(), 1);
    EXPECT_EQ(main.at(0).at(0).value<KRCSDK::Device>().id, "c");

    dialog.onUpdateMultiCameraEnabled(true);
    EXPECT_EQ(caption(dialog), "1/4 cameras");
    // The main camera counts towards the limit of four: "c" plus the multi-camera choices "b", "d"
    // and "e" fill it, leaving "f" out.
    dialog.setRoomCameraDevices({roomDevice("c", "Zeta", true), roomDevice("b", "Xi", false, true),
                                 roomDevice("d", "W", false, true), roomDevice("e", "V", false, true), roomDevice("f", "U")});
    EXPECT_EQ(caption(dialog), "4/4 cameras");
    for (QAbstractButton *box : multiRows(dialog)) {
        const QString id = box->property("deviceId").toString();
        // At the limit a checked box stays enabled so that it can be given up, and an unchecked
        // one such as "f" is locked. The main camera "c" is locked whatever its state.
        const bool shouldBeEnabled = id != "c" && box->isChecked();
        EXPECT_EQ(box->isEnabled(), shouldBeEnabled) << id.toStdString();
    }
    // A spy cannot take the flag's reference: the choice is recorded as it goes out.
    std::vector<std::pair<QString, bool>> multi;
    QObject::connect(&dialog, &CameraSelectionDialog::changeMultiCameraSelection, &dialog,
                     [&](const QString &id, bool &checked) { multi.emplace_back(id, checked); });
    SelectionDialogReader::rowFor(multiRows(dialog), "d")->click();
    EXPECT_EQ(multi, (std::vector<std::pair<QString, bool>>{{"d", false}}));
    EXPECT_EQ(caption(dialog), "3/4 cameras");
}

// With the application's style, a short camera list leaves the dialog's own background below its last camera, in
// both lists: no grey panel under two rows.
TEST(CameraSelectionDialogTest, ShortListsLeaveNoGreyPanel) {
    QFile qss(QStringLiteral(":/styles/app_style.qss"));
    ASSERT_TRUE(qss.open(QIODevice::ReadOnly));
    CameraSelectionDialog dialog(nullptr);
    dialog.setStyleSheet(QString::fromUtf8(qss.readAll()));
    dialog.setRoomCameraDevices({roomDevice("a", "Room Camera", true), roomDevice("b", "Wide Camera")});
    dialog.onUpdateMultiCameraEnabled(true);
    dialog.show();
    // Showing and laying out the dialog can post further events, so several passes let the sizes
    // settle before the picture is taken.
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    const QImage shot = dialog.grab().toImage();
    for (const QList<QAbstractButton *> &listed : {mainRows(dialog), multiRows(dialog)}) {
        ASSERT_FALSE(listed.isEmpty());
        QWidget *list = listed.first()->parentWidget();
        const QList<QAbstractButton *> rows = buttons(list);
        ASSERT_EQ(rows.size(), 2);
        // Starts 12 pixels under the last row, clear of its edge. The sample is taken halfway from
        // there to the list's bottom: with a last row ending at 59 in a list 200 high, below is 71
        // and the sampled y is 135. mapTo turns it into dialog coordinates, as the picture is of
        // the whole dialog; they match its pixels at a device pixel ratio of 1.
        const int below = rows.last()->geometry().bottom() + 12;
        ASSERT_LT(below, list->height() - 4) << "the list is taller than its rows";
        const QPoint at = list->mapTo(&dialog, QPoint(list->width() / 2, (below + list->height()) / 2));
        EXPECT_EQ(shot.pixelColor(at), QColor(0xFF, 0xFF, 0xFF)) << at.x() << "," << at.y();
    }
}

// Opened with the keys, the list stands on the room's microphone and sends nothing: a list given the keys with no
// current row makes its first row current, which chose that microphone for the room with no key pressed.
TEST(MicrophoneSelectionDialogTest, TheListTakingTheKeysChoosesNothing) {
    MicrophoneSelectionDialog dialog(nullptr);
    dialog.updateMicrophoneList({roomDevice("m1", "Ceiling"), roomDevice("m2", "Table", true)});
    QListWidget *list = SelectionDialogReader::microphoneList(dialog);
    ASSERT_NE(list, nullptr);
    QSignalSpy chosen(&dialog, &MicrophoneSelectionDialog::microphoneSelectionChanged);
    dialog.show();
    dialog.activateWindow();
    // A widget gets keyboard focus only in an active window, so setFocus() has to wait for this or
    // hasFocus() would be false.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    list->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(list->hasFocus());
    EXPECT_EQ(list->currentRow(), 1) << "the room's microphone";
    EXPECT_EQ(chosen.count(), 0);
    // Up moves from row 1 to row 0, which is "m1". This shows that the silence before it came from
    // the focus and not from a signal that does not work.
    QTest::keyClick(list, Qt::Key_Up);
    ASSERT_EQ(chosen.count(), 1) << "an arrow chooses";
    EXPECT_EQ(chosen.at(0).at(0).value<KRCSDK::Device>().id, "m1");
}

TEST(MicrophoneSelectionDialogTest, ListsMicrophonesAndSendsOnlyKnownChoices) {
    MicrophoneSelectionDialog dialog(nullptr);
    // Two microphones arrive selected and the first one wins, the reverse of the camera dialog,
    // where the last does.
    dialog.updateMicrophoneList({roomDevice("m1", "Ceiling", true), roomDevice("m2", "Table", true), roomDevice("m3", "Lectern")});
    QListWidget *list = SelectionDialogReader::microphoneList(dialog);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 3);
    EXPECT_TRUE(dialog.get_radioButton(list->item(0))->isChecked());
    EXPECT_FALSE(dialog.get_radioButton(list->item(1))->isChecked()) << "only the first selected one is checked";

    QSignalSpy chosen(&dialog, &MicrophoneSelectionDialog::microphoneSelectionChanged);
    dialog.updateCurrentMicrophone(true, roomDevice("m2", "Table"));
    EXPECT_EQ(list->currentRow(), 1);
    EXPECT_EQ(chosen.count(), 0) << "the room's own choice is not sent back";
    // Moving the current row from code counts as a choice and is sent. The room's update above
    // moves the same row, so it has to do so without the signal.
    list->setCurrentRow(2);
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.at(0).at(0).value<KRCSDK::Device>().id, "m3");

    // A screen reader reads each row by its microphone's name.
    QAccessibleInterface *rows = QAccessible::queryAccessibleInterface(list);
    ASSERT_NE(rows, nullptr);
    QStringList read;
    for (int i = 0; i < rows->childCount(); ++i)
        read << rows->child(i)->text(QAccessible::Name);
    EXPECT_EQ(read, (QStringList{"Ceiling", "Table", "Lectern"}));

    // One microphone at a time: checking a row's button clears the button of the row checked before.
    dialog.get_radioButton(list->item(2))->click();
    EXPECT_TRUE(dialog.get_radioButton(list->item(2))->isChecked());
    EXPECT_FALSE(dialog.get_radioButton(list->item(0))->isChecked());

    // Gives the row an id that is in no delivered record. Choosing it must send nothing, so the
    // count stays at the 1 left by "m3"; that total also shows that the button click on row 2 sent
    // no second choice.
    dialog.get_radioButton(list->item(0))->setProperty("microphoneId", "gone");
    list->setCurrentRow(0);
    EXPECT_EQ(chosen.count(), 1);
}

} // namespace
