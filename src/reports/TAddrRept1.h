#pragma once

#include "LabelLayout.h"
#include "ReportStatements.h"
#include "ReportWindow.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

// "Name and Address Report": selects addresses by book, last-name range,
// cards, gifts and type, sorted six ways, and prints them as a list (mode
// "A"), as mailing labels ("L") or as one form letter each ("F"); the main
// window sets the mode before showing it.
class TAddrRept1 : public ReportWindow
{
    Q_OBJECT

public:
    explicit TAddrRept1(QWidget* parent = nullptr);

    void setVisible(bool visible) override;
    const LabelLayout& labelLayout() const { return labelLayout_; }

protected:
    void BuildSelection() override;
    QString reportTable() const override { return QStringLiteral("Addresses"); }
    bool printSelection(PageFrame& frame, QString* error) override;
    void FormShow() override;
    void closeOwnCursors() override;
    void previewStarted() override;
    void printFinished() override;

private:
    void applyMode();
    void LoadAddressTypes();
    void LoadAddressBooks();
    void OpenFormLetters();
    void LoadFormLetters();
    void CMBFORMLETRClick();
    void ReadLabelSetup();
    ReportStatements::AddressChoices addressChoices() const;

    QLabel* Label1;
    QComboBox* CMBADDRBOOK;
    QLabel* Label2;
    QLineEdit* Edit1;
    QLabel* Label3;
    QLineEdit* Edit2;
    QGroupBox* SSFrame1;
    QRadioButton* RDLAST;
    QRadioButton* RDFIRST;
    QRadioButton* RDCITY;
    QRadioButton* RDSTATE;
    QRadioButton* RDZIP;
    QRadioButton* RDAREA;
    QGroupBox* Frame2;
    QCheckBox* CHKBRTCRD;
    QCheckBox* CHKBRTGFT;
    QCheckBox* CHKXMSCRD;
    QCheckBox* CHKXMSGFT;
    QCheckBox* CHKTYPE;
    QComboBox* CMBTYPE;
    QCheckBox* CHKALLBKS;
    QLabel* Label4;
    QComboBox* CMBFORMLETR;

    TableCursor letters_;
    LabelLayout labelLayout_;
};
