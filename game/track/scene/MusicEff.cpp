/*
 * Makes bars at the roadside pulse with the music. Added bars are collected in PointList; each
 * Update picks a random run of consecutive entries, reads the spectrum once and gives the bars
 * near the car a rise tween and a delayed fall tween.
 */
#include "game/track/scene/MusicEff.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "engine/audio/Audio.h"
#include "engine/base/Random.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tween.h"
#include "game/track/scene/ListedObjects.h"

namespace game {
namespace {

constexpr float kForwardOffset = 5;
constexpr float kMaxHeight = 1.2f;
constexpr float kRest = 0.01f;
constexpr float kRise = 0.2f;
constexpr float kFall = 0.5f;
constexpr float kLoudness = 100;

}  // namespace

void MusicEff::AddPointLeft(const engine::Vector3& point) {
    AddBar(musicPrefabLeft, point + engine::math::kForward * kForwardOffset);
}

void MusicEff::AddPointRight(const engine::Vector3& point) {
    AddBar(musicPrefabRight, point);
}

void MusicEff::AddBar(const std::string& path, const engine::Vector3& at) {
    engine::Scene* scene = gameObject().scene();
    if (!scene) return;
    engine::GameObject* bar = engine::Instantiate(*scene, path, &transform(), false);
    if (!bar) return;
    bar->transform().setLocalPosition(at);
    bar->SetActive(true);
    PointList.emplace_back(bar);
}

void MusicEff::Update() {
    if (PointList.empty()) return;
    engine::Random& random = engine::Random::Shared();
    PointNum = static_cast<int>(PointList.size());
    EFLength = ShowLength + random.Range(0, 10);
    // The list is not empty here, so PointNum is at least 1 and the modulo below is valid.
    StartPoint = random.Range(0, PointNum);
    std::array<float, 64> spectrum{};
    engine::Audio::GetSpectrumData(spectrum, 0, engine::FFTWindow::BlackmanHarris);
    const engine::GameObject* car = carTransform.get();
    // The run wraps around the end of the list. If it is longer than the list, a bar is visited
    // again, and the later visit replaces the earlier one's tweens.
    for (int i = StartPoint; i < StartPoint + 2 * EFLength; ++i) {
        engine::GameObject* bar = PointList[static_cast<size_t>(i % PointNum)].get();
        if (!bar) continue;
        engine::Transform& t = bar->transform();
        engine::Tween::Kill(t);
        // Height is still free to change here: the old tweens are already stopped, so a bar that
        // is skipped gets no new ones.
        if (!car || glm::distance(t.position(), car->transform().position()) >= kReach) continue;
        // The run's centre shows the lowest band, its ends the higher ones.
        const size_t band = static_cast<size_t>(std::abs(StartPoint + EFLength - i));
        // A band value of 0.005 at power 1 gives 0.5, while 0.02 gives 2 and is cut to 1.2. Bands
        // beyond the 64 read use the last one.
        const float height = std::clamp(
            spectrum[std::min(band, spectrum.size() - 1)] * kLoudness * power, 0.0f, kMaxHeight);
        const engine::Vector3 scale = t.localScale();
        engine::Tween::Scale(t, {scale.x, height, scale.z}, kRise);
        // The delay equals the rise time, so the fall starts as the rise ends and the two do not
        // pull on the scale together.
        engine::Tween::Scale(t, {scale.x, kRest, scale.z}, kFall).SetDelay(kRise);
    }
}

void MusicEff::ClearAll() {
    DestroyListed(PointList);
}

}  // namespace game
