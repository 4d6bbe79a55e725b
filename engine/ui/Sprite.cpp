/*
 * Makes sprites under fresh ids and keeps a table from path to builder and built sprite. Register
 * stores a builder, the first Load of the path runs it, and later loads share the result. Ids come
 * from an atomic counter, but the table is a plain map, so its calls must not overlap across
 * threads.
 */
#include "engine/ui/Sprite.h"

#include <atomic>
#include <map>

#include "engine/base/Log.h"

namespace engine {

namespace {

uint64_t NewSpriteId() {
    static std::atomic<uint64_t> nextId{1};
    return nextId++;
}

}  // namespace

SpriteRef Sprite::Create(std::string name, int width, int height, std::vector<uint8_t> pixels,
                         Vector4 border, Sampling sampling) {
    auto s = std::make_shared<Sprite>();
    s->name = std::move(name);
    s->id = NewSpriteId();
    s->width = std::max(width, 0);
    s->height = std::max(height, 0);
    if (!pixels.empty() && pixels.size() != static_cast<size_t>(s->width) * s->height * 4) {
        Log::Warning("sprite '" + s->name + "': pixel buffer of " + std::to_string(pixels.size()) +
                     " bytes does not fit " + std::to_string(width) + "x" + std::to_string(height) +
                     "; drawn without pixels");
        pixels.clear();
    }
    s->pixels = std::move(pixels);
    s->border = border;
    s->sampling = sampling;
    return s;
}

SpriteRef Sprite::Over(const Sprite& texture, Vector2 pivot) {
    // The copy has its own pixel buffer and does not depend on the life of `texture`.
    auto s = std::make_shared<Sprite>(texture);
    s->id = NewSpriteId();
    s->pivot = pivot;
    return s;
}

namespace {
struct Entry {
    SpriteLibrary::Builder builder;
    SpriteRef sprite;
    bool built = false;
};
std::map<std::string, Entry, std::less<>>& Entries() {
    static std::map<std::string, Entry, std::less<>> entries;
    return entries;
}
}  // namespace

void SpriteLibrary::Register(std::string path, Builder builder) {
    // Replaces an earlier entry, so the next Load builds anew; sprites already handed out live on
    // through their references.
    Entries()[std::move(path)] = Entry{std::move(builder), nullptr, false};
}

bool SpriteLibrary::Has(std::string_view path) {
    return Entries().find(path) != Entries().end();
}

SpriteRef SpriteLibrary::Load(std::string_view path) {
    auto it = Entries().find(path);
    if (it == Entries().end()) return nullptr;
    Entry& e = it->second;
    if (!e.built) {
        // Set before the builder runs, so a null result is kept too, and a builder that loads its
        // own path gets null instead of recursing.
        e.built = true;
        e.sprite = e.builder ? e.builder() : nullptr;
    }
    return e.sprite;
}

void SpriteLibrary::Clear() {
    Entries().clear();
}

}  // namespace engine
