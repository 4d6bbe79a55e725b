#include "engine/tween/Tween.h"

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

template <typename T>
std::shared_ptr<detail::ValueCore<T>> Make(float duration, const void* target,
                                           std::shared_ptr<LifeToken> life) {
    auto core = std::make_shared<detail::ValueCore<T>>();
    TweenManager& m = TweenManager::Instance();
    core->duration = duration > 0 ? duration : 0;
    core->ease = m.defaultEase();
    core->autoKill = m.defaultAutoKill();
    core->target = target;
    core->life = std::move(life);
    return core;
}

template <typename T>
Tween Start(std::shared_ptr<detail::ValueCore<T>> core) {
    TweenManager::Instance().Add(core);
    return Tween(std::move(core));
}

template <typename T>
Tween OnTransform(Transform& t, T to, float duration, std::function<T()> get,
                  std::function<void(const T&)> set) {
    auto core = Make<T>(duration, &t, t.gameObject().lifeToken());
    core->getter = std::move(get);
    core->setter = std::move(set);
    core->to = to;
    return Start(core);
}

// Euler angles reached the short way, or exactly as given.
void AdjustAngles(RotateMode mode, const Vector3& from, Vector3& to) {
    if (mode == RotateMode::FastBeyond360) return;
    to = from + Vector3(math::DeltaAngle(from.x, to.x), math::DeltaAngle(from.y, to.y),
                        math::DeltaAngle(from.z, to.z));
}

}  // namespace

template <typename Self>
Self& TweenControls<Self>::SetLink(const Component& c) {
    if (core_) core_->target = &c, core_->life = c.lifeToken();
    return self();
}

template <typename Self>
Self& TweenControls<Self>::SetLink(const GameObject& g) {
    if (core_) core_->target = &g, core_->life = g.lifeToken();
    return self();
}

template class TweenControls<Tween>;
template class TweenControls<Sequence>;

Tween Tween::Move(Transform& t, Vector3 to, float d) {
    return OnTransform<Vector3>(
        t, to, d, [&t] { return t.position(); }, [&t](const Vector3& v) { t.setPosition(v); });
}

Tween Tween::MoveY(Transform& t, float to, float d) {
    return OnTransform<float>(
        t, to, d, [&t] { return t.position().y; },
        [&t](const float& y) {
            Vector3 p = t.position();
            t.setPosition({p.x, y, p.z});
        });
}

Tween Tween::LocalMove(Transform& t, Vector3 to, float d) {
    return OnTransform<Vector3>(
        t, to, d, [&t] { return t.localPosition(); },
        [&t](const Vector3& v) { t.setLocalPosition(v); });
}

Tween Tween::LocalMoveX(Transform& t, float to, float d) {
    return OnTransform<float>(
        t, to, d, [&t] { return t.localPosition().x; },
        [&t](const float& x) {
            Vector3 p = t.localPosition();
            t.setLocalPosition({x, p.y, p.z});
        });
}

Tween Tween::LocalMoveY(Transform& t, float to, float d) {
    return OnTransform<float>(
        t, to, d, [&t] { return t.localPosition().y; },
        [&t](const float& y) {
            Vector3 p = t.localPosition();
            t.setLocalPosition({p.x, y, p.z});
        });
}

Tween Tween::Scale(Transform& t, Vector3 to, float d) {
    return OnTransform<Vector3>(
        t, to, d, [&t] { return t.localScale(); }, [&t](const Vector3& v) { t.setLocalScale(v); });
}

Tween Tween::Scale(Transform& t, float to, float d) {
    return Scale(t, Vector3(to), d);
}

Tween Tween::Rotate(Transform& t, Vector3 to, float d, RotateMode mode) {
    Tween tw = OnTransform<Vector3>(
        t, to, d, [&t] { return t.eulerAngles(); },
        [&t](const Vector3& e) { t.setEulerAngles(e); });
    static_cast<detail::ValueCore<Vector3>&>(*tw.core()).adjust =
        [mode](const Vector3& from, Vector3& end) { AdjustAngles(mode, from, end); };
    return tw;
}

Tween Tween::LocalRotate(Transform& t, Vector3 to, float d, RotateMode mode) {
    Tween tw = OnTransform<Vector3>(
        t, to, d, [&t] { return t.localEulerAngles(); },
        [&t](const Vector3& e) { t.setLocalEulerAngles(e); });
    static_cast<detail::ValueCore<Vector3>&>(*tw.core()).adjust =
        [mode](const Vector3& from, Vector3& end) { AdjustAngles(mode, from, end); };
    return tw;
}

namespace {
template <typename T>
Tween OnRect(RectTransform& rt, T to, float d, std::function<T()> get,
             std::function<void(const T&)> set) {
    // A rectangle and its Transform are one object to kill-by-target.
    auto core = Make<T>(d, &rt.transform(), rt.lifeToken());
    core->getter = std::move(get);
    core->setter = std::move(set);
    core->to = to;
    return Start(core);
}
}  // namespace

Tween Tween::AnchorPos(RectTransform& rt, Vector2 to, float d) {
    return OnRect<Vector2>(
        rt, to, d, [&rt] { return rt.anchoredPosition(); },
        [&rt](const Vector2& v) { rt.setAnchoredPosition(v); });
}

Tween Tween::AnchorPosX(RectTransform& rt, float to, float d) {
    return OnRect<float>(
        rt, to, d, [&rt] { return rt.anchoredPosition().x; },
        [&rt](const float& x) { rt.setAnchoredX(x); });
}

Tween Tween::AnchorPosY(RectTransform& rt, float to, float d) {
    return OnRect<float>(
        rt, to, d, [&rt] { return rt.anchoredPosition().y; },
        [&rt](const float& y) { rt.setAnchoredY(y); });
}

Tween Tween::SizeDelta(RectTransform& rt, Vector2 to, float d) {
    return OnRect<Vector2>(
        rt, to, d, [&rt] { return rt.sizeDelta(); },
        [&rt](const Vector2& v) { rt.setSizeDelta(v); });
}

namespace {
template <typename T, typename C>
Tween OnComponent(C& c, T to, float d, std::function<T()> get, std::function<void(const T&)> set) {
    auto core = Make<T>(d, &c, c.lifeToken());
    core->getter = std::move(get);
    core->setter = std::move(set);
    core->to = to;
    return Start(core);
}
}  // namespace

Tween Tween::Fade(Graphic& g, float alpha, float d) {
    return OnComponent<float>(
        g, alpha, d, [&g] { return g.color().a; }, [&g](const float& a) { g.setAlpha(a); });
}

Tween Tween::Fade(CanvasGroup& g, float alpha, float d) {
    return OnComponent<float>(
        g, alpha, d, [&g] { return g.alpha(); }, [&g](const float& a) { g.setAlpha(a); });
}

Tween Tween::ColorTo(Graphic& g, Color to, float d) {
    return OnComponent<Color>(
        g, to, d, [&g] { return g.color(); }, [&g](const Color& c) { g.setColor(c); });
}

Tween Tween::Fill(Image& image, float amount, float d) {
    return OnComponent<float>(
        image, amount, d, [&image] { return image.fillAmount(); },
        [&image](const float& a) { image.setFillAmount(a); });
}

namespace {
template <typename T>
Tween FromTo(T from, T to, float d, std::function<void(const T&)> set) {
    auto core = Make<T>(d, nullptr, nullptr);
    core->from = from;
    core->fromGiven = true;
    core->to = to;
    core->setter = std::move(set);
    return Start(core);
}
template <typename T>
Tween GetSet(std::function<T()> get, std::function<void(const T&)> set, T to, float d) {
    auto core = Make<T>(d, nullptr, nullptr);
    core->getter = std::move(get);
    core->setter = std::move(set);
    core->to = to;
    return Start(core);
}
}  // namespace

Tween Tween::Value(float from, float to, float d, std::function<void(float)> set) {
    return FromTo<float>(from, to, d, [set = std::move(set)](const float& v) { set(v); });
}
Tween Tween::Value(Vector2 from, Vector2 to, float d, std::function<void(const Vector2&)> set) {
    return FromTo<Vector2>(from, to, d, std::move(set));
}
Tween Tween::Value(Vector3 from, Vector3 to, float d, std::function<void(const Vector3&)> set) {
    return FromTo<Vector3>(from, to, d, std::move(set));
}
Tween Tween::Value(Color from, Color to, float d, std::function<void(const Color&)> set) {
    return FromTo<Color>(from, to, d, std::move(set));
}
Tween Tween::To(std::function<float()> get, std::function<void(float)> set, float to, float d) {
    return GetSet<float>(
        std::move(get), [set = std::move(set)](const float& v) { set(v); }, to, d);
}
Tween Tween::To(std::function<Vector3()> get, std::function<void(const Vector3&)> set, Vector3 to,
                float d) {
    return GetSet<Vector3>(std::move(get), std::move(set), to, d);
}
Tween Tween::To(std::function<Color()> get, std::function<void(const Color&)> set, Color to,
                float d) {
    return GetSet<Color>(std::move(get), std::move(set), to, d);
}

int Tween::Kill(const Transform& target, bool complete) {
    return TweenManager::Instance().KillTarget(&target, complete);
}
int Tween::Kill(const RectTransform& target, bool complete) {
    return TweenManager::Instance().KillTarget(&target.transform(), complete);
}
int Tween::Kill(const Component& target, bool complete) {
    return TweenManager::Instance().KillTarget(&target, complete);
}
int Tween::Kill(const GameObject& target, bool complete) {
    return TweenManager::Instance().KillTarget(&target, complete);
}
int Tween::KillById(std::string_view id, bool complete) {
    return TweenManager::Instance().KillId(id, complete);
}

Sequence Sequence::Create() {
    auto core = std::make_shared<detail::SequenceCore>();
    core->ease = Ease::Linear;
    core->autoKill = TweenManager::Instance().defaultAutoKill();
    TweenManager::Instance().Add(core);
    Sequence s;
    s.core_ = std::move(core);
    return s;
}

detail::SequenceCore& Sequence::seq() const {
    return static_cast<detail::SequenceCore&>(*core_);
}

bool Sequence::Editable(const std::shared_ptr<detail::TweenCore>& child) const {
    if (!core_) return false;
    if (core_->started) {
        Log::Warning("a sequence cannot change once it has started");
        return false;
    }
    if (child && (child->nested || child->started || child.get() == core_.get())) {
        Log::Warning("a tween can join one sequence only, before it starts");
        return false;
    }
    return true;
}

Sequence& Sequence::Append(const Tween& t) {
    if (!Editable(t.core()) || !t.core()) return *this;
    seq().lastStart = seq().duration;
    seq().Add(seq().duration, t.core());
    return *this;
}

Sequence& Sequence::Append(const Sequence& s) {
    if (!Editable(s.core()) || !s.core()) return *this;
    seq().lastStart = seq().duration;
    seq().Add(seq().duration, s.core());
    return *this;
}

Sequence& Sequence::Join(const Tween& t) {
    if (!Editable(t.core()) || !t.core()) return *this;
    seq().Add(seq().lastStart, t.core());
    return *this;
}

Sequence& Sequence::Insert(float at, const Tween& t) {
    if (!Editable(t.core()) || !t.core()) return *this;
    seq().Add(at > 0 ? at : 0, t.core());
    return *this;
}

Sequence& Sequence::Prepend(const Tween& t) {
    if (!Editable(t.core()) || !t.core()) return *this;
    seq().Shift(t.core()->PlacedDuration());
    seq().Add(0, t.core());
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (!Editable(nullptr)) return *this;
    seq().duration += seconds > 0 ? seconds : 0;
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (!Editable(nullptr)) return *this;
    seq().Shift(seconds > 0 ? seconds : 0);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    if (!Editable(nullptr)) return *this;
    seq().AddCallback(seq().duration, std::move(fn));
    return *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> fn) {
    if (!Editable(nullptr)) return *this;
    seq().AddCallback(at > 0 ? at : 0, std::move(fn));
    return *this;
}

}  // namespace engine
