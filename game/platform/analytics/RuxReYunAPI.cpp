/*
 * Builds the JSON body of each report and posts it from a coroutine. The public calls assemble the
 * body with Context, Body and BodyOf; Send turns it into text, Request finds or makes the
 * component, and Post sends the text and logs the outcome. Callers get nothing back: a missing
 * scene, an empty receiver setting or a failed request shows only in the log.
 */
#include "game/platform/analytics/RuxReYunAPI.h"

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/base/Log.h"
#include "engine/net/Http.h"
#include "engine/scene/Scene.h"
#include "game/platform/sdk/JsonText.h"
#include "game/platform/services/PlatformServices.h"

namespace game {
namespace {

using platform::Json;
using platform::TextOrNull;
using Text = RuxReYunAPI::Text;

// The device and the channel, then the call's own members in the order given.
Json Context(const Text& deviceid, const Text& channelid,
             std::initializer_list<std::pair<const char*, const Text&>> extra = {}) {
    Json context = Json::object();
    // Written even when the text is unset, so a call has the same members whatever its arguments.
    context["deviceid"] = TextOrNull(deviceid);
    context["channelid"] = TextOrNull(channelid);
    // The pairs refer to the caller's own arguments, which live until this call returns; the list
    // must not be kept longer.
    for (const auto& [name, value] : extra)
        context[name] = TextOrNull(value);
    return context;
}

// Install("a", "d", std::nullopt) gives appid "a" and a context with deviceid "d" and channelid
// null.
Json Body(const Text& appid, Json context) {
    Json body = Json::object();
    body["appid"] = TextOrNull(appid);
    body["context"] = std::move(context);
    return body;
}

// Puts who at the top level beside appid, not inside the context.
Json BodyOf(const Text& appid, Json context, const Text& who) {
    Json body = Body(appid, std::move(context));
    body["who"] = TextOrNull(who);
    return body;
}

}  // namespace

// Install and Startup use Body because they take no who: the member is absent from their reports,
// not null.
void RuxReYunAPI::Install(Text appid, Text deviceid, Text channelid) {
    Send("install", Body(appid, Context(deviceid, channelid)));
}

void RuxReYunAPI::Startup(Text appid, Text deviceid, Text channelid) {
    Send("startup", Body(appid, Context(deviceid, channelid)));
}

void RuxReYunAPI::Register(Text appid, Text deviceid, Text channelid, Text who) {
    Send("register", BodyOf(appid, Context(deviceid, channelid), who));
}

void RuxReYunAPI::Loggedin(Text appid, Text deviceid, Text channelid, Text who) {
    Send("loggedin", BodyOf(appid, Context(deviceid, channelid), who));
}

void RuxReYunAPI::Heartbeat(Text appid, Text deviceid, Text channelid, Text who) {
    Send("heartbeat", BodyOf(appid, Context(deviceid, channelid), who));
}

void RuxReYunAPI::Event(Text appid, Text deviceid, Text channelid, Text who, Text what) {
    Json body = BodyOf(appid, Context(deviceid, channelid), who);
    // The event name goes to the top level, whereas the extra members of Economy, Quest and
    // Payment go into the context.
    body["what"] = TextOrNull(what);
    Send("event", body);
}

void RuxReYunAPI::Economy(Text appid, Text deviceid, Text channelid, Text who, Text itemamount,
                          Text itemname, Text itemtotalprice) {
    Send("economy", BodyOf(appid,
                           Context(deviceid, channelid,
                                   {{"itemamount", itemamount},
                                    {"itemname", itemname},
                                    {"itemtotalprice", itemtotalprice}}),
                           who));
}

void RuxReYunAPI::Quest(Text appid, Text deviceid, Text channelid, Text who, Text questid,
                        Text queststatus, Text questtype) {
    Send("quest",
         BodyOf(appid,
                Context(
                    deviceid, channelid,
                    {{"questid", questid}, {"queststatus", queststatus}, {"questtype", questtype}}),
                who));
}

void RuxReYunAPI::Payment(Text appid, Text deviceid, Text channelid, Text who, Text currencyAmount,
                          Text currencytype, Text iapamount, Text iapname, Text paymenttype,
                          Text transactionid, Text virtualcoinamount) {
    // JSON names are case sensitive, so the capital in "currencyAmount" is part of the request and
    // differs from the lower-case names around it.
    Send("payment", BodyOf(appid,
                           Context(deviceid, channelid,
                                   {{"currencyAmount", currencyAmount},
                                    {"currencytype", currencytype},
                                    {"iapamount", iapamount},
                                    {"iapname", iapname},
                                    {"paymenttype", paymenttype},
                                    {"transactionid", transactionid},
                                    {"virtualcoinamount", virtualcoinamount}}),
                           who));
}

void RuxReYunAPI::Send(const std::string& pathName, const Json& body) {
    Request(pathName, platform::WriteJson(body));
}

void RuxReYunAPI::Request(const std::string& pathName, const std::string& json) {
    // The coroutine runs on the component, so without a scene there is nothing to run it and the
    // report is dropped.
    if (RuxReYunAPI* api = instance()) api->StartCoroutine(api->Post(pathName, json));
}

RuxReYunAPI* RuxReYunAPI::instance() {
    if (instance_) return instance_.get();
    engine::Scene* scene = engine::Scene::Current();
    if (!scene) {
        engine::Log::Error("RuxReYunAPI: no scene to live in; report dropped");
        return nullptr;
    }
    engine::GameObject& object = scene->CreateObject(std::string(kObjectName));
    instance_ = &object.AddComponent<RuxReYunAPI>();
    // Without this the object would go away with the scene it happened to be made in.
    object.setDontDestroyOnLoad(true);
    return instance_.get();
}

// Both texts are taken by value because the coroutine outlives its caller; references could dangle
// once it suspends.
engine::Routine RuxReYunAPI::Post(std::string pathName, std::string json) {
    // Logged before the receiver is checked, so the body can be read in the log even when nothing
    // is sent.
    engine::Log::Info(pathName + " = " + json);
    std::string base = platform::Settings().reyunBaseUrl;
    // kReceiverPath starts with a slash, so slashes at the end of the setting are cut: "host//"
    // becomes "host" and gives "host/receive/rest/install". A setting of slashes alone ends up
    // empty and counts as no receiver.
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    if (base.empty()) {
        engine::Log::Info("ReYun: no receiver set, " + pathName + " not sent");
        co_return;
    }
    engine::HttpRequestRef request =
        engine::Http::Post(base + std::string(kReceiverPath) + pathName, json, "application/json");
    const engine::HttpRequest* watched = request.get();  // kept alive by `request`
    co_await engine::wait::Until([watched] { return watched->isDone(); });
    if (request->failed()) {
        engine::Log::Error("ReYun " + pathName + ": " + request->error());
    } else {
        engine::Log::Info("ReYun " + pathName + ": " + platform::LoggedAnswer(request->text()));
    }
}

}  // namespace game
