/*
 * Opens a link in the player's browser by starting xdg-open as a child process and watching how it
 * ends. OpenInBrowser checks the address, spawns the program without waiting, and leaves the child
 * to Watch, which polls it from a repeating timer. ShippedPageUrl writes the file URLs that
 * DecodePath reads back; both rest on Plain, so they must change together. While the timer step
 * stands still, no child is reaped and no late failure is told.
 */
#include "game/core/services/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <memory>
#include <optional>

#include "engine/base/Log.h"
#include "game/core/data/TextAssets.h"
#include "game/core/services/TimerManager.h"
#include "game/core/ui/TipManager.h"
#include "game/platform/services/PlatformServices.h"

// POSIX leaves it to the program to declare environ; passing it on gives xdg-open the game's own
// environment.
extern char** environ;

namespace game {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kFileScheme = "file://";
constexpr double kPollSeconds = 0.25;

bool Plain(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~' || c == '/';
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The path of a percent-encoded URL path; nothing when a byte stands there unencoded that
// ShippedPageUrl would have encoded, or an escape is broken.
std::optional<std::string> DecodePath(std::string_view encoded) {
    std::string out;
    for (size_t i = 0; i < encoded.size(); ++i) {
        const char c = encoded[i];
        if (c != '%') {
            if (!Plain(static_cast<unsigned char>(c))) return std::nullopt;
            out += c;
            continue;
        }
        // Both digits must be there: "%4" at the end is refused, while "%E4" gives 14 * 16 + 4 =
        // 228.
        if (i + 2 >= encoded.size()) return std::nullopt;
        const int hi = HexDigit(encoded[i + 1]), lo = HexDigit(encoded[i + 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    return out;
}

// Whether the URL is the file URL of a page inside the data folder: an existing .html or .txt
// file whose real path (links followed) lies under the folder's real path.
bool IsShippedPage(std::string_view url) {
    if (!url.starts_with(kFileScheme)) return false;
    const std::optional<std::string> path = DecodePath(url.substr(kFileScheme.size()));
    if (!path || path->empty() || path->front() != '/') return false;
    std::error_code error;
    const fs::path real = fs::canonical(*path, error);
    if (error) return false;
    const fs::path root = fs::canonical(TextAssets::Root(), error);
    if (error) return false;
    // With a root of /g/data, /g/data/legal/a.html gives legal/a.html, and /g/data2/a.html gives
    // ../data2/a.html, which a plain prefix comparison would let in.
    const fs::path inside = real.lexically_relative(root);
    if (inside.empty() || *inside.begin() == "..") return false;
    const std::string extension = real.extension().string();
    return (extension == ".html" || extension == ".txt") && fs::is_regular_file(real, error);
}

// Reaps the opener on the main loop. It fails when it ends with an error within
// kFailureSeconds; a later end is a browser the opener waited for, closed by the player.
void Watch(pid_t pid, const std::string& url, std::function<void()> onFailure) {
    // A pid is not given out again before its process is reaped, so two openers still running
    // never share a key.
    const std::string key = "UrlOpener" + std::to_string(pid);
    auto polls = std::make_shared<int>(0);
    TimerManager::AddTimerRepeat(
        key, kPollSeconds, [pid, key, url, polls, onFailure](const TimerArgs&) {
            ++*polls;
            int status = 0;
            const pid_t ended = waitpid(pid, &status, WNOHANG);
            if (ended == 0) return;
            TimerManager::Destroy(key);
            // Polls are counted, not clock time: the 40th, at 40 * 0.25 = 10 seconds, can still
            // report a failure, the 41st cannot. A negative result brings no exit status to judge.
            if (ended < 0 || *polls * kPollSeconds > kFailureSeconds) return;
            const bool failed =
                WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) != 0);
            if (!failed) return;
            engine::Log::Error("xdg-open could not open " + engine::LogText(url) + ": exit " +
                               std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1));
            if (onFailure) onFailure();
        });
}

}  // namespace

bool OpenInBrowser(const std::string& url, std::function<void()> onFailure) {
    // Runs onFailure before OpenInBrowser returns. Holding it by reference works because it is
    // moved away only after the last use of this lambda.
    auto fail = [&onFailure] {
        if (onFailure) onFailure();
        return false;
    };
    if (!IsWebAddress(url) && !IsShippedPage(url)) {
        engine::Log::Warning(
            "not opening a link that is neither a web address nor a page of "
            "the data folder: " +
            engine::LogText(url));
        return fail();
    }
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // The error number is the return value itself; errno is not the place to look.
    int error = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (error != 0) {
        engine::Log::Error("could not start xdg-open for " + engine::LogText(url) + ": error " +
                           std::to_string(error));
        return fail();
    }
    Watch(pid, url, std::move(onFailure));
    return true;
}

void OpenInBrowserOrSay(const std::string& url) {
    // The callback covers a refusal, a failed start and an early error exit, so the result is not
    // needed.
    OpenInBrowser(url, [] { TipManager::Toast(kCannotOpenToast); });
}

std::string ShippedPageUrl(std::string_view page) {
    std::error_code error;
    const fs::path path = fs::absolute(TextAssets::Root() / page, error).lexically_normal();
    if (error || !fs::is_regular_file(path, error)) {
        engine::Log::Error("no page " + std::string(page) + " in the data folder " +
                           TextAssets::Root().string());
        return {};
    }
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string url(kFileScheme);
    // Unsigned, as a byte above 127 held in a negative char would index kHex out of range. A
    // space, 0x20, becomes "%20".
    for (unsigned char c : path.string()) {
        if (Plain(c)) {
            url += static_cast<char>(c);
        } else {
            url += '%';
            url += kHex[c >> 4];
            url += kHex[c & 15];
        }
    }
    return url;
}

void UseShippedLegalPages() {
    platform::PlatformSettings& settings = platform::Settings();
    // An address already set wins, and a missing page leaves the setting empty.
    if (settings.userAgreementUrl.empty())
        settings.userAgreementUrl = ShippedPageUrl(kUserAgreementPage);
    if (settings.privacyPolicyUrl.empty())
        settings.privacyPolicyUrl = ShippedPageUrl(kPrivacyPolicyPage);
}

}  // namespace game
