/*
 * Sends purchase requests to the SDK and reads its order lists back. On the phone, Send registers
 * the request's handler table and puts the new id into the JSON as "cbi", through which the Java
 * answer finds its handlers. QueryAll sets an adapter in between, so that the caller's handlers
 * get a ParamList instead of text. Without the SDK, Purchase runs Reward directly, while QueryAll
 * and Consume only log.
 */
#include "game/platform/sdk/RuxIapApi.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/java/JavaBridge.h"
#include "game/platform/sdk/JavaValues.h"
#include "game/platform/sdk/JsonText.h"
#include "game/platform/sdk/RuxCallbackManager.h"
#include "game/platform/services/PlatformServices.h"

namespace game::Rux::IAP {
namespace {

using platform::Json;
using platform::JsonError;

// The table is registered before the Java call, so that even an immediate answer finds it. Each
// send registers again: a request sent twice has two ids for its table.
void Send(const char* method, Param& request) {
    std::string cbi = CallbackManager::Set(request.cbi);
    engine::JavaBridge::CallStatic(Api::kJavaClass, method, {Api::ToJson(request, cbi)});
}

void LogCall(const char* method) {
    engine::Log::Info(std::string("IAP.") + method);
}

engine::DateTime ReadDate(const Json& order) {
    auto it = order.find("date");
    if (it == order.end() || !it->is_string()) throw JsonError("order.date is not a tick text");
    const std::string& text = it->get_ref<const std::string&>();
    std::int64_t ticks = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), ticks);
    // from_chars alone would take "-0" as 0, hence the separate sign test. It also stops quietly
    // at the first non-digit, so "12x" is caught only by comparing the end pointer.
    if (text.empty() || text[0] == '-' || error != std::errc() ||
        end != text.data() + text.size() || !engine::DateTime::IsValidTicks(ticks))
        throw JsonError("order.date is not a tick text: " + text);
    return engine::DateTime(ticks);
}

// An absent or null flag reads as false, but another type, such as 1 or "true", is an error.
bool ReadBool(const Json& object, const char* key) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return false;
    if (!it->is_boolean()) throw JsonError(std::string("product.") + key + " is not a bool");
    return it->get<bool>();
}

// The result refers into the given record and is valid only as long as that record lives.
const Json& Member(const Json& record, const char* key) {
    auto it = record.find(key);
    if (it == record.end() || !it->is_object())
        throw JsonError(std::string(key) + " is not an object");
    return *it;
}

// Both "product" and "order" must be objects and the date must be readable, while an absent price
// or flag falls back to its default. The "cbi" of the answer is not read: the Param returned has
// its own new table, not the one of the query.
Param ReadRecord(const Json& record) {
    if (!record.is_object()) throw JsonError("a purchase record is not an object");
    const Json& product = Member(record, "product");
    const Json& order = Member(record, "order");
    Param param;
    param.product.id = platform::OptionalText(product, "id");
    param.product.name = platform::OptionalText(product, "name");
    param.product.description = platform::OptionalText(product, "description");
    if (auto it = product.find("price"); it != product.end() && !it->is_null())
        param.product.price = platform::JsonFloat(*it);
    param.product.restore = ReadBool(product, "restore");
    param.product.subs = ReadBool(product, "subs");
    param.order.id = platform::OptionalText(order, "id");
    param.order.date = ReadDate(order);
    return param;
}

}  // namespace

// The handler table cannot travel as JSON, so only its id does. The date goes out as decimal tick
// text, the form ReadDate expects back; an unset date is "0".
std::string Api::ToJson(const Param& request, const std::string& cbi) {
    Json product;
    product["id"] = platform::TextOrNull(request.product.id);
    product["name"] = platform::TextOrNull(request.product.name);
    product["description"] = platform::TextOrNull(request.product.description);
    product["price"] = platform::FloatJson(request.product.price);
    product["restore"] = request.product.restore;
    product["subs"] = request.product.subs;
    Json order;
    order["id"] = platform::TextOrNull(request.order.id);
    order["date"] = std::to_string(request.order.date.Ticks());
    Json json;
    json["cbi"] = cbi;
    json["product"] = std::move(product);
    json["order"] = std::move(order);
    return platform::WriteJson(json);
}

// One unreadable record fails the whole answer: the exception leaves before the list is returned,
// so no caller sees part of it.
ParamList Api::ReadPurchaseList(std::string_view text) {
    Json json = platform::ParseJson(text);
    if (!json.is_array()) throw JsonError("a purchase query answer is not a list");
    ParamList list;
    list.reserve(json.size());
    for (const Json& record : json)
        list.push_back(ReadRecord(record));
    return list;
}

// In the fallback Reward runs before this call returns, so handlers must be registered beforehand.
// The local copy of the pointer keeps the table alive even if a handler replaces request.cbi.
void Api::Purchase(Param& request) {
    LogCall("Purchase");
    if (platform::OnPhone()) {
        Send("Purchase", request);
        return;
    }
    // Every purchase succeeds where there is no payment service.
    if (std::shared_ptr<Rux::CallbackInfo> table = request.cbi) table->Run(EventType::Reward);
}

void Api::QueryAll(Param& request) {
    LogCall("QueryAll");
    if (!platform::OnPhone()) return;
    // The adapter needs a table to sit in, so a request without one gets an empty table.
    if (!request.cbi) request.cbi = std::make_shared<Rux::CallbackInfo>();
    // The caller's list handlers move to a copy; the registered table gets a text adapter that
    // reads the answer and runs them with the records.
    std::shared_ptr<Rux::CallbackInfo> listHandlers = request.cbi->Clone();
    // The adapter captures the copy because capturing the request's own table would make that
    // table own itself and never be freed. Only handlers present at the time of the copy get the
    // records, so they must be set before QueryAll.
    request.cbi->Set<std::string>(EventType::Complete, [listHandlers](const std::string& answer) {
        ParamList list = ReadPurchaseList(answer);
        listHandlers->Run(EventType::Complete, list);
    });
    Send("QueryAll", request);
}

void Api::Consume(Param& request) {
    LogCall("Consume");
    if (platform::OnPhone()) Send("Consume", request);
}

bool Api::exist() {
    if (!platform::OnPhone()) return platform::RandomBool();
    return platform::JavaBool(engine::JavaBridge::CallStatic(kJavaClass, "Exist"), "IAP.Exist");
}

}  // namespace game::Rux::IAP
