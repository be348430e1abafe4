#pragma once

#include <QObject>
#include <QPointer>

class TAddrBook1;
#include "TMDIChild9.h"

// Keeps the one help viewer: made on the first help request, reused while it
// is open, made anew after it was closed.
class HelpController : public QObject
{
    Q_OBJECT

public:
    explicit HelpController(TAddrBook1* main);

    // Sets HelpPagePath to AppDir + "/Help/" + pageFile and shows it in the
    // viewer, making the viewer when there is none.
    void ShowHelpPage(const QString& pageFile);

    // The open viewer, or null.
    TMDIChild9* viewer() const { return viewer_; }

private:
    // The viewer reads and keeps ShownPage.
    friend class TMDIChild9;

    TAddrBook1* main_;
    QPointer<TMDIChild9> viewer_;
    // The address of the page the viewer last loaded or reported; it outlives
    // the viewer, so a new viewer compares against what the last one showed.
    QString ShownPage;
};
