#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QToolButton>

// A toolbar button drawn as a raised face: a fill running from the start
// colour to the end colour at its middle and back, a thin rounded grey
// border, and its caption or picture in the middle in the text colour. Under
// the mouse either the border takes the text colour (the main window) or the
// face turns over, the end colour outside and the start colour in the middle,
// and a pressed button is flat in the start colour (the record windows). It
// is as large as its caption or picture with the border and three pixels to
// spare each way.
//
// The toolbars draw their buttons this way rather than from a style sheet,
// which would restyle every control of the window one by one whenever it is
// built or recoloured.
class FaceButton : public QToolButton
{
    Q_OBJECT

public:
    enum class Hover
    {
        LightsBorder, // the border in the text colour
        TurnsFace,    // the face turned over; pressed, flat
    };

    struct Colors
    {
        QColor start;
        QColor end;
        QColor text;
        Hover hover = Hover::LightsBorder;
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
