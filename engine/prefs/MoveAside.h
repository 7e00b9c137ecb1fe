#pragma once
// Moving a store that cannot be used out of the way, so a fresh one can take its place
// without losing what the old file held, and keeping a copy of one that is about to be mended.

#include <ctime>
#include <string>

namespace engine {

// Renames the file and its SQLite companions ("-wal", "-shm", "-journal") to the first free
// name of "<path>.broken-<unix time>", "<path>.broken-<unix time>-2", ... The companions
// keep SQLite's naming, so the kept file opens with its last writes. Returns the new name,
// or an empty string with the reason in error when the file itself could not be moved.
std::string MoveAside(const std::string& path, std::time_t now, std::string& error);

// Copies the file with its "-wal" and "-journal" companions to the first free name of the same
// form and leaves the original alone. The shared-memory index is not copied: SQLite rebuilds
// it from the log. Returns the copy's name, or an empty string with the reason in error (and
// no partial copy left behind).
std::string CopyAside(const std::string& path, std::time_t now, std::string& error);

}  // namespace engine
