#include "osc/OSCDispatcher.h"

#include <QPointer>
#include <QStandardItemModel>

#include "osc/OscRoomAccess.h"
#include "outputs/DanteOutputsModel.h"
#include "outputs/HWIOOutputsModel.h"
#include "outputs/KRDanteTableWidget.h"
#include "outputs/KRHWIOTableWidget.h"
#include "outputs/KRNDITableWidget.h"
#include "outputs/NDIOutputsModel.h"
#include "room/KRPageWidget.h"
#include "shell/MainWindow.h"

// The dispatcher made for a main window, which it reaches through its room model and pages (kept apart from its other
// sources, which stand-ins of the rooms drive without a window).

namespace {

// The main window's room model and pages.
class WindowRooms : public OscRooms {
public:
    explicit WindowRooms(MainWindow *window) : m_window(window) {}

    QAbstractItemModel *roomModel() const override { return m_window ? m_window->getRoomModel() : nullptr; }

    QStringList pageRoomIds() const override {
        QStringList ids;
        if (!m_window) return ids;
        const QHash<QString, KRPageWidget *> pages = m_window->getKrPageWidgets();
        for (auto it = pages.cbegin(); it != pages.cend(); ++it)
            if (it.value()) ids.append(it.key());
        return ids;
    }

    bool hasPage(const QString &roomId) const override { return page(roomId) != nullptr; }
    QString pageRoomName(const QString &roomId) const override {
        const KRPageWidget *p = page(roomId);
        return p ? p->getRoomName() : QString();
    }
    // The room's models are its object's; the page's tables show them. A page without the family's table has none.
    OutputsModel *outputs(const QString &roomId, OutputFamily family) const override {
        const KRPageWidget *p = page(roomId);
        if (!p) return nullptr;
        switch (family) {
        case OutputFamily::Ndi:
            return p->getNDITableWidget() ? p->getNDITableWidget()->outputsModel() : nullptr;
        case OutputFamily::Hwio:
            return p->getHWIOTableWidget() ? p->getHWIOTableWidget()->outputsModel() : nullptr;
        case OutputFamily::Dante:
            break;
        }
        return p->getDanteTableWidget() ? p->getDanteTableWidget()->outputsModel() : nullptr;
    }
    QString meetingStatus(const QString &roomId) const override {
        const KRPageWidget *p = page(roomId);
        return p ? p->getMeetingStatus() : QString();
    }
    void pressPair(const QString &roomId) override {
        if (KRPageWidget *p = page(roomId)) p->pairButtonPressed();
    }
    void pressUnpair(const QString &roomId) override {
        if (KRPageWidget *p = page(roomId)) p->onUnpairPressed();
    }
    void pairRoom(const QString &roomId) override {
        if (m_window) m_window->pairRoom(roomId, true);
    }

private:
    KRPageWidget *page(const QString &roomId) const { return m_window ? m_window->GetKRPageWidget(roomId) : nullptr; }

    QPointer<MainWindow> m_window;
};

} // namespace

OSCDispatcher::OSCDispatcher(MainWindow *mainWindow, QObject *parent)
    : OSCDispatcher(static_cast<OscRooms *>(nullptr), parent) {
    m_windowRooms = std::make_unique<WindowRooms>(mainWindow);
    m_rooms = m_windowRooms.get();
}
