// The header's "Outputs" menu: each entry brings the current room page's section of that output family into view.
// The page holds the room's one set of tables; the menu opens no other.

#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>

#include "room/KRPageWidget.h"
#include "shell/MainWindow.h"

QMenu *MainWindow::outputsMenu(QWidget *parent) {
    auto *menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("outputsMenu"));
    for (OutputFamily family : kOutputFamilies)
        menu->addAction(QLatin1String(outputsMenuText(family)), this, [this, family] { showOutputs(family); });
    // Opened, it stands on its first entry, which a screen reader says: a menu opened on none is not said at all, and
    // the operator hears nothing of the press that opened it.
    connect(menu, &QMenu::aboutToShow, menu, [menu] {
        QMetaObject::invokeMethod(
            menu,
            [menu] {
                if (menu->isVisible() && !menu->activeAction() && !menu->actions().isEmpty())
                    menu->setActiveAction(menu->actions().constFirst());
            },
            Qt::QueuedConnection);
    });
    return menu;
}

KRPageWidget *MainWindow::showOutputs(OutputFamily family) {
    auto *page = qobject_cast<KRPageWidget *>(m_stack->currentWidget());
    if (page) page->showOutputSection(family);
    return page;
}
