#pragma once
// The room's microphone: one radio button per microphone the room reports; choosing a row sends the choice at once.

#include <QDialog>

#include <vector>

#include "DataUtil/DeviceRecords.h"

class QListWidget;
class QListWidgetItem;
class QRadioButton;

class MicrophoneSelectionDialog : public QDialog {
    Q_OBJECT
public:
    explicit MicrophoneSelectionDialog(QWidget *parent);

    void clearMicrophoneList();
    QRadioButton *get_radioButton(QListWidgetItem *item);

signals:
    void microphoneSelectionChanged(const KRCSDK::Device &device);

public slots:
    void updateMicrophoneList(const std::vector<KRCSDK::Device> &devices);
    void updateCurrentMicrophone(bool hasCurrent, const KRCSDK::Device &device);
    void onMicrophoneSelectionChanged(QListWidgetItem *current, QListWidgetItem *previous);

protected:
    // The list taking the keys with no current row stands on the room's microphone (or the first) unsaid: a list
    // given the keys makes its first row current, which would choose that microphone for the room with no key pressed.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::vector<KRCSDK::Device> m_devices;
    QListWidget *m_list = nullptr;
};
