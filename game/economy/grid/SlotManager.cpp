/*
 * Loads the car and player-level tables into two lists and answers lookups in them by ids that
 * start at 1. Awake runs both parsers; each reads its text through ReadAsset and moves the parsed
 * rows into its list only on success. Both report failures through the shared problem_.
 */
#include "game/economy/grid/SlotManager.h"

#include <stdexcept>

#include "engine/base/Log.h"
#include "game/core/data/CarTableText.h"
#include "game/core/data/TextAssets.h"
#include "game/core/util/ScriptsInstance.h"

namespace game {
namespace {

constexpr std::string_view kCarAsset = "CheDataAsset";
constexpr std::string_view kLevelAsset = "LevelDataAsset";

// The asset's text and the file name for messages; nothing (and a log line) when missing.
std::optional<std::string> ReadAsset(std::string_view name, std::string& fileName,
                                     std::string& problem) {
    const std::filesystem::path path = TextAssets::Find(name);
    fileName = path.empty() ? std::string(name) : path.string();
    std::optional<std::string> text = path.empty() ? std::nullopt : TextAssets::ReadFile(path);
    // A name without a path and a file without readable text both end here.
    if (!text) {
        problem = "Missing table asset " + std::string(name) + " in " + TextAssets::Root().string();
        engine::Log::Error(problem);
    }
    return text;
}

}  // namespace

engine::Ref<SlotManager> SlotManager::instance_;

SlotManager* SlotManager::Instance() {
    return FindOnScripts(instance_);
}

void SlotManager::Awake() {
    const bool cars = ParseItemTxt();
    // The level parser clears problem_, so the car table's message is saved first; it is the one
    // thrown when both tables fail.
    const std::string carProblem = problem_;
    const bool levels = ParseLevelDataTxt();
    loaded_ = cars && levels;
    if (!loaded_) throw std::runtime_error(cars ? problem_ : carProblem);
}

bool SlotManager::ParseItemTxt() {
    // Emptying the list also invalidates references handed out by GetCarItemById before a repeated
    // parse.
    carItemList.clear();
    std::string fileName;
    problem_.clear();
    const std::optional<std::string> text = ReadAsset(kCarAsset, fileName, problem_);
    if (!text) return false;
    std::optional<std::vector<CarItem>> rows = ParseCarTable(*text, fileName, &problem_);
    if (!rows) return false;
    carItemList = std::move(*rows);
    return true;
}

bool SlotManager::ParseLevelDataTxt() {
    levelDataList.clear();
    std::string fileName;
    problem_.clear();
    const std::optional<std::string> text = ReadAsset(kLevelAsset, fileName, problem_);
    if (!text) return false;
    std::optional<std::vector<LevelData>> rows = ParseLevelTable(*text, fileName, &problem_);
    if (!rows) return false;
    levelDataList = std::move(*rows);
    engine::Log::Info(std::to_string(SplitLines(*text).size()));
    engine::Log::Info(std::to_string(levelDataList.size()));
    return true;
}

const CarItem& SlotManager::GetCarItemById(int id) const {
    // Id 0 gives -1, which the cast turns into a huge index, so at() throws for it as it does past
    // the end.
    return carItemList.at(static_cast<size_t>(id - 1));
}

const LevelData* SlotManager::GetLevelDataById(int levelid) const {
    // The test for ids below 1 comes first, so the subtraction never wraps to a large index.
    if (levelid < 1 || static_cast<size_t>(levelid - 1) >= levelDataList.size()) return nullptr;
    return &levelDataList[static_cast<size_t>(levelid - 1)];
}

}  // namespace game
