/*
 * Plays clips through audio players added to scene objects. A play request checks its setting
 * first, then loads the clip, and only then touches a player, so a silenced or missing sound adds
 * no component. One-shots are tracked in a list that Update clears out, while the music and
 * weather loops are each held by their own reference and replaced through their stop methods.
 */
#include "game/core/services/SoundControl.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/profile/GameData.h"
#include "game/core/services/ResourceManager.h"
#include "game/core/ui/UIManager.h"
#include "game/core/util/ScriptsInstance.h"

namespace game {

bool SoundIsOff() {
    return GameData::SoundOpen() == 1;
}
bool MusicIsOff() {
    return GameData::MusicOpen() == 1;
}

std::shared_ptr<engine::AudioClip> LoadClipResource(std::string_view path) {
    std::shared_ptr<engine::AudioClip> clip;
    // The callback runs inside LoadRes, so the captured local is still alive, and the list it gets
    // holds one element, so front() is valid. A path that names a template leaves the clip null.
    ResourceManager::LoadRes(
        path, [&clip](const std::vector<LoadedResource>& loaded) { clip = loaded.front().clip; });
    return clip;
}

SoundControl* SoundControl::Instance() {
    static engine::Ref<SoundControl> cache;
    return FindOnScripts(cache);
}

std::shared_ptr<engine::AudioClip> SoundControl::Load(std::string_view s) const {
    if (!clipLoader) return nullptr;
    auto clip = clipLoader("Sounds/" + std::string(s));
    if (!clip) engine::Log::Warning("no sound clip Sounds/" + std::string(s));
    return clip;
}

// Each call adds a player of its own, so sounds overlap: two quick plays of "Merge" make two
// players, StopSound("Merge") stops both, and the next Update removes them.
void SoundControl::PlayOneShot(std::string_view s, float pitch) {
    auto clip = Load(s);
    if (!clip) return;
    auto& player = gameObject().AddComponent<engine::AudioSource>();
    player.playOnAwake = false;
    audioSources_.emplace_back(&player);
    player.clip = std::move(clip);
    player.volume = kUiVolume;
    player.pitch = pitch;
    player.Play();
}

void SoundControl::PlaySoundUI(std::string_view s, float pitch) {
    if (SoundIsOff()) return;
    // Asking the panel manager for the main screen would build it; a sound must not.
    UIManager& ui = UIManager::Instance();
    if (ui.IsGetPanel(PanelType::MainPanel)) {
        if (BasePanel* main = ui.GetPanel(PanelType::MainPanel)) {
            auto* group = main->gameObject().GetComponent<engine::CanvasGroup>();
            // A main screen without a canvas group counts as visible, and so does one at opacity
            // 0.01.
            if (group && group->alpha() == 0) return;
        }
    }
    PlayOneShot(s, pitch);
}

void SoundControl::PlaySound(std::string_view s, float pitch) {
    if (SoundIsOff()) return;
    PlayOneShot(s, pitch);
}

void SoundControl::PlaySoundGO(engine::GameObject& target, std::string_view s, float pitch) {
    if (SoundIsOff()) return;
    auto clip = Load(s);
    if (!clip) return;
    // This player is not put in the tracked list, so StopSound does not reach it and Update does
    // not destroy it; it stays on the target for the next sound.
    auto& player = target.GetOrAddComponent<engine::AudioSource>();
    player.playOnAwake = false;
    player.clip = std::move(clip);
    player.volume = 1;
    player.pitch = pitch;
    player.spatialBlend = 1;
    player.minDistance = 5;
    player.maxDistance = 20;
    player.Play();
}

// The caller must keep the returned pointer, since the loop is not tracked with the one-shots.
// Null means the clip was not found.
engine::AudioSource* SoundControl::StartLoop(std::string_view s, float pitch) {
    auto clip = Load(s);
    if (!clip) return nullptr;
    auto& player = gameObject().AddComponent<engine::AudioSource>();
    player.playOnAwake = false;
    player.clip = std::move(clip);
    player.loop = true;
    player.pitch = pitch;
    player.Play();
    return &player;
}

void SoundControl::PlaySoundBG(std::string_view s, float pitch) {
    if (MusicIsOff()) return;
    // The old music goes before the new clip is loaded, so a name without a clip leaves silence
    // and an empty reference.
    StopBG();
    BG_ = StartLoop(s, pitch);
}

void SoundControl::StopBG() {
    if (engine::AudioSource* bg = BG_.get()) scene()->DestroyImmediate(*bg);
    BG_.reset();
}

bool SoundControl::IsBGPlaying() const {
    return BG_ && BG_->isPlaying();
}

void SoundControl::SetBGPitch(float pitch) {
    if (BG_) BG_->pitch = pitch;
}

void SoundControl::PlaySoundWeatherBG(std::string_view s, float pitch) {
    if (SoundIsOff()) return;
    StopWeatherBG();
    WeatherBG_ = StartLoop(s, pitch);
}

void SoundControl::StopWeatherBG() {
    if (engine::AudioSource* weather = WeatherBG_.get()) scene()->DestroyImmediate(*weather);
    WeatherBG_.reset();
}

// Takes the bare clip name, without the "Sounds/" folder. Stopped players stay listed until
// Update.
void SoundControl::StopSound(std::string_view s) {
    for (auto& player : audioSources_)
        if (player && player->clip && player->clip->name == s) player->Stop();
}

void SoundControl::Update() {
    std::erase_if(audioSources_, [this](const engine::Ref<engine::AudioSource>& player) {
        // A player already destroyed elsewhere is only dropped from the list; this test must
        // precede the calls through the reference.
        if (!player) return true;
        if (player->isPlaying()) return false;
        scene()->Destroy(*player.get());
        return true;
    });
}

}  // namespace game
