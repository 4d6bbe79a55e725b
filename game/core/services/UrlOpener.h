#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "game/platform/net/WebAddress.h"

namespace game {

// Hands an address to the desktop's browser through xdg-open, started directly with the
// address as its one argument (no shell sees it). Two kinds pass: a web address, and the file
// URL of a page shipped in the game's data folder (an existing .html or .txt file inside it, as
// ShippedPageUrl writes it). Anything else is refused and logged. False when the address is
// refused or xdg-open cannot be started; `onFailure` runs then, and also, on the main loop,
// when xdg-open gives up within kFailureSeconds (no browser, no handler for the page).
bool OpenInBrowser(const std::string& url, std::function<void()> onFailure = {});
constexpr double kFailureSeconds = 10;

// OpenInBrowser that tells the player by a toast when the page cannot be opened.
void OpenInBrowserOrSay(const std::string& url);
constexpr std::string_view kCannotOpenToast = "无法打开页面";

// The file URL ("file:///...", every byte of the absolute path but letters, digits, "-._~" and
// "/" percent-encoded) of a page of the data folder such as "legal/privacy.html"; empty, with a
// log line, when the data folder holds no such file.
std::string ShippedPageUrl(std::string_view page);
constexpr std::string_view kUserAgreementPage = "legal/user-agreement.html";
constexpr std::string_view kPrivacyPolicyPage = "legal/privacy.html";

// The legal links that have no address set open the pages shipped in the data folder.
void UseShippedLegalPages();

}  // namespace game
