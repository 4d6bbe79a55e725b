/*
 * Keeps a profile as a map in memory and mirrors it to one SQLite file. Opening takes the folder
 * lock before it reads the file; setters change the map and note the key, and Commit later writes
 * the noted keys by looking up what the map holds then. Before writing, Commit compares the
 * identities of file and folder with those remembered, and writes the whole map anew if they
 * differ. The maps have no mutex, so calls on one store must not overlap. A static facade at the
 * end forwards to a bound store or to one in memory.
 */
#include "engine/store/KeyValueStore.h"

#include <pwd.h>
#include <stdlib.h>
#include <unistd.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/base/NumberText.h"
#include "engine/store/FolderLock.h"
#include "engine/store/SqliteFile.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Equal values need no write. Floats compare by their bits, so that -0 replaces 0 and a NaN
// equals itself.
bool SameValue(const KeyValueStore::Value& a, const KeyValueStore::Value& b) {
    // The kind counts as part of the value: an integer 1 and a float 1 differ, so writing one over
    // the other is a change.
    if (a.index() != b.index()) return false;
    if (const float* fa = std::get_if<float>(&a)) {
        return std::bit_cast<std::uint32_t>(*fa) ==
               std::bit_cast<std::uint32_t>(std::get<float>(b));
    }
    return a == b;
}

std::string LocalTimestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// Appends to the file name itself, where operator/ would start a new path component:
// "profile.sqlite" and "-wal" give "profile.sqlite-wal".
fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
    fs::path result = file;
    result += suffix;
    return result;
}

// Renames the store file and its journal files to one unused name, `file` + "." + `why` + "-" +
// a timestamp. The journal must go with it: left behind, it would be replayed into the new,
// empty file. Returns the new name of the store file, or an empty path with `error` set.
fs::path MoveAside(const fs::path& file, std::string_view why, std::string& error) {
    const fs::path base = WithSuffix(file, "." + std::string(why) + "-" + LocalTimestamp());
    fs::path target = base;
    std::error_code ec;
    // A leftover "-wal" also rules a name out, since SQLite would take it for the journal of the
    // file renamed to that name. Taken names get "-2", then "-3" and so on.
    for (int n = 2; fs::exists(target, ec) || fs::exists(WithSuffix(target, "-wal"), ec); ++n) {
        target = WithSuffix(base, "-" + std::to_string(n));
    }
    fs::rename(file, target, ec);
    if (ec) {
        error = ec.message();
        return {};
    }
    // Each journal file keeps its suffix behind the new name, so SQLite still finds it when the
    // file set aside is opened. A journal that does not exist is skipped.
    for (std::string_view journal : {"-wal", "-shm"}) {
        const fs::path from = WithSuffix(file, journal);
        if (!fs::exists(from, ec)) continue;
        fs::rename(from, WithSuffix(target, journal), ec);
        if (ec) {
            error = "cannot move " + from.string() + ": " + ec.message();
            return {};
        }
    }
    return target;
}

// With the folder locked no other process uses the file, so its connection may keep SQLite's
// locks; without, those locks are all that keeps two processes apart.
SqliteFile::Locks LocksFor(const std::shared_ptr<FolderLock>& lock) {
    return lock ? SqliteFile::Locks::HeldWhileOpen : SqliteFile::Locks::PerTransaction;
}

// Whether the store file and its folder (where the journal files go) may be written.
bool MayWrite(const fs::path& file) {
    // The folder counts too because SQLite creates journal files in it. A missing file also
    // answers false, so Open asks only once it knows the file is there.
    return access(file.c_str(), W_OK) == 0 && access(file.parent_path().c_str(), W_OK) == 0;
}

// Reads every value of a store file that may not be written, leaving it untouched: a copy of
// the file and its journal is opened in a folder of its own (replaying the journal there) and
// removed afterwards.
bool ReadSnapshot(const fs::path& file, SqliteFile::Values& values, std::string& error) {
    std::string pattern = (fs::temp_directory_path() / "zorvan-snapshot-XXXXXX").string();
    // mkdtemp replaces the X's in the string itself, so the folder's name can be read from pattern
    // only after this call.
    if (!mkdtemp(pattern.data())) {
        error = "no temporary folder";
        return false;
    }
    const fs::path folder = pattern;
    std::error_code ec;
    const fs::path copy = folder / file.filename();
    // The copies take the originals' modes: made writable, so that the journal can replay.
    constexpr fs::perms kOwnerOnly = fs::perms::owner_read | fs::perms::owner_write;
    // From here each step runs only while ec is clear, so the first failure is the one reported.
    fs::copy_file(file, copy, ec);
    if (!ec) fs::permissions(copy, kOwnerOnly, ec);
    const fs::path wal = WithSuffix(file, "-wal");
    if (!ec && fs::exists(wal, ec)) {
        // Commits not yet moved into the main file live only in the "-wal" file, so a copy without
        // it would miss them. The "-shm" index is not copied because SQLite rebuilds it.
        fs::copy_file(wal, WithSuffix(copy, "-wal"), ec);
        if (!ec) fs::permissions(WithSuffix(copy, "-wal"), kOwnerOnly, ec);
    }
    bool ok = false;
    if (ec) {
        error = ec.message();
    } else {
        // Scoped to this block so that the result lets go of its connection before the folder is
        // removed.
        SqliteFile::OpenResult opened =
            SqliteFile::Open(copy, values, SqliteFile::Locks::PerTransaction);
        ok = opened.status == SqliteFile::OpenStatus::Ok;
        if (!ok) error = opened.error;
    }
    // Runs after success and failure alike. Its own error is ignored, since the outcome is already
    // in ok and error.
    fs::remove_all(folder, ec);
    return ok;
}

}  // namespace

// folder_ is split from the member and not from the parameter, which has been moved from by then;
// this relies on filePath_ being declared before folder_. A null file is allowed for stores that
// write nothing.
KeyValueStore::KeyValueStore(std::shared_ptr<SqliteFile> file, fs::path filePath)
    : file_(std::move(file)), filePath_(std::move(filePath)), folder_(filePath_.parent_path()) {}

KeyValueStore::~KeyValueStore() {
    // This commit may itself find the file gone and try to write it anew, so whether a copy must
    // be kept aside is known only after it.
    Commit(true);
    if (fileState_ == FileState::Unsaved) KeepAside();
}

// The order matters: folder, lock, then file. Nothing at the path is read, renamed or created
// before the lock has been tried, so a process that finds the folder in use leaves the file alone.
// A failed return gives up this call's hold on the lock as its result goes out of scope.
std::unique_ptr<KeyValueStore> KeyValueStore::Open(const fs::path& folder, OpenError* error) {
    auto fail = [error](OpenError why) -> std::unique_ptr<KeyValueStore> {
        if (error) *error = why;
        return nullptr;
    };
    if (error) *error = OpenError::None;
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        Log::Error("store: cannot create the folder " + folder.string() + ": " + ec.message());
        return fail(OpenError::Unavailable);
    }
    FolderLock::Result locked = FolderLock::Acquire(folder);
    if (locked.status == FolderLock::Status::InUse) {
        Log::Error("store: " + folder.string() + " is in use by another process");
        return fail(OpenError::InUse);
    }
    // Not a failure: the lock stays null, and LocksFor then picks SQLite's own locks per
    // transaction.
    if (locked.status == FolderLock::Status::Unsupported) {
        Log::Warning("store: cannot lock " + folder.string() + " (" + locked.error +
                     "); nothing keeps a second copy of the game off this profile");
    }

    const fs::path path = folder / kFileName;
    SqliteFile::Values values;
    if (fs::is_regular_file(path, ec)) {
        // An unreadable file ends here, before the code below that renames damaged ones, so a mere
        // lack of permission does not move a profile.
        if (access(path.c_str(), R_OK) != 0) {
            Log::Error("store: " + path.string() + " may not be read; leaving it as it is");
            return fail(OpenError::Unavailable);
        }
        if (!MayWrite(path)) {
            std::string why;
            if (!ReadSnapshot(path, values, why)) {
                Log::Error("store: " + path.string() + " may not be written and cannot be read (" +
                           why + "); leaving it as it is");
                return fail(OpenError::Unavailable);
            }
            Log::Warning("store: " + path.string() +
                         " may be read but not written; loaded it as it is, and the progress of "
                         "this run cannot be saved");
            // Has a path but no file; readOnly_ makes Commit return before it would use the null
            // file_. The folder stays locked for the life of the store all the same.
            std::unique_ptr<KeyValueStore> store(new KeyValueStore(nullptr, path));
            store->values_ = std::move(values);
            store->lock_ = std::move(locked.lock);
            store->readOnly_ = true;
            return store;
        }
    }
    const SqliteFile::Locks locks = LocksFor(locked.lock);
    SqliteFile::OpenResult opened = SqliteFile::Open(path, values, locks);
    if (opened.status == SqliteFile::OpenStatus::Damaged) {
        // Drops anything the failed open may have put in, so that the replacement really starts
        // empty.
        values.clear();
        std::string moveError;
        const fs::path aside = MoveAside(path, "damaged", moveError);
        if (aside.empty()) {
            Log::Error("store: " + path.string() + " is unusable (" + opened.error +
                       ") and cannot be moved aside (" + moveError + "); leaving it as it is");
            return fail(OpenError::Unavailable);
        }
        Log::Error("store: " + path.string() + " is unusable (" + opened.error + "); moved it to " +
                   aside.string() + " and starting with an empty store");
        // The path is vacant now, so this creates a fresh file. A second failure of whatever
        // status is caught by the check below, with no further renaming.
        opened = SqliteFile::Open(path, values, locks);
    }
    if (opened.status != SqliteFile::OpenStatus::Ok) {
        Log::Error("store: cannot open " + path.string() + ": " + opened.error);
        return fail(OpenError::Unavailable);
    }
    std::unique_ptr<KeyValueStore> store(new KeyValueStore(std::move(opened.file), path));
    store->values_ = std::move(values);
    store->lock_ = std::move(locked.lock);
    // Remembered for StillInPlace, which compares it at each commit.
    store->folderIdentity_ = SqliteFile::IdentityAt(folder);
    return store;
}

std::unique_ptr<KeyValueStore> KeyValueStore::OpenInMemory() {
    // The empty path is what marks a store as memory only: Commit then just forgets the pending
    // changes.
    return std::unique_ptr<KeyValueStore>(new KeyValueStore(nullptr, {}));
}

fs::path KeyValueStore::DefaultFolder() {
    // Relative values of the variable are to be ignored, as the base directory rules say.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && *dataHome && fs::path(dataHome).is_absolute()) {
        return fs::path(dataHome) / "zorvan";
    }
    const char* home = std::getenv("HOME");
    // An empty HOME counts as unset, and the user database is asked instead.
    if (!home || !*home) {
        const passwd* entry = getpwuid(getuid());
        if (entry) home = entry->pw_dir;
    }
    if (home && *home) return fs::path(home) / ".local" / "share" / "zorvan";
    std::error_code ec;
    // Last resort when no home is known at all: a hidden folder under the working directory.
    return fs::current_path(ec) / ".zorvan";
}

// The map's transparent comparison looks the view up without building a string. The pointer holds
// until the key is erased.
const KeyValueStore::Value* KeyValueStore::Find(std::string_view key) const {
    const auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

const char* KeyValueStore::KindName(const Value& value) {
    // In the order of Value's alternatives, since index() picks the entry; a change to the variant
    // must be made here too.
    static constexpr const char* kKinds[] = {"an integer", "a float", "a text"};
    return kKinds[value.index()];
}

void KeyValueStore::WarnKind(std::string_view key, const Value& value, const char* kind,
                             bool read) const {
    // insert reports false for a key already warned about. The set ignores the kind asked for, so
    // a key misread first as a float and then as a text logs only the first.
    if (!kindWarned_.insert(std::string(key)).second) return;
    Log::Warning("store: key \"" + LogText(key) + "\" holds " + KindName(value) + ", not " + kind +
                 (read ? "; it reads as one" : "; reading the default"));
}

// Numbers are not converted into each other: a key holding the integer 3 gives nothing to
// FindFloat, and GetFloat returns its default. Only a text goes through parse, so "30" reads as 30
// for FindInt, with a warning. The stored text is left as it is.
template <typename T>
std::optional<T> KeyValueStore::FindNumber(std::string_view key, const char* kind,
                                           std::optional<T> (*parse)(std::string_view)) const {
    const Value* value = Find(key);
    if (!value) return std::nullopt;
    if (const T* number = std::get_if<T>(value)) return *number;
    const std::string* text = std::get_if<std::string>(value);
    const std::optional<T> parsed = text ? parse(*text) : std::nullopt;
    WarnKind(key, *value, kind, parsed.has_value());
    return parsed;
}

std::optional<int> KeyValueStore::FindInt(std::string_view key) const {
    return FindNumber<int>(key, "an integer", ParseInt);
}

std::optional<float> KeyValueStore::FindFloat(std::string_view key) const {
    return FindNumber<float>(key, "a float", ParseFloat);
}

std::optional<std::string> KeyValueStore::FindString(std::string_view key) const {
    const Value* value = Find(key);
    if (!value) return std::nullopt;
    if (const std::string* s = std::get_if<std::string>(value)) return *s;
    // A stored number is not turned into text here; ValueText does that.
    WarnKind(key, *value, "a text", false);
    return std::nullopt;
}

std::string KeyValueStore::ValueText(std::string_view key) const {
    const Value* value = Find(key);
    if (!value) return {};
    if (const int* i = std::get_if<int>(value)) return std::to_string(*i);
    if (const float* f = std::get_if<float>(value)) {
        char text[32];
        // Without a precision, to_chars writes the shortest digits that read back as the same
        // float, whatever the locale: 0.1f gives "0.1". That always fits in 32 characters.
        const auto end = std::to_chars(text, text + sizeof text, *f).ptr;
        return std::string(text, end);
    }
    return std::get<std::string>(*value);
}

int KeyValueStore::GetInt(std::string_view key, int def) const {
    return FindInt(key).value_or(def);
}

float KeyValueStore::GetFloat(std::string_view key, float def) const {
    return FindFloat(key).value_or(def);
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view def) const {
    std::optional<std::string> text = FindString(key);
    return text ? std::move(*text) : std::string(def);
}

// Leaves early when the value is the same, so a setting written again every frame causes no
// commit.
void KeyValueStore::Set(std::string_view key, Value value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        it = values_.emplace(std::string(key), std::move(value)).first;
    } else if (SameValue(it->second, value)) {
        return;
    } else {
        it->second = std::move(value);
    }
    // Only the name is noted. Setting a key five times in a frame therefore writes just the last
    // value, and a key deleted and then set again is written, not removed.
    pendingKeys_.insert(it->first);
}

void KeyValueStore::SetInt(std::string_view key, int value) {
    Set(key, value);
}
void KeyValueStore::SetFloat(std::string_view key, float value) {
    Set(key, value);
}
void KeyValueStore::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

std::vector<std::string> KeyValueStore::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(values_.size());
    for (const auto& entry : values_)
        keys.push_back(entry.first);
    return keys;
}

bool KeyValueStore::HasKey(std::string_view key) const {
    return Find(key) != nullptr;
}

void KeyValueStore::DeleteKey(std::string_view key) {
    const auto it = values_.find(key);
    if (it == values_.end()) return;
    // Must come before the erase, which destroys the key that it->first refers to.
    pendingKeys_.insert(it->first);
    values_.erase(it);
}

void KeyValueStore::DeleteAll() {
    values_.clear();
    // The clear covers every earlier change. Keys set from now on are noted again and, as Commit
    // clears before it puts, survive it.
    pendingKeys_.clear();
    clearAllPending_ = true;
}

void KeyValueStore::Save() {
    Commit(true);
}
void KeyValueStore::CommitPending() {
    // Without changes this returns at once, so an idle frame costs no look at the file system.
    if (HasPending()) Commit(false);
}

// Runs the pending changes as one transaction, and forgets them only once End has reported
// success. The durable flag is passed to Begin and decides whether a commit with no changes still
// syncs.
void KeyValueStore::Commit(bool durable) {
    if (filePath_.empty() || readOnly_) {
        // Dropped so that HasPending turns false again; the values themselves stay readable in
        // memory.
        pendingKeys_.clear();
        clearAllPending_ = false;
        return;
    }
    // Checked before any write, because an open file that was deleted or moved still accepts
    // writes, which would then never appear at the path.
    if (!StillInPlace()) {
        WriteAnew();
        return;
    }
    bool written;
    if (HasPending()) {
        file_->Begin(durable);
        // First in the transaction: after DeleteAll and then a set of one key, the file ends up
        // with just that key.
        if (clearAllPending_) file_->Clear();
        // The map decides what happens to each name: still there means write its current value,
        // gone means remove the row.
        for (const std::string& key : pendingKeys_) {
            if (const Value* value = Find(key)) {
                file_->Put(key, *value);
            } else {
                file_->Remove(key);
            }
        }
        written = file_->End();
    } else {
        // With nothing pending, Save still syncs, since earlier frame commits may not have been
        // flushed to the disk yet.
        written = !durable || file_->Sync();
    }
    if (!written) {
        // The changes stay pending for the next commit; say so once, not at every frame.
        if (!lastCommitFailed_) {
            Log::Error("store: cannot write " + filePath_.string() + ": " + file_->LastError() +
                       "; keeping the changes in memory and trying again");
        }
        lastCommitFailed_ = true;
        return;
    }
    if (lastCommitFailed_) Log::Info("store: writing " + filePath_.string() + " works again");
    lastCommitFailed_ = false;
    pendingKeys_.clear();
    clearAllPending_ = false;
}

// A null file_ means an earlier attempt to write anew failed, so the answer stays false and the
// next commit tries again. The folder is compared as well because the same file may have been
// moved into a new folder of the same name, one that the lock held does not cover.
bool KeyValueStore::StillInPlace() const {
    if (!file_ || SqliteFile::IdentityAt(filePath_) != file_->identity()) return false;
    // A folder that could not be looked at when it was opened is not compared.
    return folderIdentity_.second == 0 || SqliteFile::IdentityAt(folder_) == folderIdentity_;
}

// Builds a complete replacement at the path: folder, lock, whatever stands in the way, then every
// value. Each step that fails goes through unsaved, which keeps the pending changes and leaves
// file_ null for the next attempt.
bool KeyValueStore::WriteAnew() {
    const fs::path folder = filePath_.parent_path();
    // True only on the first attempt after the loss. Retries come with file_ already null, so they
    // do not log the loss again.
    if (file_) {
        Log::Error("store: " + filePath_.string() +
                   " was deleted, moved or replaced while the game ran; writing the whole "
                   "profile anew there");
        // A file moved away keeps every commit; it is the user's now.
        file_->CheckpointIntoOpenFile();
        file_.reset();
    }
    auto unsaved = [this](const std::string& why) {
        // Only the step into Unsaved is logged; otherwise a retry at every frame would fill the
        // log.
        if (fileState_ != FileState::Unsaved) {
            Log::Error("store: cannot write " + filePath_.string() + " anew (" + why +
                       "); keeping the changes in memory and trying again at every commit");
        }
        fileState_ = FileState::Unsaved;
        return false;
    };
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return unsaved("cannot create the folder: " + ec.message());
    // The lock on the folder that went away locks nothing at the path; a second copy of the
    // game could take the folder now there.
    if (!lock_ || !lock_->Covers(folder)) {
        // Let go before asking again. If the new lock is refused, lock_ stays null and the next
        // attempt asks once more.
        lock_.reset();
        FolderLock::Result locked = FolderLock::Acquire(folder);
        if (locked.status == FolderLock::Status::InUse) {
            return unsaved("the folder there is in use by another process");
        }
        if (locked.status == FolderLock::Status::Unsupported && fileState_ != FileState::Unsaved) {
            Log::Warning("store: cannot lock " + folder.string() + " (" + locked.error +
                         "); nothing keeps a second copy of the game off this profile");
        }
        lock_ = std::move(locked.lock);
    }
    // What is at the path now was put there by someone else (a copy put back, the profile of
    // another copy of the game that has ended): kept under another name, never overwritten.
    if (fs::exists(fs::symlink_status(filePath_, ec))) {
        // symlink_status looks at the link itself, so even a link that points nowhere counts as
        // something in the way.
        std::string moveError;
        const fs::path aside = MoveAside(filePath_, "replaced", moveError);
        if (aside.empty()) return unsaved("cannot set aside the file found there: " + moveError);
        Log::Warning("store: set the file found at " + filePath_.string() + " aside as " +
                     aside.string());
    }
    // Filled by the open but not used: the values in memory are the truth, and the transaction
    // below replaces whatever the file holds.
    SqliteFile::Values found;
    SqliteFile::OpenResult opened = SqliteFile::Open(filePath_, found, LocksFor(lock_));
    if (opened.status != SqliteFile::OpenStatus::Ok) return unsaved(opened.error);
    std::shared_ptr<SqliteFile> file = std::move(opened.file);
    file->Begin(true);
    file->Clear();
    // All values and not just the pending ones, because the new file has none of the earlier
    // commits.
    for (const auto& [key, value] : values_)
        file->Put(key, value);
    if (!file->End()) return unsaved(file->LastError());
    // Adopted only after the transaction has succeeded, so a store with a file_ has its whole
    // content there.
    file_ = std::move(file);
    folderIdentity_ = SqliteFile::IdentityAt(folder);
    // The pending changes were part of the full write, so nothing is left to commit.
    pendingKeys_.clear();
    clearAllPending_ = false;
    lastCommitFailed_ = false;
    fileState_ = FileState::Rewritten;
    Log::Warning("store: wrote the whole profile anew to " + filePath_.string() + " (" +
                 std::to_string(values_.size()) + " keys)");
    return true;
}

// Called by the destructor alone, as the last chance to save the run. It writes to an unused name
// beside the store and does not need the folder lock.
void KeyValueStore::KeepAside() {
    const fs::path folder = filePath_.parent_path();
    std::error_code ec;
    // The result is not looked at: if the folder cannot be made, the open below fails and that is
    // logged.
    fs::create_directories(folder, ec);
    const fs::path base = WithSuffix(filePath_, ".unsaved-" + LocalTimestamp());
    fs::path path = base;
    for (int n = 2; fs::exists(path, ec); ++n)
        path = WithSuffix(base, "-" + std::to_string(n));
    SqliteFile::Values found;
    SqliteFile::OpenResult opened =
        SqliteFile::Open(path, found, SqliteFile::Locks::PerTransaction);
    bool written = opened.status == SqliteFile::OpenStatus::Ok;
    if (written) {
        // Durable, since no later commit or sync follows. No Clear is needed in a file under a new
        // name.
        opened.file->Begin(true);
        for (const auto& [key, value] : values_)
            opened.file->Put(key, value);
        written = opened.file->End();
    }
    if (written) {
        Log::Error("store: the profile of this run could not be saved where it was; kept it in " +
                   path.string());
    } else {
        Log::Error("store: the profile of this run could not be saved anywhere (" +
                   (opened.file ? opened.file->LastError() : opened.error) + ")");
    }
}

// The static facade.

namespace {
// Returns a reference so that Bind can assign through it and Store can read the same pointer. It
// is null until the first Bind.
KeyValueStore*& BoundStore() {
    static KeyValueStore* store = nullptr;
    return store;
}
}  // namespace

// Just replaces the pointer and carries no values over: settings written to the fallback before a
// store is bound stay in the fallback. Unbind before destroying the store, or the next facade call
// would use a dangling pointer.
void PlayerPrefs::Bind(KeyValueStore* store) {
    BoundStore() = store;
}

KeyValueStore& PlayerPrefs::Store() {
    if (KeyValueStore* bound = BoundStore()) return *bound;
    // Created on the first call without a bound store, then reused, so values set while unbound
    // can be read back whenever no store is bound.
    static const std::unique_ptr<KeyValueStore> fallback = KeyValueStore::OpenInMemory();
    return *fallback;
}

}  // namespace engine
