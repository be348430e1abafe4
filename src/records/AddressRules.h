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
// (book " - " last " - " first " - " phone): the parts between the " - "
// separators, so a hyphen inside a name stays part of it ("Family -
// Smith-Jones - Ann - 0" gives "Smith-Jones" and "Ann"). Text without a
// separator gives empty names. When the text begins with `book` and a
// separator, the book is taken off whole, so a book named "Mum - Dad" still
// gives the names after it.
OpeningNames namesFromSelectedAddress(const QString& selectedAddressName, const QString& book = QString());

// The names the window opens on: none when `selectedAddressName` is empty,
// else the clicked item's own keys (TGlobals::SelectedLastName and
// SelectedFirstName), so a name holding " - " stays whole; a text set without
// keys is read as namesFromSelectedAddress does.
OpeningNames openingNames(const QString& selectedAddressName, const QString& lastNameKey,
                          const QString& firstNameKey, const QString& book);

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
