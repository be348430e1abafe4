#pragma once

#include "data/TableCursor.h"

#include <QDialog>

class CursorTableModel;
class PageFrame;
class QBoxLayout;
class QGridLayout;
class QPushButton;
class QTableView;

// What the report windows share: OK, Cancel and Help below the window's own
// choices, and a grid that takes the choices' place while the selected rows
// are previewed. The first OK composes and runs the selection and shows the
// rows; the second ("Print") prints them, with OK and Cancel disabled while
// the job runs. Closing only hides the window, so its choices last.
class ReportWindow : public QDialog
{
    Q_OBJECT

public:
    ~ReportWindow() override;
    QTableView* grid() const { return DBGrid1; }
    const QString& sqlText() const { return SqlText; }
    TableCursor& selection() { return Query; }

protected:
    ReportWindow(QWidget* parent, const QString& name, const QString& caption, const QString& helpPage,
                 const QString& okHint, bool onTop);

    // Where a window puts its own choices; the grid stands in their place
    // while previewing.
    QWidget* choices() const { return choices_; }
    // Rows below the choices (the name and address report's "all books").
    QBoxLayout* extraRows() const { return extraRows_; }
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QPushButton* HelpBtn = nullptr;
    QTableView* DBGrid1 = nullptr;

    QString SqlText;
    QString ReportTable;
    TableCursor Query;

    // Composes SqlText from the window's choices.
    virtual void BuildSelection() = 0;
    virtual QString reportTable() const = 0;
    // Prints the selection through `frame`.
    virtual bool printSelection(PageFrame& frame, QString* error) = 0;
    // The window's own steps when it is shown, and when it closes.
    virtual void FormShow() = 0;
    virtual void closeOwnCursors() {}
    // Called when the preview starts, and after a print ends.
    virtual void previewStarted() {}
    virtual void printFinished() {}

    void OpenSelection();
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void OKBtnClick();
    void CancelBtnClick();
    void HelpBtnClick();
    void showSelecting();
    void print();

    QString helpPage_;
    QString selectionError_;
    QWidget* panel_ = nullptr;
    QWidget* choices_ = nullptr;
    QBoxLayout* extraRows_ = nullptr;
    CursorTableModel* model_ = nullptr;
};
