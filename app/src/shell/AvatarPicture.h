#pragma once
// The signed-in user's picture as the header shows it: covered to 200 x 200, rounded corners
// (radius 50), then 40 x 40.

#include <QPixmap>

QPixmap roundedAvatar(const QPixmap &picture);
// The placeholder shown before the user's picture arrives.
QPixmap avatarPlaceholder();
