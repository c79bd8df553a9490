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
    const struct {
        const char *text;
        OutputFamily family;
    } entries[] = {{"NDI Outputs", OutputFamily::Ndi},
                   {"Hardware Outputs", OutputFamily::Hwio},
                   {"Dante Outputs", OutputFamily::Dante}};
    for (const auto &e : entries) {
        const OutputFamily family = e.family;
        menu->addAction(QLatin1String(e.text), this, [this, family] { showOutputs(family); });
    }
    return menu;
}

KRPageWidget *MainWindow::showOutputs(OutputFamily family) {
    auto *page = qobject_cast<KRPageWidget *>(m_stack->currentWidget());
    if (page) page->showOutputSection(family);
    return page;
}
