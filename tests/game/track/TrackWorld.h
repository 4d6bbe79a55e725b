#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "engine/time/Clock.h"
#include "engine/time/FrameLoop.h"
#include "game/core/data/RoadTables.h"
#include "game/core/data/Table.h"
#include "game/core/profile/GameData.h"
#include "game/core/util/ScriptsInstance.h"
#include "game/track/road/MapCreater.h"
#include "game/track/scene/ColorHelper.h"
#include "game/track/scene/TrackScene.h"

namespace game_test {

// Road tables of the test's own, in place of the loaded ones while it lives. The templates
// are the shipped ones: 1 "Road_X" and 8 "Road_Z" (plain), 2 "RoadHinderL_X", all 12 by 12.
class RoadTablesFixture {
  public:
    RoadTablesFixture() {
        Swap();
        for (auto [id, name] : {std::pair{1, "Road_X"}, {8, "Road_Z"}, {2, "RoadHinderL_X"}}) {
            auto row = std::make_shared<game::gridresData>();
            row->id = id;
            row->name = name;
            row->length = row->width = 12;
            Add(row, row->id);
        }
        for (int id = 1; id <= 3; ++id) {
            auto scheme = std::make_shared<game::scenecolorData>();
            scheme->id = id;
            scheme->texture = "road_asphalt";
            scheme->R = 10 * id;
            Add(scheme, id);
        }
    }
    ~RoadTablesFixture() { Swap(); }
    RoadTablesFixture(const RoadTablesFixture&) = delete;
    RoadTablesFixture& operator=(const RoadTablesFixture&) = delete;

    // A piece of the given template, direction (0 along +x, 1 along -z), length and width.
    int Piece(int resId, int dir, int length, int width = 10) {
        auto row = std::make_shared<game::gridData>();
        row->id = ++lastPiece_;
        row->resId = resId;
        row->dir = dir;
        row->length = length;
        row->width = width;
        Add(row, row->id);
        return row->id;
    }
    int Group(const std::vector<int>& pieces) {
        auto row = std::make_shared<game::gridgroupData>();
        row->id = ++lastGroup_;
        for (size_t i = 0; i < pieces.size(); ++i)
            row->block[i] = pieces[i];
        Add(row, row->id);
        return row->id;
    }
    int Road(const std::vector<int>& groups, int sceneColor = 1) {
        return RoadWithId(lastRoad_ + 1, groups, sceneColor);
    }
    // A road of the given id; later roads of Road() follow it.
    int RoadWithId(int id, const std::vector<int>& groups, int sceneColor = 1) {
        auto row = std::make_shared<game::roadData>();
        row->ID = lastRoad_ = id;
        row->sceneColor = sceneColor;
        row->speedmax = 25;
        for (size_t i = 0; i < groups.size(); ++i)
            row->block[i] = groups[i];
        Add(row, row->ID);
        return row->ID;
    }

  private:
    template <class T>
    static void Add(std::shared_ptr<T> row, int id) {
        game::Table<T>::indexes[id] = game::Table<T>::GetRowCount();
        game::Table<T>::values.push_back(std::move(row));
    }
    template <class T>
    struct Saved {
        std::vector<std::shared_ptr<T>> values;
        std::unordered_map<int, int> indexes;
        void Swap() {
            values.swap(game::Table<T>::values);
            indexes.swap(game::Table<T>::indexes);
        }
    };
    void Swap() {
        roads_.Swap();
        groups_.Swap();
        pieces_.Swap();
        templates_.Swap();
        schemes_.Swap();
    }

    Saved<game::roadData> roads_;
    Saved<game::gridgroupData> groups_;
    Saved<game::gridData> pieces_;
    Saved<game::gridresData> templates_;
    Saved<game::scenecolorData> schemes_;
    int lastPiece_ = 0, lastGroup_ = 0, lastRoad_ = 0;
};

// The race world of the game scene on its own: "Scripts" with the profile and the scene
// colours, the road builder with its templates, dressers and fog, after its first frame.
class TrackWorld {
  public:
    explicit TrackWorld(int level = 1) {
        scene_.MakeCurrent();
        engine::PlayerPrefs::SetInt("FailCount", 0);
        engine::PlayerPrefs::SetInt("SuccessCount", 0);
        track_ = game::BuildTrackScene(scene_);
        engine::GameObject& scripts = scene_.CreateObject(std::string(game::kScriptsObject));
        scripts.SetActive(false);
        profile_ = &scripts.AddComponent<game::GameData>();
        colors_ = &scripts.AddComponent<game::ColorHelper>();
        game::SetColorHelperValues(*colors_, track_);
        scripts.SetActive(true);
        profile_->currentLevelID = level;
        scene_.RunStarts();
    }

    engine::Scene& scene() { return scene_; }
    // Runs frames of 1/60 s for `seconds` of game time.
    void Run(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60) {
            clock_.Advance(1.0 / 60);
            loop_.RunFrame();
        }
    }
    game::MapCreater& map() { return *track_.mapCreater; }
    game::ColorHelper& colors() { return *colors_; }
    game::GameData& profile() { return *profile_; }
    const game::TrackSceneObjects& track() const { return track_; }

    // Builds road `id` as level race `level`.
    bool Build(int id, int level) {
        profile_->currentLevelID = level;
        map().DestroyRoads();
        return map().CreateRoad(id);
    }

  private:
    engine::Scene scene_;
    engine::ManualClock clock_;
    engine::FrameLoop loop_{scene_, clock_};
    game::TrackSceneObjects track_;
    game::GameData* profile_ = nullptr;
    game::ColorHelper* colors_ = nullptr;
};

}  // namespace game_test
