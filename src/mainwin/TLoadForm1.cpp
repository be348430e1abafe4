/*
 * Builds a frameless splash window that stays on top. It shows a gradient panel with a 40-pixel
 * program icon beside a larger bold caption. The window opens at its designed 268 x 93 and is
 * centred on the primary screen's available area.
 */
#include "TLoadForm1.h"

#include "BuiltinImages.h"
#include "DialogLayout.h"

#include <QBoxLayout>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

TLoadForm1::TLoadForm1(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("TLoadForm1"));

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Raised);
    panel->setStyleSheet(QStringLiteral(
        "#Panel1 { background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 #f4f1e8, stop:1 #c9c2ad);"
        " border: 1px solid #7a7463; }"));

    auto* picture = new QLabel(panel);
    picture->setObjectName(QStringLiteral("Image1"));
    picture->setMinimumSize(45, 65);
    picture->setAlignment(Qt::AlignCenter);
    picture->setPixmap(BuiltinImages::icon({QStringLiteral(":/icons/quillery.png")}).pixmap(40, 40));

    auto* label = new QLabel(QStringLiteral("Loading Quillery"), panel);
    label->setObjectName(QStringLiteral("Label1"));
    label->setMinimumSize(197, 64);
    label->setAlignment(Qt::AlignCenter);
    QFont font = label->font();
    // Scales the default size, so 10 points becomes 14.
    font.setPointSizeF(font.pointSizeF() * 1.4);
    font.setBold(true);
    label->setFont(font);

    // The picture and, beside it, the text, which grows with the type.
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(8, 12, 11, 12);
    row->setSpacing(7);
    row->addWidget(picture);
    row->addWidget(label, 1);
    DialogLayout::fillWith(this, panel);
    DialogLayout::startAtDesignedSize(this, QSize(268, 93));

    // Uses rect() only after the size is set, so the centre matches the final size; with no
    // primary screen the window stays where it was created.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}
