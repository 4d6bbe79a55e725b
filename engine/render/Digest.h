#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>

namespace engine {

// A running 64-bit digest of values, by their bits: equal inputs give equal digests, and
// different ones differ but for a chance too small to matter. For telling whether what a
// frame draws is what the frame before drew; not for anything an attacker chooses.
class Digest {
  public:
    void Word(uint64_t v) {
        // Each word is folded in and the state mixed with splitmix64's finaliser.
        h_ ^= v + 0x9E3779B97F4A7C15ull + (h_ << 6) + (h_ >> 2);
        h_ = (h_ ^ (h_ >> 30)) * 0xBF58476D1CE4E5B9ull;
        h_ = (h_ ^ (h_ >> 27)) * 0x94D049BB133111EBull;
        h_ ^= h_ >> 31;
    }
    void Bytes(const void* data, size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        Word(size);
        for (size_t at = 0; at < size; at += 8) {
            uint64_t w = 0;
            std::memcpy(&w, bytes + at, std::min<size_t>(8, size - at));
            Word(w);
        }
    }
    template <typename T>
    void Add(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        Bytes(&value, sizeof(T));
    }
    void Add(const std::string& s) { Bytes(s.data(), s.size()); }
    uint64_t value() const { return h_; }

  private:
    uint64_t h_ = 0x84222325CBF29CE4ull;
};

}  // namespace engine
