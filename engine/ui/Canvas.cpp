#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/base/Log.h"
#include "engine/base/NumberText.h"
#include "engine/scene/Scene.h"
#include "engine/time/FrameLoop.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

Canvas& Canvas::Create(Scene& scene, std::string name) {
    GameObject& root = scene.CreateObject(std::move(name));
    root.AddComponent<RectTransform>();
    Canvas& canvas = root.AddComponent<Canvas>();
    canvas.Apply();
    return canvas;
}

// The scene keeps its canvases in a list of their own: the roots that carry one are found
// without walking every root.
std::vector<Canvas*> Canvas::AllIn(Scene& scene) {
    std::vector<Canvas*> out;
    out.reserve(4);
    AllIn(scene, out);
    return out;
}

void Canvas::AllIn(Scene& scene, std::vector<Canvas*>& out) {
    out.clear();
    scene.ForEachOfType<Canvas>([&](Canvas& c) {
        const GameObject& o = c.gameObject();
        // A root's first canvas stands for it.
        if (!o.transform().parent() && o.activeSelf() && c.FirstOfItsObject() && c.enabled())
            out.push_back(&c);
    });
    if (out.size() < 2) return;
    std::sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) {
        if (a->sortingOrder() != b->sortingOrder()) return a->sortingOrder() < b->sortingOrder();
        return a->gameObject().rootOrder() < b->gameObject().rootOrder();
    });
}

bool Canvas::FirstOfItsObject() const {
    const GameObject& o = gameObject();
    if (!firstKnown_ || firstAt_ != o.componentsVersion()) {
        first_ = o.GetComponent<Canvas>() == this;
        firstAt_ = o.componentsVersion();
        firstKnown_ = true;
    }
    return first_;
}

void Canvas::Awake() {
    // What changes in its tree from now on is a canvas's (when it is a root, as canvases are).
    transform().setCanvasRoot(true);
    VisibleChanges::Mark();
    gameObject().GetOrAddComponent<RectTransform>();
    Apply();
}

void Canvas::SetScreenSize(float width, float height) {
    if (!(width > 0) || !(height > 0) || !std::isfinite(width) || !std::isfinite(height)) {
        Log::Warning("canvas '" + gameObject().name() + "': ignoring screen size " +
                     FormatGeneral(width) + "x" + FormatGeneral(height));
        return;
    }
    screen_ = {width, height};
    scale_ = std::min(width / kReferenceWidth, height / kReferenceHeight);
    Apply();
}

void Canvas::Apply() {
    RectTransform& rt = gameObject().GetOrAddComponent<RectTransform>();
    Transform& t = transform();
    t.setLocalScale({scale_, scale_, 1});
    t.setLocalRotation(Quaternion(1, 0, 0, 0));
    rt.setPivot({0.5f, 0.5f});
    rt.setAnchoredPosition(screen_ * 0.5f);
    rt.setSizeDelta(size());
}

namespace {

// The path from `top` down to `t` (both included), or empty when `t` is not below `top` or an
// object on the way is switched off.
std::vector<const Transform*> ActivePathFrom(const Transform& top, const Transform& t) {
    std::vector<const Transform*> path;
    for (const Transform* p = &t; p; p = p->parent()) {
        if (!p->gameObject().activeSelf()) return {};
        path.push_back(p);
        if (p == &top) {
            std::reverse(path.begin(), path.end());
            return path;
        }
    }
    return {};
}

// Whether path `a` comes before path `b` in a walk that visits parents before children and
// siblings in order.
bool WalkedBefore(const std::vector<const Transform*>& a, const std::vector<const Transform*>& b) {
    size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i])
        ++i;
    if (i == a.size() || i == b.size()) return a.size() < b.size();
    for (const Transform* child : a[i - 1]->children()) {
        if (child == a[i]) return true;
        if (child == b[i]) return false;
    }
    return false;
}

// Runs the enabled layout groups below `root` that sit on active objects, parents before
// children and siblings in order, as a walk over the whole tree would.
// Whether `t` lies below `top` (or is it) with every object on the way switched on.
bool ActiveBelow(const Transform& top, const Transform& t) {
    for (const Transform* p = &t; p; p = p->parent()) {
        if (!p->gameObject().activeSelf()) return false;
        if (p == &top) return true;
    }
    return false;
}

void RunLayouts(GameObject& root) {
    struct Found {
        LayoutGroup* group;
        std::vector<const Transform*> path;
    };
    // A canvas mostly holds one group or none: that one runs without a list to order.
    LayoutGroup* first = nullptr;
    std::vector<Found> found;
    for (LayoutGroup* g : LayoutGroup::Enabled()) {
        if (!g->enabled() || !ActiveBelow(root.transform(), g->transform())) continue;
        RectTransform* rt = g->gameObject().GetComponent<RectTransform>();
        if (!rt || rt->parts().layout != g) continue;  // an object's first group is its layout
        if (!first) {
            first = g;
            continue;
        }
        if (found.empty()) found.push_back({first, {}});
        found.push_back({g, {}});
    }
    if (found.empty()) {
        if (first) first->ApplyLayout();
        return;
    }
    for (Found& f : found)
        f.path = ActivePathFrom(root.transform(), f.group->transform());
    std::sort(found.begin(), found.end(),
              [](const Found& a, const Found& b) { return WalkedBefore(a.path, b.path); });
    // A layout may destroy the object of one still to run.
    std::vector<Ref<LayoutGroup>> order;
    for (const Found& f : found)
        order.emplace_back(f.group);
    for (Ref<LayoutGroup>& g : order)
        if (LayoutGroup* live = g.get()) live->ApplyLayout();
}

Matrix4 LocalMatrix(const Transform& t) {
    return glm::translate(Matrix4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
           glm::scale(Matrix4(1.0f), t.localScale());
}

// Whether a screen point falls in a rectangle placed by a world matrix (UI turns only in its
// plane, and the canvas maps screen pixels onto world units).
bool Contains(const Matrix4& m, const Rect& r, Vector2 p) {
    float a = m[0][0], b = m[0][1], c = m[1][0], d = m[1][1];
    float det = a * d - b * c;
    if (!std::isfinite(det) || std::fabs(det) < 1e-12f) return false;
    float x = p.x - m[3][0], y = p.y - m[3][1];
    Vector2 local((d * x - c * y) / det, (a * y - b * x) / det);
    return r.Contains(local);
}

struct Mask {
    Matrix4 matrix;
    Rect rect;
};

struct Walker {
    float toCanvas = 1;
    int depth = 0;

    // Draw list.
    std::vector<DrawItem>* items = nullptr;
    void Draw(GameObject& o, const Matrix4& parent, Vector2 parentSize, float alpha,
              std::optional<Rect> clip) {
        if (!o.activeSelf()) return;
        Matrix4 m = parent * LocalMatrix(o.transform());
        RectTransform* rt = o.GetComponent<RectTransform>();
        Vector2 size{0, 0};
        if (rt) {
            RectTransform::Parts parts = rt->parts();
            if (CanvasGroup* g = parts.group; g && g->enabled())
                alpha = g->ignoreParentGroups() ? g->alpha() : alpha * g->alpha();
            Rect r = rt->RectInParentOfSize(parentSize);
            size = r.size();
            auto corner = [&](float x, float y) {
                Vector4 w = m * Vector4(x, y, 0, 1);
                return Vector2(w.x, w.y) * toCanvas;
            };
            std::array<Vector2, 4> corners{corner(r.xMin(), r.yMin()), corner(r.xMin(), r.yMax()),
                                           corner(r.xMax(), r.yMax()), corner(r.xMax(), r.yMin())};
            if (Graphic* g = parts.graphic; g && g->enabled()) {
                DrawItem item;
                item.graphic = g;
                item.image = dynamic_cast<Image*>(g);
                item.text = item.image ? nullptr : dynamic_cast<Text*>(g);
                item.corners = corners;
                item.localRect = r;
                item.localToCanvas = glm::scale(Matrix4(1.0f), Vector3(toCanvas, toCanvas, 1)) * m;
                const Color &col = g->color(), &tint = g->tint();
                item.color = {col.r * tint.r, col.g * tint.g, col.b * tint.b,
                              col.a * tint.a * alpha};
                item.clip = clip;
                items->push_back(item);
            }
            if (RectMask* mask = parts.mask; mask && mask->enabled()) {
                Rect bounds = Rect::Bounds(corners.begin(), corners.end());
                if (clip) {
                    Vector2 lo = glm::max(bounds.min(), clip->min());
                    Vector2 hi = glm::max(lo, glm::min(bounds.max(), clip->max()));
                    bounds = Rect::MinMax(lo, hi);
                }
                clip = bounds;
            }
        }
        for (Transform* child : o.transform().children())
            Draw(child->gameObject(), m, size, alpha, clip);
    }

    // Ray casts.
    Vector2 point{0, 0};
    std::vector<Canvas::Hit>* hits = nullptr;
    std::vector<Mask> masks;
    // With `frontOnly` the walk goes front to back (children last to first, then their parent)
    // and stops at the first hit; true when it stopped.
    bool frontOnly = false;
    bool Cast(GameObject& o, const Matrix4& parent, Vector2 parentSize, bool blocked) {
        if (!o.activeSelf()) return false;
        Matrix4 m = parent * LocalMatrix(o.transform());
        RectTransform* rt = o.GetComponent<RectTransform>();
        bool pushedMask = false;
        Vector2 size{0, 0};
        Graphic* graphic = nullptr;
        Rect r;
        if (rt) {
            RectTransform::Parts parts = rt->parts();
            if (CanvasGroup* g = parts.group; g && g->enabled())
                blocked = (g->ignoreParentGroups() ? false : blocked) || !g->blocksRaycasts();
            if (blocked) return false;  // nothing below can take the pointer
            r = rt->RectInParentOfSize(parentSize);
            size = r.size();
            if (Graphic* g = parts.graphic; g && g->enabled()) graphic = g;
            if (!frontOnly) TestSelf(graphic, m, r);
            if (RectMask* mask = parts.mask; mask && mask->enabled()) {
                masks.push_back({m, r});
                pushedMask = true;
            }
        }
        bool stop = false;
        auto& children = o.transform().children();
        if (frontOnly) {
            for (size_t i = children.size(); i-- > 0 && !stop;)
                stop = Cast(children[i]->gameObject(), m, size, blocked);
        } else {
            for (Transform* child : children)
                Cast(child->gameObject(), m, size, blocked);
        }
        if (pushedMask) masks.pop_back();
        if (frontOnly && !stop) stop = TestSelf(graphic, m, r);
        return stop;
    }

    bool TestSelf(Graphic* g, const Matrix4& m, const Rect& r) {
        if (!g) return false;
        ++depth;
        if (!g->raycastTarget() || !Contains(m, r, point)) return false;
        for (const Mask& mask : masks) {
            if (!Contains(mask.matrix, mask.rect, point)) return false;
        }
        hits->push_back({g, depth});
        return true;
    }
};

Vector2 ParentSize(const Canvas& c) {
    RectTransform* rt = c.gameObject().GetComponent<RectTransform>();
    RectTransform* parent = rt ? rt->parentRect() : nullptr;
    return parent ? parent->size() : Vector2(0, 0);
}

}  // namespace

void Canvas::UpdateLayout() {
    // Unmarked, nothing below changed since the last layout: it would come out the same.
    if (!transform().layoutChangedBelow()) return;
    RectTransform& rt = gameObject().GetOrAddComponent<RectTransform>();
    rt.SyncTree();
    RunLayouts(gameObject());
}

void Canvas::UpdateLayouts(Scene& scene, std::vector<Canvas*>& order) {
    // Most frames change nothing below any canvas: then every UpdateLayout would return at
    // once, and the canvases need not be listed and sorted.
    bool any = false;
    scene.ForEachOfType<Canvas>(
        [&](Canvas& c) { any = any || c.transform().layoutChangedBelow(); });
    if (!any) return;
    AllIn(scene, order);
    for (Canvas* c : order)
        c->UpdateLayout();
}

int Canvas::Attach(FrameLoop& loop) {
    Scene* scene = &loop.scene();
    return loop.AddHook(FrameLoop::Phase::Late, [scene, order = std::vector<Canvas*>()]() mutable {
        UpdateLayouts(*scene, order);
    });
}

std::vector<DrawItem> Canvas::DrawList() {
    UpdateLayout();
    std::vector<DrawItem> items;
    Walker w;
    w.toCanvas = 1.0f / scale_;
    w.items = &items;
    Transform* parent = transform().parent();
    Matrix4 base = parent ? parent->localToWorldMatrix() : Matrix4(1.0f);
    w.Draw(gameObject(), base, ParentSize(*this), 1.0f, std::nullopt);
    return items;
}

void Canvas::Raycast(Vector2 screen, std::vector<Hit>& out, bool frontOnly) {
    if (!gameObject().activeInHierarchy() || !enabled()) return;
    std::vector<Hit> hits;
    Walker w;
    w.toCanvas = 1.0f / scale_;
    w.point = screen;
    w.hits = &hits;
    w.frontOnly = frontOnly;
    Transform* parent = transform().parent();
    Matrix4 base = parent ? parent->localToWorldMatrix() : Matrix4(1.0f);
    w.Cast(gameObject(), base, ParentSize(*this), false);
    if (!frontOnly) std::reverse(hits.begin(), hits.end());
    out.insert(out.end(), hits.begin(), hits.end());
}

}  // namespace engine
