#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"
#include "game/core/data/RoadTables.h"
#include "game/track/endless/EndlessPlan.h"

namespace game {

class EndLessMapCreater;

// One unit of the endless road: one road row built into pieces from a start point, with at
// most one pickup and the segment end marker ("StepEndPoint") where the next unit begins.
// Added by the streamer to every instance of its unit template; retired once the car has
// gone by, which destroys the unit's object with everything under it and its pickup.
class EndLessMapUnit : public engine::Component {
  public:
    int MapIndex = 0;                              // the unit's block, 0 to 148
    engine::Vector3 mapStartPos{0}, mapEndPos{0};  // in the streamer's frame
    // Every joint block and piece and the end marker's model, in placing order.
    std::vector<engine::Ref<engine::GameObject>> roadObjs;
    // The group objects in order, then the "StepEndPoint" holder.
    std::vector<engine::Ref<engine::GameObject>> roadParents;
    std::vector<engine::Vector3> safePoints;       // the endless mode has no revive: always empty
    engine::Ref<engine::GameObject> needDescoins;  // the pickup, at the scene root
    std::map<std::string, std::string, std::less<>> objsDic;  // template name -> path
    const roadData* m_roadData = nullptr;
    std::vector<gridgroupData*> m_gridGroup;
    std::shared_ptr<engine::Material> material;  // the unit's own copy of the road material
    bool hasDes = false;

    // The turns of the unit's road and the direction and width it starts and ends with, for
    // a driver that needs to know where the road goes.
    const endless::UnitPlan& plan() const { return plan_; }

    // Builds the unit of index `_MapIndex` (its block is capped at 148) from `_mapStartPos`,
    // with the streamer's templates.
    void Init(EndLessMapCreater& creater, int _MapIndex, const engine::Vector3& _mapStartPos);
    // A random road of the unit's block that ends along -z, or the fallback road.
    int GetRoadByIndex() const;
    // Builds road `roadID`; a road without a row is logged and the unit stays empty.
    void CreateRoad(int roadID);
    void Initgridgroup();
    // Retires the unit, once.
    void DestroyRoads();
    // Applies the scene colours of the unit's road.
    void ChangeEnvironment();

  private:
    void _create();
    void CombineMesh();

    EndLessMapCreater* creater_ = nullptr;
    endless::UnitPlan plan_;
};

namespace endless {
// Registers the unit template (a mesh holder and renderer that receive the unit's merged
// mesh) under this path. Safe to call again.
inline constexpr const char* kUnitTemplatePath = "Road/EndLessUnit";
void RegisterUnitTemplate();
}  // namespace endless

}  // namespace game
