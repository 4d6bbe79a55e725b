#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "game/core/data/Table.h"

namespace game {

// A shipped table that cannot be loaded cleanly; the game does not start without its data.
class TableLoadError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Loads the eleven data tables at start, in a fixed order, from the text assets. As a scene
// component it loads them in its creation step and stops the start when one fails.
class TableLoader : public engine::Component {
  public:
    void Awake() override { LoadAllOrThrow(); }

    // Loads every table; returns every problem met (each also logged). An empty result means
    // all tables loaded cleanly.
    static std::vector<std::string> LoadAll();

    // As LoadAll, but a problem stops the start: throws TableLoadError with the first message.
    static void LoadAllOrThrow();

    // The problems of the last LoadAll; the scene's builder checks them after creation, since
    // an exception from a creation step ends only that step.
    static const std::vector<std::string>& LastProblems() { return lastProblems_; }

    template <class T, class Asset>
    static std::vector<std::string> LoadTable() {
        return Table<T>::template Load<Asset>("");
    }

  private:
    static inline std::vector<std::string> lastProblems_;
};

}  // namespace game
