#pragma once

#include "RecordWindow.h"

class QComboBox;
class QLabel;
class QLineEdit;

// "Personal Information": the user's own particulars, the rows of
// PersonalInfo (name, address, telephones, e-mail, birthday, emergency
// contact, doctor, insurance and medical notes). The form letters window
// takes the sender block of a new letter from the first row by name.
//
// The lightest record window: no checks on Save, no find, no key rule, no
// child rows, no tree, and the main window's own Cut, Copy and Paste. Over
// an empty table it opens without starting a row, so that nothing is
// written until the user types or presses Add or Edit. Made once at
// start-up; closing hides it.
class TUserInfo1 : public RecordWindow
{
    Q_OBJECT

public:
    explicit TUserInfo1(QWidget* parent = nullptr);

protected:
    void FormShow() override;
    void OpenRecords(const QString& lastName) override;
    void OpenRecords(const QString& lastName, const QString& firstName);
    void TDeleteBtnClick() override;

private:
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    QLabel* Label6;
    QLabel* Label7;
    QLabel* Label8;
    QLabel* Label9;
    QLabel* Label10;
    QLabel* Label11;
    QLabel* Label12;
    QLabel* Label13; // "Birth Date:", kept hidden
    QLabel* Label14;
    QLabel* Label15;
    QLineEdit* DBEdit1;  // UserLastName
    QLineEdit* DBEdit2;  // UserFirstName
    QLineEdit* DBEdit3;  // UserMiddleName
    QLineEdit* DBEdit4;  // UserAddress
    QLineEdit* DBEdit5;  // UserCity
    QComboBox* DBComboBox1; // UserState
    QLineEdit* DBEdit6;  // UserZipCode
    QLineEdit* DBEdit7;  // UserZipCodeExt
    QLineEdit* DBEdit8;  // UserPhone
    QLineEdit* DBEdit9;  // UserBusPhone
    QLineEdit* DBEdit10; // UserBusPhoneExt
    QLineEdit* DBEdit11; // UserFaxNo
    QLineEdit* DBEdit12; // UserCellPhoneNo
    QLineEdit* DBEdit13; // UserEMail1
    QLineEdit* DBEdit14; // UserEMail2
    QLineEdit* DBEdit15; // UserBirthDateDsp
    QLineEdit* DBEdit16; // UserEmergencyContact
    QLineEdit* DBEdit17; // UserEmergencyPhone
    QLineEdit* DBEdit18; // UserDoctorName
    QLineEdit* DBEdit19; // UserDoctorPhone
    QLineEdit* DBEdit20; // UserInsuranceNo
    QLineEdit* DBEdit21; // UserBloodType
    QLabel* DBText4;     // DateUpdated
    QLabel* DBText5;     // DateCreated
};
