/*
 * Answers reads from a map filled once when the file is opened, and sends each changed value to
 * the SQLite table before the map. The setters meet in write(), which drops unchanged values and
 * calls persist() only when a database is open, so an in-memory store runs the same code without
 * it. A value's variant index doubles as the number in the type column, which ties the order of
 * the alternatives to files already saved.
 */
#include "engine/prefs/PreferenceStore.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <bit>
#include <cmath>
#include <limits>
#include <type_traits>

#include "engine/prefs/StoreFiles.h"

namespace ts {
namespace fs = std::filesystem;

namespace {

// The value column has no declared type, so SQLite keeps the storage class each value was bound
// with; decodeEntry needs that to tell a REAL from NaN bits held as an integer.
constexpr SqliteFile::Schema kSchema{
    1, "prefs",
    "CREATE TABLE IF NOT EXISTS prefs("
    "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value NOT NULL) WITHOUT ROWID"};
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";

using StoredValue = std::variant<int32_t, float, std::string>;  // alternatives in Type order

[[noreturn]] void refuse(const fs::path& file, std::string_view reason) {
    throw PreferenceStoreError(fmt::format("preference store {}: {}", file.string(), reason));
}

// Expects the columns key, type, value in that order; an unknown type number, or a storage class
// or range that does not fit the type, gives nullopt.
std::optional<StoredValue> decodeEntry(sqlite3_stmt* row) {
    // Read before the value itself, since SQLite leaves the column type undefined after a
    // converting read.
    const int storage = sqlite3_column_type(row, 2);
    const int64_t number = sqlite3_column_int64(row, 2);
    switch (sqlite3_column_int64(row, 1)) {
        case static_cast<int>(PreferenceStore::Type::Int):
            if (storage != SQLITE_INTEGER || number < INT32_MIN || number > INT32_MAX) break;
            return StoredValue(static_cast<int32_t>(number));
        case static_cast<int>(PreferenceStore::Type::Float):
            if (storage == SQLITE_FLOAT) {
                // Only a file written elsewhere holds a finite REAL beyond the float range;
                // there is no float to read it as.
                const double d = sqlite3_column_double(row, 2);
                // Infinities pass this test and survive the cast.
                if (std::isfinite(d) && std::abs(d) > std::numeric_limits<float>::max()) break;
                return StoredValue(static_cast<float>(d));
            }
            // An integer here is a float's bit pattern, not its value: 2143289344 (0x7FC00000)
            // reads back as a NaN, and 1 as the smallest denormal rather than 1.0.
            if (storage != SQLITE_INTEGER || number < 0 || number > UINT32_MAX) break;
            return StoredValue(std::bit_cast<float>(static_cast<uint32_t>(number)));
        case static_cast<int>(PreferenceStore::Type::String):
            if (storage != SQLITE_TEXT) break;
            return StoredValue(SqliteFile::columnText(row, 2));
        default:
            break;
    }
    return std::nullopt;
}

// Unlike ==, this sees 0.0 and -0.0 as different and a NaN as equal to itself, so a sign change is
// saved and a repeated NaN is not.
bool sameBits(float a, float b) {
    return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}

}  // namespace

std::unique_ptr<PreferenceStore> PreferenceStore::openFile(const fs::path& file) {
    std::unique_ptr<PreferenceStore> store(new PreferenceStore());
    store->path_ = file;
    try {
        // The callback runs on a read-only connection while the file is being checked, before db_
        // is set; for a missing or empty file it does not run and the cache starts empty.
        store->db_ = SqliteFile::open(file, kSchema, [&](sqlite3* db) {
            SqliteFile::query(db, "SELECT key, type, value FROM prefs", [&](sqlite3_stmt* row) {
                if (sqlite3_column_type(row, 0) != SQLITE_TEXT)
                    throw SqliteFile::Refusal("damaged (a key is not text)");
                std::string key = SqliteFile::columnText(row, 0);
                std::optional<StoredValue> value = decodeEntry(row);
                // Thrown as a Refusal because SqliteFile::open catches that type to remove the
                // side files it added; the handler below then adds the path.
                if (!value)
                    throw SqliteFile::Refusal(
                        fmt::format("damaged (entry '{}' holds no valid value)", key));
                store->cache_.emplace(std::move(key), std::move(*value));
            });
        });
        store->upsert_ = SqliteFile::prepare(store->db_.get(), kUpsert);
    } catch (const SqliteFile::Refusal& e) {
        refuse(file, e.what());
    }
    return store;
}

std::unique_ptr<PreferenceStore> PreferenceStore::inMemory() {
    return std::unique_ptr<PreferenceStore>(new PreferenceStore());
}

// Members are destroyed in reverse order, so upsert_ is finalized before db_ closes; sqlite3_close
// fails while a statement is still alive.
PreferenceStore::~PreferenceStore() = default;

// A missing key and a key of another type both give null, which is how the getters come to return
// their default for either.
template <class T>
const T* PreferenceStore::find(std::string_view key) const {
    const auto it = cache_.find(key);
    return it == cache_.end() ? nullptr : std::get_if<T>(&it->second);
}

int32_t PreferenceStore::getInt(std::string_view key, int32_t def) const {
    const int32_t* v = find<int32_t>(key);
    return v ? *v : def;
}

float PreferenceStore::getFloat(std::string_view key, float def) const {
    const float* v = find<float>(key);
    return v ? *v : def;
}

std::string PreferenceStore::getString(std::string_view key, std::string_view def) const {
    const std::string* v = find<std::string>(key);
    return v ? *v : std::string(def);
}

void PreferenceStore::setInt(std::string_view key, int32_t v) {
    write(key, ValueView(v));
}
void PreferenceStore::setFloat(std::string_view key, float v) {
    write(key, ValueView(v));
}
void PreferenceStore::setString(std::string_view key, std::string_view v) {
    write(key, ValueView(v));
}

bool PreferenceStore::hasKey(std::string_view key) const {
    return cache_.find(key) != cache_.end();
}

std::optional<PreferenceStore::Type> PreferenceStore::typeOf(std::string_view key) const {
    const auto it = cache_.find(key);
    if (it == cache_.end()) return std::nullopt;
    return static_cast<Type>(it->second.index());
}

const fs::path& PreferenceStore::path() const {
    return path_;
}

void PreferenceStore::write(std::string_view key, const ValueView& value) {
    const auto it = cache_.find(key);
    // The types must match before the visit, or std::get would throw; the int 1 over the float 1.0
    // therefore counts as a change.
    if (it != cache_.end() && it->second.index() == value.index()) {
        const bool unchanged = std::visit(
            [&](const auto& stored) {
                using T = std::decay_t<decltype(stored)>;
                if constexpr (std::is_same_v<T, float>)
                    return sameBits(stored, std::get<float>(value));
                else if constexpr (std::is_same_v<T, int32_t>)
                    return stored == std::get<int32_t>(value);
                else
                    return stored == std::get<std::string_view>(value);
            },
            it->second);
        if (unchanged) return;
    }
    // Saved before the cache changes: if this throws, the cache still holds the old value, as the
    // file does.
    if (db_) persist(key, value);
    Value stored = std::visit(
        [](const auto& v) {
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string_view>)
                return Value(std::string(v));
            else
                return Value(v);
        },
        value);
    if (it != cache_.end())
        it->second = std::move(stored);
    else
        cache_.emplace(std::string(key), std::move(stored));
}

void PreferenceStore::persist(std::string_view key, const ValueView& value) {
    sqlite3_stmt* stmt = upsert_.get();
    // A default-constructed string_view has no data pointer, which SQLite would bind as NULL.
    const auto text = [](std::string_view s) { return s.data() ? s.data() : ""; };
    // SQLITE_STATIC makes no copy, so the caller's text must stay alive until the step below is
    // done; the next call binds all three parameters again before stepping.
    sqlite3_bind_text64(stmt, 1, text(key), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    sqlite3_bind_int(stmt, 2, static_cast<int>(value.index()));
    if (const int32_t* i = std::get_if<int32_t>(&value)) {
        sqlite3_bind_int(stmt, 3, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
        // SQLite stores a NaN REAL as NULL, so NaNs keep their exact bits as an integer instead.
        if (std::isnan(*f))
            sqlite3_bind_int64(stmt, 3, std::bit_cast<uint32_t>(*f));
        else
            sqlite3_bind_double(stmt, 3, static_cast<double>(*f));
    } else {
        const std::string_view s = std::get<std::string_view>(value);
        sqlite3_bind_text64(stmt, 3, text(s), s.size(), SQLITE_STATIC, SQLITE_UTF8);
    }
    // With no transaction open, this step commits on its own, and the synchronous = FULL set on
    // opening makes the commit wait for the disk.
    const int rc = storefiles::stepWaitingOutLocks(db_.get(), stmt);
    if (rc != SQLITE_DONE) {
        // Copied first, as the calls that follow may replace the connection's message.
        const std::string reason = sqlite3_errmsg(db_.get());
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        throw PreferenceStoreError(
            fmt::format("preference store {}: cannot save '{}' ({})", path_.string(), key, reason));
    }
    // Without a reset, the next call's binds would be rejected as misuse.
    sqlite3_reset(stmt);
}

}  // namespace ts
