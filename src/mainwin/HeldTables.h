#pragma once

#include <functional>

class QObject;

// A window that keeps its table open while it is hidden (the form letter
// window) lets it go when a command is about to replace the whole database
// file (a new password, a restored backup): the file is replaced only when
// no connection holds it. The window opens its table again when next shown.
namespace HeldTables {

// `release` runs, for as long as `owner` lives, each time releaseAll() does.
void onFileReplacing(QObject* owner, std::function<void()> release);

// Runs every `release` in the order they were given.
void releaseAll();

} // namespace HeldTables
