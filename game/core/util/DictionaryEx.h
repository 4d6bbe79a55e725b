#pragma once

#include <algorithm>
#include <unordered_map>
#include <utility>
#include <vector>

namespace game {

// A hash map that also keeps its keys in the order in which they were first added. Replacing
// the value of a present key keeps the key's place.
template <class K, class V>
class DictionaryEx {
  public:
    DictionaryEx() = default;
    // A copy would keep pointing at the other's values; moving keeps the map's nodes.
    DictionaryEx(const DictionaryEx&) = delete;
    DictionaryEx& operator=(const DictionaryEx&) = delete;
    DictionaryEx(DictionaryEx&&) = default;
    DictionaryEx& operator=(DictionaryEx&&) = default;
    // The key must be new.
    void Add(const K& key, V value) {
        mList.push_back(key);
        values_.push_back(&map_.emplace(key, std::move(value)).first->second);
    }
    bool Remove(const K& key) {
        if (map_.erase(key) == 0) return false;
        const auto at = std::find(mList.begin(), mList.end(), key) - mList.begin();
        mList.erase(mList.begin() + at);
        values_.erase(values_.begin() + at);
        return true;
    }
    // Replaces the value of a present key in its place, or adds the key at the end.
    void Set(const K& key, V value) {
        auto it = map_.find(key);
        if (it != map_.end()) {
            it->second = std::move(value);
        } else {
            Add(key, std::move(value));
        }
    }
    // The key must be present.
    V& operator[](const K& key) { return map_.at(key); }
    const V* Find(const K& key) const {
        auto it = map_.find(key);
        return it == map_.end() ? nullptr : &it->second;
    }
    bool ContainsKey(const K& key) const { return map_.count(key) != 0; }
    void Clear() {
        mList.clear();
        values_.clear();
        map_.clear();
    }
    size_t Count() const { return map_.size(); }
    const std::vector<K>& Keys() const { return mList; }
    // The value of the key at `index` in Keys(), without a lookup; the index must be below
    // Count().
    V& ValueAt(size_t index) { return *values_[index]; }

  private:
    std::vector<K> mList;
    // The map's values in the order of mList (its nodes stay where they are until erased).
    std::vector<V*> values_;
    std::unordered_map<K, V> map_;
};

}  // namespace game
