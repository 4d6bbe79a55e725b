#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/data/BaseData.h"
#include "game/core/data/Table2.h"
#include "game/core/data/TableColumn.h"

namespace game {

// One piece template: its name among the road templates and its native size.
class gridresData : public BaseData {
  public:
    int id = 0;
    std::string name;
    int length = 0;
    int width = 0;

    int UID() const override { return id; }
    static const std::vector<TableColumn<gridresData>>& Columns();
};

// One road piece: a template, a direction (0 along +x, 1 along -z), a length and a width.
class gridData : public BaseData {
  public:
    int id = 0;
    int resId = 0;
    int dir = 0;
    int align = 0;
    int length = 0;
    int width = 0;
    int height = 0;
    float liftHeight = 0;
    int block = 0;

    // The template row of resId, or none; set by InitgridresData.
    const gridresData* m_gridresData = nullptr;
    void InitgridresData();

    int UID() const override { return id; }
    static const std::vector<TableColumn<gridData>>& Columns();
};

// One road group: up to 25 piece ids in order, 0 for an empty position.
class gridgroupData : public BaseData {
  public:
    static constexpr int kBlocks = 25;

    int id = 0;
    std::string level;
    std::string time;
    std::string showInEditor;
    std::string desc;
    std::array<int, kBlocks> block{};

    // The piece id at position n, 1 to 25.
    int Block(int n) const { return block[static_cast<size_t>(n - 1)]; }

    // The resolved pieces of the group, rebuilt by InitGrids.
    std::vector<gridData*> m_grids;
    // Rebuilds m_grids from the positions in order, skipping 0 and ids that name no piece.
    void InitGrids();

    int UID() const override { return id; }
    static const std::vector<TableColumn<gridgroupData>>& Columns();
};

// One road: up to 30 group ids in driving order, its reward, colours and top speed.
class roadData : public BaseData {
  public:
    static constexpr int kBlocks = 30;

    int ID = 0;
    int reward = 0;
    int diamonds = 0;
    int sceneColor = 0;
    int weather = 0;
    float speedmax = 0;
    std::array<int, kBlocks> block{};

    // The group id at position n, 1 to 30.
    int Block(int n) const { return block[static_cast<size_t>(n - 1)]; }

    int UID() const override { return ID; }
    static const std::vector<TableColumn<roadData>>& Columns();
};

// One scene colour scheme.
class scenecolorData : public BaseData {
  public:
    int id = 0;
    std::string texture;
    int R = 0;
    int G = 0;
    int B = 0;

    int UID() const override { return id; }
    // Writes "id-texture-R-G-B" to the log.
    void DebugInfo() const;
    static const std::vector<TableColumn<scenecolorData>>& Columns();
};

class gridDataObj : public Table2<gridData> {
  public:
    static constexpr std::string_view Name = "gridDataObj";
};
class gridgroupDataObj : public Table2<gridgroupData> {
  public:
    static constexpr std::string_view Name = "gridgroupDataObj";
};
class gridresDataObj : public Table2<gridresData> {
  public:
    static constexpr std::string_view Name = "gridresDataObj";
};
// Loaded from the three parts "roadDataObj1" to "roadDataObj3".
class roadDataObj : public Table2<roadData> {
  public:
    static constexpr std::string_view Name = "roadDataObj";
};
class scenecolorDataObj : public Table2<scenecolorData> {
  public:
    static constexpr std::string_view Name = "scenecolorDataObj";
};

}  // namespace game
