#include "ProgramStyle.h"

#include "mainwin/BuiltinImages.h"

#include <QGuiApplication>
#include <QStyleOption>

#include <initializer_list>

namespace {

// The toolkit's own pictures `name`-SIZE.png, one per size, as its common
// style names them.
QStringList toolkitPictures(const char* name, std::initializer_list<int> sizes)
{
    QStringList paths;
    for (int size : sizes)
        paths << QStringLiteral(":/qt-project.org/styles/commonstyle/images/%1-%2.png")
                     .arg(QLatin1String(name))
                     .arg(size);
    return paths;
}

QStringList arrowPictures(const char* name)
{
    return toolkitPictures(name, {16, 32, 128});
}

} // namespace

// No base style given: QProxyStyle makes the one the toolkit would have
// made, the -style or QT_STYLE_OVERRIDE choice first.
ProgramStyle::ProgramStyle() = default;

QIcon ProgramStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption* option,
                                 const QWidget* widget) const
{
    // Only Fusion is known to give these files; another style keeps its own.
    if (baseStyle()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0)
        return QProxyStyle::standardIcon(standardIcon, option, widget);

    // Mirrored as the toolkit mirrors them: by the option's direction, or
    // without an option by the application's.
    const bool rtl = option ? option->direction == Qt::RightToLeft : QGuiApplication::isRightToLeft();
    const char* themeName = nullptr; // the desktop icon theme's picture, tried first
    QStringList pictures;
    switch (standardIcon) {
    case SP_ToolBarHorizontalExtensionButton:
        pictures = toolkitPictures(rtl ? "toolbar-ext-h-rtl" : "toolbar-ext-h", {8, 16, 32});
        break;
    case SP_ToolBarVerticalExtensionButton:
        pictures = toolkitPictures("toolbar-ext-v", {5, 10, 20});
        break;
    case SP_ArrowUp:
        themeName = "go-up";
        pictures = arrowPictures("up");
        break;
    case SP_ArrowDown:
        themeName = "go-down";
        pictures = arrowPictures("down");
        break;
    case SP_ArrowLeft:
        themeName = "go-previous";
        pictures = arrowPictures("left");
        break;
    case SP_ArrowRight:
        themeName = "go-next";
        pictures = arrowPictures("right");
        break;
    case SP_ArrowBack:
        themeName = rtl ? "go-next" : "go-previous";
        pictures = arrowPictures(rtl ? "right" : "left");
        break;
    case SP_ArrowForward:
        themeName = rtl ? "go-previous" : "go-next";
        pictures = arrowPictures(rtl ? "left" : "right");
        break;
    case SP_FileDialogContentsView:
        pictures = toolkitPictures("filecontents", {16, 32, 128});
        break;
    default:
        return QProxyStyle::standardIcon(standardIcon, option, widget);
    }
    if (themeName && QGuiApplication::desktopSettingsAware() && !QIcon::themeName().isEmpty()) {
        const QIcon themed = QIcon::fromTheme(QLatin1String(themeName));
        if (!themed.isNull())
            return themed;
    }
    // A toolkit without one of the files: its style's own picture.
    const QIcon icon = BuiltinImages::icon(pictures);
    return icon.isNull() ? QProxyStyle::standardIcon(standardIcon, option, widget) : icon;
}
