/*
 * Binds the text columns of the road tables to their row fields and turns ids between tables into
 * pointers. InitGrids looks up the pieces of a group, and each piece found then looks up its
 * template, so the piece and template tables must be filled before it runs. The pointers do not
 * own their rows, so refilling those tables calls for resolving again.
 */
#include "game/core/data/RoadTables.h"

#include "engine/base/Log.h"
#include "game/core/data/Table.h"

namespace game {
namespace {

// Column names count from 1 while the array counts from 0: i = 0 binds "block1" and, with N = 25,
// i = 24 binds "block25".
template <class Row, size_t N>
void AddBlockColumns(std::vector<TableColumn<Row>>& columns, std::array<int, N> Row::*blocks) {
    for (size_t i = 0; i < N; ++i)
        columns.emplace_back("block" + std::to_string(i + 1), blocks, i);
}

}  // namespace

const std::vector<TableColumn<gridresData>>& gridresData::Columns() {
    using R = gridresData;
    static const std::vector<TableColumn<R>> columns = {
        {"id", &R::id}, {"name", &R::name}, {"length", &R::length}, {"width", &R::width}};
    return columns;
}

void gridData::InitgridresData() {
    // Find gives null when no template has this resId, so readers must check the pointer.
    m_gridresData = Table<gridresData>::Find(resId);
}

const std::vector<TableColumn<gridData>>& gridData::Columns() {
    using R = gridData;
    static const std::vector<TableColumn<R>> columns = {
        {"id", &R::id},         {"resId", &R::resId},           {"dir", &R::dir},
        {"align", &R::align},   {"length", &R::length},         {"width", &R::width},
        {"height", &R::height}, {"liftHeight", &R::liftHeight}, {"block", &R::block}};
    return columns;
}

void gridgroupData::InitGrids() {
    // Starting empty keeps a second call from listing the pieces twice.
    m_grids.clear();
    for (int n = 1; n <= kBlocks; ++n) {
        const int pieceId = Block(n);
        if (pieceId == 0) continue;
        gridData* piece = Table<gridData>::Find(pieceId);
        if (piece == nullptr) continue;
        piece->InitgridresData();
        // Skipped positions leave no gap: ids 7, 0, 9 give two entries, so an index here is not
        // the block position.
        m_grids.push_back(piece);
    }
}

const std::vector<TableColumn<gridgroupData>>& gridgroupData::Columns() {
    using R = gridgroupData;
    // The lambda appends the block columns before the list becomes const.
    static const std::vector<TableColumn<R>> columns = [] {
        std::vector<TableColumn<R>> list = {{"id", &R::id},
                                            {"level", &R::level},
                                            {"time", &R::time},
                                            {"showInEditor", &R::showInEditor},
                                            {"desc", &R::desc}};
        AddBlockColumns(list, &R::block);
        return list;
    }();
    return columns;
}

const std::vector<TableColumn<roadData>>& roadData::Columns() {
    using R = roadData;
    static const std::vector<TableColumn<R>> columns = [] {
        std::vector<TableColumn<R>> list = {{"ID", &R::ID},
                                            {"reward", &R::reward},
                                            {"diamonds", &R::diamonds},
                                            {"sceneColor", &R::sceneColor},
                                            {"weather", &R::weather},
                                            {"speedmax", &R::speedmax}};
        AddBlockColumns(list, &R::block);
        return list;
    }();
    return columns;
}

const std::vector<TableColumn<scenecolorData>>& scenecolorData::Columns() {
    using R = scenecolorData;
    // The local alias hides the field R, so R::R names that field of scenecolorData.
    static const std::vector<TableColumn<R>> columns = {
        {"id", &R::id}, {"texture", &R::texture}, {"R", &R::R}, {"G", &R::G}, {"B", &R::B}};
    return columns;
}

void scenecolorData::DebugInfo() const {
    engine::Log::Info(std::to_string(id) + "-" + texture + "-" + std::to_string(R) + "-" +
                      std::to_string(G) + "-" + std::to_string(B));
}

}  // namespace game
