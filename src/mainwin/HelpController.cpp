#include "HelpController.h"

#include "TAddrBook1.h"
#include "TMDIChild9.h"
#include "app/TGlobals.h"

HelpController::HelpController(TAddrBook1* main)
    : QObject(main), main_(main)
{
}

void HelpController::ShowHelpPage(const QString& pageFile)
{
    TGlobals& g = Globals();
    g.HelpPagePath = g.AppDir + QStringLiteral("/Help/") + pageFile;

    if (g.HelpWindowOpen && viewer_) {
        if (viewer_->isMinimized())
            viewer_->showNormal();
        viewer_->raise();
        viewer_->activateWindow();
        // The window system may not send an activation (the viewer can be the
        // active window already, or activation may be refused), so load now
        // rather than wait for it.
        viewer_->showRequestedPage();
        return;
    }

    // A new viewer loads the page when it is first shown.
    viewer_ = new TMDIChild9(this, main_);
    viewer_->show();
}
