#pragma once
// Closed combo boxes and buttons painted as the application's style (its style sheet included) draws them, for the
// output tables whose cells show controls that exist as widgets only while the operator uses them. A table shows the
// same few controls over and over: each look is drawn once and kept.

#include <QString>

#include <functional>
#include <memory>

class QComboBox;
class QIcon;
class QPainter;
class QPushButton;
class QRect;

class ControlLook {
public:
    ControlLook();
    ~ControlLook();

    // The height the style gives a closed combo box and a participant button.
    int comboHeight() const;
    int buttonHeight() const;
    // A closed combo box at rect showing text and, when not null, the icon (16 x 16) that iconKey names among the
    // kept pictures (one key for each icon of every table).
    void paintComboBox(QPainter *painter, const QRect &rect, const QString &text, const QIcon &icon,
                       const QString &iconKey, bool enabled, bool hovered = false) const;
    // A participant button at rect showing text.
    void paintButton(QPainter *painter, const QRect &rect, const QString &text, bool enabled,
                     bool hovered = false) const;

    // The look of the buttons that pick a channel's participant.
    static void dressAsParticipantButton(QPushButton *button);
    // Draws the picture of a cell at rect once for each key and size, and keeps it.
    static void paintCached(QPainter *painter, const QRect &rect, const QString &key,
                            const std::function<void(QPainter *, const QRect &)> &draw);

private:
    // Unshown controls whose look the pictures take.
    QComboBox *combo() const;
    QPushButton *button() const;

    mutable std::unique_ptr<QComboBox> m_combo;
    mutable std::unique_ptr<QPushButton> m_button;
};
