// Screenshot key: F12 on the desktop, a key no driving control uses.
#include "game/camera/screenshot.h"

#include "platform/input/Input.h"
#include "platform/render/ScreenCapture.h"

namespace game {

void screenshot::update() {
    if (nw::Input::getKeyDown(nw::Key::F12)) nw::ScreenCapture::captureToScreenshots(str, 2);
}

const nw::WiringTable& screenshot::wiring() {
    static const auto w = nw::Wiring<screenshot>().value(NW_NAMED(screenshot, str));
    return w.table();
}

}  // namespace game
