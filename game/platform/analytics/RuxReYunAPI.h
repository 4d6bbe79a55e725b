#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/platform/sdk/JsonText.h"

namespace game {

// Reports to the ReYun REST receiver, past the SDK: every call POSTs one compact JSON object,
// members in a fixed order, to the receiver's "/receive/rest/" + the call's name. The reply is
// only logged; nothing waits for it or retries. The receiver is a setting
// (platform::Settings().reyunBaseUrl); while it is empty the reports go to the log alone.
// The requests run as routines of the persistent object "RuxReYunAPI", made on first use.
class RuxReYunAPI : public engine::Component {
  public:
    static constexpr std::string_view kObjectName = "RuxReYunAPI";
    static constexpr std::string_view kReceiverPath = "/receive/rest/";
    // A text argument; none is written as JSON null.
    using Text = std::optional<std::string>;

    static void Install(Text appid, Text deviceid, Text channelid);
    static void Startup(Text appid, Text deviceid, Text channelid);
    static void Register(Text appid, Text deviceid, Text channelid, Text who);
    static void Loggedin(Text appid, Text deviceid, Text channelid, Text who);
    static void Heartbeat(Text appid, Text deviceid, Text channelid, Text who);
    static void Event(Text appid, Text deviceid, Text channelid, Text who, Text what);
    static void Economy(Text appid, Text deviceid, Text channelid, Text who, Text itemamount,
                        Text itemname, Text itemtotalprice);
    static void Quest(Text appid, Text deviceid, Text channelid, Text who, Text questid,
                      Text queststatus, Text questtype);
    static void Payment(Text appid, Text deviceid, Text channelid, Text who, Text currencyAmount,
                        Text currencytype, Text iapamount, Text iapname, Text paymenttype,
                        Text transactionid, Text virtualcoinamount);

    static void Send(const std::string& pathName, const platform::Json& body);
    static void Request(const std::string& pathName, const std::string& json);
    // The component, made (persistent, in the current scene) when none is held or it died; null
    // (logged) when there is no scene.
    static RuxReYunAPI* instance();

  private:
    engine::Routine Post(std::string pathName, std::string json);

    static inline engine::Ref<RuxReYunAPI> instance_;
};

}  // namespace game
