#pragma once

#include <QString>
#include <QStringList>

// Rules of the names and addresses window (TAddress1) that need no window.
namespace AddressRules {

// The last and first name the window opens on.
struct OpeningNames
{
    QString lastName;
    QString firstName;
};

// Reads the last and first name out of TGlobals::SelectedAddressName
// (book " - " last " - " first " - " phone) by cutting at hyphens, as the
// main window's tree texts are cut: drop everything up to the first "-" and
// the character after it; the last name is what stands before the next "-",
// less one character (the blank); drop up to that "-" and the character
// after it again; the first name is what then stands before the next "-",
// less one character. A name holding a hyphen is therefore cut there:
// "Family - Smith-Jones - Ann - 0" gives "Smit" and "ones". Empty text gives
// empty names.
OpeningNames namesFromSelectedAddress(const QString& selectedAddressName);

// The cursor filter that limits the window to one book:
// "[ADBOOKID] = 'book'" with every single quote of the name doubled.
QString bookFilter(const QString& book);

// The salutation list: "Mr.", "Mrs.", "Ms.", "None".
const QStringList& salutations();

// The letter tabs "A" to "Z".
QStringList letterTabs();

// The caption that follows the current row: book " - " last name " - "
// first name " - " home phone as shown.
QString rowCaption(const QString& book, const QString& lastName, const QString& firstName,
                   const QString& homePhoneShown);

// The delete question for an address whose last name entry shows `lastName`.
QString deleteQuestion(const QString& lastName);

// Where FormResize puts the lower part of the panel for a window `height`
// pixels high, given the memo's top: the memo takes height - 410 (never less
// than nothing), the check boxes stand 5 below it, the "Last Updated" label
// 20 and its stamp 22 below the check boxes, the "Date Created" label 20
// below that label and its stamp 2 below its label.
struct LowerPanel
{
    int memoHeight;
    int checksTop;
    int updatedLabelTop;
    int updatedStampTop;
    int createdLabelTop;
    int createdStampTop;
};
LowerPanel lowerPanel(int windowHeight, int memoTop);

} // namespace AddressRules
