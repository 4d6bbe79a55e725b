#pragma once

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

// The members of a seam record by name, each with whether it is set. A member left unset answers
// its wrapper's default in silence, so a wire lost in the scene builder would only show as a
// feature that quietly does nothing; the scene's tests read these lists to hold every wire.
namespace game::platform {

struct SeamMember {
    std::string_view name;
    bool set = false;
};
using SeamMembers = std::vector<SeamMember>;

// One entry of a record's list.
template <class Function>
SeamMember Member(std::string_view name, const Function& member) {
    return {name, static_cast<bool>(member)};
}

// Whether a list names as many members as its record holds: every member of a seam record is a
// std::function, and they all have one size, so a member missing from the list shows here.
template <class Record>
bool ListsEveryMember(const SeamMembers& members) {
    return members.size() * sizeof(std::function<void()>) == sizeof(Record);
}

}  // namespace game::platform
