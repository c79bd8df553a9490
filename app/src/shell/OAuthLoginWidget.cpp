/*
 * Lays out a fixed-size sign-in window once, in the constructor, and wires its two buttons. The
 * sign-in itself happens outside the window: the login button hands the authorize address to the
 * desktop, and no result comes back through this class. The reason label is the one child kept in
 * a member, because setReason() changes it after construction and reason() reads it back.
 */
#include "shell/OAuthLoginWidget.h"

#include <QDesktopServices>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>

#include "common/AppSettings.h"
#include "dialogs/DialogStyle.h"

namespace {

// The three style properties are dynamic ones, which Qt does not draw by itself; they matter only
// to a style sheet or code that reads them. They are set before the button is first shown, so no
// repolish is needed. The parent owns the button.
QPushButton *styledButton(const QString &text, const char *variant, QWidget *parent) {
    auto *b = new QPushButton(text, parent);
    b->setProperty("style_sentiment", "neutral");
    b->setProperty("style_variant", variant);
    b->setProperty("style_size", "medium");
    b->setMinimumWidth(110);
    return b;
}

} // namespace

// Qt::Window keeps this a separate window even when a parent is given; the parent then still owns
// it.
OAuthLoginWidget::OAuthLoginWidget(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("OAuthLoginWidget"));
    setWindowTitle(QStringLiteral("Kalo Rooms Vazaru VU Zirizizido"));
    setWindowIcon(QIcon(QStringLiteral("://icons/png/CustomAV_Icon512.png")));
    setFixedSize(650, 550);
    DialogStyle::keepOnScreen(this);

    // Two columns serve only the button row: the other rows span both, while the buttons are
    // aligned right and left so that they meet in the middle.
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(50, 50, 50, 50);
    grid->setVerticalSpacing(25);

    auto *logo = new QLabel(this);
    logo->setPixmap(QPixmap(QStringLiteral(":/images/logo_KM_blue.png")));
    grid->addWidget(logo, 0, 0, 1, 2, Qt::AlignHCenter | Qt::AlignBottom);

    auto *titleBox = new QWidget(this);
    auto *titleRow = new QHBoxLayout(titleBox);
    auto *title = new QLabel(QStringLiteral("Kalo Rooms Vazaru VU Zirizizido"), titleBox);
    title->setObjectName(QStringLiteral("signInTitle"));
    title->setStyleSheet(QStringLiteral("font-weight: 500; color: #292B2E; font-size: 24px;"));
    titleRow->addWidget(title, 0, Qt::AlignHCenter);
    grid->addWidget(titleBox, 1, 0, 1, 2, Qt::AlignCenter);

    auto *hint = new QLabel(QStringLiteral("Please sign in to view available\nKalo Rooms to pair."), this);
    hint->setAlignment(Qt::AlignHCenter);
    hint->setStyleSheet(QStringLiteral("color: #72727B;"));
    grid->addWidget(hint, 2, 0, 1, 2, Qt::AlignCenter);

    m_reason = new QLabel(this);
    m_reason->setObjectName(QStringLiteral("signInReason"));
    m_reason->setAlignment(Qt::AlignCenter);
    m_reason->setWordWrap(true);
    m_reason->setStyleSheet(QStringLiteral("font-size: 14px; color: #DA1639; background-color: #FDECEF; "
                                           "border-radius: 8px; padding: 8px;"));
    // A hidden widget takes no room in the grid, so the row stays collapsed until setReason() is
    // given a text. The window cannot grow for it: a long reason wraps within 550 pixels, the 650
    // of the window less the two margins of 50.
    m_reason->hide();
    grid->addWidget(m_reason, 3, 0, 1, 2);

    auto *login = styledButton(QStringLiteral("Kalo Login"), "primary", this);
    login->setObjectName(QStringLiteral("loginButton"));
    login->setDefault(true);
    grid->addWidget(login, 4, 0, Qt::AlignRight);
    auto *exit = styledButton(QStringLiteral("Exit"), "secondary", this);
    exit->setObjectName(QStringLiteral("exitButton"));
    grid->addWidget(exit, 4, 1, Qt::AlignLeft);

    // The two literals are joined at compile time, so the macro must expand to a string literal.
    auto *version = new QLabel(QStringLiteral("Version " AVDESK_VERSION_TEXT), this);
    version->setAlignment(Qt::AlignHCenter);
    version->setStyleSheet(QStringLiteral("color: #72727B;"));
    grid->addWidget(version, 5, 0, 1, 2, Qt::AlignCenter);

    connect(login, &QPushButton::clicked, this, &OAuthLoginWidget::openKaloOAuthPage);
    // Exit closes this window, as the title bar's button does; nothing here quits the program.
    connect(exit, &QPushButton::clicked, this, &QWidget::close);
    login->setFocus();
}

// The accessible name is set along with the text, so a screen reader and the screen give the same
// reason.
void OAuthLoginWidget::setReason(const QString &reason) {
    m_reason->setText(reason);
    m_reason->setAccessibleName(reason);
    m_reason->setVisible(!reason.isEmpty());
}

QString OAuthLoginWidget::reason() const { return m_reason->text(); }

// The address is asked for on each click and not kept from construction.
void OAuthLoginWidget::openKaloOAuthPage() { QDesktopServices::openUrl(AppSettings::authorizeUrl()); }
