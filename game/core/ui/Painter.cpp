/*
 * Puts a coloured rim behind a finished drawing and turns a painter's pixels into a sprite. The
 * rim is first gathered from the drawing's alpha, then blended under it in place; Finish takes the
 * pixels, so any outline must be added before it.
 */
#include "game/core/ui/Painter.h"

namespace game::paint {

void Painter::OutlineBehind(const Color& c, float width) {
    // The rim's cover at a pixel: the most any painted pixel within `width` lends it, by its
    // own alpha and its distance, so the rim's edge is as smooth as the drawing's.
    const int reach = static_cast<int>(std::ceil(width)) + 1;
    // Kept apart from px_ because the loop still reads the drawing's alpha; writing there would
    // let the rim grow from itself.
    std::vector<float> rim(static_cast<size_t>(w_) * h_, 0.0f);
    for (int y = 0; y < h_; ++y) {
        for (int x = 0; x < w_; ++x) {
            const float alpha = px_[(static_cast<size_t>(y) * w_ + x) * 4 + 3] / 255.0f;
            if (alpha <= 0) continue;
            for (int dy = -reach; dy <= reach; ++dy) {
                const int ny = y + dy;
                if (ny < 0 || ny >= h_) continue;
                for (int dx = -reach; dx <= reach; ++dx) {
                    const int nx = x + dx;
                    if (nx < 0 || nx >= w_) continue;
                    const float distance = std::sqrt(static_cast<float>(dx * dx + dy * dy));
                    // With width 2.5, an opaque pixel lends 1 at distance 2, about 0.76 at 2.24
                    // and 0 at 3.
                    const float lent = alpha * std::clamp(width + 0.5f - distance, 0.0f, 1.0f);
                    float& cover = rim[static_cast<size_t>(ny) * w_ + nx];
                    cover = std::max(cover, lent);
                }
            }
        }
    }
    for (size_t i = 0; i < rim.size(); ++i) {
        uint8_t* p = &px_[i * 4];
        const float sa = p[3] / 255.0f, ra = rim[i] * c.a;
        const float oa = sa + ra * (1 - sa);
        if (oa <= 0) continue;
        // Channels are not premultiplied, hence the division by oa: white at alpha 0.5 over a
        // black rim of 0.9 gives oa 0.95 and channel 134.
        auto under = [&](uint8_t src, float rimChannel) {
            return static_cast<uint8_t>(
                std::lround((src / 255.0f * sa + rimChannel * ra * (1 - sa)) / oa * 255));
        };
        p[0] = under(p[0], c.r);
        p[1] = under(p[1], c.g);
        p[2] = under(p[2], c.b);
        p[3] = static_cast<uint8_t>(std::lround(oa * 255));
    }
}

engine::SpriteRef Finish(Painter& p, std::string name, engine::Vector4 border) {
    int w = p.width(), h = p.height();
    return engine::Sprite::Create(std::move(name), w, h, p.Take(), border);
}

}  // namespace game::paint
