#include "game/core/services/UserDelegateTriggle.h"

#include <algorithm>
#include <deque>
#include <exception>
#include <queue>
#include <string>

#include "game/core/services/LogSystem.h"

namespace game {
namespace {

// Every holder ever made (the pool lends them out and takes them back), and the free ones.
struct Pool {
    std::deque<std::unique_ptr<UserDelegateTriggle>> all;
    std::queue<UserDelegateTriggle*> mTrigglePools;
};

Pool& pool() {
    static Pool p;
    return p;
}

template <class Call>
void CallLogged(const char* what, const Call& call) {
    try {
        call();
    } catch (const std::exception& error) {
        LogSystem::LogError(std::string(what) + " failed: " + error.what());
    } catch (...) {
        LogSystem::LogError(std::string(what) + " failed");
    }
}

}  // namespace

UserDelegateTriggle& UserDelegateTriggle::GetTriggle(Action ud, DelegateArgs args) {
    Pool& p = pool();
    UserDelegateTriggle* t = nullptr;
    if (p.mTrigglePools.empty()) {
        p.all.push_back(std::unique_ptr<UserDelegateTriggle>(new UserDelegateTriggle()));
        t = p.all.back().get();
    } else {
        t = p.mTrigglePools.front();
        p.mTrigglePools.pop();
    }
    t->pooled_ = false;
    t->mactionud = std::move(ud);
    t->mContextArgs = std::move(args);
    return *t;
}

bool UserDelegateTriggle::Triggle(const DelegateArgs& args) {
    // Judged before the call: the callback may complete the linker, which lets go of it.
    const bool free = !mTriggleLinker;
    // A copy runs: the call may hand this holder back to the pool, which clears it.
    const Action action = mactionud;
    if (action) CallLogged("Triggle", [&] { action(*this, args); });
    return free;
}

void UserDelegateTriggle::Triggle(UserDelegateTriggle& t, const DelegateArgs& args) {
    if (t.Triggle(args)) ReturnToPool(t);
}

void UserDelegateTriggle::CollectTriggle(std::span<UserDelegateTriggle* const> triggles) {
    for (UserDelegateTriggle* t : triggles) {
        if (t) ReturnToPool(*t);
    }
}

void UserDelegateTriggle::Clear() {
    mactionud = {};
    mContextArgs.clear();
    mTriggleLinker.reset();
}

size_t UserDelegateTriggle::PoolSize() {
    return pool().mTrigglePools.size();
}

void UserDelegateTriggle::ReturnToPool(UserDelegateTriggle& t) {
    if (t.pooled_) return;
    t.Clear();
    t.pooled_ = true;
    pool().mTrigglePools.push(&t);
}

std::shared_ptr<UserDelegateTriggleLinker> UserDelegateTriggleLinker::SetTriggleLinker(
    std::span<UserDelegateTriggle* const> triggles) {
    auto linker = std::make_shared<UserDelegateTriggleLinker>();
    for (UserDelegateTriggle* t : triggles) {
        if (!t) continue;
        linker->mTriggles.push_back(t);
        t->mTriggleLinker = linker;
    }
    return linker;
}

void UserDelegateTriggleLinker::SetLinker(int iArgsCount, Joint func) {
    mArgs.assign(static_cast<size_t>(std::max(iArgsCount, 0)), std::any());
    mFunc = std::move(func);
    done_ = false;
}

void UserDelegateTriggleLinker::SetLinkerArgs(int iIndex, std::any o) {
    if (done_ || iIndex < 0 || static_cast<size_t>(iIndex) >= mArgs.size()) return;
    mArgs[static_cast<size_t>(iIndex)] = std::move(o);
    if (!std::all_of(mArgs.begin(), mArgs.end(), [](const std::any& a) { return a.has_value(); }))
        return;
    done_ = true;
    // The holders let go of this linker as they go back to the pool.
    const std::shared_ptr<UserDelegateTriggleLinker> self = weak_from_this().lock();
    // Copies run: the joint callback may set this linker up anew.
    const Joint joint = mFunc;
    const DelegateArgs slots = mArgs;
    if (joint && joint.OwnerAlive()) CallLogged("Triggle linker", [&] { joint(*this, slots); });
    const std::vector<UserDelegateTriggle*> triggles = std::move(mTriggles);
    mTriggles.clear();
    for (UserDelegateTriggle* t : triggles) {
        // A holder that went back earlier may already serve someone else.
        if (t->mTriggleLinker.get() == this) UserDelegateTriggle::ReturnToPool(*t);
    }
    mFunc = {};
}

}  // namespace game
