#pragma once

#include <string>
#include <vector>

namespace game::road {

// The layer of every driving surface; the cars find the road below them by a ray against it.
inline constexpr int kRoadLayer = 8;
inline constexpr const char* kRoadLayerName = "Road";

// Resource paths of the templates the tracks use (the last part of a path is the name the
// road builders look a template up by).
inline constexpr const char* kSpeedStripPath = "Road/SS_SpeedStrip";          // runs along +x
inline constexpr const char* kSpeedStripLeftPath = "Road/SS_SpeedStripLeft";  // runs along -z
inline constexpr const char* kJointPath = "Road/lu01";
inline constexpr const char* kSegmentEndPath = "Road/StepEndPoint";
inline constexpr const char* kKillPlanePath = "Road/PlaneEnd";
inline constexpr const char* kGuideTriggerPath = "Road/GuideTrigger";

// Registers the road templates (pieces, corner blocks with their "IN" and "OUT" walls, the
// finish and segment-end markers, the joint, speed strips, kill plane, trees, guide trigger)
// and names the road layer. Safe to call again.
void RegisterRoadTemplates();

// The level road builder's templates: every piece template and the corner blocks and finish
// marker.
std::vector<std::string> LevelRoadTemplatePaths();
// The tree templates of the roadside.
std::vector<std::string> TreeTemplatePaths();

}  // namespace game::road
