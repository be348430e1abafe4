#pragma once

#include <QString>

// Setting, changing and removing the password of the database file. With a
// password the whole file is encrypted. No other connection may be open on
// the file while this runs. Returns false with a message on failure, and the
// file is then as it was.
bool changeDatabasePassword(const QString& path, const QString& oldPassword,
                            const QString& newPassword, QString* error);
