#pragma once
// What the preference store and the analytics outbox share about their SQLite files: how long a
// write waits out another program's lock, and the checks of a path before SQLite may open it.
#include <sqlite3.h>

#include <filesystem>
#include <optional>
#include <string>

namespace ts::storefiles {

/// How long one attempt at a write waits for another program's lock on the file, in ms.
inline constexpr int kBusyWaitMs = 5000;
/// Attempts in all at a write that keeps meeting a lock: a backup or an inspecting tool holding
/// the file for a few seconds must not end the game.
inline constexpr int kWriteAttempts = 3;

/// sqlite3_step, tried again (up to kWriteAttempts in all) while another connection holds the
/// lock; bindings stay as they were. Returns the last result code.
int stepWaitingOutLocks(sqlite3* db, sqlite3_stmt* stmt);

/// Why `file` cannot hold a store, or nothing: a folder, a link to nothing, a device or pipe.
/// A missing file is fine (it will be created).
std::optional<std::string> refusalOfPath(const std::filesystem::path& file);

/// When the folder of `file` cannot be written (no write permission, a read-only mount), the
/// reason to give; a store there could never save anything.
std::optional<std::string> unwritableFolder(const std::filesystem::path& file);

}  // namespace ts::storefiles
