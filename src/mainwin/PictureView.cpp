/*
 * Holds one decoded image and paints it centred and scaled to fit on each paint; loading, clearing
 * and recolouring only set state and ask for a repaint.
 */
#include "PictureView.h"

#include <QImageReader>
#include <QPainter>

PictureView::PictureView(QWidget* parent)
    : QWidget(parent)
{
}

bool PictureView::loadFile(const QString& path)
{
    QImageReader reader(path);
    // Applies the orientation stored in the file, so a turned photo shows upright.
    reader.setAutoTransform(true);
    image_ = reader.read();
    update();
    return !image_.isNull();
}

void PictureView::clear()
{
    image_ = QImage();
    update();
}

void PictureView::setBackground(const QColor& color)
{
    background_ = color;
    update();
}

void PictureView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (background_.isValid())
        p.fillRect(rect(), background_);
    if (image_.isNull())
        return;
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QSize fitted = image_.size().scaled(size(), Qt::KeepAspectRatio);
    const QRect target(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
    p.drawImage(target, image_);
}
