#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"

namespace game {

// The player's display name ("PlayerName") and the names of the AI opponents: list names from
// the name asset, plus generated "玩家" names; and the check of a name against the list of
// sensitive words. The lists are read when the component is created and kept for the run.
class NameCreater : public engine::Component {
  public:
    // The text assets: names one per line, sensitive words separated by ",". Loaded from the
    // game's text assets at creation unless the texts have been given already.
    std::string nameAsset = "NameList.txt";
    std::string sensitiveAsset = "SensitiveWords.txt";
    std::string nameText;
    std::string sensitiveText;

    static std::vector<std::string> nameList;
    static std::vector<std::string> sensitiveList;

    static constexpr std::string_view kDefaultName = "高手请改名";
    static constexpr std::string_view kGeneratedPrefix = "玩家";

    void Awake() override;

    // Fills both lists from the texts. Line ends may be LF or CRLF; blank pieces are skipped.
    static void ReadLists(std::string_view names, std::string_view sensitive);

    // The stored name; an empty one is replaced (and stored) by the default.
    static std::string GetPlayerName();
    static void SetPlayerName(std::string_view name);
    // `count` opponent names: first count - randompercent distinct list names (the player's
    // name taken out of the list for the run), then randompercent distinct "玩家" names with a
    // number from 10000 to 99998 other than the player's own. Fewer list names when the list
    // runs short (logged).
    static std::vector<std::string> GetName(int count, int randompercent);
    // True when the name, blanks removed, contains a sensitive word (logged).
    static bool CheckInSensitiveList(std::string_view name);
};

// Characters (code points) of a UTF-8 text.
size_t CountCharacters(std::string_view text);

}  // namespace game
