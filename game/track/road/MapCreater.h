#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Random.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"
#include "game/core/data/RoadTables.h"
#include "game/track/race/RaceSetup.h"
#include "game/track/road/RoadCorner.h"
#include "game/track/road/RoadRules.h"

namespace game {

class BuildCreater;
class MusicEff;

// The level road builder and race set-up, on the scene object "MapCreater" at the scene
// origin (no rotation, no scale). The race starts (the race hub's, for the main screen) switch
// its object on before a level race or a race against AI cars and off before an endless
// challenge, then ask it for the road.
//
// A build places a scaled copy of a piece template for every road piece, a corner block with
// its inner and outer walls at every change of direction, the revive points, the speed strips
// and the finish marker, records the corners for the car controllers, lines the roadside with
// trees and merges the piece meshes into the builder's own mesh. The road stays until the next
// build or until the builder is switched off.
class MapCreater : public engine::Component {
  public:
    static constexpr std::string_view kObjectName = "MapCreater";

    // Scene values.
    engine::Ref<engine::GameObject> carRoot;  // shown 0.1 s after a build
    // The road templates (resource paths); each is known by the last part of its path:
    // every piece template of the tables, "Connect", "Connect_r" and "EndPoint".
    std::vector<std::string> objs;
    std::string speedCubePerfab;      // speed strip of runs along +x
    std::string speedCubePerfabLeft;  // speed strip of runs along -z
    // Shown after a build only while the player's level race is 2.
    std::vector<engine::Ref<engine::GameObject>> levelGuides;
    engine::Ref<MusicEff> musicEff;
    engine::Ref<BuildCreater> buildCreater;
    int RoadID = 1;          // first road of the test mode
    bool AutioNext = false;  // the test mode: show road after road, 10 s each
    static inline int _RoadID = -1;

    // Built from `objs` at the first frame: template name -> resource path.
    std::map<std::string, std::string, std::less<>> objsDic;

    // The built road.
    // Every piece, corner block and the finish marker in placing order: the first piece
    // first, the finish marker last.
    std::vector<engine::Ref<engine::GameObject>> roadObjs;
    // The group objects in order, then the "End" object.
    std::vector<engine::Ref<engine::GameObject>> roadParents;
    std::vector<engine::Vector3> safePoints;  // revive points, world positions
    std::vector<RoadCorner> roadCornerList;   // the start, then every turn in driving order
    const roadData* m_roadData = nullptr;
    std::vector<gridgroupData*> m_gridGroup;
    engine::Ref<engine::GameObject> speedCubeParent;  // "SpeedCubes" at the scene root
    engine::Ref<engine::GameObject> _gridGroupObj;    // "End"
    int lastDir = -1;

    // Wanted over the leading car of a race against AI cars.
    bool isCrown = false;

    void Start() override;
    void OnDisable() override;
    // The crown over the car nearest to the finish of a race against AI cars.
    void Update() override;

    // Builds the road of `roadID`. `isSpeed` (a race against AI cars) changes nothing that is
    // built. False, after a log line, when the road cannot be raced: no row for the id (then
    // nothing is placed and the previous lists stay), no pieces, or pieces that cannot be
    // drawn (no template row or template); a road is still placed in the latter cases.
    bool CreateRoad(int roadID, bool isSpeed = false);
    // Resolves the road row's groups into m_gridGroup.
    void Initgridgroup();
    // Merges the meshes of the placed road into the builder's own mesh holder.
    void CombineMesh();
    // Destroys the group objects with everything under them and clears the spectrum bars and
    // the HUD's opponent markers. The corner and revive lists, the speed strips, the trees and
    // the merged mesh stay until the next build.
    void DestroyRoads();

    // Whether the last build gave a road that can be raced.
    bool HasPlayableRoad() const { return playable_; }

    // Builds the current level race's road and loads its scene colours. Returns the first
    // road object's position (the origin when there is no road).
    engine::Vector3 StarGame();
    // The same for a race against AI cars.
    void MultiPlayStarGame();

    // Race set-up of a level race, after its road is built: weather, the car placed and
    // readied at the start, the camera, the finish point and angle, the HUD's points.
    void ReadyLevelRace();
    // Starts the player car at the end of the countdown.
    void SureCarStart();
    // Revives the player in a level race: the car goes to the nearest revive point behind the
    // place where it left the road (the start on a road without revive points), and the
    // countdown runs again.
    void ContinueGame();
    // Revives the player in a race against AI cars.
    void MultiContinueGame();
    // Ends a race's set-up when its result closes: the opponents and the crown, the roadside
    // bars and trees go; the road stays until the next set-up.
    void OnExit();

    // Races against AI cars.
    // Creates the field of opponents on a road `roadwidth` wide at its start.
    void CreateAICar(float roadwidth);
    // Starts every opponent, then the player car (end of the countdown).
    void MultiSureStart();
    // Puts a dead opponent back on the road: the nearest revive point behind where it left the
    // road, else its origin; it flashes and restarts by itself.
    void MultiAIContinue(engine::GameObject& aiCar);
    // The opponents of the current race in creation order, and every car with the player last.
    std::vector<engine::Ref<engine::GameObject>> aiCarList;
    std::vector<engine::Ref<engine::GameObject>> multiCars;
    // Start slots dealt at levels 8 and above: the player's first.
    std::vector<engine::Vector3> carpoints;
    std::u16string selectMultiDifDic;
    // Scene value: the crown shown over the leading car.
    engine::Ref<engine::GameObject> crownObj;
    int crownParentIndex = 0;
    // The draws of the AI field; the process-wide source by default.
    engine::Random* random = &engine::Random::Shared();

    // Scene value: the race camera's object.
    engine::Ref<engine::GameObject> carCam;
    // The race: start and finish points, the weather number (1 is night).
    engine::Vector3 startPos{0};
    engine::Vector3 finishPos{0};
    int normalModelWeatherType = 0;

  private:
    // Places the road and dresses the roadside; false when a piece cannot be drawn.
    bool _create();
    void CreateMusicObj();
    void Createbuilds();
    // 0.1 s of game time after a build, the car root is shown.
    engine::Routine DelayShow();
    // The test mode: 10 s of game time on a road, then the next road and a scene reload.
    engine::Routine TestLoad();
    engine::Vector3 BuildRaceRoad(bool isSpeed);
    void ReadyMultiRace();
    // What the set-up of both race modes does alike: the car on at the start of the built road,
    // facing along it, and the camera readied; the road's start, finish and finish angle.
    race_setup::RacePoints PlaceCarAtStart(engine::GameObject& car);
    // What the player's revive does in both race modes: the car back on at `at`, the camera
    // readied, and the car reset (its body set straight again after a death mid-drift).
    void PutCarBack(engine::GameObject& car, const engine::Vector3& at);
    void ClearAiRace();
    engine::Routine MultiCarFlash();
    engine::Routine MultiAICarFlash(engine::Ref<engine::GameObject> aiCar);

    bool playable_ = false;
    bool disabling_ = false;
};

}  // namespace game
