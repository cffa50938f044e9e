#pragma once
// Typed settings and progress that outlive a launch: one SQLite file on disk, or memory only for
// tests.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

#include "engine/prefs/SqliteFile.h"

namespace ts {

/// Thrown when a store file cannot be opened, is not a database, or has a newer schema; the message
/// names the path and the reason.
class PreferenceStoreError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

/// Persistent typed values under case-sensitive keys; every write is durable when it returns.
class PreferenceStore {
  public:
    /// Opens or creates the store at `file`, creating missing parent folders; a file that is not a
    /// usable store is refused with PreferenceStoreError and left exactly as it was.
    static std::unique_ptr<PreferenceStore> openFile(const std::filesystem::path& file);
    /// A store with the same semantics that keeps nothing after it is destroyed.
    static std::unique_ptr<PreferenceStore> inMemory();
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    /// The value of `key`, or `def` when the key is missing or holds another type.
    int32_t getInt(std::string_view key, int32_t def = 0) const;
    /// The value of `key`, bit for bit as written, or `def` when missing or of another type.
    float getFloat(std::string_view key, float def = 0.f) const;
    /// The value of `key`, or `def` when the key is missing or holds another type.
    std::string getString(std::string_view key, std::string_view def = "") const;
    /// Stores `v` under `key`, replacing any value of any type; durable on return; throws
    /// PreferenceStoreError.
    void setInt(std::string_view key, int32_t v);
    /// Stores `v` under `key`, replacing any value of any type; durable on return; throws
    /// PreferenceStoreError.
    void setFloat(std::string_view key, float v);
    /// Stores `v` under `key`, replacing any value of any type; durable on return; throws
    /// PreferenceStoreError.
    void setString(std::string_view key, std::string_view v);
    /// True once `key` has been written with any type.
    bool hasKey(std::string_view key) const;
    /// The kind of value a key holds; a key has exactly one at a time.
    enum class Type { Int, Float, String };
    /// The type `key` was last written with; empty for a missing key.
    std::optional<Type> typeOf(std::string_view key) const;
    /// The file given to openFile; empty for an in-memory store.
    const std::filesystem::path& path() const;

  private:
    // Alternative order matches Type, so a value's index() is its Type.
    using Value = std::variant<int32_t, float, std::string>;
    using ValueView = std::variant<int32_t, float, std::string_view>;
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const noexcept {
            return std::hash<std::string_view>{}(key);
        }
    };
    using Cache = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;

    PreferenceStore() = default;
    template <class T>
    const T* find(std::string_view key) const;
    void write(std::string_view key, const ValueView& value);
    void persist(std::string_view key, const ValueView& value);

    std::filesystem::path path_;
    Cache cache_;
    SqliteFile::Db db_;
    SqliteFile::Stmt upsert_;
};

}  // namespace ts
