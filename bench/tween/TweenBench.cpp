#include <benchmark/benchmark.h>

#include <vector>

#include "engine/scene/Scene.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// One frame of 200 running tweens of the kinds the game uses: moves, pop-in scales with a back
// ease, fades of images and canvas groups, anchored moves and plain values, some in sequences.
void BM_FrameOf200Tweens(benchmark::State& state) {
    TweenManager& m = TweenManager::Instance();
    m.Reset();
    Scene scene;
    std::vector<GameObject*> objects;
    float sink = 0;
    for (int i = 0; i < 40; ++i) {
        GameObject& o = scene.CreateObject("o" + std::to_string(i));
        o.AddComponent<RectTransform>();
        o.AddComponent<Image>();
        o.AddComponent<CanvasGroup>();
        objects.push_back(&o);
    }
    int made = 0;
    for (GameObject* o : objects) {
        Tween::Move(o->transform(), {100, 200, 0}, 1).SetLoops(-1, LoopType::Yoyo);
        Tween::Scale(o->transform(), 1, 0.2f).SetEase(Ease::OutBack).SetLoops(-1).SetUpdate(true);
        Tween::Fade(*o->GetComponent<Image>(), 0, 0.8f).SetLoops(-1, LoopType::Yoyo);
        Tween::Fade(*o->GetComponent<CanvasGroup>(), 1, 0.2f).SetLoops(-1);
        Sequence::Create()
            .Append(Tween::AnchorPosY(*o->GetComponent<RectTransform>(), 100, 0.5f))
            .AppendInterval(0.1f)
            .AppendCallback([&sink] { sink += 1; })
            .SetLoops(-1);
        made += 5;
    }
    m.Update(0, 0);
    for (auto _ : state)
        m.Update(1 / 60.0f, 1 / 60.0f);
    state.counters["tweens"] = made;
    benchmark::DoNotOptimize(sink);
    m.Reset();
}
BENCHMARK(BM_FrameOf200Tweens);

}  // namespace
}  // namespace engine
