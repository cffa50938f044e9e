#pragma once
// Opening the game's own SQLite files in the data folder with the promises every store makes:
// a file that is not ours (another program's, a damaged one, a newer schema) is refused before
// SQLite writes a byte next to it and left exactly as it was; a new file is made whole under a
// second name and moved into place; every commit is synced (WAL, synchronous FULL).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace ts {

class SqliteFile {
  public:
    /// Why a file was refused, without the store's name or the path (the store adds both).
    class Refusal : public std::runtime_error {
      public:
        using std::runtime_error::runtime_error;
    };
    struct DbCloser {
        void operator()(sqlite3* db) const noexcept;
    };
    struct StmtFinalizer {
        void operator()(sqlite3_stmt* stmt) const noexcept;
    };
    using Db = std::unique_ptr<sqlite3, DbCloser>;
    using Stmt = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;

    /// What makes a file one store's own.
    struct Schema {
        /// Written to user_version; files of a higher version are refused.
        int version = 1;
        /// The table whose presence marks the file as ours.
        std::string_view table;
        /// Statements that create the tables (IF NOT EXISTS), run in one transaction.
        std::string_view create;
    };

    /// Opens `file` read-write, creating it (and missing folders) when absent or empty. For an
    /// existing file of ours `load` first runs on a read-only connection to read and check the
    /// rows; it may throw Refusal. Any refusal leaves the folder as it was.
    static Db open(const std::filesystem::path& file, const Schema& schema,
                   const std::function<void(sqlite3*)>& load);
    /// A statement of fixed text prepared to be kept for the connection's life.
    static Stmt prepare(sqlite3* db, std::string_view sql);
    /// Runs a statement of fixed text, calling `onRow` for each row; throws Refusal.
    static void query(sqlite3* db, const char* sql, const std::function<void(sqlite3_stmt*)>& onRow);
    /// The text of column `column`, bytes as stored.
    static std::string columnText(sqlite3_stmt* row, int column);
};

}  // namespace ts
