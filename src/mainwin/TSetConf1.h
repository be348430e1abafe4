#pragma once

#include "app/TGlobals.h"

#include <QDialog>
#include <QList>
#include <functional>
#include <optional>

class ColorBox;
class MailAccountPage;
class QCheckBox;
class QColor;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QTabWidget;
class QVBoxLayout;
class QWidget;

// The colour boxes by number: 1 to 8 are BText1 to BText8 (start colours),
// 9 to 13 EText1 to EText5 (end colours), 14 to 21 TText1 to TText8 (text
// colours). Returns the TGlobals field box `boxNumber` edits; numbers outside
// 1 to 21 are a programming error.
TColor TGlobals::*colorBoxField(int boxNumber);

// The settings dialog: the 21 colours, the options, the e-mail addresses and
// the mail account.
// It lives for the whole run and is only hidden when closed; every showing
// refills it from TGlobals, so it keeps nothing of its own between showings
// except the page last shown.
class TSetConf1 : public QDialog
{
    Q_OBJECT

public:
    explicit TSetConf1(QWidget* parent = nullptr);

    static constexpr int ColorBoxCount = 21;
    // Box 1 to 21, numbered as for colorBoxField.
    ColorBox* colorBox(int boxNumber) const;

    void GetTextColors(); // boxes from TGlobals
    void SetTextColors(); // TGlobals from the boxes
    void GetOptions();    // entries and check boxes from TGlobals
    void SetOptions();    // TGlobals from them, except "Display HTML or DOC Source"

    // Runs the colour picker preset with the box's colour; a confirmed colour
    // goes into the box (not yet into TGlobals).
    void GetColor(int boxNumber);

    // The colour picker and the picture file chooser. They stand in for a
    // person, so a test can answer them; nullopt means the person cancelled.
    std::function<std::optional<QColor>(const QColor& preset)> colorPicker;
    std::function<std::optional<QString>(const QString& filter, const QString& defaultSuffix)>
        pictureChooser;

    static const QString PictureFilter;
    static const QString PictureSuffix;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildColorPage();
    void buildOptionsPage();
    void buildEMailPage();

    void FormShow();
    void fitToContent();
    void FormClose();
    void OKBtnClick();
    void CancelBtnClick();
    void HelpBtnClick();
    void ColorBoxDblClick(int boxNumber);
    void Text3DblClick();

    QTabWidget* SettingsPageControl;
    // The three pages scroll; their controls are on the panels inside them.
    QScrollArea* ColorPage;
    QScrollArea* OptionsPage;
    QScrollArea* EMailPage;
    QWidget* colorPanel_ = nullptr;
    QWidget* optionsPanel_ = nullptr;
    QWidget* eMailPanel_ = nullptr;

    QLabel* ColorHeading;
    QList<QLabel*> colorLabels_;
    QList<ColorBox*> colorBoxes_; // index = box number - 1
    QVBoxLayout* optionsColumn_ = nullptr; // the options page, top to bottom
    QCheckBox* CHKBOLD;
    QCheckBox* CHKGRID;

    QLineEdit* Text1;
    QLineEdit* Text2;
    QLineEdit* Text3;
    QCheckBox* CHKHTML;
    QCheckBox* CHKWINMAX;
    QCheckBox* CHKSTARTTIPS;

    QLineEdit* FREMail1;
    QList<QLineEdit*> toEMail_; // ToEMail1 to ToEMail10
    // The mail account (servers, security, user name), kept in its own file in AppDir.
    MailAccountPage* MailAccount1 = nullptr;

    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    QPushButton* HelpBtn;
};
