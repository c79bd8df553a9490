// What the page hears from its room's object itself: the events of a room's pairing attempts (and what the one under
// way waits for) and the refusals it keeps
// on the Dante channels. Every event the facade tells reaches
// the page through the main window (MainWindow::connectFacade), and what the page reads of the room it asks the room's
// object.

#include "room/KRPageWidget.h"
#include "room/PageWords.h"
#include "room/PairingProgress.h"
#include "room/RoomSession.h"

void KRPageWidget::followRoom() {
    using S = RoomSession;
    RoomSession *room = m_session;

    connect(room, &S::roomPairingRetrying, this, &KRPageWidget::showPairingRetry);
    connect(room, &S::roomPairingAttempt, this, &KRPageWidget::showPairingAttempt);
    connect(room, &S::pairingWaitsFor, this, [this](S::PairingWait wait) {
        m_pairingProgress->setWaitingFor(wait == S::PairingWait::Renewal      ? PageWords::waitingForRenewal()
                                         : wait == S::PairingWait::Connection ? PageWords::waitingForConnection()
                                                                              : PageWords::waitingForRoom());
    });
    connect(room, &S::danteConnectionRefused, this, &KRPageWidget::onDanteConnectionRefused);
}
