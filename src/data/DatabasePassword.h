#pragma once

#include <QString>
#include <functional>

// Setting, changing and removing the password of the database file. With a
// password the whole file is encrypted. No connection may hold the file
// while this runs (the windows showing records are closed first): the file
// is replaced by a new one, which connections still open on the old one
// would never see. Returns false with a message on failure, and the file is
// then as it was.
//
// The steps: the file as it was is copied to "<file>.before-password"; the
// whole database is copied under the new key to "<file>.converting", read
// back and flushed to the disk; that copy is renamed over the file in one
// step; the copy taken first is removed (just before the rename when it is
// plain and the new file encrypted). Stopped at any moment, the file is the
// old one or the new one, and the next start removes what is left.
//
// On a large file this takes a while: `step`, when given, is told each step
// as it begins ("checking the file", ...), for a progress line.
using PasswordStep = std::function<void(const QString& step)>;
bool changeDatabasePassword(const QString& path, const QString& oldPassword,
                            const QString& newPassword, QString* error, const PasswordStep& step = {});
