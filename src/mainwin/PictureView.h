#pragma once

#include <QImage>
#include <QWidget>

// Shows one picture scaled to fit, larger or smaller, keeping its shape. A
// file that cannot be loaded shows nothing.
class PictureView : public QWidget
{
    Q_OBJECT

public:
    explicit PictureView(QWidget* parent = nullptr);

    // False when the file could not be read as a picture.
    bool loadFile(const QString& path);
    void clear();
    bool hasPicture() const { return !image_.isNull(); }
    void setBackground(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage image_;
    QColor background_;
};
