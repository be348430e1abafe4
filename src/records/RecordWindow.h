#pragma once

#include "RecordIcons.h"
#include "data/TableCursor.h"

#include <QMainWindow>
#include <QRect>
#include <QSize>
#include <QStringList>
#include <functional>
#include <map>
#include <utility>
#include <vector>

class BoundControls;
class PictureView;
class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QVBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QToolButton;

// The record maintenance window that every table the user keeps by hand
// shares: a toolbar of picture buttons for moving through the table and for
// adding, editing, saving, cancelling and deleting rows, a fill bar showing
// how far through the table the current row lies, a panel of controls bound
// to the current row, the creation and update stamps, Cut/Copy/Paste and a
// help button.
//
// A member window passes its table and rules in a Setup, builds its controls
// with the add... functions (which name, place, hint and bind them) and
// overrides a handler or a cursor step only where it departs from the model.
// Every handler runs guarded: an error of the database engine is shown in an
// error box and the window goes on, as the application does for errors
// nobody catches.
class RecordWindow : public QMainWindow
{
    Q_OBJECT

public:
    // The type the windows are designed in, before the bold option.
    static QFont designedFont();
    // When the name entry (the row's key, which child rows hold as text) can
    // be typed into.
    enum class NameRule {
        Always,        // no rule: the name can be changed at any time
        NewRowsOnly,   // from the start of a new row until the next completed
                       // move or the next entry into edit mode
        UntilNextMove, // from the start of a new row until the next completed
                       // move (a saved new row can still be renamed)
    };

    struct Setup
    {
        QString table;
        QString sort;      // ";"-separated field list
        QString nameField; // the field LocateName searches
        QString createdField = QStringLiteral("DateCreated");
        QString updatedField = QStringLiteral("DateUpdated");
        NameRule nameRule = NameRule::Always;
        bool tracksTree = false;        // TreeChanged on every insert and delete
        bool focusNameOnInsert = false; // the after-insert step
        QString childTable;             // rows naming this one block a delete
        QString childField;
        QString blockedText;            // shown after three blanks and the name
        QString deleteQuestion;         // shown before the name
        QString deleteQuestionEnd = QStringLiteral(" ?");
        QString helpPage;
        QSize shownSize;                // outer size set when shown; empty: kept
        bool closesTable = true;        // FormClose closes the cursor
        std::function<void()> refreshTrees; // on closing with TreeChanged set
    };

    enum class Button { First, Previous, Next, Last, Add, Delete, Edit, Save, Cancel, Find, Help };
    enum class Check { NotBlank, FileExists };

    ~RecordWindow() override;

    // A row was inserted or deleted since the window was last shown.
    bool TreeChanged() const { return treeChanged_; }
    // The row being edited or entered holds changes that are not saved yet.
    bool hasUnsavedChanges() const;
    TableCursor& table() { return cursor_; }
    BoundControls& bindings() { return *bindings_; }

    // The outer frame of a designed window: the title bar, the menu bar and
    // the borders take this much of its outer size.
    static constexpr int FrameWidth = 6;
    static constexpr int FrameHeight = 53;
    // The toolbar strip along the top; the panel fills the rest.
    static constexpr int ToolbarHeight = 44;

protected:
    RecordWindow(Setup setup, QWidget* parent, Qt::WindowFlags flags);

    // --- building ----------------------------------------------------------
    // The panel Frame1 is a grid: each control goes into a Cell (row, column,
    // spans). Several controls given the same cell stand side by side in it,
    // in the order they were added, sharing its width by their designed
    // widths. Controls keep at least their designed width and grow with the
    // type and the window; the panel scrolls when the window is smaller.
    // Each control takes its colours by its colour role ("label", "entry",
    // "list", "stamp"), which it also carries as its "colorRole" property; a
    // member may give a control another role with setColorRole.
    struct Cell
    {
        int row = 0;
        int column = 0;
        int width = 0; // designed width; 0: the control's own
        int rowSpan = 1;
        int columnSpan = 1;
        Qt::Alignment align = {};
    };

    // Toolbar buttons stand in the order they are added.
    QToolButton* addButton(Button button, const QString& hint);
    // A toolbar button of the member's own, named and given its picture like
    // the others; the member connects it.
    QToolButton* addToolButton(const char* name, RecordIcons::Kind icon, const QString& hint);
    // TFirstBtn to TLastBtn with their usual hints, and the separator after
    // them.
    void addNavigationButtons();
    void addSeparator();
    QProgressBar* addFillBar(int width = 200);
    // A caption for `buddy` (focus and accessible name go with it): the label
    // names the control for the keyboard and for screen readers.
    QLabel* addLabel(const char* name, const QString& text, Cell cell, QWidget* buddy = nullptr);
    QLineEdit* addEntry(const char* name, const QString& field, Cell cell, const QString& hint);
    QLineEdit* addPhoneEntry(const char* name, const QString& field, Cell cell, const QString& hint);
    QLineEdit* addDateEntry(const char* name, const QString& field, Cell cell, const QString& hint);
    QPlainTextEdit* addMemo(const char* name, const QString& field, Cell cell, const QString& hint);
    QComboBox* addCombo(const char* name, const QString& field, Cell cell, const QString& hint,
                        const QStringList& items, bool editable);
    // A list that shows all its items without scrolling.
    QListWidget* addList(const char* name, const QString& field, Cell cell, const QString& hint,
                         const QStringList& items);
    QCheckBox* addCheck(const char* name, const QString& field, const QString& caption, Cell cell,
                        const QString& hint);
    QLabel* addStamp(const char* name, const QString& field, Cell cell); // centred display line
    PictureView* addPicture(const char* name, Cell cell);
    // Any other control, put into the panel's grid like the ones above.
    void addToPanel(QWidget* control, Cell cell);
    // Makes `label` the visible caption of `control`.
    static void setBuddy(QLabel* label, QWidget* control);
    // The colours `control` takes at every ApplyColors: "label" and "stamp"
    // the selection text colour, "entry" the entry colours, "list" the list
    // colours; any role the bold option (but the fill bar's). A member that
    // gives a role of its own colours the control itself.
    void setColorRole(QWidget* control, const char* role);

    void setNameEntry(QLineEdit* entry);
    void addEntryCheck(QLineEdit* entry, Check check, const QString& message);
    // The icon entry: a double click picks a picture file; every change of
    // its text shows the picture in `preview`, or hides it.
    void setIconEntry(QLineEdit* entry, PictureView* preview);
    // The name, description and icon entries of a row kept by name with a
    // picture (an address book, a schedule): the name entry, its two
    // required entries and its icon entry, the messages naming the `kind`
    // of row ("Schedule Name cannot be Blank. ").
    void setNamedRowEntries(QLineEdit* name, QLineEdit* description, QLineEdit* icon, PictureView* preview,
                            const QString& kind);
    // The find box and its label, hidden until the Find button is pressed.
    void setFindBox(QLabel* label, QLineEdit* box);
    // "&File" with "C&lose" (F12).
    void addCloseMenu();
    // "&Edit" with the window's own Cut, Copy and Paste: Cut takes the whole
    // field of the focused entry.
    void addOwnEditMenu(const QString& cut, const QString& copy, const QString& paste);
    // "&File" with Exit and "&Edit" with the main window's shared commands,
    // which act on the selection of the focused entry.
    void addSharedMenus();

    // A strip along the bottom of the window, such as a row of letter tabs;
    // the panel ends above it. The strip's parent becomes the window's client.
    void setBottomStrip(QWidget* strip);

    QFrame* panel() const { return Frame1; }
    QLineEdit* nameEntry() const { return nameEntry_; }
    QProgressBar* fillBar() const { return TProgressFill1; }
    void setTreeChanged(bool changed) { treeChanged_ = changed; }

    // --- operations ----------------------------------------------------------
    virtual void FormShow();
    virtual void FormClose();
    // The window's colours and type from the options. Painted and given as
    // palettes rather than by a style sheet, which would restyle each of the
    // window's hundred or so controls at every showing.
    virtual void ApplyColors();
    virtual void OpenRecords(const QString& name);
    void LocateName(const QString& text);
    virtual bool ValidateEntries();
    virtual bool HasChildRows();
    // The row's name as the questions about it give it: the text of the name
    // entry.
    virtual QString recordName() const;

    // Shows the current row in every bound control.
    void showRow();
    void setFill(int position);
    // The fill bar at the current row's position.
    void showPosition();
    void setNameEditable(bool editable);
    // The size the window opens at: the designed outer size of its Setup,
    // grown to what the controls need in the present type.
    QSize startingSize() const;
    QSize sizeHint() const override;

    // --- handlers --------------------------------------------------------------
    virtual void TFirstBtnClick();
    virtual void TPreviousBtnClick();
    virtual void TNextBtnClick();
    virtual void TLastBtnClick();
    virtual void TAddBtnClick();
    virtual void TDeleteBtnClick();
    virtual void TEditBtnClick();
    virtual void TSaveBtnClick();
    virtual void TCancelBtnClick();
    virtual void TFindBtnClick();
    virtual void THelpBtnClick();
    virtual void Edit2KeyDown();
    virtual void DBEdit3DblClick();
    virtual void DBEdit3Change();
    virtual void Cut1Click();
    virtual void Copy1Click();
    virtual void Paste1Click();
    void Close1Click();

    // --- cursor steps ------------------------------------------------------------
    virtual void ADODataSet1NewRecord();
    virtual void ADODataSet1BeforePost();
    virtual void ADODataSet1AfterInsert();
    virtual void ADODataSet1AfterEdit();
    virtual void ADODataSet1AfterDelete();
    virtual void ADODataSet1MoveComplete();

    // Runs a handler; an error of the database engine is shown instead of
    // ending the program. False when it failed.
    bool guarded(const std::function<void()>& work);

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    const Setup setup_;

private:
    void buildFrame();
    void connectButton(QToolButton* button, Button kind);
    // A line entry on the panel, placed and bound by `bind`.
    QLineEdit* addBoundLineEdit(const char* name, Cell cell, const QString& hint,
                                void (BoundControls::*bind)(QLineEdit*, const QString&),
                                const QString& field);
    void place(QWidget* control, const char* name, Cell cell, const QString& hint, const char* colorRole);
    // Widths that depend on the type: date entries hold a whole date, lists
    // show all their items. Again whenever the type changes.
    void fitToType();
    // Before the window goes (closed, or the program ending) with unsaved
    // changes: asks whether to save them. Yes saves with the window's
    // checks, No drops them; true when the window may go, false when the
    // user cancelled or a check or the save failed (the entries stay).
    bool askAboutUnsavedChanges();
    // The program ends: a shown window asks; a hidden one keeps its changes
    // only when they pass the checks, with nobody to ask.
    bool settleBeforeProgramEnds();
    // The changes are written when they pass every check, and dropped
    // otherwise; nobody is asked or told.
    void keepChangesThatPassTheChecks();
    QWidget* focusedTextControl() const;
    // The focus goes to the first bound control in Tab order that can be
    // typed into.
    void focusFirstField();

    TableCursor cursor_;
    BoundControls* bindings_;
    QWidget* client_;
    QWidget* ToolBar1;
    QHBoxLayout* toolbarRow_;
    QFrame* Frame1;
    QGridLayout* grid_;
    QVBoxLayout* clientColumn_;
    std::map<std::pair<int, int>, QHBoxLayout*> cells_;
    bool sized_ = false;
    bool focusPlaced_ = false;
    QProgressBar* TProgressFill1 = nullptr;
    QLineEdit* nameEntry_ = nullptr;
    QLineEdit* iconEntry_ = nullptr;
    PictureView* iconPreview_ = nullptr;
    QLabel* findLabel_ = nullptr;
    QLineEdit* findBox_ = nullptr;

    struct EntryCheck
    {
        QLineEdit* entry;
        Check check;
        QString message;
    };
    std::vector<EntryCheck> checks_;
    // The first entry check that fails, or null.
    const EntryCheck* failedCheck() const;
    bool treeChanged_ = false;
    bool ownClipboard_ = false;
    // Each coloured control with its role, in the order the roles were given.
    std::vector<std::pair<QWidget*, const char*>> colorRoles_;
};
