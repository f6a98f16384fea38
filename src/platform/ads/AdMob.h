// The AdMob client: initialisation, request building, a banner and an interstitial object
// with their load, show, hide and destroy, and the five events each one reports.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace nw::admob {

// AdMob's own numbering: top is 0, bottom is 1.
enum class AdPosition : int {
    Top = 0,
    Bottom = 1,
    // The names from here on take the next values in turn, so TopLeft is 2 and Center is 6.
    // Inserting one in the middle would renumber those after it.
    TopLeft,
    TopRight,
    BottomLeft,
    BottomRight,
    Center
};
enum class AdSize : int { Banner = 0, SmartBanner, MediumRectangle, IABBanner, Leaderboard };

void initialize(const std::string& appId);
const std::string& initializedAppId();

struct AdRequest {
    std::vector<std::string> testDevices;
};

class RequestBuilder {
public:
    // Returns the builder itself so that calls can be chained. An id added twice is listed twice.
    RequestBuilder& addTestDevice(const std::string& id) {
        request_.testDevices.push_back(id);
        return *this;
    }
    // Hands out a copy, so adding devices afterwards does not change a request already built.
    AdRequest build() const { return request_; }

private:
    AdRequest request_;
};

// Handlers may be left unset. Calling an empty std::function throws std::bad_function_call, so
// test each one before the call.
struct AdEvents {
    std::function<void()> loaded;
    std::function<void(const std::string& message)> failedToLoad;
    std::function<void()> opening;
    std::function<void()> closed;
    std::function<void()> leftApplication;
};

class InterstitialAd {
public:
    explicit InterstitialAd(std::string unitId);
    ~InterstitialAd();
    void loadAd(const AdRequest& request);
    bool isLoaded() const;
    void show();
    // The reference points into this object and must not be kept beyond its life.
    const std::string& unitId() const { return unitId_; }
    AdEvents events;

private:
    std::string unitId_;
    // Held by shared_ptr so that a callback keeping a copy can still read the flag after the ad
    // object is gone.
    std::shared_ptr<bool> alive_;
    bool loaded_ = false;
};

class BannerView {
public:
    BannerView(std::string unitId, AdSize size, AdPosition position);
    ~BannerView();
    void loadAd(const AdRequest& request);
    void hide();
    void destroy();
    AdPosition position() const { return position_; }
    AdSize size() const { return size_; }
    bool visible() const { return visible_; }
    AdEvents events;

private:
    std::string unitId_;
    AdSize size_;
    AdPosition position_;
    std::shared_ptr<bool> alive_;
    bool visible_ = false;
};

}  // namespace nw::admob
