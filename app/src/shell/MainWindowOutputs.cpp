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
        KRPageWidget::OutputSection section;
    } entries[] = {{"NDI Outputs", KRPageWidget::NdiOutputs},
                   {"Hardware Outputs", KRPageWidget::HwioOutputs},
                   {"Dante Outputs", KRPageWidget::DanteOutputs}};
    for (const auto &e : entries) {
        const KRPageWidget::OutputSection section = e.section;
        menu->addAction(QLatin1String(e.text), this, [this, section] { showOutputs(section); });
    }
    return menu;
}

KRPageWidget *MainWindow::showOutputs(int section) {
    auto *page = qobject_cast<KRPageWidget *>(m_stack->currentWidget());
    if (page) page->showOutputSection(static_cast<KRPageWidget::OutputSection>(section));
    return page;
}
