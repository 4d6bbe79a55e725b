#pragma once

#include <any>
#include <memory>
#include <span>
#include <vector>

#include "game/core/services/DelegateCall.h"

namespace game {

class UserDelegateTriggleLinker;

// A pooled callback holder: a callback taking the holder and a list of objects, the context
// the holder was made with, and an optional linker that joins it to other holders. Holders come
// from one process-wide pool and go back to it cleared once done: a free holder (one without a
// linker) after its static Triggle, a linked one with its linker's joint call, any with
// CollectTriggle. A holder that went back is not to be used by whoever had it; handing it back
// twice is ignored. Main loop only.
class UserDelegateTriggle {
  public:
    using Action = DelegateCall<UserDelegateTriggle&, const DelegateArgs&>;

    DelegateArgs mContextArgs;
    Action mactionud;
    std::shared_ptr<UserDelegateTriggleLinker> mTriggleLinker;

    // A holder from the pool (a new one when the pool is empty) with this callback and context.
    static UserDelegateTriggle& GetTriggle(Action ud, DelegateArgs args);
    // Calls the callback (when set) with this holder and `args`; a failure is written to the
    // error log instead of passed on. Returns whether the holder was free (had no linker).
    bool Triggle(const DelegateArgs& args);
    // The holder's Triggle; a free holder then goes back to the pool.
    static void Triggle(UserDelegateTriggle& t, const DelegateArgs& args);
    // Every holder of the list goes back to the pool.
    static void CollectTriggle(std::span<UserDelegateTriggle* const> triggles);

    // Drops the callback, the context and the linker.
    void Clear();
    // The holders waiting in the pool.
    static size_t PoolSize();

  private:
    friend class UserDelegateTriggleLinker;
    UserDelegateTriggle() = default;
    static void ReturnToPool(UserDelegateTriggle& t);

    bool pooled_ = false;
};

// Joins holders whose results are wanted together: each holder fills one slot, and once every
// slot is set the joint callback gets them all, once.
class UserDelegateTriggleLinker : public std::enable_shared_from_this<UserDelegateTriggleLinker> {
  public:
    using Joint = DelegateCall<UserDelegateTriggleLinker&, const DelegateArgs&>;

    // A linker over the holders of the list, set as the linker of each.
    static std::shared_ptr<UserDelegateTriggleLinker> SetTriggleLinker(
        std::span<UserDelegateTriggle* const> triggles);

    // `iArgsCount` empty slots and the joint callback.
    void SetLinker(int iArgsCount, Joint func);
    // Fills slot `iIndex` (an index outside the slots is ignored; an empty value leaves the slot
    // unset). When every slot is set, calls the joint callback with this linker and the slots,
    // if its owner still lives (a failure is written to the error log), and then returns every
    // holder to the pool; the linker is then done and fills no more.
    void SetLinkerArgs(int iIndex, std::any o);

    const DelegateArgs& args() const { return mArgs; }

  private:
    std::vector<UserDelegateTriggle*> mTriggles;
    DelegateArgs mArgs;
    Joint mFunc;
    bool done_ = false;
};

}  // namespace game
