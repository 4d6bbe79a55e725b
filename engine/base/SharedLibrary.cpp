/*
 * Wraps dlopen, dlsym and dlclose, keeping just the first failure text, so one missed lookup turns
 * ok() false for good.
 */
#include "engine/base/SharedLibrary.h"

#include <dlfcn.h>

namespace engine {

SharedLibrary::SharedLibrary(const char* soname) : soname_(soname) {
    // RTLD_NOW resolves the library's undefined functions here, so a gap fails the open, not a
    // later call.
    handle_ = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        const char* e = dlerror();
        why_ = "no " + soname_ + ": " + (e ? e : "?");
    }
}

SharedLibrary::~SharedLibrary() {
    if (handle_ && !keep_) dlclose(handle_);
}

void* SharedLibrary::Symbol(const char* name) {
    if (!handle_) return nullptr;
    void* symbol = dlsym(handle_, name);
    if (!symbol && why_.empty()) why_ = soname_ + " lacks " + name + ", which the game uses";
    return symbol;
}

}  // namespace engine
