#pragma once

#include <QString>
#include <functional>

// Small steps for replacing the database file so that a crash at any moment
// leaves either the old file or the new one under the file's name.
namespace filesteps {

// Flushes a file's contents (or a folder's entries) to the disk. False when
// the path cannot be opened.
bool syncPath(const QString& path);

// Renames `from` over `to` in one step and flushes the folder, so the new
// name survives a power cut. False with errno left set on failure.
bool replaceFile(const QString& from, const QString& to);

// Removes `path` and the engine's companion files ("-wal", "-shm",
// "-journal") beside it.
void removeWithCompanions(const QString& path);

// True when this process may write `path` (a file or a folder).
bool isWritable(const QString& path);
// True when this process may read `path`.
bool isReadable(const QString& path);

// Named points along the steps that replace the file. The tests install a
// hook that stops the process at one of them, as a kill would, to prove
// every step leaves a usable file; without a hook they do nothing.
using FaultHook = std::function<void(const char* point)>;
void setFaultHook(FaultHook hook);
void faultPoint(const char* point);

} // namespace filesteps
