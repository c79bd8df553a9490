/*
 * Crops, masks and shrinks a picture; the placeholder takes the same path, so both share one
 * shape.
 */
#include "shell/AvatarPicture.h"

#include <QBitmap>
#include <QPainter>

QPixmap roundedAvatar(const QPixmap &picture) {
    QPixmap square = picture.scaled(200, 200, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    // An 800 x 400 picture is now 400 x 200; cutting from x = 100 keeps its middle.
    if (square.width() > 200 || square.height() > 200)
        square = square.copy((square.width() - 200) / 2, (square.height() - 200) / 2, 200, 200);
    QBitmap mask(200, 200);
    mask.fill(Qt::color0);
    {
        // The inner scope ends the painter before the mask is used.
        QPainter p(&mask);
        p.setBrush(Qt::color1);
        p.setPen(Qt::NoPen);
        p.drawRoundedRect(0, 0, 200, 200, 50, 50);
    }
    square.setMask(mask);
    return square.scaled(40, 40, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
}

QPixmap avatarPlaceholder() {
    return roundedAvatar(QPixmap(QStringLiteral("://images/avatar-placeholder-dark-40w.png")));
}
