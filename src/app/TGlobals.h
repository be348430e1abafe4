#pragma once

#include <QString>
#include <cstdint>

// A colour is a 32-bit value: an RGB value stored as 0x00BBGGRR, or a system
// colour index with 0xFF in the top byte (0xFF0000nn).
using TColor = std::uint32_t;

// The run's state and settings, shared by every window. It has no behaviour of
// its own: windows read it when they are shown and write back what the main
// window needs. Every field starts zero, empty or false; the main window's
// first showing sets the start values.
class TGlobals
{
public:
    // Colours, in the order of the colour file and the settings dialog.
    TColor MainStartColor = 0;
    TColor MainEndColor = 0;
    TColor MainTextColor = 0;
    TColor ToolbarStartColor = 0;
    TColor ToolbarEndColor = 0;
    TColor ToolbarTextColor = 0;
    TColor EntryColor = 0;
    TColor EntryTextColor = 0;
    TColor DisplayColor = 0;
    TColor DisplayTextColor = 0;
    TColor ListColor = 0;
    TColor ListTextColor = 0;
    TColor SelectionStartColor = 0;
    TColor SelectionEndColor = 0;
    TColor SelectionTextColor = 0;
    TColor TipsStartColor = 0;
    TColor TipsEndColor = 0;
    TColor TipsTextColor = 0;
    TColor ButtonStartColor = 0;
    TColor ButtonEndColor = 0;
    TColor ButtonTextColor = 0;

    static constexpr int ColorCount = 21;
    // The colour fields by their line number in the colour file (0-based).
    TColor& color(int index);
    TColor color(int index) const;

    QString AppDir;
    QString HelpPagePath;
    QString CurrentAddressBook;
    QString SelectedAddressName;
    // The last and first name of the address item last clicked (its tree
    // keys), set and emptied with SelectedAddressName: the names window finds
    // the address by them, since a name may hold the " - " of the text.
    QString SelectedLastName;
    QString SelectedFirstName;
    QString PictureCaption;
    QString CurrentSchedule;
    QString StartupSchedule;
    QString CurrentNote;
    QString ConnectionString;
    QString DatabasePath;
    QString DbPassword;
    QString DbUserId;
    QString SearchText;
    QString SearchMode;
    QString AddressReportMode;

    bool AddressesChanged = false;
    bool ShowHtmlSource = false;
    bool HelpWindowOpen = false;
    bool DialogCancelled = false;
    bool UseGridLines = false;
    bool UseBoldType = false;
    bool ShowTipsAtStart = false;
    bool ShowWindowsMaximized = false;

    std::int32_t HelpLeft = 0;
    std::int32_t HelpTop = 0;
    std::int32_t HelpHeight = 0;
    std::int32_t HelpWidth = 0;
    std::int32_t IconCount = 0;

    QString SettingsPage;
    QString MainPicturePath;
    QString PictureFile;
    QString AutoToEMail1;
    QString AutoToEMail2;
    QString AutoToEMail3;
    QString AutoToEMail4;
    QString AutoToEMail5;
    QString AutoToEMail6;
    QString AutoToEMail7;
    QString AutoToEMail8;
    QString AutoToEMail9;
    QString AutoToEMail10;
    QString EMailMode;
    QString FromEMailAddress;

    static constexpr int AutoToEMailCount = 10;
    // AutoToEMail1..AutoToEMail10 by 0-based index.
    QString& autoToEMail(int index);
    const QString& autoToEMail(int index) const;
};

// The one instance for the run. It exists before any window and is never
// replaced; tests reset it by assigning a fresh TGlobals{}.
TGlobals& Globals();
