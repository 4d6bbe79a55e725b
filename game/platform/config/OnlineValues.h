#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "game/platform/sdk/JsonText.h"

namespace game::platform {

// The online parameters of the remote configuration as one record: a JSON list of objects
// {"key": name, "value": text or number}, merged by name (a later duplicate wins). Records
// read from it (RuxCfg::GetOnlineParam) match their field names regardless of letter case.
class OnlineValues {
  public:
    // Throws JsonError when the text is not a list of objects that each hold a text `key`.
    static OnlineValues Read(std::string_view listText);

    // The value of that name as text (a number in its JSON form); nothing when the name is
    // absent or its value null. Throws JsonError for an object or a list, which fit no field.
    std::optional<std::string> Text(std::string_view name) const;

  private:
    // Lower-case name -> value; kept apart so that the header needs no complete JSON type.
    struct Values;
    std::shared_ptr<const Values> values_;
};

}  // namespace game::platform
