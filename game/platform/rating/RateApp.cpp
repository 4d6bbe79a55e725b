/*
 * Finds the app store that belongs to the player's distribution channel and sends the player to
 * the game's page there. RateGame joins the pieces: StoreLink builds the address from the bundle
 * identifier, and MarketOf looks up the channel in the table of marketMap to name the store app
 * that should open it. The table is built once and not changed afterwards, so references to its
 * rows stay valid while the program runs.
 */
#include "game/platform/rating/RateApp.h"

#include "engine/base/Log.h"
#include "game/platform/sdk/RuxApp.h"
#include "game/platform/sdk/RuxAppApi.h"
#include "game/platform/services/PlatformServices.h"

namespace game {

const std::map<std::string, RateApp::MarketInfo, std::less<>>& RateApp::marketMap() {
    static const std::map<std::string, MarketInfo, std::less<>> table = [] {
        std::map<std::string, MarketInfo, std::less<>> m;
        auto add = [&m](const char* channel, const char* name, const char* package) {
            m[channel] = MarketInfo{name, package, ""};
        };
        // MarketOf falls back to this row without checking that it was found, so it must stay in
        // the table. Its empty package leaves the choice of store app open.
        add("unknown", "未知", "");
        add("google", "Google Play商店", "com.android.vending");
        add("oppo", "OPPO软件商店", "com.oppo.market");
        add("vivo", "VIVO应用商店", "com.bbk.appstore");
        add("huawei", "华为应用市场", "com.huawei.appmarket");
        add("meizu", "魅族游戏中心", "com.meizu.flyme.gamecenter");
        add("jinli", "金立软件商店", "com.gionee.aora.market");
        add("lenovo", "联想应用中心", "com.lenovo.leos.appstore");
        add("coolpad", "酷派应用商店", "com.yulong.android.coolmart");
        add("yyb", "应用宝", "com.tencent.android.qqdownloader");
        add("qihoo", "360手机助手", "com.qihoo.appstore");
        add("xiaomi", "小米应用商店", "com.xiaomi.market");
        add("xiaomiGame", "小米游戏中心", "com.xiaomi.gamecenter");
        add("4399", "4399游戏盒", "com.m4399.gamecenter");
        add("jiuyou", "九游", "cn.ninegame.gamemanager");
        add("baidu", "百度手机助手", "com.baidu.appsearch");
        add("nby", "努比亚应用中心", "cn.nubia.neostore");
        add("samsung", "三星应用商店", "com.sec.android.app.samsungapps");
        add("taptap", "TapTap", "com.taptap");
        add("haoyou", "好游快爆", "com.xmcy.hykb");
        add("xiaoqi", "小7手游中心", "com.smwl.x7center");
        add("youyi", "优亿市场", "com.eoemobile.netmarket");
        add("sougou", "搜狗手机助手", "com.sogou.androidtool");
        add("anzhi", "安智市场", "cn.goapk.market");
        add("ppzs", "PP助手", "com.pp.assistant");
        add("mmy", "木蚂蚁市场", "com.mumayi.market.ui");
        add("dangle", "当乐", "com.diguayouxi");
        add("cczs", "虫虫助手", "com.lion.market");
        add("guopan", "果盘游戏", "com.flamingo.gpgame");
        add("yyh", "应用汇", "com.yingyonghui.market");
        add("mzw", "拇指玩", "com.muzhiwan.market");
        add("tongbu", "同步推", "com.tongbu.tui");
        add("yiwan", "益玩手游中心", "com.cw.ywsyzx");
        add("zhongxing", "中兴应用商店", "zte.com.market");
        // A second channel name of the same store.
        m["baidu2"] = m["baidu"];
        return m;
    }();
    return table;
}

const RateApp::MarketInfo& RateApp::MarketOf(std::string_view channel) {
    const auto& table = marketMap();
    // The name must match exactly, letter case included. The table's std::less<> lets the search
    // take a string_view without building a string.
    auto it = table.find(channel);
    if (it != table.end()) return it->second;
    engine::Log::Warning("RateApp: no store for channel \"" + std::string(channel) +
                         "\", any store app may open the link");
    return table.find("unknown")->second;
}

std::string RateApp::StoreLink(std::string_view bundleId) {
    return "market://details?id=" + std::string(bundleId);
}

void RateApp::RateGame() {
    const std::string channel = RuxApp::channel();
    // Store apps exist only on the phone, so elsewhere the call ends with the log line and the
    // table is not consulted.
    if (!platform::OnPhone()) {
        engine::Log::Info("RateGame:" + channel);
        return;
    }
    rux::tools::hostkit::AppHelper::StartUri(StoreLink(platform::Settings().bundleIdentifier),
                                             MarketOf(channel).marketPackageName);
}

}  // namespace game
