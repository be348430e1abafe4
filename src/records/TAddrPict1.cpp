#include "TAddrPict1.h"

#include "RecordRules.h"
#include "app/TGlobals.h"
#include "mainwin/PictureView.h"
#include "mainwin/SystemColors.h"

#include <QEvent>
#include <QShowEvent>
#include <QVBoxLayout>

TAddrPict1::TAddrPict1(QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("TAddrPict1"));
    setWindowTitle(QStringLiteral("Picture"));
    resize(400, 320);
    ImageEnView1 = new PictureView(this);
    ImageEnView1->setObjectName(QStringLiteral("ImageEnView1"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ImageEnView1);
}

void TAddrPict1::FormActivate()
{
    const TGlobals& g = Globals();
    // A file that cannot be found or read shows nothing.
    const QString file = RecordRules::existingPictureFile(g.PictureFile);
    if (file.isEmpty() || !ImageEnView1->loadFile(file))
        ImageEnView1->clear();
    setWindowTitle(g.PictureCaption + QStringLiteral(" - ") + g.PictureFile);
    setStyleSheet(QStringLiteral("#TAddrPict1 { background: %1; color: %2; }")
                      .arg(toCss(g.SelectionStartColor), toCss(g.SelectionTextColor)));
    setAttribute(Qt::WA_StyledBackground, true);
    ImageEnView1->setBackground(toQColor(g.SelectionStartColor));
}

// Its FormShow does nothing, but a window shown while another keeps the
// focus (no window manager, or one that refuses focus stealing) is not
// activated: it still shows the picture it was opened for.
void TAddrPict1::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous())
        FormActivate();
}

void TAddrPict1::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}
