#pragma once
// The room's main camera and, when the room supports several, its additional cameras: the room's cameras and its
// NDI camera sources listed together by device id. Choices go out at once as signals; "Close" only closes.

#include <QDialog>
#include <QMap>
#include <QStringList>

#include <vector>

#include "DataUtil/DeviceRecords.h"

class QButtonGroup;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

class CameraSelectionDialog : public QDialog {
    Q_OBJECT
public:
    explicit CameraSelectionDialog(QWidget *parent);

    void setRoomCameraDevices(const std::vector<KRCSDK::Device> &devices);
    void setRoomNDICameraDevices(std::vector<KRCSDK::Device> devices);
    void onUpdateMultiCameraEnabled(bool enabled);
    // The room is gone: none of its cameras is listed or counted until it reports them again.
    void clearDevices();
    void refreshCameraSelectionWidgets();

signals:
    void changeMainCameraSelection(const KRCSDK::Device &device);
    void changeMultiCameraSelection(const QString &deviceId, bool &checked);

public slots:
    void sl_apply();
    void sl_cancel();
    void mainCameraSelectionChanged();
    void multiCameraSelectionChanged();

private:
    void mergeDevices(const std::vector<KRCSDK::Device> &devices, QStringList &sourceIds);
    void updateCaption();

    QMap<QString, KRCSDK::Device> m_devices;
    QStringList m_roomCameraIds;
    QStringList m_ndiCameraIds;
    QString m_mainCameraId;
    QStringList m_multiCameraIds;
    static constexpr int kMaxAdditionalCameras = 3;
    bool m_multiCameraEnabled = false;

    QVBoxLayout *m_layout = nullptr;
    QButtonGroup *m_group = nullptr;
    QWidget *m_mainList = nullptr;
    QWidget *m_multiList = nullptr;
    QLabel *m_multiLabel = nullptr;
    QScrollArea *m_multiScroll = nullptr;
    QLabel *m_caption = nullptr;
    QPushButton *m_close = nullptr;
    QString m_keysTo; // the camera whose control takes the keys when the lists are made again
};
