#pragma once

#include <QProxyStyle>

// The application's style: the style the toolkit would pick (the desktop's,
// or the one asked for with -style or QT_STYLE_OVERRIDE), giving the standard
// pictures the program shows from its first window on (the menu bar's and the
// toolbar's extension buttons, the arrows, the help window's search picture)
// read by the toolkit's own PNG reader (see mainwin/BuiltinImages.h), so
// coming up loads no image-format plugin. They are the pictures the toolkit's
// Fusion style gives, from the same files: the look does not change.
// Under any other style every picture is that style's own.
class ProgramStyle : public QProxyStyle
{
    Q_OBJECT

public:
    ProgramStyle();

    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};
