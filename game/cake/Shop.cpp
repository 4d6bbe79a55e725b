/*
 * Sells cakes for stars and switches sounds on and off. Shop's Awake has the template make a row
 * for each cake and fills it through SetItem; Buy then works on the row's own myData and refreshes
 * the row the same way. A UISettings toggle reads its stored value at Start, and UpdateState
 * passes it to the mixer and the two state objects.
 */
#include "game/cake/Shop.h"

#include <string>

#include "engine/anim/Animation.h"
#include "engine/scene/GameObject.h"
#include "engine/store/KeyValueStore.h"
#include "game/cake/CakeAnimations.h"
#include "game/cake/GameManager.h"
#include "game/cake/SoundManager.h"

namespace game::cake {

void ItemHolder::SetItem(const CakeData& data) {
    myData = data;
    const bool unlocked = data.IsUnlocked();
    if (costText) costText->setText(unlocked ? "已解锁" : std::to_string(data.cost));
    for (const engine::Ref<engine::Image>& image : imageColors)
        if (image) image->setColor(unlocked ? unlockedColor : lockedColor);
}

void ItemHolder::Buy() {
    GameManager* manager = GameManager::Instance();
    if (!manager || myData.IsUnlocked()) return;
    // With 7 stars and a cost of 10 the row reads "还差3颗星", and neither stars nor lock change.
    if (manager->Star() < myData.cost) {
        // Nothing is bought; the row says why.
        if (lackText)
            lackText->setText("还差" + std::to_string(myData.cost - manager->Star()) + "颗星");
        if (auto* anim = gameObject().GetComponent<engine::Animation>()) anim->Play(kRowNotEnough);
        return;
    }
    manager->SetStar(manager->Star() - myData.cost);
    engine::PlayerPrefs::SetInt("Stars", manager->Star());
    myData.SetUnlocked(true);
    // The data is already the row's own; the call is for the new price text and tint.
    SetItem(myData);
}

void Shop::Awake() {
    Singleton<Shop>::Awake();
    if (!shopContent || !itemHolderPrefab) return;
    for (const CakeData& data : cakeDatas)
        itemHolderPrefab(*shopContent).SetItem(data);
}

std::vector<CakeData> Shop::UnlockedCakeData() const {
    std::vector<CakeData> out;
    for (const CakeData& data : cakeDatas)
        if (data.IsUnlocked()) out.push_back(data);
    return out;
}

void UISettings::Start() {
    // A setting never stored reads as 1, so sound starts switched on.
    isActive = engine::PlayerPrefs::GetInt(settingName, 1) == 1;
    UpdateState();
}

void UISettings::SetSettings() {
    isActive = !isActive;
    engine::PlayerPrefs::SetInt(settingName, isActive ? 1 : 0);
    UpdateState();
}

void UISettings::UpdateState() {
    if (SoundManager* sound = SoundManager::Instance())
        sound->mainMixer->SetFloat(settingName, isActive ? 0.0f : -80.0f);
    if (active) active->SetActive(isActive);
    if (inactive) inactive->SetActive(!isActive);
}

}  // namespace game::cake
