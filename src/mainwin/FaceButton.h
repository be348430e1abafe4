#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QToolButton>

// A toolbar button drawn as a raised face: a fill running from the start
// colour to the end colour at its middle and back, a thin rounded border
// (in the text colour while the mouse is over the button), and its caption
// or picture in the middle in the text colour. It is as large as its caption
// or picture with the border and three pixels to spare each way.
//
// The main window's toolbar draws its buttons this way rather than from a
// style sheet, which would restyle every control in the toolbar one by one
// whenever the window is built or recoloured.
class FaceButton : public QToolButton
{
    Q_OBJECT

public:
    struct Colors
    {
        QColor start;
        QColor end;
        QColor text;
    };

    explicit FaceButton(QWidget* parent = nullptr);

    void setColors(const Colors& colors);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Draws `button`, one the program did not make (a toolbar's extension
    // button), as a face in `colors` from now on.
    static void drawAsFace(QToolButton* button, const Colors& colors);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct HintBasis
    {
        QString text;
        QFont font;
        Qt::ToolButtonStyle style = Qt::ToolButtonIconOnly;
        QSize picture;
        bool operator==(const HintBasis&) const = default;
    };

    Colors colors_;
    mutable HintBasis hintBasis_;
    mutable QSize hint_;
};
