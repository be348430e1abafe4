// The e-mail window's attachments, zip archives and the e-mail log.
#include "TEMail1.h"

#include "EMailDialogs.h"
#include "EMailLog.h"
#include "MailClient.h"
#include "TextLines.h"
#include "ZipArchive.h"
#include "ZipNaming.h"
#include "app/Clock.h"
#include "app/TGlobals.h"
#include "records/RecordDialogs.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>

// Returns the attachment list's lines in list order; an empty list gives an empty list. Sending,
// zipping and the log all read the attachments through here.
QStringList TEMail1::attachmentLines() const
{
    QStringList lines;
    for (int i = 0; i < ListBox1->count(); ++i)
        lines << ListBox1->item(i)->text();
    return lines;
}

QString TEMail1::logPath() const
{
    return Globals().AppDir + QLatin1Char('/') + EMailLog::fileName();
}

// The filter is cleared and the index of the last attachment choice is put back, because
// Text5DblClick shares these two fields with its zip filter.
void TEMail1::OpenAttBtnClick()
{
    dialogFilter_.clear();
    dialogFilterIndex_ = AttachFilterIndex;
    const QString path = EMailDialogs::chooseFile(this, dialogFilter_, &dialogFilterIndex_);
    if (path.isEmpty())
        return;
    ListBox1->addItem(path);
    // The filter index is kept only when a file was chosen, so a cancelled dialog leaves the next
    // one as it was.
    AttachFilterIndex = dialogFilterIndex_;
}

// Only the list line is taken out after a yes; the file on disk is not touched here.
void TEMail1::ListBox1KeyDown()
{
    QListWidgetItem* item = ListBox1->currentItem();
    if (!item || !item->isSelected())
        return;
    if (RecordDialogs::askYesNo(this, QStringLiteral("Do You want to Delete the Attachment - ") + item->text()
                                          + QStringLiteral("?")))
        delete ListBox1->takeItem(ListBox1->row(item));
}

void TEMail1::ListBox2KeyDown()
{
    QListWidgetItem* item = ListBox2->currentItem();
    if (!item || !item->isSelected())
        return;
    if (RecordDialogs::askYesNo(this, QStringLiteral("Do You want to Delete the EMail Log - ") + item->text()
                                          + QStringLiteral("?")))
        delete ListBox2->takeItem(ListBox2->row(item));
}

// A long path can be read whole in the list's hint.
void TEMail1::ListBox1DblClick()
{
    QListWidgetItem* item = ListBox1->currentItem();
    if (item && item->isSelected())
        ListBox1->setToolTip(item->text());
}

// LogToggle starts true, so the first click hides the attachments, shows the log and sets it
// false; the next click swaps them back.
void TEMail1::EMLogBtnClick()
{
    ListBox1->setVisible(!LogToggle);
    ListBox2->setVisible(LogToggle);
    LogToggle = !LogToggle;
}

// Unlike OpenAttBtnClick, the filter index is left from its last use. The chosen name becomes
// ZipFileName, which MakeZipFile then uses instead of naming one itself.
void TEMail1::Text5DblClick()
{
    dialogFilter_ = QStringLiteral("Zip Files|*.Zip|All Files|*.*");
    const QString path = EMailDialogs::chooseFile(this, dialogFilter_, &dialogFilterIndex_);
    if (path.isEmpty())
        return;
    const QString name = ZipNaming::archiveFromDialog(path);
    Text5->setText(name);
    ZipFileName = name;
}

bool TEMail1::MakeZipFile(QString* name)
{
    const QStringList lines = attachmentLines();
    // With no name set, the archive is named after the first attachment; an empty list passes an
    // empty string. The name stays in ZipFileName, so later sendings reuse it.
    if (ZipFileName.trimmed().isEmpty())
        ZipFileName = ZipNaming::archiveForFirstAttachment(lines.value(0));
    QString error;
    // On failure the error goes to the status line and a box, and *name is left untouched.
    if (!ZipArchive::make(ZipFileName, lines, &error)) {
        showStatus(error);
        RecordDialogs::operationError(this, error);
        return false;
    }
    *name = ZipFileName;
    return true;
}

// The attachments of every message of a sending: the files one by one, or
// one zip archive made once for all recipients.
bool TEMail1::attachFiles(OutgoingMessage* message)
{
    const QStringList lines = attachmentLines();
    message->attachments.clear();
    // A checked box sends the files one by one: the first line that is not an existing file stops
    // the whole sending.
    if (CHKOMITZIP->isChecked()) {
        for (const QString& line : lines) {
            if (!QFileInfo(line).isFile()) {
                const QString error = QStringLiteral("The attachment ") + line + QStringLiteral(" cannot be read.");
                showStatus(error);
                RecordDialogs::operationError(this, error);
                return false;
            }
            message->attachments.append({line, false});
        }
        return true;
    }
    QString archive;
    if (!MakeZipFile(&archive))
        return false;
    message->attachments.append({archive, true});
    return true;
}

void TEMail1::SetUpLog(const QStringList& sentTo)
{
    // The lines use logAttachments_, the attachments taken when Send was pressed, not the list as
    // it is now.
    ListBox2->addItems(EMailLog::linesForSending(logAttachments_, sentTo, Clock::now()));
}

// Reloads the log list from the file. With no file the list stays empty; a read error shows a box
// and also leaves it empty.
void TEMail1::GetEMailLog()
{
    ListBox2->clear();
    if (!QFileInfo::exists(logPath()))
        return;
    QStringList lines;
    QString error;
    if (!TextLines::read(logPath(), &lines, &error)) {
        RecordDialogs::operationError(this, QStringLiteral("The EMail Log ") + logPath()
                                                + QStringLiteral(" could not be read: ") + error);
        return;
    }
    ListBox2->addItems(lines);
}

// Writes every line of the log list, including any deleted or added since loading, to the log
// file.
void TEMail1::BuildEMailLog()
{
    QStringList lines;
    for (int i = 0; i < ListBox2->count(); ++i)
        lines << ListBox2->item(i)->text();
    QString error;
    if (!TextLines::write(logPath(), lines, &error))
        RecordDialogs::operationError(this, QStringLiteral("The EMail Log ") + logPath()
                                                + QStringLiteral(" could not be written: ") + error);
}

// A received message's attachments are saved in a folder of the data folder
// that the program names after the message, never where the sender says.
void TEMail1::receiveAttachments(const MailMessage& message, int index)
{
    const QString folder = Globals().AppDir + QStringLiteral("/Attachments/") + ZipNaming::folderForMessage(message.id);
    // One save is asked for each attachment by its position; each result comes back through
    // attachmentSaved with that position.
    for (int a = 0; a < message.attachments.size(); ++a)
        client().saveAttachment(index, a, folder);
}

void TEMail1::attachmentSaved(int n, int attachment, const QString& path, const MailResult& result)
{
    // Only the message still shown fills the list.
    if (n != shownIndex_ || !client_ || client_->messages().value(n).id != shownId_)
        return;
    if (!result.ok) {
        reportFailure(QStringLiteral("Saving the attachment"), result);
        return;
    }
    // The first attachment decides whether it is a zip archive; firstWasZip_ then governs the ones
    // after it.
    if (attachment == 0) {
        firstAttachmentSaved(path);
        return;
    }
    // With a zip archive first, only its files are listed.
    if (!firstWasZip_)
        ListBox1->addItem(path);
}

// Example: ".../x/photos.tar.zip" gives ext ".ZIP" from the last dot, base "photos" from the first
// dot and folder ".../x/photos". A zip is unpacked there and its file names are listed instead of
// it. Any other file still gets the folder made and is listed itself. A name starting with a dot
// gives an empty base.
void TEMail1::firstAttachmentSaved(const QString& path)
{
    Text5->setText(path);
    const QFileInfo info(path.trimmed());
    const QString file = info.fileName();
    const qsizetype lastDot = file.lastIndexOf(QLatin1Char('.'));
    const QString ext = lastDot < 0 ? QString() : file.mid(lastDot).toUpper();
    const qsizetype firstDot = file.indexOf(QLatin1Char('.'));
    const QString base = firstDot <= 0 ? QString() : file.left(firstDot);
    const QString folder = info.path() + QLatin1Char('/') + base;
    firstWasZip_ = ext == QStringLiteral(".ZIP");
    if (!firstWasZip_) {
        QDir().mkpath(folder);
        ListBox1->addItem(path);
        return;
    }
    QStringList names;
    QString error;
    if (!ZipArchive::extract(path, folder, &names, &error)) {
        reportFailure(QStringLiteral("Unpacking the zip file"), MailResult::failure(error));
        return;
    }
    ListBox1->addItems(names);
}
