#pragma once

namespace engine {

// The name of a SQLite VFS that is the default one except that it hands each frame of a WAL
// journal to the file system in one write instead of two: SQLite writes a frame's 24-byte
// header and its page one after the other, and a commit of one page paid a system call for
// each. The header is held back until the page that follows it arrives and both go out
// together; any other use of the journal (a read, a sync, a size, a write elsewhere, closing)
// writes a held header first. A crash loses nothing it would not: until the page is written the
// frame is incomplete either way, and SQLite ignores it. Registered once, on the first call.
// Returns nullptr when it cannot be registered (the default VFS is then the one to use).
const char* FrameJoiningVfs();

}  // namespace engine
