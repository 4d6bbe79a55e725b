#pragma once

#include <string>

namespace game::Rux::APP {

// App facts and app services of the SDK (Java class rux.APP.ExApi).
class Api {
  public:
    static constexpr const char* kJavaClass = "rux.APP.ExApi";

    // Ends the app; where the SDK is absent the desktop program quits.
    static void Quit();
    static std::string companyName();  // fallback: ""
    static std::string productName();  // fallback: ""
    static std::string packageName();  // fallback: ""
    static std::string versionName();  // fallback: ""
    static int versionCode();          // fallback: 0
    // The distribution channel ("huawei", "oppo", "4399", ...); "test" where the SDK is absent.
    static std::string channel();
    // The legal pages; where the SDK is absent they open the configured web pages.
    static void UserAgreement();
    static void PrivacyPolicy();
};

}  // namespace game::Rux::APP

namespace game::rux::tools::hostkit {

// Helpers of the app's Java host (Java class rux.tools.hostkit.AppHelper).
class AppHelper {
  public:
    static constexpr const char* kJavaClass = "rux.tools.hostkit.AppHelper";

    // Opens a web address outside the app; where the SDK is absent, in the system browser.
    static void LoadUrl(const std::string& url);
    // Opens `uri` in the app `packageName` (a store app); where the SDK is absent it is logged.
    static void StartUri(const std::string& uri, const std::string& packageName);
    // A short system toast; where the SDK is absent it is logged.
    static void ShowToast(const std::string& text);
};

}  // namespace game::rux::tools::hostkit
