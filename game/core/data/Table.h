#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/base/Log.h"
#include "game/core/data/Table2.h"
#include "game/core/data/TextAssets.h"
#include "game/core/util/Compose.h"

namespace game {

// The names of the text assets that make up one table: the asset type's name, except for the
// road table, which ships in three parts appended in order.
std::vector<std::string> TableAssetNames(std::string_view assetTypeName);

// The process-wide store of one row type: the rows in load order and an index from id to
// position. Filled once at start; features read values directly or look rows up by id.
template <class T>
class Table {
  public:
    static inline std::unordered_map<int, int> indexes;
    static inline std::vector<std::shared_ptr<T>> values;
    // The path given to the last load; empty before.
    static inline std::string file;

    // Replaces the content from the text asset(s) of the asset type (which names itself with
    // a static Name). Returns every problem met, each already written to the error log; a
    // missing asset is one.
    template <class Asset>
    static std::vector<std::string> Load(std::string_view path);

    // Replaces the content by the rows of the given assets, in order. An id already taken by
    // an earlier row is reported with the asset's file and line and the row is dropped.
    static std::vector<std::string> Fill(const std::vector<const Table2<T>*>& assets);

    static T* Find(int id) {
        const auto it = indexes.find(id);
        return it == indexes.end() ? nullptr : values[static_cast<size_t>(it->second)].get();
    }
    static int FindRow(int id) {
        const auto it = indexes.find(id);
        return it == indexes.end() ? -1 : it->second;
    }
    // None for -1 and for positions past the end.
    static T* GetRow(int row) {
        if (row < 0 || row >= GetRowCount()) return nullptr;
        return values[static_cast<size_t>(row)].get();
    }
    static int GetRowCount() { return static_cast<int>(values.size()); }
};

// The same lookups with the row type as the type argument.
struct Tables {
    template <class T>
    static T* Find(int id) {
        return Table<T>::Find(id);
    }
    template <class T>
    static int FindRow(int id) {
        return Table<T>::FindRow(id);
    }
    template <class T>
    static T* GetRow(int row) {
        return Table<T>::GetRow(row);
    }
    template <class T>
    static int GetRowCount() {
        return Table<T>::GetRowCount();
    }
};

template <class T>
std::vector<std::string> Table<T>::Fill(const std::vector<const Table2<T>*>& assets) {
    indexes.clear();
    values.clear();
    std::vector<std::string> problems;
    size_t total = 0;
    for (const Table2<T>* asset : assets)
        total += asset->values.size();
    values.reserve(total);
    indexes.reserve(total);
    for (const Table2<T>* asset : assets) {
        for (size_t i = 0; i < asset->values.size(); ++i) {
            const std::shared_ptr<T>& row = asset->values[i];
            const int id = row->UID();
            if (indexes.count(id) != 0) {
                const int line = i < asset->lines.size() ? asset->lines[i] : -1;
                std::string message =
                    ComposeText("Can't Add Same ID:{0} in Table:{1} Line:{2}",
                                {std::to_string(id), asset->file, std::to_string(line)});
                engine::Log::Error(message);
                problems.push_back(std::move(message));
                continue;
            }
            indexes.emplace(id, static_cast<int>(values.size()));
            values.push_back(row);
        }
    }
    return problems;
}

template <class T>
template <class Asset>
std::vector<std::string> Table<T>::Load(std::string_view path) {
    file.assign(path);
    std::vector<std::string> problems;
    const std::vector<std::string> names = TableAssetNames(Asset::Name);
    std::vector<Asset> assets;
    assets.reserve(names.size());
    for (const std::string& name : names) {
        const std::filesystem::path source = TextAssets::Find(name);
        const std::optional<std::string> text =
            source.empty() ? std::nullopt : TextAssets::ReadFile(source);
        if (!text) {
            std::string message =
                "Missing table asset " + name + " in " + TextAssets::Root().string();
            engine::Log::Error(message);
            problems.push_back(std::move(message));
            continue;
        }
        Asset& asset = assets.emplace_back();
        for (std::string& problem : asset.Load(*text, source.string()))
            problems.push_back(std::move(problem));
    }
    std::vector<const Table2<T>*> parts;
    for (const Asset& asset : assets)
        parts.push_back(&asset);
    for (std::string& problem : Fill(parts))
        problems.push_back(std::move(problem));
    return problems;
}

}  // namespace game
