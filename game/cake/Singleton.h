#pragma once

#include "engine/base/Log.h"
#include "engine/scene/Component.h"

namespace game::cake {

// The base of the mini-game's single components: the first one created registers itself, a
// second one logs an error and stays alive unregistered; destroying the registered one clears
// the registration. Subclasses that extend Awake or OnDestroy call the base's first.
template <class T>
class Singleton : public engine::Component {
  public:
    static T* Instance() { return instance_; }
    static bool IsInitialized() { return instance_ != nullptr; }

    void Awake() override {
        if (instance_) {
            engine::Log::Error(
                "[Singleton] Trying to instantiate a second instance of a "
                "singleton class");
            return;
        }
        instance_ = static_cast<T*>(this);
    }
    void OnDestroy() override {
        if (instance_ == this) instance_ = nullptr;
    }

  private:
    static inline T* instance_ = nullptr;
};

}  // namespace game::cake
