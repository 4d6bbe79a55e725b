#pragma once

#include <string>

namespace engine {

// A shared library opened by name while the program runs, for one wanted only some of the time:
// a run that never needs it maps neither it nor the libraries it brings along.
class SharedLibrary {
  public:
    // Opens `soname` (e.g. "libcurl.so.4"); `ok()` tells whether it could, `why()` why not.
    explicit SharedLibrary(const char* soname);
    ~SharedLibrary();
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    bool ok() const { return handle_ != nullptr && why_.empty(); }
    // Empty while every lookup succeeded; else the first failure.
    const std::string& why() const { return why_; }

    // Points `fn` at the library's function `name`; null (and why() names it) when missing.
    template <typename FunctionPointer>
    void Find(FunctionPointer& fn, const char* name) {
        fn = reinterpret_cast<FunctionPointer>(Symbol(name));
    }
    // Keeps the library mapped past this object's end (one that starts threads of its own).
    void KeepLoaded() { keep_ = true; }

  private:
    void* Symbol(const char* name);

    std::string soname_;
    void* handle_ = nullptr;
    std::string why_;
    bool keep_ = false;
};

}  // namespace engine
