/*
 * Registers a copy of SQLite's default VFS whose open call wraps WAL journals and hands every
 * other file straight to the default. A wrapped journal keeps a 24-byte write back in its own
 * state; a write that starts right where it ends is sent along with it as one block, while other
 * writes and calls that depend on the file's contents put the held bytes out first. The wrapper
 * and the default VFS's file share one block of memory, so the size announced to SQLite must cover
 * both.
 */
#include "engine/store/FrameJoiningVfs.h"

#include <sqlite3.h>

#include <cstring>
#include <mutex>

namespace engine {
namespace {

// Size of a WAL frame header. A page cannot be mistaken for one, since SQLite pages have at least
// 512 bytes, and neither can the 32-byte header at the start of the journal.
constexpr int kFrameHeaderSize = 24;

// A WAL journal: the default VFS's file, placed right behind this one in the memory SQLite
// gives the VFS for a file, and a frame header not yet written.
struct JournalFile {
    // Must stay the first member: SQLite knows only this part, and Journal() casts its pointer
    // back to the whole struct.
    sqlite3_file base;
    sqlite3_file* real;
    bool headerHeld;
    // Where the held header belongs; meaningful only while headerHeld is set.
    sqlite3_int64 headerOffset;
    unsigned char header[kFrameHeaderSize];
    // A header with the page behind it, reused from frame to frame.
    unsigned char* joined;
    // Bytes allocated at joined. The buffer only grows, and Close frees it.
    sqlite3_int64 joinedSize;
};
// Rounded up to a multiple of 16 so that the default VFS's struct starts aligned: a JournalFile of
// 72 bytes puts it at (72 + 15) / 16 * 16 = 80.
constexpr size_t kRealOffset = (sizeof(JournalFile) + 15) / 16 * 16;

// Set once, before the VFS is registered, so Open can rely on it being non-null.
sqlite3_vfs* baseVfs = nullptr;

JournalFile* Journal(sqlite3_file* file) {
    return reinterpret_cast<JournalFile*>(file);
}
sqlite3_file* Real(sqlite3_file* file) {
    return Journal(file)->real;
}

// Puts out the header alone, at the offset SQLite gave for it. The flag is cleared before the
// write, so a failure is reported to the current caller and the header is not written a second
// time by a later call.
int WriteHeldHeader(JournalFile* journal) {
    if (!journal->headerHeld) return SQLITE_OK;
    journal->headerHeld = false;
    return journal->real->pMethods->xWrite(journal->real, journal->header, kFrameHeaderSize,
                                           journal->headerOffset);
}

// Every use of the journal but a write goes to the file as SQLite left it.
int Flushed(sqlite3_file* file) {
    return WriteHeldHeader(Journal(file));
}

// The real file is closed even when the held header cannot be written, or its handle would leak;
// the earlier error is the one returned.
int Close(sqlite3_file* file) {
    JournalFile* journal = Journal(file);
    const int written = WriteHeldHeader(journal);
    const int closed = journal->real->pMethods->xClose(journal->real);
    sqlite3_free(journal->joined);
    journal->joined = nullptr;
    return written != SQLITE_OK ? written : closed;
}

int Read(sqlite3_file* file, void* data, int amount, sqlite3_int64 offset) {
    const int rc = Flushed(file);
    return rc != SQLITE_OK ? rc : Real(file)->pMethods->xRead(Real(file), data, amount, offset);
}

// Joins, holds or passes on. With 4096-byte pages, a header for offset 32 is held; the page then
// arrives for 32 + 24 = 56, and 4120 bytes go out at 32 in one write. The next header comes for
// 4152 and is held in turn.
int Write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
    JournalFile* journal = Journal(file);
    sqlite3_file* real = journal->real;
    if (journal->headerHeld && offset == journal->headerOffset + kFrameHeaderSize) {
        const sqlite3_int64 size = kFrameHeaderSize + static_cast<sqlite3_int64>(amount);
        if (journal->joinedSize < size) {
            // On failure the old buffer stays valid and owned by the journal, and the code falls
            // through to two separate writes, so lack of memory costs speed and not the commit.
            void* grown = sqlite3_realloc64(journal->joined, static_cast<sqlite3_uint64>(size));
            if (grown) {
                journal->joined = static_cast<unsigned char*>(grown);
                journal->joinedSize = size;
            }
        }
        if (journal->joinedSize >= size) {
            std::memcpy(journal->joined, journal->header, kFrameHeaderSize);
            std::memcpy(journal->joined + kFrameHeaderSize, data, static_cast<size_t>(amount));
            journal->headerHeld = false;
            return real->pMethods->xWrite(real, journal->joined, static_cast<int>(size),
                                          journal->headerOffset);
        }
    }
    // Reached when the write does not continue the held header or could not be joined. The older
    // bytes go first, which keeps the order SQLite wrote in and frees the slot for another header.
    if (const int rc = WriteHeldHeader(journal); rc != SQLITE_OK) return rc;
    if (amount == kFrameHeaderSize) {
        // Copied, because SQLite's buffer need not outlive this call. Success is reported before
        // anything is written, so a failure surfaces at the call that puts the header out.
        std::memcpy(journal->header, data, kFrameHeaderSize);
        journal->headerOffset = offset;
        journal->headerHeld = true;
        return SQLITE_OK;
    }
    return real->pMethods->xWrite(real, data, amount, offset);
}

int Truncate(sqlite3_file* file, sqlite3_int64 size) {
    const int rc = Flushed(file);
    return rc != SQLITE_OK ? rc : Real(file)->pMethods->xTruncate(Real(file), size);
}

// The header must reach the file before the sync, or the sync would not cover it.
int Sync(sqlite3_file* file, int flags) {
    const int rc = Flushed(file);
    return rc != SQLITE_OK ? rc : Real(file)->pMethods->xSync(Real(file), flags);
}

// Without the flush the size could come out up to 24 bytes short of what SQLite has written.
int FileSize(sqlite3_file* file, sqlite3_int64* size) {
    const int rc = Flushed(file);
    return rc != SQLITE_OK ? rc : Real(file)->pMethods->xFileSize(Real(file), size);
}

int Lock(sqlite3_file* file, int level) {
    const int rc = Flushed(file);
    return rc != SQLITE_OK ? rc : Real(file)->pMethods->xLock(Real(file), level);
}

int Unlock(sqlite3_file* file, int level) {
    const int rc = Flushed(file);
    return rc != SQLITE_OK ? rc : Real(file)->pMethods->xUnlock(Real(file), level);
}

int CheckReservedLock(sqlite3_file* file, int* result) {
    const int rc = Flushed(file);
    return rc != SQLITE_OK ? rc : Real(file)->pMethods->xCheckReservedLock(Real(file), result);
}

int FileControl(sqlite3_file* file, int op, void* argument) {
    const int rc = Flushed(file);
    return rc != SQLITE_OK ? rc : Real(file)->pMethods->xFileControl(Real(file), op, argument);
}

// Describes the device and not the contents, so a held header can stay held.
int SectorSize(sqlite3_file* file) {
    return Real(file)->pMethods->xSectorSize(Real(file));
}

int DeviceCharacteristics(sqlite3_file* file) {
    return Real(file)->pMethods->xDeviceCharacteristics(Real(file));
}

// SQLite keeps its shared index beside the database file, never beside a journal, and maps
// no journal into memory; these only pass the calls on.
int ShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** memory) {
    const sqlite3_io_methods* methods = Real(file)->pMethods;
    // The method table says version 3 whatever the real file offers, so calls added after version
    // 1 check the real version before touching a pointer that may not be there.
    if (methods->iVersion < 2) return SQLITE_IOERR;
    return methods->xShmMap(Real(file), region, size, extend, memory);
}

int ShmLock(sqlite3_file* file, int offset, int count, int flags) {
    const sqlite3_io_methods* methods = Real(file)->pMethods;
    if (methods->iVersion < 2) return SQLITE_IOERR;
    return methods->xShmLock(Real(file), offset, count, flags);
}

void ShmBarrier(sqlite3_file* file) {
    const sqlite3_io_methods* methods = Real(file)->pMethods;
    if (methods->iVersion >= 2) methods->xShmBarrier(Real(file));
}

int ShmUnmap(sqlite3_file* file, int deleteFlag) {
    const sqlite3_io_methods* methods = Real(file)->pMethods;
    if (methods->iVersion < 2) return SQLITE_OK;
    return methods->xShmUnmap(Real(file), deleteFlag);
}

// A null page with SQLITE_OK tells SQLite to use xRead instead, which is the answer when the real
// file has no mapping calls.
int Fetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** pages) {
    *pages = nullptr;
    const sqlite3_io_methods* methods = Real(file)->pMethods;
    const int rc = Flushed(file);
    if (rc != SQLITE_OK || methods->iVersion < 3) return rc;
    return methods->xFetch(Real(file), offset, amount, pages);
}

int Unfetch(sqlite3_file* file, sqlite3_int64 offset, void* pages) {
    const sqlite3_io_methods* methods = Real(file)->pMethods;
    // Below version 3, Fetch hands out no page, so there is nothing to give back.
    if (methods->iVersion < 3) return SQLITE_OK;
    return methods->xUnfetch(Real(file), offset, pages);
}

const sqlite3_io_methods kJournalMethods = {
    .iVersion = 3,
    .xClose = Close,
    .xRead = Read,
    .xWrite = Write,
    .xTruncate = Truncate,
    .xSync = Sync,
    .xFileSize = FileSize,
    .xLock = Lock,
    .xUnlock = Unlock,
    .xCheckReservedLock = CheckReservedLock,
    .xFileControl = FileControl,
    .xSectorSize = SectorSize,
    .xDeviceCharacteristics = DeviceCharacteristics,
    .xShmMap = ShmMap,
    .xShmLock = ShmLock,
    .xShmBarrier = ShmBarrier,
    .xShmUnmap = ShmUnmap,
    .xFetch = Fetch,
    .xUnfetch = Unfetch,
};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    // Every other file is the default VFS's own, in the memory given for this one.
    if (!(flags & SQLITE_OPEN_WAL)) return baseVfs->xOpen(baseVfs, name, file, flags, outFlags);
    JournalFile* journal = Journal(file);
    std::memset(journal, 0, sizeof *journal);
    journal->real = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(file) + kRealOffset);
    // Cleared so that pMethods reads as null if the default VFS fails before setting it; the
    // choice of methods below depends on that.
    std::memset(journal->real, 0, static_cast<size_t>(baseVfs->szOsFile));
    const int rc = baseVfs->xOpen(baseVfs, name, journal->real, flags, outFlags);
    // A file the default VFS leaves methods for, even after a failure, is closed through them.
    journal->base.pMethods = journal->real->pMethods ? &kJournalMethods : nullptr;
    return rc;
}

}  // namespace

// The static VFS outlives the call because SQLite keeps the pointer to it. A failed registration
// is not tried again: later calls return nullptr too.
const char* FrameJoiningVfs() {
    static constexpr const char* kName = "zorvan-frame-joining";
    static sqlite3_vfs vfs;
    static bool registered = false;
    static std::once_flag once;
    std::call_once(once, [] {
        baseVfs = sqlite3_vfs_find(nullptr);
        if (!baseVfs) return;
        // The default VFS's own functions serve everything but opening, and find what they
        // keep in pAppData as before.
        vfs = *baseVfs;
        // The copied link belongs to the default VFS's place in SQLite's list; registering sets
        // this one's own.
        vfs.pNext = nullptr;
        vfs.zName = kName;
        // SQLite allocates this much for each file opened through the VFS, enough for the wrapper
        // with the real file behind it.
        vfs.szOsFile = static_cast<int>(kRealOffset) + baseVfs->szOsFile;
        vfs.xOpen = Open;
        // The 0 leaves the default VFS the default, so only connections that ask for this name use
        // it.
        registered = sqlite3_vfs_register(&vfs, 0) == SQLITE_OK;
    });
    return registered ? kName : nullptr;
}

}  // namespace engine
