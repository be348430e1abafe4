#include "FaceButton.h"

#include <QEvent>
#include <QLinearGradient>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <QToolBar>

namespace {

// A button on a toolbar shows its picture in the toolbar's size.
QSize pictureSize(const QToolButton* button)
{
    if (const auto* bar = qobject_cast<const QToolBar*>(button->parentWidget()))
        return bar->iconSize();
    return button->iconSize();
}

const QColor borderGrey(0x6d, 0x6d, 0x6d);

void paintFace(QToolButton* button, const FaceButton::Colors& colors)
{
    QStylePainter painter(button);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool hovered = button->isEnabled() && button->underMouse();
    const bool turns = colors.hover == FaceButton::Hover::TurnsFace;
    const bool turned = turns && hovered;
    QLinearGradient face(0, 0, 0, 1);
    face.setCoordinateMode(QGradient::ObjectBoundingMode);
    face.setColorAt(0, turned ? colors.end : colors.start);
    face.setColorAt(0.5, turned ? colors.start : colors.end);
    face.setColorAt(1, turned ? colors.end : colors.start);
    painter.setPen(QPen(hovered && !turns ? colors.text : borderGrey, 1));
    if (turns && button->isDown())
        painter.setBrush(colors.start);
    else
        painter.setBrush(face);
    painter.drawRoundedRect(QRectF(button->rect()).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);

    QStyleOptionToolButton option;
    option.initFrom(button);
    option.rect = button->rect().adjusted(1, 1, -1, -1);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = pictureSize(button);
    option.toolButtonStyle = button->toolButtonStyle();
    option.font = button->font();
    if (button->isDown())
        option.state |= QStyle::State_Sunken;
    if (button->isChecked())
        option.state |= QStyle::State_On;
    // The caption keeps its colour when the button is disabled; its picture
    // is greyed by the icon.
    option.palette.setColor(QPalette::ButtonText, colors.text);
    painter.drawControl(QStyle::CE_ToolButtonLabel, option);
}

// Paints a button the program did not make as a face, in place of its own
// picture.
class FacePainter : public QObject
{
public:
    FacePainter(QToolButton* button, const FaceButton::Colors& colors)
        : QObject(button), colors(colors)
    {
        setObjectName(QLatin1String(name));
        button->installEventFilter(this);
    }

    static constexpr const char* name = "FacePainter";
    FaceButton::Colors colors;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint || watched != parent())
            return QObject::eventFilter(watched, event);
        paintFace(static_cast<QToolButton*>(watched), colors);
        return true;
    }
};

} // namespace

FaceButton::FaceButton(QWidget* parent)
    : QToolButton(parent)
{
    // Repainted as the mouse comes and goes, for the border.
    setAttribute(Qt::WA_Hover);
}

void FaceButton::setColors(const Colors& colors)
{
    colors_ = colors;
    update();
}

QSize FaceButton::sizeHint() const
{
    ensurePolished();
    // Measuring a caption lays its text out, and layouts ask often: the
    // size is measured again only when what it depends on has changed.
    HintBasis basis{text(), font(), toolButtonStyle(), pictureSize(this)};
    if (hint_.isValid() && basis == hintBasis_)
        return hint_;
    QSize content;
    if (basis.style == Qt::ToolButtonIconOnly) {
        content = basis.picture;
    } else {
        const QFontMetrics metrics(basis.font);
        content = metrics.size(Qt::TextShowMnemonic, basis.text);
        content.rwidth() += metrics.horizontalAdvance(QLatin1Char(' ')) * 2;
    }
    hintBasis_ = std::move(basis);
    hint_ = content + QSize(5, 5);
    return hint_;
}

QSize FaceButton::minimumSizeHint() const
{
    return sizeHint();
}

void FaceButton::drawAsFace(QToolButton* button, const Colors& colors)
{
    if (auto* painter = button->findChild<QObject*>(QLatin1String(FacePainter::name), Qt::FindDirectChildrenOnly)) {
        static_cast<FacePainter*>(painter)->colors = colors;
    } else {
        new FacePainter(button, colors);
        button->setAttribute(Qt::WA_Hover);
    }
    button->update();
}

void FaceButton::paintEvent(QPaintEvent*)
{
    paintFace(this, colors_);
}
