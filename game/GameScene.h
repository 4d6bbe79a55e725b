#pragma once

#include <functional>
#include <string>
#include <vector>

namespace game {

// Named creation steps, each naming the steps it needs. Run creates them so that every step
// follows all it needs (declaration order otherwise), which makes the order of dependence a
// property of the code rather than of the order in which steps happen to be written down.
// A plan that names an unknown step or goes round in a circle is refused before anything is
// created; a step that fails stops the run there.
class CreationPlan {
  public:
    // Creates the step's objects; false (after logging why) when the game cannot go on.
    using Create = std::function<bool()>;

    void Add(std::string name, std::vector<std::string> needs, Create create);

    struct Result {
        bool ok = false;
        std::vector<std::string> created;  // the steps run, in their order
        std::string error;
    };
    Result Run();

    // The order Run would use; empty, with `error` set, when the plan is refused.
    std::vector<std::string> Order(std::string* error = nullptr) const;

  private:
    struct Step {
        std::string name;
        std::vector<std::string> needs;
        Create create;
    };
    std::vector<Step> steps_;
};

}  // namespace game
