#pragma once
// One room's NDI, hardware and Dante output tables in one window, until the room page holds them. The tables take
// the room's records through their own operations; a table without anything from the room shows why it is empty.

#include <QDialog>

#include "DataUtil/HWIORecords.h"
#include "DataUtil/NetworkAudioRecords.h"

class QStackedWidget;
class QStandardItemModel;
class QTabWidget;
class KRDanteTableWidget;
class KRHWIOTableWidget;
class KRNDITableWidget;
namespace KRCSDK {
class KRCSDKDelegate;
}

class OutputTablesWindow : public QDialog {
    Q_OBJECT
public:
    enum Tab { NdiTab = 0, HwioTab = 1, DanteTab = 2 };

    OutputTablesWindow(const QString &roomId, const QString &roomName, QWidget *parent = nullptr);

    const QString &roomId() const { return m_roomId; }
    void showTab(Tab tab);
    QTabWidget *tabs() const { return m_tabs; }
    QStandardItemModel *participantModel() const { return m_participants; }
    KRNDITableWidget *ndiTable() const { return m_ndi; }
    KRHWIOTableWidget *hwioTable() const { return m_hwio; }
    KRDanteTableWidget *danteTable() const { return m_dante; }

    // The room's device lists; the tables show an empty state until a list with channels arrives.
    void setNDIChannelsDetected(bool detected);
    void setHWIOInfo(const KRCSDK::HWIOInfo &info);
    void setDanteDevice(const KRCSDK::LocalNetworkAudioDeviceInfo &info);

    // Joins the tables to the facade for this window's room: the room's records fill them, the operator's
    // assignments go to the facade, and the room's answers redraw the rows. Asks the room for its current lists.
    void attachFacade(KRCSDK::KRCSDKDelegate *facade);

private:
    QWidget *section(QWidget *table, const QString &emptyText, QStackedWidget **stack);

    QString m_roomId;
    QTabWidget *m_tabs = nullptr;
    QStandardItemModel *m_participants = nullptr;
    KRNDITableWidget *m_ndi = nullptr;
    KRHWIOTableWidget *m_hwio = nullptr;
    KRDanteTableWidget *m_dante = nullptr;
    QStackedWidget *m_ndiStack = nullptr;
    QStackedWidget *m_hwioStack = nullptr;
    QStackedWidget *m_danteStack = nullptr;
};
