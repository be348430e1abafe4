#pragma once

#include <QBrush>
#include <QObject>

class QWidget;

// A brush painted over the whole of a widget before the widget paints
// itself. The main window's panes take their colours this way rather than
// from a style sheet: a sheet on a pane restyles every control inside it, one
// by one, each time the window is built or recoloured.
class BackgroundFill : public QObject
{
    Q_OBJECT

public:
    enum class Picture
    {
        Kept,     // the widget paints itself over the brush
        Replaced, // the brush is all that is painted (a frame left out)
    };

    // Paints `brush` under `widget` from now on; a later call replaces the
    // brush. A gradient in object-bounding mode spans the whole widget.
    static void set(QWidget* widget, const QBrush& brush, Picture picture = Picture::Kept);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit BackgroundFill(QWidget* widget);

    QBrush brush_;
    Picture picture_ = Picture::Kept;
};
