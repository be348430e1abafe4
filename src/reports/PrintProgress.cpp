/*
 * Builds the progress dialog: the job title, a page label and a centred Cancel button in one
 * column. Cancel, Escape and closing the window all end in reject. reject records the request in
 * cancelRequested_, which the running job reads at each page start. showEvent applies the
 * application's selection colours and puts focus on Cancel.
 */
#include "PrintProgress.h"

#include "app/TGlobals.h"
#include "mainwin/DialogLayout.h"
#include "mainwin/WindowStyle.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

PrintProgress::PrintProgress(QWidget* parent, const QString& jobTitle)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                          // Above a report window that stays on top.
                          | (parent && (parent->windowFlags() & Qt::WindowStaysOnTopHint) ? Qt::WindowStaysOnTopHint
                                                                                           : Qt::WindowFlags()))
{
    setObjectName(QStringLiteral("PrintProgress"));
    setWindowTitle(QStringLiteral("Printing"));
    // Window-modal: input to the parent report window is blocked while the job runs.
    setWindowModality(Qt::WindowModal);

    JobLabel = new QLabel(jobTitle, this);
    JobLabel->setObjectName(QStringLiteral("JobLabel"));
    PageLabel = new QLabel(this);
    PageLabel->setObjectName(QStringLiteral("PageLabel"));
    CancelBtn = DialogLayout::makeButton(this, "CancelBtn", QStringLiteral("Cancel"),
                                         QStringLiteral("Stop printing; nothing is printed"));
    CancelBtn->setAccessibleName(QStringLiteral("Cancel printing"));
    // The button keeps its designed minimum size inside the stretching row.
    DialogLayout::keepDesignedMinimum(CancelBtn);

    auto* column = new QVBoxLayout(this);
    // Some room around the texts: the window is small and stands alone.
    column->setContentsMargins(18, 12, 18, 12);
    column->addWidget(JobLabel);
    column->addWidget(PageLabel);
    column->addSpacing(6);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CancelBtn);
    buttons->addStretch();
    column->addLayout(buttons);
    // Grows with a longer title or page number, never cuts them.
    column->setSizeConstraint(QLayout::SetMinimumSize);

    // Escape and the close button already reach reject through QDialog; the button is routed there
    // as well so every path sets the flag.
    connect(CancelBtn, &QPushButton::clicked, this, &PrintProgress::reject);
}

void PrintProgress::showPage(int page)
{
    PageLabel->setText(QStringLiteral("Page %1").arg(page));
}

void PrintProgress::reject()
{
    // The flag is set before the dialog hides, so it can still be read after the window has
    // closed.
    cancelRequested_ = true;
    QDialog::reject();
}

void PrintProgress::showEvent(QShowEvent* event)
{
    WindowStyle::applySelectionColors(this, Globals());
    QDialog::showEvent(event);
    // Focus goes to Cancel after the base show, so Space or Enter stops the job at once.
    CancelBtn->setFocus();
}
