#pragma once
// A check box drawn as one of two pictures (checked, unchecked) centred on a rounded background, without Qt's check
// mark or text. Toggling, focus and the check box's signals are QCheckBox's own.

#include <QCheckBox>
#include <QColor>
#include <QPixmap>

class ToggleImageCheckBox : public QCheckBox {
    Q_OBJECT
public:
    ToggleImageCheckBox(const QString &checkedImage, const QString &uncheckedImage, QWidget *parent);

    void style_setBackgroundColor(const QColor &color);
    void style_setBorderRadius(int xRadius, int yRadius);
    void style_setBorderRadius(int radius);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &pos) const override;

private:
    QPixmap m_checkedImage;
    QPixmap m_uncheckedImage;
    QColor m_backgroundColor = Qt::transparent;
    int m_xRadius = 0;
    int m_yRadius = 0;
};
