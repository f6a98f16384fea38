// The promotion screen file loaded into a small scene, a local server for its downloads,
// and helpers to make descriptors, real PNG pictures and to read the data folder's files.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "game/promo/GetSplashLink.h"
#include "game/promo/SelfCrossPromotionHandler.h"
#include "platform/core/Log.h"
#include "platform/net/WebRequest.h"
#include "platform/render/PngWriter.h"
#include "platform/ui/ScreenLoader.h"
#include "scenes/BehaviourCatalog.h"
#include "scenes/DataFiles.h"
#include "support/EngineFixture.h"
#include "support/LocalServer.h"

namespace nw::test {

class PromoTest : public EngineTest {
protected:
    PromoTest() {
        game::SelfCrossPromotionHandler::_updatesChecked = false;  // a fresh process
        game::GetSplashLink::mainServerUrl.clear();
        savedDefaults_ = webDefaults();
    }
    ~PromoTest() override { webDefaults() = savedDefaults_; }

    // Builds the shipped promotion screen; `configure` runs before the first frame.
    ScreenResult loadPromo(const std::function<void(Scene&)>& configure = {}) {
        ScreenResult r;
        build([&](Scene& s) {
            r = loadScreen(s, scenes::contentFile("screens/promo.json"),
                           scenes::behaviourCatalog());
            if (configure) configure(s);
        });
        return r;
    }
    template <class T>
    T* find(const char* object) {
        GameObject* o = scene().findAny(object);
        return o ? o->getComponent<T>() : nullptr;
    }
    // The handler, pointed at the local server's descriptor.
    game::SelfCrossPromotionHandler* loadHandler(const std::string& url) {
        loadPromo([&](Scene& s) {
            auto* h = s.findAny("SelfCrossPromo")->getComponent<game::SelfCrossPromotionHandler>();
            h->configFileUrl = url;
            h->logOn = true;
        });
        return find<game::SelfCrossPromotionHandler>("SelfCrossPromo");
    }

    bool logged(const std::string& text) { return Log::contains(text); }
    bool stepUntilLogged(const std::string& text, double seconds = 5) {
        return waitUntil([&] { return logged(text); }, seconds);
    }
    // Lets any transfer still on its way finish, so nothing below is mid-flight.
    void settle() {
        for (int i = 0; i < 30; ++i) {
            step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    int count(const std::string& text) {
        int n = 0;
        for (const LogLine& l : Log::lines()) n += l.text.find(text) != std::string::npos;
        return n;
    }

    std::string path(const std::string& name) const { return (dataPath() / name).string(); }
    std::string settingsPath() const { return path("SelfCrossPromoSettings.json"); }
    std::string picturePath(int i) const {
        return path("SelfCrossPromo_" + std::to_string(i) + ".png");
    }
    static std::optional<std::string> read(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        if (!in) return std::nullopt;
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static void write(const std::string& file, const std::string& bytes) {
        std::ofstream(file, std::ios::binary) << bytes;
    }

    // A real PNG of one colour.
    std::string png(int w, int h, uint8_t red) {
        std::vector<uint8_t> px(static_cast<size_t>(w * h * 4), 255);
        for (size_t i = 0; i < px.size(); i += 4) px[i] = red;
        std::string f = path("made.png");
        EXPECT_TRUE(writePng(f, w, h, px));
        auto bytes = read(f);
        std::filesystem::remove(f);
        return bytes.value_or("");
    }
    // A descriptor listing `ids` with pictures "/pic<i>.png" on the local server.
    std::string descriptor(std::optional<int> version, const std::vector<std::string>& ids) {
        std::string apps;
        for (size_t i = 0; i < ids.size(); ++i) {
            if (i) apps += ",";
            apps += R"({"AppTitle": "App )" + std::to_string(i) + R"(", "IconUrl": ")" +
                    server.url("/pic" + std::to_string(i) + ".png") + R"(", "Id": ")" + ids[i] +
                    R"(", "Other": 1})";
        }
        std::string v = version ? R"("Version": )" + std::to_string(*version) + ", " : "";
        return "{" + v + R"("AppsList-Android": [)" + apps + R"(], "AppsList-iOS": []})";
    }
    // Serves `count` pictures, picture i in red level `shade + i`.
    void servePictures(int count, uint8_t shade) {
        for (int i = 0; i < count; ++i)
            server.put("/pic" + std::to_string(i) + ".png",
                       png(4 + i, 3, static_cast<uint8_t>(shade + i)));
    }
    // Puts a cache in the data folder as an earlier run would have left it.
    void seedCache(const std::string& text, int pictures, uint8_t shade) {
        write(settingsPath(), text);
        for (int i = 0; i < pictures; ++i)
            write(picturePath(i), png(4 + i, 3, static_cast<uint8_t>(shade + i)));
    }

    LocalServer server;

private:
    WebOptions savedDefaults_;
};

}  // namespace nw::test
