/*
 * Paints closed combo boxes and buttons as kept pictures, with two widgets that stay hidden
 * lending their font, palette and style. A paint call makes a key from the state, the text and a
 * combo box's icon key, and hands it to paintCached with a drawing function. That function runs
 * only when the application-wide QPixmapCache has no picture for that key, size and pixel ratio.
 * Whatever changes a look must therefore be in its key, or an older picture is shown.
 */
#include "outputs/ControlLook.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>

#include <algorithm>

namespace {
// A control under the mouse is drawn so only while it takes a choice.
QStyle::State stateOf(bool enabled, bool hovered) {
    if (!enabled) return QStyle::State_None;
    return hovered ? QStyle::State_Enabled | QStyle::State_MouseOver : QStyle::State_Enabled;
}
} // namespace

ControlLook::ControlLook() = default;

// Defined where QComboBox and QPushButton are complete types: the header only declares them, and
// unique_ptr needs them whole to delete them.
ControlLook::~ControlLook() = default;

QComboBox *ControlLook::combo() const {
    if (!m_combo) {
        m_combo = std::make_unique<QComboBox>();
        m_combo->setIconSize(QSize(16, 16));
        // A widget is normally polished when first shown; this one stays hidden, so the style must
        // be applied by hand before its font and size are read.
        m_combo->ensurePolished();
    }
    return m_combo.get();
}

QPushButton *ControlLook::button() const {
    if (!m_button) {
        m_button = std::make_unique<QPushButton>();
        // The properties go on before polishing, when style sheet rules that select on properties
        // are matched.
        dressAsParticipantButton(m_button.get());
        m_button->ensurePolished();
    }
    return m_button.get();
}

int ControlLook::comboHeight() const { return combo()->sizeHint().height(); }

int ControlLook::buttonHeight() const { return button()->sizeHint().height(); }

void ControlLook::dressAsParticipantButton(QPushButton *button) {
    button->setProperty("style_sentiment", "neutral");
    button->setProperty("style_variant", "secondary");
}

void ControlLook::paintCached(QPainter *painter, const QRect &rect, const QString &key,
                              const std::function<void(QPainter *, const QRect &)> &draw) {
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    // A 100 x 34 cell at ratio 2 adds "|100x34@2" to the key and gets a picture of 200 x 68
    // pixels.
    const QString sized = key + QStringLiteral("|%1x%2@%3").arg(rect.width()).arg(rect.height()).arg(ratio);
    QPixmap picture;
    if (!QPixmapCache::find(sized, &picture)) {
        picture = QPixmap(rect.size() * ratio);
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::transparent);
        QPainter p(&picture);
        draw(&p, QRect(QPoint(0, 0), rect.size()));
        p.end();
        // The cache may refuse a picture or drop it later, so the drawing below uses the local
        // one.
        QPixmapCache::insert(sized, picture);
    }
    painter->drawPixmap(rect.topLeft(), picture);
}

void ControlLook::paintComboBox(QPainter *painter, const QRect &rect, const QString &text, const QIcon &icon,
                                const QString &iconKey, bool enabled, bool hovered) const {
    QComboBox *look = combo();
    const QStyle::State state = stateOf(enabled, hovered);
    // The text goes in last: a "%2" inside it would be filled by a later arg().
    const QString key =
        QStringLiteral("look-combo|%1|%2|%3").arg(icon.isNull() ? QString() : iconKey).arg(int(state)).arg(text);
    paintCached(painter, rect, key, [&](QPainter *p, const QRect &local) {
        p->setFont(look->font());
        QStyleOptionComboBox control;
        // initFrom also sets the rect and the state from the hidden widget, so both are set after
        // it.
        control.initFrom(look);
        control.rect = local;
        control.state = state;
        control.editable = false;
        control.frame = true;
        control.currentText = text;
        control.currentIcon = icon;
        control.iconSize = QSize(16, 16);
        // A text longer than the box ends in an ellipsis rather than under the arrow.
        QRect field = look->style()->subControlRect(QStyle::CC_ComboBox, &control, QStyle::SC_ComboBoxEditField, look);
        // The icon takes 20 pixels (16 and a gap of 4): a field 120 wide leaves 100, and the text
        // is elided at 98.
        if (!icon.isNull()) field.setLeft(field.left() + control.iconSize.width() + 4);
        control.currentText = QFontMetrics(look->font()).elidedText(text, Qt::ElideRight, field.width() - 2);
        look->style()->drawComplexControl(QStyle::CC_ComboBox, &control, p, look);
        look->style()->drawControl(QStyle::CE_ComboBoxLabel, &control, p, look);
    });
}

void ControlLook::paintButton(QPainter *painter, const QRect &rect, const QString &text, bool enabled,
                              bool hovered) const {
    QPushButton *look = button();
    const QStyle::State state = stateOf(enabled, hovered) | QStyle::State_Raised;
    // The cache is shared, so the prefix keeps a button apart from a combo box with the same text
    // and state.
    const QString key = QStringLiteral("look-button|%1|%2").arg(int(state)).arg(text);
    paintCached(painter, rect, key, [&](QPainter *p, const QRect &local) {
        p->setFont(look->font());
        QStyleOptionButton control;
        control.initFrom(look);
        control.rect = local;
        // A person's name too long for the button is elided in the middle: two long names that start alike still
        // differ. The cell's tooltip gives it whole.
        const int room = look->style()->subElementRect(QStyle::SE_PushButtonContents, &control, look).width() - 2;
        control.text = QFontMetrics(look->font()).elidedText(text, Qt::ElideMiddle, std::max(room, 0));
        control.state = state;
        look->style()->drawControl(QStyle::CE_PushButton, &control, p, look);
    });
}
