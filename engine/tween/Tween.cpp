/*
 * Builds tweens that drive one property of an object or a plain value, and sequences that place
 * them on a timeline. The object factories name an accessor struct to On, which fills an
 * AccessCore; the value factories fill a ValueCore through FromTo or GetSet. Both paths end in
 * Start, which registers the core with the TweenManager and returns a handle sharing it, so
 * settings chained afterwards still reach it. Kill finds cores by their target pointer, so the
 * pointer stored by On or SetLink and the one Kill looks up have to agree.
 */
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

// Makes a core with the manager's defaults as they are now; changing the defaults later leaves it
// alone. A zero, negative or NaN duration becomes 0. Nothing plays the core until Start registers
// it.
template <typename Core>
std::shared_ptr<Core> Make(float duration, const void* target, std::shared_ptr<LifeToken> life) {
    auto core = std::make_shared<Core>();
    TweenManager& m = TweenManager::Instance();
    core->duration = duration > 0 ? duration : 0;
    core->ease = m.defaultEase();
    core->autoKill = m.defaultAutoKill();
    core->target = target;
    core->life = std::move(life);
    return core;
}

template <typename Core>
Tween Start(std::shared_ptr<Core> core) {
    // The manager is given the pointer before it is moved into the handle; the other way round it
    // would get an empty one.
    TweenManager::Instance().Add(core);
    return Tween(std::move(core));
}

// Euler angles reached the short way: each at most half a turn from where it starts.
void ShortWay(const Vector3& from, Vector3& to) {
    // The end may leave 0..360: from 350 to 10 the difference is 20, so the end becomes 370 and
    // the blend turns 20 degrees forward instead of 340 back.
    to = from + Vector3(math::DeltaAngle(from.x, to.x), math::DeltaAngle(from.y, to.y),
                        math::DeltaAngle(from.z, to.z));
}

// A value of a known kind of target, read and written by the target's own accessors (an
// `Access` gives them) rather than through a std::function per value and frame.
template <typename Access>
class AccessCore final : public detail::TweenCore {
  public:
    using Target = typename Access::Target;
    using Value = typename Access::Value;
    // Not owned; On stores a life token in the core beside it.
    Target* object = nullptr;
    Value from{}, to{};
    bool shortWay = false;  // rotations: each angle the short way

  protected:
    // Reads the start value here and not at creation, so a move appended after another one sets
    // out from where the first ended. Only Vector3 values can be angles; for other types the flag
    // has no effect and the call is not even compiled.
    void Startup() override {
        from = Access::Get(*object);
        if constexpr (std::is_same_v<Value, Vector3>) {
            if (shortWay) ShortWay(from, to);
        }
    }
    void Apply(float eased) override { Access::Set(*object, detail::Lerp(from, to, eased)); }
};

// A transform is the target of its own tweens; a rectangle's are its transform's, so that the
// two are one object to kill-by-target; a component's are the component's.
template <typename Access>
Tween On(typename Access::Target& object, typename Access::Value to, float duration,
         bool shortWay = false) {
    std::shared_ptr<AccessCore<Access>> core;
    if constexpr (std::is_same_v<typename Access::Target, Transform>) {
        core = Make<AccessCore<Access>>(duration, &object, object.gameObject().lifeToken());
    } else if constexpr (std::is_same_v<typename Access::Target, RectTransform>) {
        // The core still writes to the rectangle, but it is filed under the transform's address,
        // the one Kill(const RectTransform&) looks up. Change the two together.
        core = Make<AccessCore<Access>>(duration, &object.transform(), object.lifeToken());
    } else {
        core = Make<AccessCore<Access>>(duration, &object, object.lifeToken());
    }
    // These fields have no usable defaults, so they are filled before Start hands the core to the
    // manager.
    core->object = &object;
    core->to = to;
    core->shortWay = shortWay;
    return Start(core);
}

// The accessors, one kind of value each.
template <typename T, typename V>
struct Kind {
    using Target = T;
    using Value = V;
};
struct Position : Kind<Transform, Vector3> {
    static Vector3 Get(Transform& t) { return t.position(); }
    static void Set(Transform& t, const Vector3& v) { t.setPosition(v); }
};
// Each write reads x and z afresh, so whatever else moves the transform along those axes during
// the tween is kept.
struct PositionY : Kind<Transform, float> {
    static float Get(Transform& t) { return t.position().y; }
    static void Set(Transform& t, const float& y) {
        Vector3 p = t.position();
        t.setPosition({p.x, y, p.z});
    }
};
struct LocalPosition : Kind<Transform, Vector3> {
    static Vector3 Get(Transform& t) { return t.localPosition(); }
    static void Set(Transform& t, const Vector3& v) { t.setLocalPosition(v); }
};
// Writes back the current y and z, so a LocalX and a LocalY tween can run on one transform
// together; two LocalPosition tweens would overwrite each other.
struct LocalX : Kind<Transform, float> {
    static float Get(Transform& t) { return t.localPosition().x; }
    static void Set(Transform& t, const float& x) {
        Vector3 p = t.localPosition();
        t.setLocalPosition({x, p.y, p.z});
    }
};
struct LocalY : Kind<Transform, float> {
    static float Get(Transform& t) { return t.localPosition().y; }
    static void Set(Transform& t, const float& y) {
        Vector3 p = t.localPosition();
        t.setLocalPosition({p.x, y, p.z});
    }
};
struct LocalScale : Kind<Transform, Vector3> {
    static Vector3 Get(Transform& t) { return t.localScale(); }
    static void Set(Transform& t, const Vector3& v) { t.setLocalScale(v); }
};
// The three angles are blended one by one, so a turn about several axes follows the angles and not
// the shortest arc.
struct EulerAngles : Kind<Transform, Vector3> {
    static Vector3 Get(Transform& t) { return t.eulerAngles(); }
    static void Set(Transform& t, const Vector3& e) { t.setEulerAngles(e); }
};
struct LocalEulerAngles : Kind<Transform, Vector3> {
    static Vector3 Get(Transform& t) { return t.localEulerAngles(); }
    static void Set(Transform& t, const Vector3& e) { t.setLocalEulerAngles(e); }
};
struct Anchored : Kind<RectTransform, Vector2> {
    static Vector2 Get(RectTransform& rt) { return rt.anchoredPosition(); }
    static void Set(RectTransform& rt, const Vector2& v) { rt.setAnchoredPosition(v); }
};
struct AnchoredX : Kind<RectTransform, float> {
    static float Get(RectTransform& rt) { return rt.anchoredPosition().x; }
    static void Set(RectTransform& rt, const float& x) { rt.setAnchoredX(x); }
};
struct AnchoredY : Kind<RectTransform, float> {
    static float Get(RectTransform& rt) { return rt.anchoredPosition().y; }
    static void Set(RectTransform& rt, const float& y) { rt.setAnchoredY(y); }
};
struct RectSize : Kind<RectTransform, Vector2> {
    static Vector2 Get(RectTransform& rt) { return rt.sizeDelta(); }
    static void Set(RectTransform& rt, const Vector2& v) { rt.setSizeDelta(v); }
};
// Leaves the other channels alone, so the graphic can be recoloured while it fades.
struct GraphicAlpha : Kind<Graphic, float> {
    static float Get(Graphic& g) { return g.color().a; }
    static void Set(Graphic& g, const float& a) { g.setAlpha(a); }
};
struct GroupAlpha : Kind<CanvasGroup, float> {
    static float Get(CanvasGroup& g) { return g.alpha(); }
    static void Set(CanvasGroup& g, const float& a) { g.setAlpha(a); }
};
// Writes the whole colour, alpha included. With a Fade on the same graphic at the same time, the
// tween that runs later in the frame decides the alpha.
struct GraphicColor : Kind<Graphic, Color> {
    static Color Get(Graphic& g) { return g.color(); }
    static void Set(Graphic& g, const Color& c) { g.setColor(c); }
};
struct ImageFill : Kind<Image, float> {
    static float Get(Image& image) { return image.fillAmount(); }
    static void Set(Image& image, const float& a) { image.setFillAmount(a); }
};

}  // namespace

// Replaces the target and the life token together instead of adding a second link. After linking
// an object's tween elsewhere, Kill with the first object no longer finds it.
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

// The SetLink bodies need the full Component and GameObject types, which the header only declares.
// They are therefore instantiated here for both handle types; another type built on TweenControls
// needs its own line.
template class TweenControls<Tween>;
template class TweenControls<Sequence>;

Tween Tween::Move(Transform& t, Vector3 to, float d) {
    return On<Position>(t, to, d);
}

Tween Tween::MoveY(Transform& t, float to, float d) {
    return On<PositionY>(t, to, d);
}

Tween Tween::LocalMove(Transform& t, Vector3 to, float d) {
    return On<LocalPosition>(t, to, d);
}

Tween Tween::LocalMoveX(Transform& t, float to, float d) {
    return On<LocalX>(t, to, d);
}

Tween Tween::LocalMoveY(Transform& t, float to, float d) {
    return On<LocalY>(t, to, d);
}

Tween Tween::Scale(Transform& t, Vector3 to, float d) {
    return On<LocalScale>(t, to, d);
}

Tween Tween::Scale(Transform& t, float to, float d) {
    return Scale(t, Vector3(to), d);
}

// The mode matters for full turns: from 0 to 360, FastBeyond360 turns once, while Fast does not
// turn at all, because the short way between the two is 0.
Tween Tween::Rotate(Transform& t, Vector3 to, float d, RotateMode mode) {
    return On<EulerAngles>(t, to, d, mode == RotateMode::Fast);
}

Tween Tween::LocalRotate(Transform& t, Vector3 to, float d, RotateMode mode) {
    return On<LocalEulerAngles>(t, to, d, mode == RotateMode::Fast);
}

Tween Tween::AnchorPos(RectTransform& rt, Vector2 to, float d) {
    return On<Anchored>(rt, to, d);
}

Tween Tween::AnchorPosX(RectTransform& rt, float to, float d) {
    return On<AnchoredX>(rt, to, d);
}

Tween Tween::AnchorPosY(RectTransform& rt, float to, float d) {
    return On<AnchoredY>(rt, to, d);
}

Tween Tween::SizeDelta(RectTransform& rt, Vector2 to, float d) {
    return On<RectSize>(rt, to, d);
}

Tween Tween::Fade(Graphic& g, float alpha, float d) {
    return On<GraphicAlpha>(g, alpha, d);
}

Tween Tween::Fade(CanvasGroup& g, float alpha, float d) {
    return On<GroupAlpha>(g, alpha, d);
}

Tween Tween::ColorTo(Graphic& g, Color to, float d) {
    return On<GraphicColor>(g, to, d);
}

Tween Tween::Fill(Image& image, float amount, float d) {
    return On<ImageFill>(image, amount, d);
}

namespace {
// There is no getter, so fromGiven marks the start as already known. With no target and no life
// token, the tween is tied to no object until SetLink is called; until then, what the setter
// captures has to outlive it.
template <typename T>
Tween FromTo(T from, T to, float d, std::function<void(const T&)> set) {
    auto core = Make<detail::ValueCore<T>>(d, nullptr, nullptr);
    core->from = from;
    core->fromGiven = true;
    core->to = to;
    core->setter = std::move(set);
    return Start(core);
}
// Here fromGiven stays unset and the getter supplies the start. Both callbacks are kept in the
// core, so their captures must stay valid for as long as it can run.
template <typename T>
Tween GetSet(std::function<T()> get, std::function<void(const T&)> set, T to, float d) {
    auto core = Make<detail::ValueCore<T>>(d, nullptr, nullptr);
    core->getter = std::move(get);
    core->setter = std::move(set);
    core->to = to;
    return Start(core);
}
}  // namespace

Tween Tween::Value(float from, float to, float d, std::function<void(float)> set) {
    // The core's setter takes a const reference, so the by-value callback is wrapped. It must hold
    // a function: the wrapper itself is never empty, and calling an empty one inside it throws
    // std::bad_function_call.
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
// Goes by the transform's address, so it also ends tweens made on the transform itself, such as a
// Scale.
int Tween::Kill(const RectTransform& target, bool complete) {
    return TweenManager::Instance().KillTarget(&target.transform(), complete);
}
int Tween::Kill(const Component& target, bool complete) {
    return TweenManager::Instance().KillTarget(&target, complete);
}
// No factory here files a tween under a GameObject, so this finds those tied to it with SetLink,
// not the tweens of its Transform.
int Tween::Kill(const GameObject& target, bool complete) {
    return TweenManager::Instance().KillTarget(&target, complete);
}
int Tween::KillById(std::string_view id, bool complete) {
    return TweenManager::Instance().KillId(id, complete);
}

// Does not go through Make, because the manager's default ease would bend the whole timeline on
// top of each child's own curve. The sequence is registered while still empty, so it has to be
// filled before the next tween step starts it.
Sequence Sequence::Create() {
    auto core = std::make_shared<detail::SequenceCore>();
    core->ease = Ease::Linear;
    core->autoKill = TweenManager::Instance().defaultAutoKill();
    TweenManager::Instance().Add(core);
    Sequence s;
    s.core_ = std::move(core);
    return s;
}

// The cast holds because Create is what gives a Sequence its core. An empty handle must not get
// here; the editing methods call Editable first, which turns it away.
detail::SequenceCore& Sequence::seq() const {
    return static_cast<detail::SequenceCore&>(*core_);
}

// Gate for every edit. An empty handle is refused silently, a started sequence or an unusable
// child with a warning. A null child passes, as intervals and callbacks have none, so methods that
// take a tween test its core themselves.
bool Sequence::Editable(const std::shared_ptr<detail::TweenCore>& child) const {
    if (!core_) return false;
    if (core_->started) {
        Log::Warning("a sequence cannot change once it has started");
        return false;
    }
    // The last test catches a sequence appended to itself.
    if (child && (child->nested || child->started || child.get() == core_.get())) {
        Log::Warning("a tween can join one sequence only, before it starts");
        return false;
    }
    return true;
}

Sequence& Sequence::Append(const Tween& t) {
    if (!Editable(t.core()) || !t.core()) return *this;
    // Noted before the new item goes in: on a sequence 0.5 s long, both this tween and a Join
    // after it start at 0.5.
    seq().lastStart = seq().duration;
    seq().Add(seq().duration, t.core());
    return *this;
}

// The inner sequence counts as one item, so a Join after it starts together with its beginning.
Sequence& Sequence::Append(const Sequence& s) {
    if (!Editable(s.core()) || !s.core()) return *this;
    seq().lastStart = seq().duration;
    seq().Add(seq().duration, s.core());
    return *this;
}

Sequence& Sequence::Join(const Tween& t) {
    if (!Editable(t.core()) || !t.core()) return *this;
    // lastStart is not moved here, so several joins in a row share one start.
    seq().Add(seq().lastStart, t.core());
    return *this;
}

Sequence& Sequence::Insert(float at, const Tween& t) {
    if (!Editable(t.core()) || !t.core()) return *this;
    // The time counts from the start of the sequence, and a negative one becomes 0. lastStart is
    // not set here, so a later Join still goes by the last Append.
    seq().Add(at > 0 ? at : 0, t.core());
    return *this;
}

Sequence& Sequence::Prepend(const Tween& t) {
    if (!Editable(t.core()) || !t.core()) return *this;
    // Room is made first; shifting after the Add would push the new tween along with the rest.
    seq().Shift(t.core()->PlacedDuration());
    seq().Add(0, t.core());
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (!Editable(nullptr)) return *this;
    // Only the end moves. On a sequence 0.5 s long, an interval of 1 puts the next Append at 1.5,
    // while a Join still starts with the item before the pause.
    seq().duration += seconds > 0 ? seconds : 0;
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (!Editable(nullptr)) return *this;
    // A negative interval counts as 0, so items are not pulled to before the start.
    seq().Shift(seconds > 0 ? seconds : 0);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    if (!Editable(nullptr)) return *this;
    // Placed at the present end, so it falls due when what was appended so far is over. If the
    // edit is refused, the callback is dropped and will not run.
    seq().AddCallback(seq().duration, std::move(fn));
    return *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> fn) {
    if (!Editable(nullptr)) return *this;
    // As with Insert, a negative time means the very start.
    seq().AddCallback(at > 0 ? at : 0, std::move(fn));
    return *this;
}

}  // namespace engine
