/*
 * Checks an address by its text alone; the scheme must be in lower case.
 */
#include "game/platform/net/WebAddress.h"

namespace game {

bool IsWebAddress(std::string_view url) {
    std::string_view rest;
    if (url.starts_with("https://")) {
        rest = url.substr(8);
    } else if (url.starts_with("http://")) {
        rest = url.substr(7);
    } else {
        return false;
    }
    if (rest.empty() || rest.front() == '/') return false;
    for (unsigned char c : url)
        if (c <= ' ' || c == 0x7F) return false;
    return true;
}

}  // namespace game
