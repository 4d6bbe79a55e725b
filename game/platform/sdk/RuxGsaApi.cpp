/*
 * Turns an analytics record into JSON text and passes it to the Java side, or to the log where
 * there is none. The public senders differ only in the method name they give to Send, which logs
 * the call, builds the JSON and picks the target. Nothing is stored between calls, and no result
 * comes back.
 */
#include "game/platform/sdk/RuxGsaApi.h"

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/java/JavaBridge.h"
#include "game/platform/sdk/JsonText.h"
#include "game/platform/services/PlatformServices.h"

namespace game::Rux::GSA {
namespace {

// The method text is the name called on the Java class, so it has to match the Java method
// exactly.
void Send(const char* method, const Param& record) {
    engine::Log::Info(std::string("GSA.") + method);
    std::string json = Api::ToJson(record);
    if (platform::OnPhone())
        engine::JavaBridge::CallStatic(Api::kJavaClass, method, {std::move(json)});
    else
        engine::Log::Info(json);
}

}  // namespace

// Every field is written, defaults included: a record with only the id "a" still carries an empty
// "dic" and zero numbers.
std::string Api::ToJson(const Param& record) {
    platform::Json json;
    json["id"] = platform::TextOrNull(record.id);
    // Starts as an explicit object because a default Json is null, which is what an empty
    // record.dic would otherwise send.
    platform::Json dic = platform::Json::object();
    for (const auto& [key, value] : record.dic)
        dic[key] = value;
    json["dic"] = std::move(dic);
    json["cash"] = platform::FloatJson(record.cash);
    json["coin"] = platform::FloatJson(record.coin);
    json["amount"] = record.amount;
    json["price"] = platform::FloatJson(record.price);
    json["source"] = record.source;
    return platform::WriteJson(json);
}

void Api::Event(const Param& record) {
    Send("Event", record);
}
void Api::EventBegin(const Param& record) {
    Send("EventBegin", record);
}
void Api::EventEnd(const Param& record) {
    Send("EventEnd", record);
}
void Api::PageBegin(const Param& record) {
    Send("PageBegin", record);
}
void Api::PageEnd(const Param& record) {
    Send("PageEnd", record);
}
void Api::LevelStart(const Param& record) {
    Send("LevelStart", record);
}
void Api::LevelFinish(const Param& record) {
    Send("LevelFinish", record);
}
void Api::LevelFail(const Param& record) {
    Send("LevelFail", record);
}
void Api::Pay(const Param& record) {
    Send("Pay", record);
}
void Api::Buy(const Param& record) {
    Send("Buy", record);
}
void Api::Use(const Param& record) {
    Send("Use", record);
}
void Api::Bonus(const Param& record) {
    Send("Bonus", record);
}

}  // namespace game::Rux::GSA
