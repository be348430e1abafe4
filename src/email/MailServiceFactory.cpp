/*
 * Picks the MailService for a data folder: the network service when the account read from appDir
 * is set up, otherwise the local Maildir appDir/Mail.
 */
#include "MailService.h"

#include "LocalMailService.h"
#include "MailAccount.h"
#include "NetworkMailService.h"

std::unique_ptr<MailService> makeMailService(const QString& appDir)
{
    const MailAccount account = readMailAccount(appDir);
    if (account.isSetUp())
        return std::make_unique<NetworkMailService>(account);
    return std::make_unique<LocalMailService>(appDir + QStringLiteral("/Mail"));
}

bool mailAccountIsSetUp(const QString& appDir)
{
    return readMailAccount(appDir).isSetUp();
}
