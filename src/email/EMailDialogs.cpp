/*
 * Shows the e-mail window's file open dialog, unless a chooser installed with setFileChooser
 * answers in its place. The pipe-separated filter is turned into Qt name filters, and the caller's
 * filter index is both where the dialog starts and where the user's last filter is written back.
 */
#include "EMailDialogs.h"

#include <QFileDialog>

namespace EMailDialogs {

namespace {

FileChooser& installedChooser()
{
    static FileChooser chooser;
    return chooser;
}

// "Zip Files|*.Zip|All Files|*.*" as the desktop's dialog writes filters.
QStringList dialogFilters(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    // Names and patterns come in pairs and a trailing name without a pattern is dropped; "Zip
    // Files|*.Zip" gives "Zip Files (*.Zip *.zip *.ZIP)".
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString pattern = parts.at(i + 1);
        // "*.*" means every file, also one without an extension.
        if (pattern == QStringLiteral("*.*"))
            pattern = QStringLiteral("*");
        // Letter case: "*.Zip" also shows "pack.zip".
        else if (pattern.startsWith(QStringLiteral("*.")))
            pattern += QLatin1Char(' ') + pattern.toLower() + QLatin1Char(' ') + pattern.toUpper();
        filters << parts.at(i) + QStringLiteral(" (") + pattern + QLatin1Char(')');
    }
    return filters;
}

} // namespace

QString chooseFile(QWidget* parent, const QString& filter, int* filterIndex)
{
    if (const FileChooser& chooser = installedChooser())
        return chooser(parent, filter, filterIndex);
    QFileDialog dialog(parent);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    const QStringList filters = dialogFilters(filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        // An index out of range is clamped to the first or last filter.
        dialog.selectNameFilter(filters.value(qBound(0, *filterIndex, int(filters.size()) - 1)));
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    if (!filters.isEmpty())
        *filterIndex = std::max(0, int(filters.indexOf(dialog.selectedNameFilter())));
    return dialog.selectedFiles().constFirst();
}

void setFileChooser(FileChooser chooser)
{
    installedChooser() = std::move(chooser);
}

} // namespace EMailDialogs
