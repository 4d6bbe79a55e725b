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
    // The key must be new.
    void Add(const K& key, V value) {
        mList.push_back(key);
        map_.emplace(key, std::move(value));
    }
    bool Remove(const K& key) {
        if (map_.erase(key) == 0) return false;
        mList.erase(std::find(mList.begin(), mList.end(), key));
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
        map_.clear();
    }
    size_t Count() const { return map_.size(); }
    const std::vector<K>& Keys() const { return mList; }

  private:
    std::vector<K> mList;
    std::unordered_map<K, V> map_;
};

}  // namespace game
