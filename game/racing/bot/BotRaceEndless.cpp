// The race bot's endless mode: the streamed road's turns handed to the driver as units appear,
// and the run's record of units, colliders and memory.
#include <unistd.h>
#include <cstdio>
#include <fstream>

#include "engine/base/Log.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Scene.h"
#include "game/core/profile/GameData.h"
#include "game/core/ui/UIManager.h"
#include "game/racing/bot/BotRace.h"
#include "game/racing/hud/GamePanel.h"
#include "game/racing/results/ClgResultPanel.h"
#include "game/track/endless/EndLessMapCreater.h"

namespace game {
namespace {

// The second number in statm is the resident set in pages, so it is multiplied by the kilobytes in
// a page: with 4096-byte pages, 25000 pages give 100000 kB. Gives 0 when the file cannot be read.
long ResidentKb() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    if (!(statm >> size >> resident)) return 0;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Both points are the same because the bot aims half-way between them: the centre line it steers
// for is then the turn's own point. Type 0 makes it press, type 1 release.
RoadCorner CornerAt(const endless::UnitTurn& turn) {
    RoadCorner corner;
    corner.insidePoint = corner.outsidePoint = turn.point;
    corner.turnCornerType = turn.ontoMinusZ ? 0 : 1;
    return corner;
}

}  // namespace

void BotRace::FollowEndlessRoad() {
    EndLessMapCreater* streamer = EndLessMapCreater::Instance();
    if (!streamer) return;
    if (!bot_) {
        // Index 0 stands for the start, as in a level road's corner list.
        bot_ = std::make_unique<RaceBot>(std::vector<RoadCorner>{RoadCorner{}});
        lastUnitSeen_ = -1;
        lastDir_ = -1;
    }
    // Units up to and including the last one handed over are passed by; with -1 none has been, and
    // the whole list is new.
    bool seen = lastUnitSeen_ == -1;
    std::vector<RoadCorner> more;
    for (const engine::Ref<EndLessMapUnit>& ref : streamer->mapRoot) {
        const EndLessMapUnit* unit = ref.get();
        if (!unit) continue;
        const int id = unit->gameObject().GetInstanceID();
        if (!seen) {
            seen = id == lastUnitSeen_;
            continue;
        }
        const endless::UnitPlan& plan = unit->plan();
        // The road can also bend where two units meet, so the join gets a corner of its own. A
        // direction of -1 is unknown and adds none. With lastDir_ 0 and firstDir 1 the join turns
        // onto -Z; at width 4 its point is mapStartPos + (2, 0, -2).
        if (lastDir_ != -1 && plan.firstDir != -1 && plan.firstDir != lastDir_) {
            endless::UnitTurn join;
            join.point =
                unit->mapStartPos + engine::Vector3(plan.firstWidth / 2, 0, -plan.firstWidth / 2);
            join.ontoMinusZ = plan.firstDir == 1;
            more.push_back(CornerAt(join));
        }
        for (const endless::UnitTurn& turn : plan.turns)
            more.push_back(CornerAt(turn));
        // A unit without a direction leaves the earlier one standing, for the next join to be
        // compared with.
        if (plan.lastDir != -1) lastDir_ = plan.lastDir;
        lastUnitSeen_ = id;
    }
    if (!more.empty()) bot_->Extend(more);
}

void BotRace::SampleEndless() {
    const int minute = static_cast<int>(samples_.size());
    // The number of samples taken is the next minute due: the first is taken at once, and after
    // three the next waits for raceTime 180. One call adds one sample at most.
    if (result_.raceTime < 60.0 * minute) return;
    Sample s;
    s.minute = minute;
    if (EndLessMapCreater* streamer = EndLessMapCreater::Instance()) {
        s.units = streamer->mapRoot.size();
        for (const engine::Ref<EndLessMapUnit>& unit : streamer->mapRoot)
            if (unit) s.roadObjects += unit->roadObjs.size();
        s.passes = streamer->passes();
        s.diamonds = streamer->getDiamond.ToDouble();
        s.coins = streamer->getCoin.ToDouble();
    }
    if (engine::Scene* scene = engine::Scene::Current()) {
        scene->ForEachComponent([&s](engine::Component& c) {
            ++s.objects;
            if (dynamic_cast<engine::Collider*>(&c)) ++s.colliders;
        });
    }
    s.residentKb = ResidentKb();
    if (auto* hud = UIManager::Instance().GetPanel<GamePanel>(PanelType::GamePanel))
        s.distance = hud->roadLength;
    samples_.push_back(s);
}

std::string BotRace::SampleLine(const Sample& s) {
    char line[200];
    // A longer line is cut at 199 characters rather than written past the buffer.
    std::snprintf(line, sizeof line,
                  "minute %d units %zu road %zu colliders %zu components %zu rss %ld kB "
                  "distance %.0f m passes %d pickups %.0f / %.0f",
                  s.minute, s.units, s.roadObjects, s.colliders, s.objects, s.residentKb,
                  s.distance, s.passes, s.diamonds, s.coins);
    return line;
}

}  // namespace game
