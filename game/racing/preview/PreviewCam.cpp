/*
 * Places car models on the garage's preview car, puffs its exhaust on a timer and makes the main
 * screen's showroom window accept dropped cars. One Init attaches a model and hands over to
 * PreviewAI::GameReady; the other refills the list of particle systems. The coroutine begun in
 * Start plays whatever that list holds at each tick, so ClearEffect silences it without stopping
 * it.
 */
#include "game/racing/preview/PreviewCam.h"

#include "game/core/ui/UIManager.h"
#include "game/economy/main/MainPanel.h"
#include "game/economy/main/MainPanelTemplate.h"
#include "game/racing/preview/PreviewAI.h"
#include "game/racing/preview/PreviewSolt.h"

namespace game {

PreviewAI* PreviewCam::Preview() {
    if (!previewAI && transform().childCount() > 0)
        previewAI = &transform().GetChild(0)->gameObject().GetOrAddComponent<PreviewAI>();
    return previewAI.get();
}

void PreviewCam::Start() {
    StartCoroutine("PlayCarSmokePs", Puffs());
    // The main screen's window onto the showroom takes the drop of a grid car: only where the
    // preview car shows.
    auto* main = UIManager::Instance().GetPanel<MainPanel>(PanelType::MainPanel);
    engine::Transform* window = main ? main->transform().Find(kShowroomPath) : nullptr;
    if (window) window->gameObject().GetOrAddComponent<PreviewSolt>();
}

engine::Routine PreviewCam::Puffs() {
    co_await engine::wait::Seconds(kFirstPuff);
    // Never ends by itself: with the constants given, puffs come about 1, 4 and 7 seconds after
    // the start, and an empty list just makes a tick do nothing.
    for (;;) {
        PlayCarSmokePs();
        co_await engine::wait::Seconds(kPuffEvery);
    }
}

void PreviewCam::Init(const CarItem& caritem, engine::GameObject& model) {
    PreviewAI* preview = Preview();
    if (!preview) return;
    engine::Transform& root = preview->transform();
    root.setLocalPosition({0, 0, 0});
    root.setLocalEulerAngles({0, 90, 0});
    model.transform().SetParent(&root, false);
    model.transform().SetAsFirstSibling();
    model.transform().setLocalPosition({0, 0, 0});
    // The model must already hang under the root and carItem must be set, as GameReady gathers the
    // model's parts and takes the wheel speed from carItem.Speed.
    preview->carItem = caritem;
    preview->GameReady();
}

void PreviewCam::Init(engine::GameObject& carLightTrans) {
    carLightTrans.SetActive(true);
    carLightObj = &carLightTrans;
    engine::Transform* front1 = carLightTrans.transform().Find("Front1");
    engine::Transform* front2 = carLightTrans.transform().Find("Front2");
    frontLight1 = front1 ? &front1->gameObject() : nullptr;
    frontLight2 = front2 ? &front2->gameObject() : nullptr;
    carPreSmokes.clear();
    for (auto* ps : carLightTrans.GetComponentsInChildren<engine::ParticleSystem>(true))
        carPreSmokes.emplace_back(ps);
    for (size_t i = 0; i < carLightTrans.transform().childCount(); ++i)
        carLightTrans.transform().GetChild(i)->gameObject().SetActive(true);
}

void PreviewCam::ClearEffect() {
    carPreSmokes.clear();
}

void PreviewCam::PlayCarSmokePs() {
    for (auto& ref : carPreSmokes) {
        if (engine::ParticleSystem* ps = ref.get()) ps->Play();
    }
}

}  // namespace game
