#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

class FolderLock;
class SqliteFile;

// The game's persistent settings: integers, floats and texts under text keys.
//
// The whole store lives in memory from the moment it opens, so every read is a map lookup and
// sees every write at once. Writes are remembered as pending and reach the file together, in one
// transaction, at CommitPending (the end of each frame that wrote), at Save and when the store
// is destroyed. A crash or kill therefore loses at most the writes since the last commit and
// never leaves part of a commit on disk.
//
// Each key holds one value of one kind; a write of another kind replaces it. A read of a number
// also finds it in a text that is just that number ("30", blanks at the ends ignored), as a value
// written by another hand may hold it. Any other read of a kind other than the one stored returns
// the read's default, as if the key were absent (HasKey still says true); both log a warning once
// per key. Texts are kept byte for byte: any bytes, embedded NULs included. Writing the value a
// key already holds changes nothing and leaves nothing pending.
class KeyValueStore {
  public:
    // Why Open gave no store.
    enum class OpenError {
        None,
        InUse,        // another process has the folder's store open
        Unavailable,  // the folder or the file cannot be had (logged)
    };

    // Opens (creating) "profile.sqlite" in `folder`, creating the folders too, and locks the
    // folder for as long as a store of this process has it open: a second process gets
    // nullptr and InUse. A file that opens and reads but may not be written (a read-only file,
    // folder or disk) is loaded as it is and never touched: the store keeps its changes in
    // memory (ReadOnly). A file that is damaged or is not a store is logged, renamed aside
    // with a timestamp suffix (never deleted) and replaced by an empty store. Returns nullptr,
    // after logging why, when no usable store can be had (the file unreadable or locked, the
    // disk failing, say).
    static std::unique_ptr<KeyValueStore> Open(const std::filesystem::path& folder,
                                               OpenError* error = nullptr);
    // A store that keeps nothing beyond its own life; for tests and headless fallbacks.
    static std::unique_ptr<KeyValueStore> OpenInMemory();
    // $XDG_DATA_HOME/zorvan when that is set to an absolute path, else ~/.local/share/zorvan.
    static std::filesystem::path DefaultFolder();

    static constexpr std::string_view kFileName = "profile.sqlite";

    ~KeyValueStore();  // commits what is pending, durably (see FileState)
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    int GetInt(std::string_view key, int def = 0) const;
    float GetFloat(std::string_view key, float def = 0) const;
    std::string GetString(std::string_view key, std::string_view def = "") const;
    // The reads above without a default: nothing when the key is missing or its value does not
    // read as the kind asked, so that a caller can tell a damaged value from an absent one.
    std::optional<int> FindInt(std::string_view key) const;
    std::optional<float> FindFloat(std::string_view key) const;
    std::optional<std::string> FindString(std::string_view key) const;
    // The value under `key` as a text, whatever its kind (a number in the shortest text that
    // reads back as the same number); empty for a missing key. What a caller keeps of a value
    // that did not read.
    std::string ValueText(std::string_view key) const;

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    // Every key held now, in name order.
    std::vector<std::string> Keys() const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Commits every pending write now, in one transaction, and waits until it is on the disk.
    void Save();
    // Commits pending writes, if any, in one transaction. Called at the end of every frame; it
    // survives a crash of the process but leaves flushing to the disk to the next Save (or to
    // the operating system), so a frame never waits for the disk.
    void CommitPending();
    bool HasPending() const { return clearAllPending_ || !pendingKeys_.empty(); }

    // Where the file lives; empty for an in-memory store.
    const std::filesystem::path& FilePath() const { return filePath_; }
    // Loaded from a file that may not be written: nothing of this run reaches the disk.
    bool ReadOnly() const { return readOnly_; }

    // What every commit checks first: whether the folder and the file are still the ones the
    // store opened. When the folder or the file was deleted, moved or replaced while the game
    // ran, the commit makes the folder again if it has to, locks it again, sets aside a file
    // found at the path that is not the store's (renamed with a timestamp, never deleted) and
    // writes the whole store anew there (Rewritten), so that nothing of the profile or the run
    // is lost and the next start finds it. When that cannot be done (the folder cannot be
    // made, or another copy of the game has locked the folder now at the path), the store
    // keeps its changes in memory and writes nothing (Unsaved), and every later commit tries
    // again; a store closed in that state leaves the whole profile beside the path, under a
    // name of its own ("profile.sqlite.unsaved-" and a timestamp). Each change is logged.
    enum class FileState {
        Kept,       // the file the store opened (also every store without a file)
        Rewritten,  // written anew at its path after it went away
        Unsaved,    // gone, and not to be written anew for now
    };
    FileState fileState() const { return fileState_; }

    using Value = std::variant<int, float, std::string>;
    // The kind `value` holds, for log lines: "an integer", "a float" or "a text".
    static const char* KindName(const Value& value);

  private:
    KeyValueStore(std::shared_ptr<SqliteFile> file, std::filesystem::path filePath);
    void Set(std::string_view key, Value value);
    const Value* Find(std::string_view key) const;
    // Logs, once per key, a read of another kind than the value holds.
    void WarnKind(std::string_view key, const Value& value, const char* kind, bool read) const;
    // FindInt and FindFloat: the number held, or the one `parse` reads in a text held.
    template <typename T>
    std::optional<T> FindNumber(std::string_view key, const char* kind,
                                std::optional<T> (*parse)(std::string_view)) const;
    void Commit(bool durable);
    // Whether the folder and the file at their paths are still the ones the store opened.
    bool StillInPlace() const;
    // Writes every value anew at the path, after the folder or the file went away; false, with
    // the changes kept pending, when that cannot be done now.
    bool WriteAnew();
    // Writes every value into a file of its own beside the path, when closing Unsaved.
    void KeepAside();

    // Shared with the other stores of this process on the same file.
    std::shared_ptr<SqliteFile> file_;
    std::shared_ptr<FolderLock> lock_;
    std::filesystem::path filePath_;
    std::filesystem::path folder_;  // filePath_'s, split off once for the check of every commit
    // The folder's device and inode when it was opened or last made anew.
    std::pair<std::uint64_t, std::uint64_t> folderIdentity_{};
    bool readOnly_ = false;
    FileState fileState_ = FileState::Kept;
    // Keys read as another kind than they hold, warned about once.
    mutable std::set<std::string, std::less<>> kindWarned_;
    std::map<std::string, Value, std::less<>> values_;
    // Keys changed since the last commit: present in values_ means write, absent means delete.
    std::set<std::string, std::less<>> pendingKeys_;
    bool clearAllPending_ = false;
    bool lastCommitFailed_ = false;
};

// The game's static settings facade over the one store of the process. Until a store is bound it
// uses a store in memory that lives as long as the process.
class PlayerPrefs {
  public:
    // Binds `store` (not owned; nullptr unbinds). The caller keeps it alive while bound.
    static void Bind(KeyValueStore* store);
    static KeyValueStore& Store();

    static int GetInt(std::string_view key, int def = 0) { return Store().GetInt(key, def); }
    static float GetFloat(std::string_view key, float def = 0) {
        return Store().GetFloat(key, def);
    }
    static std::string GetString(std::string_view key, std::string_view def = "") {
        return Store().GetString(key, def);
    }
    static void SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
    static void SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
    static void SetString(std::string_view key, std::string_view value) {
        Store().SetString(key, value);
    }
    static bool HasKey(std::string_view key) { return Store().HasKey(key); }
    static void DeleteKey(std::string_view key) { Store().DeleteKey(key); }
    static void DeleteAll() { Store().DeleteAll(); }
    static void Save() { Store().Save(); }
};

}  // namespace engine
