#include "game/GameScene.h"

#include <map>

#include "engine/base/Log.h"

namespace game {

void CreationPlan::Add(std::string name, std::vector<std::string> needs, Create create) {
    steps_.push_back({std::move(name), std::move(needs), std::move(create)});
}

std::vector<std::string> CreationPlan::Order(std::string* error) const {
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return std::vector<std::string>{};
    };
    std::map<std::string, size_t, std::less<>> index;
    for (size_t i = 0; i < steps_.size(); ++i) {
        if (!index.emplace(steps_[i].name, i).second)
            return fail("step \"" + steps_[i].name + "\" is declared twice");
    }
    for (const Step& s : steps_) {
        for (const std::string& need : s.needs) {
            if (!index.count(need))
                return fail("step \"" + s.name + "\" needs the unknown step \"" + need + "\"");
        }
    }
    // Repeatedly take the first declared step whose needs are all placed: stable, and a step
    // that is never free lies on a circle.
    std::vector<bool> placed(steps_.size(), false);
    std::vector<std::string> order;
    while (order.size() < steps_.size()) {
        bool progressed = false;
        for (size_t i = 0; i < steps_.size(); ++i) {
            if (placed[i]) continue;
            bool ready = true;
            for (const std::string& need : steps_[i].needs)
                ready = ready && placed[index[need]];
            if (!ready) continue;
            placed[i] = true;
            order.push_back(steps_[i].name);
            progressed = true;
            break;
        }
        if (!progressed) {
            std::string circle;
            for (size_t i = 0; i < steps_.size(); ++i) {
                if (!placed[i]) circle += (circle.empty() ? "" : ", ") + steps_[i].name;
            }
            return fail("steps that need each other: " + circle);
        }
    }
    return order;
}

CreationPlan::Result CreationPlan::Run() {
    Result result;
    std::vector<std::string> order = Order(&result.error);
    if (order.empty() && !steps_.empty()) {
        engine::Log::Error("Scene creation refused: " + result.error);
        return result;
    }
    std::map<std::string, const Step*, std::less<>> byName;
    for (const Step& s : steps_)
        byName[s.name] = &s;
    for (const std::string& name : order) {
        const Step& step = *byName[name];
        bool ok = false;
        try {
            ok = !step.create || step.create();
        } catch (const std::exception& e) {
            engine::Log::Error("Scene creation step \"" + name + "\" threw: " + e.what());
        }
        if (!ok) {
            result.error = "step \"" + name + "\" failed";
            engine::Log::Error("Scene creation stopped: " + result.error);
            return result;
        }
        result.created.push_back(name);
    }
    result.ok = true;
    return result;
}

}  // namespace game
