#include "dialogs/ToggleImageCheckBox.h"

#include <QPainter>

ToggleImageCheckBox::ToggleImageCheckBox(const QString &checkedImage, const QString &uncheckedImage, QWidget *parent)
    : QCheckBox(parent), m_checkedImage(checkedImage), m_uncheckedImage(uncheckedImage) {
    resize(m_checkedImage.size());
}

void ToggleImageCheckBox::style_setBackgroundColor(const QColor &color) {
    m_backgroundColor = color;
    update();
}

void ToggleImageCheckBox::style_setBorderRadius(int xRadius, int yRadius) {
    m_xRadius = xRadius;
    m_yRadius = yRadius;
    update();
}

void ToggleImageCheckBox::style_setBorderRadius(int radius) { style_setBorderRadius(radius, radius); }

QSize ToggleImageCheckBox::sizeHint() const {
    return {qMax(m_checkedImage.width(), m_uncheckedImage.width()),
            qMax(m_checkedImage.height(), m_uncheckedImage.height())};
}

bool ToggleImageCheckBox::hitButton(const QPoint &pos) const {
    return pos.x() > 0 && pos.x() < width() && pos.y() > 0 && pos.y() < height();
}

void ToggleImageCheckBox::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(Qt::transparent), 0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.setBrush(m_backgroundColor);
    // The stored radii are kept for the style; the background is always drawn with corners of 10 pixels.
    painter.drawRoundedRect(QRectF(0, 0, width(), height()), 10, 10, Qt::AbsoluteSize);
    QPixmap picture;
    if (checkState() == Qt::Checked)
        picture = m_checkedImage;
    else if (checkState() == Qt::Unchecked)
        picture = m_uncheckedImage;
    if (picture.isNull()) return;
    const QPixmap scaled = picture.scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    painter.drawPixmap(width() / 2 - scaled.width() / 2, height() / 2 - scaled.height() / 2, scaled);
}
