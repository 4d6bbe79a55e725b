/*
 * Gets app facts and app services from the Java host, with a substitute on the desktop. Calls that
 * act on something outside choose by OnPhone() between the Java method and quitting, opening a web
 * address or writing a log line. The fact readers other than channel() call Java without that test
 * and rely on JavaText and JavaInt to turn a call that is not done into "" or 0.
 */
#include "game/platform/sdk/RuxAppApi.h"

#include "engine/base/Log.h"
#include "engine/java/JavaBridge.h"
#include "game/platform/sdk/JavaValues.h"
#include "game/platform/services/PlatformServices.h"
#include "game/platform/services/Seams.h"

namespace game::Rux::APP {
namespace {

engine::JavaResult Call(const char* method) {
    return engine::JavaBridge::CallStatic(Api::kJavaClass, method);
}

}  // namespace

void Api::Quit() {
    if (platform::OnPhone())
        Call("Quit");
    else
        platform::QuitApp();
}

std::string Api::companyName() {
    return platform::JavaText(Call("CompanyName"));
}
std::string Api::productName() {
    return platform::JavaText(Call("ProductName"));
}
std::string Api::packageName() {
    return platform::JavaText(Call("PackageName"));
}
std::string Api::versionName() {
    return platform::JavaText(Call("VersionName"));
}

int Api::versionCode() {
    // An answer that is not a whole integer, such as "1.2", also gives 0, with an error line
    // naming APP.VersionCode.
    return platform::JavaInt(Call("VersionCode"), "APP.VersionCode");
}

std::string Api::channel() {
    // This test has to come first, since JavaText would turn a call that is not done into "". On
    // the phone such a call does give "", not "test".
    if (!platform::OnPhone()) return "test";
    return platform::JavaText(Call("Channel"));
}

// On the phone the Java host decides what page to show; the address in Settings is used only on
// the desktop.
void Api::UserAgreement() {
    if (platform::OnPhone())
        Call("UserAgreement");
    else
        platform::OpenUrl(platform::Settings().userAgreementUrl);
}

void Api::PrivacyPolicy() {
    if (platform::OnPhone())
        Call("PrivacyPolicy");
    else
        platform::OpenUrl(platform::Settings().privacyPolicyUrl);
}

}  // namespace game::Rux::APP

namespace game::rux::tools::hostkit {

void AppHelper::LoadUrl(const std::string& url) {
    if (platform::OnPhone())
        engine::JavaBridge::CallStatic(kJavaClass, "LoadUrl", {url});
    else
        platform::OpenUrl(url);
}

void AppHelper::StartUri(const std::string& uri, const std::string& packageName) {
    // The arguments are passed by position, the uri first and the package second.
    if (platform::OnPhone())
        engine::JavaBridge::CallStatic(kJavaClass, "StartUri", {uri, packageName});
    else
        engine::Log::Info("StartUri = " + uri + " in " + packageName);
}

void AppHelper::ShowToast(const std::string& text) {
    if (platform::OnPhone())
        engine::JavaBridge::CallStatic(kJavaClass, "ShowToast", {text});
    else
        engine::Log::Info("ShowToast = " + text);
}

}  // namespace game::rux::tools::hostkit
