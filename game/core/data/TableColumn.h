#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "game/core/data/CellParse.h"

namespace game {

// One public field of a row type, as the table text names it: the column name, the field's
// type and where the field lives in a row. Row types list their columns once; the text reader
// matches them to the header by name.
template <class Row>
class TableColumn {
  public:
    template <class V>
    TableColumn(std::string name, V Row::*field)
        : name_(std::move(name)), typeName_(TypeName<V>()), parse_(&Parse<V>) {
        const Row probe{};
        offset_ = OffsetOf(probe, &(probe.*field));
    }

    // A field that is one element of an array (the numbered link columns of the road tables).
    template <class V, std::size_t N>
    TableColumn(std::string name, std::array<V, N> Row::*field, std::size_t index)
        : name_(std::move(name)), typeName_(TypeName<V>()), parse_(&Parse<V>) {
        const Row probe{};
        offset_ = OffsetOf(probe, &(probe.*field)[index]);
    }

    const std::string& Name() const { return name_; }
    // The field as its type and name, as in "int id".
    std::string Describe() const { return std::string(typeName_) + " " + name_; }
    // Converts the cell into the field; on failure the field keeps its value and the reason
    // is returned (null on success).
    const char* Assign(Row& row, std::string_view cell) const {
        return parse_(cell, reinterpret_cast<char*>(&row) + offset_);
    }

  private:
    template <class V>
    static const char* Parse(std::string_view cell, void* field) {
        return ParseCell(cell, *static_cast<V*>(field));
    }
    // Where the field lives within a row, found once on a probe row so that assigning a cell
    // costs one plain call.
    static std::size_t OffsetOf(const Row& row, const void* field) {
        return static_cast<std::size_t>(reinterpret_cast<const char*>(field) -
                                        reinterpret_cast<const char*>(&row));
    }
    template <class V>
    static constexpr std::string_view TypeName() {
        if constexpr (std::is_same_v<V, int>) return "int";
        if constexpr (std::is_same_v<V, float>) return "float";
        if constexpr (std::is_same_v<V, double>) return "double";
        if constexpr (std::is_same_v<V, bool>) return "bool";
        if constexpr (std::is_same_v<V, std::string>) return "string";
    }

    std::string name_;
    std::string_view typeName_;
    const char* (*parse_)(std::string_view, void*);
    std::size_t offset_ = 0;
};

}  // namespace game
