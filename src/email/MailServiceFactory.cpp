#include "MailService.h"

#include "LocalMailService.h"

// The network service comes with the account settings; until then every data folder
// reads and keeps its mail in its own "Mail" folder.
std::unique_ptr<MailService> makeMailService(const QString& appDir)
{
    return std::make_unique<LocalMailService>(appDir + QStringLiteral("/Mail"));
}

bool mailAccountIsSetUp(const QString&)
{
    return false;
}
