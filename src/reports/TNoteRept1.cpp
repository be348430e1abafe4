/*
 * Lets the user print notes: the box lists note-book names from the NoteBook table, and each pick
 * is added to ListBox2 once. BuildSelection hands the box's current name and the gathered names to
 * ReportStatements::noteSelection. printSelection prints Query under the current name. Each
 * showing reloads the names and empties the gathered list.
 */
#include "TNoteRept1.h"

#include "ReportPrinting.h"
#include "ReportStatements.h"
#include "data/OpenWindowTable.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>

TNoteRept1::TNoteRept1(QWidget* parent)
    : ReportWindow(parent, QStringLiteral("TNoteRept1"), QStringLiteral("Print Notes"),
                   QStringLiteral("printing_clip_board_information.htm"), QStringLiteral("Select Note to Print"),
                   true)
{
    CMBNOTES = new QComboBox;
    CMBNOTES->setObjectName(QStringLiteral("CMBNOTES"));
    CMBNOTES->setEditable(true);
    CMBNOTES->setInsertPolicy(QComboBox::NoInsert);
    Label1 = new QLabel(QStringLiteral("Select Note to Print"));
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setBuddy(CMBNOTES);
    CMBNOTES->setAccessibleName(Label1->text());
    ListBox2 = new QListWidget;
    ListBox2->setObjectName(QStringLiteral("ListBox2"));
    ListBox2->setToolTip(QStringLiteral("Click on Note above to Add to List"));
    ListBox2->setAccessibleName(QStringLiteral("Notes to print"));
    // Tall enough for at least three lines of text.
    ListBox2->setMinimumHeight(ListBox2->fontMetrics().height() * 3);

    auto* column = new QVBoxLayout(choices());
    column->setContentsMargins(30, 6, 30, 6);
    column->addWidget(Label1);
    column->addWidget(CMBNOTES);
    column->addWidget(ListBox2, 1);
    resize(342, 159);

    // activated fires only for a user's pick, so the setCurrentIndex(0) in LoadNotes adds nothing
    // to the list.
    connect(CMBNOTES, &QComboBox::activated, this, &TNoteRept1::CMBNOTESClick);
}

void TNoteRept1::FormShow()
{
    LoadNotes();
    // Emptied on each showing so names gathered earlier do not carry over.
    ListBox2->clear();
    CMBNOTES->setFocus();
}

void TNoteRept1::LoadNotes()
{
    CMBNOTES->clear();
    TableCursor notes;
    try {
        OpenWindowTable(notes, QStringLiteral("NoteBook"), OpenVariant::A);
        notes.setSort(QStringLiteral("NoteBookName"));
        const Field name = notes.fieldByName(QStringLiteral("NoteBookName"));
        for (notes.first(); !notes.eof(); notes.next())
            CMBNOTES->addItem(name.asString());
    } catch (const DbError&) {
    }
    // When NoteBook cannot be opened, the box stays empty and currentText() gives an empty name.
    if (CMBNOTES->count() > 0)
        CMBNOTES->setCurrentIndex(0);
}

bool TNoteRept1::NoteInList(const QString& name) const
{
    // An exact, case-sensitive text match, which keeps duplicate names out of the list.
    for (int i = 0; i < ListBox2->count(); ++i)
        if (ListBox2->item(i)->text() == name)
            return true;
    return false;
}

void TNoteRept1::CMBNOTESClick()
{
    const QString name = CMBNOTES->currentText();
    if (!NoteInList(name))
        ListBox2->addItem(name);
}

QStringList TNoteRept1::gathered() const
{
    QStringList names;
    for (int i = 0; i < ListBox2->count(); ++i)
        names << ListBox2->item(i)->text();
    return names;
}

void TNoteRept1::BuildSelection()
{
    SqlText = ReportStatements::noteSelection(CMBNOTES->currentText(), gathered());
}

bool TNoteRept1::printSelection(PageFrame& frame, QString* error)
{
    return ReportPrinting::PrintNotes(frame, Query, CMBNOTES->currentText(), error);
}
