// Shared set-up of the goddess and offer tests: the battle scene with a scripted host whose video
// is ready and whose network is up, rolls fixed to one value, look-ups of the goddess, the dialog
// slot, the drops and the notices, the feed fed by hand, and the host calls made.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/HttpClient.h"
#include "engine/platform/OpenUrl.h"
#include "engine/text/Label.h"
#include "host/HostMethods.h"
#include "host/ScriptedHost.h"
#include "screens/battle/Coin.h"
#include "screens/battle/Diamond.h"
#include "screens/battle/Goddess.h"
#include "screens/common/Modal.h"
#include "services/VaruAdManager.h"
#include "tests/screens/battle/GameTestSupport.h"

class OffersTest : public BattleTest {
protected:
    static constexpr const char* kVideoNotReady =
        "動画が読み込めませんでした。\nしばらく時間をおいてからお試し下さい。";

    OffersTest() {
        host.answer(hostmethod::isPreparedMovie, true);
        host.answer(hostmethod::isNetworkConnected, true);
        eng::clearOpenedUrls();
    }
    ~OffersTest() override {
        // The feed manager lives for the process: leave it with a popup that is never due.
        if (fedPopup) feed(R"({"popup": {"version": 0, "ignore_version": ""}})");
    }

    // Every roll answers `value` from now on.
    static void rollAlways(uint32_t value) {
        ModelRandom::setNextSource([value] { return value; });
    }

    // The goddess of an area with video offers, past her first visit's help story.
    void preparePrizes(int area = 30) {
        model->setArea(area);
        model->setShowHelp(9);
    }

    Goddess* spawn() {
        game->spawnGoddess();
        return goddess();
    }
    Goddess* goddess() const { return dynamic_cast<Goddess*>(at(tag::Goddess)); }
    Modal* dialog() const { return dynamic_cast<Modal*>(at(tag::DialogSlot)); }
    // The prize window sits on the scene, beside the battle scene's layer.
    Modal* sceneDialog() const { return dynamic_cast<Modal*>(app.scene()->getChildByTag(tag::DialogSlot)); }

    // The drops of type T on the battle layer.
    template <class T>
    std::vector<T*> drops() const {
        std::vector<T*> found;
        for (const auto& child : battle()->getChildren())
            if (auto* drop = dynamic_cast<T*>(child.get())) found.push_back(drop);
        return found;
    }

    // The text of notice `id`'s banner, "<none>" without one.
    std::string noticeText(int id) const {
        eng::Node* banner = at(tag::notice(id));
        auto* label = banner ? dynamic_cast<eng::Label*>(banner->getChildByName("name")) : nullptr;
        return label ? label->getString() : "<none>";
    }

    // Whether some label under `node` shows `text`.
    static bool showsText(eng::Node* node, const std::string& text) {
        if (auto* label = dynamic_cast<eng::Label*>(node); label && label->getString() == text) return true;
        for (const auto& child : node->getChildren())
            if (showsText(child.get(), text)) return true;
        return false;
    }

    // Lets a dialog finish popping in, so that its buttons sit where they are drawn.
    void settle() { app.advance(0.3); }
    // Taps a dialog's GET button: the goddess window's is centred, the cat window's on the right.
    void tapGet(bool goddessWindow) {
        app.tap(goddessWindow ? eng::Vec2(screen.cx, screen.cy - 250)
                              : eng::Vec2(screen.cx + 130, screen.cy - 225));
    }

    // The goddess window, opened by a tap on her with an even roll that gives the coin prize.
    Modal* openGoddessWindow() {
        rollAlways(0);
        Goddess* g = spawn();
        if (!g) return nullptr;
        app.tap(g->getPosition());
        settle();
        return dialog();
    }
    // The coin-boost cat, grown to full size; null when it is not there.
    eng::Node* catOnField() {
        app.advance(1.1);
        return at(tag::CoinBoostCat);
    }
    // The coin-boost window, opened by a tap on the cat that show2xBtn put up.
    Modal* openCatWindow() {
        game->show2xBtn();
        if (!catOnField()) return nullptr;
        app.tap(screen.W + screen.ox - 50, screen.cy + 30);
        settle();
        return dialog();
    }

    // A feed response as the HTTP client hands it over.
    void feed(const std::string& json) {
        eng::HttpResponse response;
        response.succeeded = true;
        response.responseCode = 200;
        response.body.assign(json.begin(), json.end());
        VaruAdManager::getInstance()->handleFeed(response);
        if (json.find("\"popup\"") != std::string::npos) fedPopup = true;
    }

    // Every promoted app counts as installed but `appId`, so the feed's shuffle has one app to show.
    void onlyNotInstalled(const std::string& appId) {
        host.script(hostmethod::isInstalled, [appId](const HostArgs& args) {
            return HostResult(std::get<std::string>(args.at(0)) != appId);
        });
    }

    bool sentView(const std::string& name) const {
        for (const ScriptedHost::Call& call : host.calls())
            if (call.name == std::string(hostmethod::sendScreen.name) && !call.args.empty() &&
                std::get<std::string>(call.args[0]) == name)
                return true;
        return false;
    }
    std::vector<std::string> alerts() const {
        std::vector<std::string> texts;
        for (const ScriptedHost::Call& call : host.calls())
            if (call.name == std::string(hostmethod::showAlertView.name) && !call.args.empty())
                texts.push_back(std::get<std::string>(call.args[0]));
        return texts;
    }

    ScriptedHost host;

private:
    bool fedPopup = false;
};
