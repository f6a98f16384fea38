// The promotion window's cache, downloads and filling, one step after another.
#include "game/promo/SelfCrossPromotionHandler.h"

#include "game/promo/RoutineWithData.h"
#include "game/promo/StoreLinks.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/math/Random.h"
#include "platform/net/WebRequest.h"
#include "platform/render/PictureJob.h"
#include "platform/render/PictureRegistry.h"
#include "platform/system/Links.h"
#include "platform/system/PersistentFiles.h"

namespace game {

// Fills the promotion window from a descriptor file and numbered pictures in the data folder.
// start() uses the cache if there is one and otherwise goes straight to the download; both ways
// meet in updateUI(), which fetches pictures, picks an app and binds the buttons. After filling
// from the cache, updateUI() may call checkForUpdates(), and a newer descriptor returns through
// updateMoreAppsPage() to updateUI(true). The routines share _currentDesc, id and
// randomNumberofApps, which can change across an await. _updatesChecked belongs to the class, so
// one check stops later cached fillings from starting another.
bool SelfCrossPromotionHandler::_updatesChecked = false;

namespace {
nw::WebOptions boundedTo(size_t maxBytes) {
    nw::WebOptions o = nw::webDefaults();
    o.maxBytes = maxBytes;
    return o;
}
}  // namespace

std::string SelfCrossPromotionHandler::settingsFilePath() {
    return nw::persistentPath("SelfCrossPromoSettings.json");
}

std::string SelfCrossPromotionHandler::pictureFilePath(int index) {
    return nw::persistentPath("SelfCrossPromo_" + std::to_string(index) + ".png");
}

void SelfCrossPromotionHandler::start() {
    // Hidden until updateUI() has chosen an app and knows that it is not this one.
    if (entry) entry->setActive(false);
    if (nw::fileExists(settingsFilePath())) {
        loadConfig();
        startRoutine(updateUI(false));
    } else {
        checkForUpdates();
    }
    if (logOn) nw::Log::info("SelfCrossPromo: data path: " + settingsFilePath());
}

void SelfCrossPromotionHandler::loadConfig() {
    // Cleared first, so a file that cannot be read leaves no descriptor instead of an outdated
    // one.
    _currentDesc.reset();
    auto text = nw::readAllText(settingsFilePath(), kMaxDescriptorBytes);
    if (!text) {
        nw::Log::error("SelfCrossPromo: cannot read the settings file");
        return;
    }
    _currentDesc = parseResponse(*text);
}

void SelfCrossPromotionHandler::checkForUpdates() {
    // Set before the address test and the download, so a check that fails or has no address is not
    // repeated by a later filling.
    _updatesChecked = true;
    if (configFileUrl.empty()) {
        nw::Log::info("SelfCrossPromo: no descriptor address set: offline, from the cache");
        return;
    }
    startRoutine(DownloadJsonDescriptor());
}

nw::Routine<> SelfCrossPromotionHandler::DownloadJsonDescriptor() {
    nw::WebRequest www = nw::WebRequest::get(configFileUrl, boundedTo(kMaxDescriptorBytes));
    co_await www;
    if (!www.error().empty()) {
        nw::Log::error("SelfCrossPromo: WWW error: " + www.error());
        co_return;
    }
    if (logOn) nw::Log::info("SelfCrossPromo: Descriptor downloaded");
    co_await updateMoreAppsPage(www.text());
}

nw::Routine<> SelfCrossPromotionHandler::updateMoreAppsPage(std::string text) {
    std::optional<CrossPromoDescriptor> downloaded = parseResponse(text);
    if (!downloaded) {
        nw::Log::error("SelfCrossPromo: Error parsing downloaded descriptor file");
        co_return;
    }
    bool forceReplace = false;
    int oldCount = 0;
    if (nw::fileExists(settingsFilePath())) {
        // A cache that did not parse counts as version 0 with no pictures to keep.
        int current = _currentDesc ? _currentDesc->Version : 0;
        // An equal version is not new: with 3 in the cache, 3 stops here and 4 goes on. Against a
        // cache that did not parse, the download needs at least version 1.
        if (current >= downloaded->Version) {
            if (logOn) nw::Log::info("SelfCrossPromo: Downloaded version is not new.");
            co_return;
        }
        oldCount = _currentDesc ? _currentDesc->AppsCount : 0;
        forceReplace = true;
    } else if (logOn) {
        nw::Log::info("SelfCrossPromo: First time file load");
    }
    // Written before anything is deleted: if it fails, the cache stays whole and as it was.
    if (!nw::writeAllText(settingsFilePath(), text)) co_return;
    // Pictures beyond the new list have no app any more: going from 5 apps to 3 deletes 3 and 4,
    // while 0 to 2 are fetched again by the forced filling.
    for (int i = downloaded->AppsCount; i < oldCount; ++i) nw::deleteFile(pictureFilePath(i));
    _currentDesc = std::move(downloaded);
    co_await updateUI(forceReplace);
}

nw::Routine<> SelfCrossPromotionHandler::updateUI(bool forceReplace) {
    if (!_currentDesc) {
        nw::Log::error("SelfCrossPromo: desciptor is NULL");
        co_return;
    }
    // Taken once, although _currentDesc may be replaced during the awaits below; downloadImage()
    // therefore checks each index against the descriptor of that moment.
    const int count = _currentDesc->AppsCount;
    for (int i = 0; i < count; ++i) {
        // Pictures are cached by position, not by app, so after a new descriptor an existing file
        // may belong to another app and has to be fetched again.
        if (nw::fileExists(pictureFilePath(i)) && !forceReplace) continue;
        RoutineWithData<bool> fetch(downloadImage(i));
        co_await fetch.coroutine;
        // A failed picture does not stop the filling: the remaining ones are still tried and the
        // window works without it.
        if (!fetch.result) nw::Log::error("SelfCrossPromo: Failded to load image");
    }
    // Tested again after the awaits, and before showChosenApp(), which dereferences the descriptor
    // and needs at least one item to pick from.
    if (!_currentDesc || _currentDesc->Items.empty()) co_return;  // nothing to show
    showChosenApp();
    // Started without awaiting it, so the entry and the buttons are ready while the picture is
    // still being decoded. It must follow showChosenApp(), which sets the index and id it reads.
    startRoutine(showChosenPicture());
    if (entry) entry->setActive(id != nw::applicationIdentifier());
    bindButtons(getBtnAction(id));
    // A forced filling is itself the result of a check. A first download arrives with forceReplace
    // false, but the flag is already set by then, so it does not check again either.
    if (!forceReplace && !_updatesChecked) checkForUpdates();
}

void SelfCrossPromotionHandler::showChosenApp() {
    const auto& items = _currentDesc->Items;
    randomNumberofApps = nw::randomRange(0, static_cast<int>(items.size()));
    id = items[static_cast<size_t>(randomNumberofApps)].Id;
    if (!PromoImage) return;
    // When the pick is this app itself, the image is switched off, and updateUI() hides the entry
    // by the same comparison.
    if (id == nw::applicationIdentifier()) {
        PromoImage->setEnabled(false);
        return;
    }
    PromoImage->setEnabled(true);
    nw::Transform& t = PromoImage->gameObject().transform();
    if (t.childCount() > 0) t.child(0).gameObject().setActive(true);

    // spriteName_ is the handler's record of the picture it registered, so that picture is
    // released before the name is cleared. The image then stays empty until showChosenPicture()
    // has a new one.
    if (!spriteName_.empty()) nw::forgetPicture(spriteName_);
    spriteName_.clear();
    PromoImage->sprite.clear();
}

nw::Routine<> SelfCrossPromotionHandler::showChosenPicture() {
    if (!PromoImage || id == nw::applicationIdentifier()) co_return;
    // Remembered so that, after the decode, a changed choice can be noticed and the outdated
    // picture dropped.
    const int chosen = randomNumberofApps;
    auto bytes = nw::readAllText(pictureFilePath(chosen), kMaxPictureBytes);
    if (!bytes) co_return;  // no picture cached: the image stays without one
    // Decoded off the main thread: a large picture would stall the menu's frames.
    nw::PictureJob decode = nw::PictureJob::start(std::move(*bytes), kMaxPictureSide);
    co_await decode;
    if (!decode.ok()) {
        nw::Log::error("SelfCrossPromo: cached picture " + std::to_string(chosen) +
                       " does not decode: " + decode.error());
        co_return;
    }
    if (!PromoImage || chosen != randomNumberofApps) co_return;  // chosen again meanwhile
    // A fresh name each time: the renderer uploads a name once.
    static int generation = 0;
    // The second decoded picture, for app 3, is named "SelfCrossPromo_3#2"; the counter is shared
    // by all instances, so two of them cannot produce the same name.
    spriteName_ = "SelfCrossPromo_" + std::to_string(chosen) + "#" + std::to_string(++generation);
    nw::registerPicture(spriteName_, decode.take());
    PromoImage->sprite = spriteName_;
}

void SelfCrossPromotionHandler::bindButtons(std::function<void()> action) {
    // Listeners are added on the first call only; later calls just replace the function they
    // share. Adding them again would run the action several times per press.
    if (!storeAction_) {
        storeAction_ = std::make_shared<std::function<void()>>();
        // The listener holds its own share of the function, so it does not reach into this
        // component when it is called.
        auto call = [current = storeAction_] {
            if (*current) (*current)();
        };
        if (PlayBtn) PlayBtn->addListener(call);
        if (OkBtn) OkBtn->addListener(call);
    }
    *storeAction_ = std::move(action);
}

nw::Routine<bool> SelfCrossPromotionHandler::downloadImage(int index) {
    if (!_currentDesc || index < 0 || index >= static_cast<int>(_currentDesc->Items.size()))
        co_return false;
    // Copied rather than referenced, because _currentDesc may be replaced while the download is
    // awaited.
    const std::string url = _currentDesc->Items[static_cast<size_t>(index)].IconUrl;
    nw::WebRequest www = nw::WebRequest::get(url, boundedTo(kMaxPictureBytes));
    co_await www;
    if (!www.error().empty()) {
        nw::Log::error("SelfCrossPromo: WWW error: " + www.error());
        co_return false;
    }
    // Only a picture we can show goes into the cache; the old file stays otherwise.
    nw::PictureJob check = nw::PictureJob::start(www.text(), kMaxPictureSide);
    co_await check;
    if (!check.ok()) {
        nw::Log::error("SelfCrossPromo: picture " + std::to_string(index) +
                       " does not decode: " + check.error());
        co_return false;
    }
    // The write's outcome is the result, so a picture that decodes but cannot be saved is reported
    // as failed too.
    co_return nw::writeAllBytes(pictureFilePath(index), www.text());
}

// The address is built now and copied into the action, so a button keeps the page of the app it
// was bound for even if id changes later.
std::function<void()> SelfCrossPromotionHandler::getBtnAction(const std::string& appId) {
    std::string address = storeDetailsAddress(appId);
    return [address] {
        if (address.empty())
            nw::Log::error("SelfCrossPromo: no store page for an app without a package id");
        else
            nw::openUrl(address);
    };
}

const nw::WiringTable& SelfCrossPromotionHandler::wiring() {
    using S = SelfCrossPromotionHandler;
    static const auto w = nw::Wiring<S>()
                              .value(NW_NAMED(S, logOn))
                              .value(NW_NAMED(S, configFileUrl))
                              .ref(NW_NAMED(S, PromoImage))
                              .ref(NW_NAMED(S, PlayBtn))
                              .ref(NW_NAMED(S, OkBtn))
                              .ref(NW_NAMED(S, entry));
    return w.table();
}

}  // namespace game
