#pragma once

#include <vector>

#include "engine/scene/VisibleChanges.h"
#include "engine/ui/Rect.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

// A sprite or, without one, a flat colour filling the rectangle. A filled image shows only the
// part `fillAmount` (0..1) of it, cut horizontally, vertically or radially.
class Image : public Graphic {
  public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    // Where the fill starts. Horizontal: Left, Right. Vertical: Bottom, Top. Radial360: Bottom,
    // Right, Top, Left. Radial90: BottomLeft, TopLeft, TopRight, BottomRight.
    enum Origin { Left = 0, Right = 1, Bottom = 0, Top = 1 };

    const SpriteRef& sprite() const { return sprite_; }
    void setSprite(SpriteRef sprite) { VisibleChanges::Assign(sprite_, std::move(sprite)); }
    Type type() const { return type_; }
    void setType(Type t) { VisibleChanges::Assign(type_, t); }
    FillMethod fillMethod() const { return fillMethod_; }
    void setFillMethod(FillMethod m) { VisibleChanges::Assign(fillMethod_, m); }
    int fillOrigin() const { return fillOrigin_; }
    void setFillOrigin(int origin) { VisibleChanges::Assign(fillOrigin_, origin); }
    bool fillClockwise() const { return fillClockwise_; }
    void setFillClockwise(bool cw) { VisibleChanges::Assign(fillClockwise_, cw); }
    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float amount);  // clamped to 0..1
    bool preserveAspect() const { return preserveAspect_; }
    void setPreserveAspect(bool on) { VisibleChanges::Assign(preserveAspect_, on); }

    // Sizes the rectangle to the sprite's pixels.
    void SetNativeSize();

    // The part of the rectangle the image shows, in its unit square ((0,0) lower left, (1,1)
    // upper right; the same numbers are the sprite's texture coordinates): a fan of triangles
    // (points[0], points[i], points[i + 1]). The whole square unless the image is filled; empty
    // when the fill is 0.
    std::vector<Vector2> FillFan() const;

    // Where the picture goes in the rectangle's local space: the whole rectangle, or with
    // preserveAspect the largest part of it with the sprite's proportions, placed by the pivot.
    Rect DrawRect() const;

    // A sliced image as up to nine pieces: the corners keep the sprite's border size (scaled
    // down together when the rectangle is too small for them), the edges and the middle stretch.
    struct Slice {
        Rect position;  // in the rectangle's local space
        Rect uv;        // in the sprite, (0,0) lower left
    };
    std::vector<Slice> Slices() const;

  private:
    SpriteRef sprite_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
    float fillAmount_ = 1;
    bool preserveAspect_ = false;
};

}  // namespace engine
