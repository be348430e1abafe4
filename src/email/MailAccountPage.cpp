/*
 * Builds the settings page for the mail account and moves a MailAccount in and out of its widgets.
 * load and setAccount fill the widgets, and account reads them back over the loaded value. save
 * writes the result only when it differs from the file on disk. Three slots keep the port boxes on
 * the usual port when the protocol or a security changes. setAccount blocks those slots while it
 * fills the boxes, so a loaded account keeps its own ports.
 */
#include "MailAccountPage.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

QComboBox* securityBox(QWidget* parent, const QString& name, const QString& accessible)
{
    // Each item's data holds the enum value, which securityOf casts back, so the order of the
    // items does not matter.
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->addItem(QObject::tr("TLS"), int(MailAccount::Security::Tls));
    box->addItem(QObject::tr("STARTTLS"), int(MailAccount::Security::StartTls));
    box->setAccessibleName(accessible);
    return box;
}

QSpinBox* portBox(QWidget* parent, const QString& name, const QString& accessible)
{
    auto* box = new QSpinBox(parent);
    box->setObjectName(name);
    // The range matches what parsePort accepts when the file is read.
    box->setRange(1, 65535);
    box->setAccessibleName(accessible);
    return box;
}

QLineEdit* entry(QWidget* parent, const QString& name, const QString& accessible, const QString& hint)
{
    auto* line = new QLineEdit(parent);
    line->setObjectName(name);
    line->setAccessibleName(accessible);
    line->setToolTip(hint);
    return line;
}

// The row under a server's name: its port, then its security with their own label.
QWidget* portRow(QWidget* parent, QSpinBox* port, QComboBox* security, const QString& prefix)
{
    auto* row = new QWidget(parent);
    row->setObjectName(prefix + QStringLiteral("PortRow"));
    auto* layout = new QHBoxLayout(row);
    // No margins, so the row lines up with the other fields of the form.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(port);
    auto* securityLabel = new QLabel(QObject::tr("Security:"), row);
    securityLabel->setObjectName(prefix + QStringLiteral("SecurityLabel"));
    // The buddy makes the label's mnemonic move focus to the security box.
    securityLabel->setBuddy(security);
    layout->addSpacing(12);
    layout->addWidget(securityLabel);
    layout->addWidget(security);
    layout->addStretch(1);
    return row;
}

MailAccount::Security securityOf(const QComboBox* box)
{
    return MailAccount::Security(box->currentData().toInt());
}

void selectData(QComboBox* box, int value)
{
    const int index = box->findData(value);
    // A value with no matching item selects the first item rather than leaving the box with no
    // selection.
    box->setCurrentIndex(index < 0 ? 0 : index);
}

} // namespace

MailAccountPage::MailAccountPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("MailAccountPage"));
    auto* group = new QGroupBox(tr("Mail Account"), this);
    group->setObjectName(QStringLiteral("MailAccountGroup"));

    ReceiveProtocol = new QComboBox(group);
    ReceiveProtocol->setObjectName(QStringLiteral("ReceiveProtocol"));
    ReceiveProtocol->addItem(QStringLiteral("IMAP"), int(MailAccount::Protocol::Imap));
    ReceiveProtocol->addItem(QStringLiteral("POP3"), int(MailAccount::Protocol::Pop3));
    ReceiveProtocol->setAccessibleName(tr("Receive with"));
    ReceiveServer = entry(group, QStringLiteral("ReceiveServer"), tr("Incoming mail server"),
                          tr("Enter the Server to Receive Mail from, e.g. imap.example.com"));
    ReceivePort = portBox(group, QStringLiteral("ReceivePort"), tr("Incoming mail server port"));
    ReceiveSecurity = securityBox(group, QStringLiteral("ReceiveSecurity"), tr("Incoming mail security"));
    SendServer = entry(group, QStringLiteral("SendServer"), tr("Outgoing mail server"),
                       tr("Enter the Server to Send Mail with, e.g. smtp.example.com"));
    SendPort = portBox(group, QStringLiteral("SendPort"), tr("Outgoing mail server port"));
    SendSecurity = securityBox(group, QStringLiteral("SendSecurity"), tr("Outgoing mail security"));
    MailUserName = entry(group, QStringLiteral("MailUserName"), tr("Mail user name"),
                         tr("Enter the User Name of the Mail Account"));
    MailCAFile = entry(group, QStringLiteral("MailCAFile"), tr("Trusted certificates file"),
                       tr("Leave Empty to Trust the System's Certificates; or Enter a File of the "
                          "Certificates to Trust instead"));

    auto* form = new QFormLayout(group);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    const auto addRow = [&](const QString& name, const QString& caption, QWidget* field, QWidget* buddy) {
        auto* label = new QLabel(caption, group);
        label->setObjectName(name);
        label->setBuddy(buddy);
        form->addRow(label, field);
    };
    addRow(QStringLiteral("ReceiveProtocolLabel"), tr("Receive with:"), ReceiveProtocol, ReceiveProtocol);
    addRow(QStringLiteral("ReceiveServerLabel"), tr("Incoming Server:"), ReceiveServer, ReceiveServer);
    addRow(QStringLiteral("ReceivePortLabel"), tr("Port:"),
           portRow(group, ReceivePort, ReceiveSecurity, QStringLiteral("Receive")), ReceivePort);
    addRow(QStringLiteral("SendServerLabel"), tr("Outgoing Server:"), SendServer, SendServer);
    addRow(QStringLiteral("SendPortLabel"), tr("Port:"), portRow(group, SendPort, SendSecurity, QStringLiteral("Send")),
           SendPort);
    addRow(QStringLiteral("MailUserNameLabel"), tr("User Name:"), MailUserName, MailUserName);
    addRow(QStringLiteral("MailCAFileLabel"), tr("Certificates:"), MailCAFile, MailCAFile);
    // Lines broken by hand: a word-wrapped label cannot tell the layout its height.
    auto* note = new QLabel(tr("Leave the servers empty to keep mail in the Mail folder.\n"
                               "The password is asked when mail is first sent or received."),
                            group);
    note->setObjectName(QStringLiteral("MailAccountNote"));
    form->addRow(note);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(group);

    // These slots are connected before the setAccount call below, which blocks them while it picks
    // the items.
    connect(ReceiveProtocol, &QComboBox::currentIndexChanged, this, &MailAccountPage::ReceiveProtocolChange);
    connect(ReceiveSecurity, &QComboBox::currentIndexChanged, this, &MailAccountPage::ReceiveSecurityChange);
    connect(SendSecurity, &QComboBox::currentIndexChanged, this, &MailAccountPage::SendSecurityChange);
    // Fills every widget with the defaults, so a page that is never loaded shows IMAP on 993 with
    // TLS and sending on 587 with STARTTLS.
    setAccount(MailAccount{});
}

// A change of protocol or security moves the port to the usual one, unless the user
// had typed one of their own.
void MailAccountPage::ReceiveProtocolChange()
{
    // The receive port depends on the protocol and the security together, so a protocol change is
    // handled like a security change.
    ReceiveSecurityChange();
}

void MailAccountPage::ReceiveSecurityChange()
{
    const int usual[] = {993, 143, 995, 110};
    // Only a port on one of the four usual values is moved. With IMAP on 993, choosing STARTTLS
    // gives 143, and then choosing POP3 gives 110. A typed port such as 1993 stays as it is.
    if (std::find(std::begin(usual), std::end(usual), ReceivePort->value()) != std::end(usual))
        ReceivePort->setValue(MailAccount::defaultReceivePort(
            MailAccount::Protocol(ReceiveProtocol->currentData().toInt()), securityOf(ReceiveSecurity)));
}

void MailAccountPage::SendSecurityChange()
{
    // The same rule applies to sending: 465 and 587 follow the security, and any other port is
    // kept.
    if (SendPort->value() == 465 || SendPort->value() == 587)
        SendPort->setValue(MailAccount::defaultSendPort(securityOf(SendSecurity)));
}

void MailAccountPage::setAccount(const MailAccount& account)
{
    loaded_ = account;
    // Ports first: the security boxes move only the usual ports.
    ReceivePort->setValue(account.receivePort);
    SendPort->setValue(account.sendPort);
    {
        // Blocked so that picking the items does not run the slots and move the ports just taken
        // from the account.
        const QSignalBlocker a(ReceiveProtocol), b(ReceiveSecurity), c(SendSecurity);
        selectData(ReceiveProtocol, int(account.receiveProtocol));
        selectData(ReceiveSecurity, int(account.receiveSecurity));
        selectData(SendSecurity, int(account.sendSecurity));
    }
    ReceiveServer->setText(account.receiveServer);
    SendServer->setText(account.sendServer);
    MailUserName->setText(account.userName);
    MailCAFile->setText(account.caFile);
}

MailAccount MailAccountPage::account() const
{
    // Starting from loaded_ carries fields the page has no widget for, such as timeoutSeconds,
    // through unchanged.
    MailAccount account = loaded_;
    account.receiveProtocol = MailAccount::Protocol(ReceiveProtocol->currentData().toInt());
    // Text is trimmed here, as writeMailAccount does again, so a stray space never counts as a
    // change in save.
    account.receiveServer = ReceiveServer->text().trimmed();
    account.receivePort = ReceivePort->value();
    account.receiveSecurity = securityOf(ReceiveSecurity);
    account.sendServer = SendServer->text().trimmed();
    account.sendPort = SendPort->value();
    account.sendSecurity = securityOf(SendSecurity);
    account.userName = MailUserName->text().trimmed();
    account.caFile = MailCAFile->text().trimmed();
    return account;
}

void MailAccountPage::load(const QString& appDir)
{
    setAccount(readMailAccount(appDir));
}

bool MailAccountPage::save(const QString& appDir, QString* error) const
{
    // The file is read again rather than compared with loaded_, so a page that matches the file as
    // it is now also writes nothing.
    const MailAccount now = account();
    // An untouched page of a folder without an account file writes nothing.
    if (now == readMailAccount(appDir))
        return true;
    return writeMailAccount(appDir, now, error);
}
