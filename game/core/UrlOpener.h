#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace game {

// Opens a web address; true when the request was handed on.
using UrlOpener = std::function<bool(const std::string& url)>;

// Whether the address is one the browser may be asked for: http or https, a host, and no
// blanks or control characters.
bool IsWebAddress(std::string_view url);

// Hands a web address to the desktop's browser through xdg-open, started directly with the
// address as its one argument (no shell sees it). Anything but a web address is refused and
// logged.
bool OpenInBrowser(const std::string& url);

// The addresses of the user agreement and privacy policy pages, read from the data folder's
// "LegalLinks.txt" ("key=address" lines); the built-in addresses stand in for missing or
// unusable ones.
struct LegalLinks {
    std::string userAgreement = "https://zorvan.example.com/legal/user-agreement.html";
    std::string privacyPolicy = "https://zorvan.example.com/legal/privacy-policy.html";

    static LegalLinks Parse(std::string_view text);
    static const LegalLinks& Current();
};

}  // namespace game
