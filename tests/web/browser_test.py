#!/usr/bin/env python3
"""The browser build played in headless Chromium, as a player would: the page is served on
127.0.0.1 and driven over the DevTools protocol (cdp.py). Checks, in order:
  - the main menu draws (a screenshot of many colours, not one), and how long it took;
  - coins, a car and an unlock saved a second before a reload are there after it;
  - the interface font has Greek and Cyrillic, and shapes lines (kerning);
  - downloads through the browser keep their bounds: a body past its bound, sized or not, a
    404 or a 204 hands on nothing, a redirect is followed;
  - pictures decode on the page's one thread: a good one, and a cut or too wide one refused;
  - MORE GAMES opens its link in a new tab (the page's window.open stubbed: nothing is
    followed);
  - EXIT and its "Quit?" bring the main menu back (a page cannot close itself);
  - clicks go from the menu through the garage into a free ride, and the car drives on keys;
  - a free ride draws on the lowest and the highest graphics tier, the renderer saying nothing
    of shaders or targets that failed;
  - a replay saved on a career level's failure panel is still in the data folder after a
    reload (a file written there is copied to the browser's storage as the store is);
  - on an emulated phone (390x844, touch) the on-screen GAS pedal, touched, drives the car,
    its lean reaches the tilt axis, and turned on its side (844x390) the canvas follows;
  - where the browser asks for the device's orientation first (iOS), the page asks on the
    first touch, once, and reads the lean only after the answer;
  - a game pad (the browser's Gamepad API, faked before the page starts) drives the car on
    its right trigger and turns it with its stick;
  - the bull of a chase level follows the road round a hairpin to the car.
Usage: browser_test.py SITE_DIR [--measure FILE]
--measure: only load the menu, and write its figures as JSON to FILE (the budget script's
page size, compressed as a server would, and the time from navigation to the first menu
frame). Exit code 0 when every check passed."""

import base64
import functools
import gzip
import http.server
import json
import math
import os
import sqlite3
import sys
import tempfile
import threading
import time
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cdp import Browser, BrowserError, Page, png_colours  # noqa: E402

START_TIMEOUT = 120  # seconds: the first load compiles the wasm on a software rasteriser


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".data": "application/octet-stream"}

    def log_message(self, *args):
        pass

    # Downloads for the bounds check: sized and unsized bodies, a redirect, a missing file.
    PROBES = {"/probe/small": (200, 1000, True), "/probe/big": (200, 200_000, True),
              "/probe/unsized-big": (200, 200_000, False), "/probe/empty": (204, 0, True)}

    def do_GET(self):
        if self.path == "/probe/redirect":
            self.send_response(302)
            self.send_header("Location", "/probe/small")
            self.send_header("Content-Length", "0")
            self.end_headers()
        elif self.path in self.PROBES:
            status, size, sized = self.PROBES[self.path]
            self.send_response(status)
            if sized:
                self.send_header("Content-Length", str(size))
            else:
                self.close_connection = True
            self.end_headers()
            for start in range(0, size, 10_000):
                self.wfile.write(b"x" * min(10_000, size - start))
                self.wfile.flush()
        else:
            super().do_GET()


def serve(site):
    handler = functools.partial(QuietHandler, directory=site)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, f"http://127.0.0.1:{server.server_address[1]}/"


def page_url(base, *args):
    return base + ("?" + "&".join("arg=" + a for a in args) if args else "")


def dump(page):
    text = page.evaluate("Module.ccall('nw_scene_dump', 'string', [], [])")
    return json.loads(text)


def find(d, path):
    for o in d["objects"]:
        if o["path"] == path:
            return o
    return None


def active_button(d, name):
    for o in d["objects"]:
        if o["active"] and o["path"].split("/")[-1] == name and o.get("interactable"):
            return o
    return None


def wait_scene(page, index, timeout):
    page.wait_for(f"Module.nwState && Module.nwState.scene === {index}", timeout,
                  f"scene {index}")


def click_button(page, name, timeout=20):
    """Clicks the centre of the named, active, interactable button where the page draws it."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        d = dump(page)
        b = active_button(d, name)
        if b and "rect" in b:
            w, h = page.evaluate("[innerWidth, innerHeight]")
            scale = min(w / 1280, h / 720)
            x0, y0 = (w - 1280 * scale) / 2, (h - 720 * scale) / 2
            x, y, bw, bh = b["rect"]
            page.click(x0 + (x + bw / 2) * scale, y0 + (y + bh / 2) * scale)
            return
        time.sleep(0.2)
    raise BrowserError(f"no button {name} to click")


def player_position(page):
    for o in dump(page)["objects"]:
        if o["active"] and o["tag"] == "Player":
            return o["position"]
    return None


def distance(a, b):
    return sum((x - y) ** 2 for x, y in zip(a, b)) ** 0.5


def open_page(browser, url, width=1280, height=720, phone=False, before=None):
    """A new tab at `url`; `before` is a script run in the page before any of its own."""
    page = Page(browser)
    if before:
        page.call("Page.enable")
        page.call("Page.addScriptToEvaluateOnNewDocument", {"source": before})
    page.call("Emulation.setDeviceMetricsOverride", {
        "width": width, "height": height, "deviceScaleFactor": 1, "mobile": phone})
    if phone:
        page.call("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
        page.call("Emulation.setEmitTouchEventsForMouse", {"enabled": True})
    page.call("Page.navigate", {"url": url})
    return page


def check_menu_draws(browser, base, report):
    sets = [a for k, v in SAVED.items() for a in ("--set", f"{k}={v}")]
    page = open_page(browser, page_url(base, *sets))
    wait_scene(page, 1, START_TIMEOUT)
    page.wait_for("Module.nwState.sceneFrames >= 10", 30, "ten menu frames")
    first_menu_ms = page.evaluate("Module.nwState.shownAt[1]")  # since navigation began
    colours = png_colours(page.screenshot())
    if colours < 8:
        raise BrowserError(f"the menu's screenshot has {colours} colours: nothing drawn")
    report["first menu frame (ms from navigation)"] = round(first_menu_ms)
    report["menu screenshot colours"] = colours
    return page


SAVED = {"Coins": 4321, "Vehicle3": 1, "Mode0LevelsUnlocked": 4, "PRIVACYPOLICEY": 1}


def saved_values(page, keys):
    """The keys as the page's store file holds them (read with Python's own SQLite)."""
    data = page.evaluate("(() => { const b = Module.FS.readFile('/data/prefs.db');"
                         " let s = ''; for (const c of b) s += String.fromCharCode(c);"
                         " return btoa(s); })()")
    with tempfile.TemporaryDirectory() as d:
        path = os.path.join(d, "prefs.db")
        with open(path, "wb") as f:
            f.write(base64.b64decode(data))
        db = sqlite3.connect(path)
        try:
            return {k: (db.execute("SELECT value FROM prefs WHERE key = ?", (k,)).fetchone()
                        or [None])[0] for k in keys}
        finally:
            db.close()


def check_reload_keeps_progress(page, base):
    # The page was opened with SAVED written by --set; a second after, it is reloaded
    # without them: the store comes back from the browser's storage.
    time.sleep(1.0)
    page.call("Page.navigate", {"url": base})
    page.wait_for("Module.nwState && Module.nwState.scene === 1 && Module.nwState.sceneFrames > 5",
                  START_TIMEOUT, "the menu after the reload")
    back = saved_values(page, SAVED)
    if back != SAVED:
        raise BrowserError(f"after the reload the store holds {back}, not {SAVED}")
    shown = find(dump(page), "Canvas/mainPanel/coinsBox/coinsText")
    if not shown or shown.get("text") != str(SAVED["Coins"]):
        raise BrowserError(f"the menu shows {shown and shown.get('text')} coins after the reload")


def check_text_scripts(page):
    # Greek and Cyrillic are the face's own glyphs, not the '?' a missing one is drawn as,
    # and lines are shaped: the face's kerning pulls "AV" closer than its letters apart.
    def width(text):
        return page.evaluate(f"Module.ccall('nw_text_width', 'number', ['string', 'number'],"
                             f" [{json.dumps(text)}, 40])")
    for text in ("Ωμέγα", "Привет"):
        if abs(width(text) - width("?" * len(text))) < 0.5:
            raise BrowserError(f"{text!r} is set as wide as question marks: not drawn")
    if not width("AV") < width("A") + width("V") - 0.5:
        raise BrowserError("\"AV\" is as wide as its letters apart: the line is not shaped")


def check_download_bounds(page):
    # The game's own web request, through the browser's fetch, with a bound of 100000 bytes.
    cases = [("/probe/small", "", 1000), ("/probe/redirect", "", 1000),
             ("/probe/big", "body larger than 100000 bytes", 0),
             ("/probe/unsized-big", "body larger than 100000 bytes", 0),
             ("/probe/missing", "HTTP 404", 0), ("/probe/empty", "HTTP 204", 0)]
    for path, error, size in cases:
        n = page.evaluate(f"Module.ccall('nw_download_start', 'number', ['string', 'number'],"
                          f" [location.origin + '{path}', 100000])")
        text = page.wait_for(f"Module.ccall('nw_download_result', 'string', ['number'], [{n}])",
                             30, f"the download of {path}")
        got = json.loads(text)
        if got["error"] != error or got["bytes"] != size:
            raise BrowserError(f"{path}: error {got['error']!r} with {got['bytes']} bytes, "
                               f"expected {error!r} with {size}")


def check_link_opens_tab(page):
    # The page's window.open is replaced first: the link is seen, and not followed.
    page.evaluate("window.nwOpened = []; window.open = (u, t) => { nwOpened.push([u, t]);"
                  " return {}; }; true")
    click_button(page, "moreButton")
    opened = page.wait_for("window.nwOpened.length && window.nwOpened", 10, "a link to open")
    url, target = opened[0]
    if target != "_blank" or not url.startswith("https://"):
        raise BrowserError(f"MORE GAMES opened {url!r} in {target!r}, not a new tab")


def png(width, height):
    """An 8-bit RGBA PNG of that size, grey."""
    def chunk(kind, body):
        return (len(body).to_bytes(4, "big") + kind + body +
                zlib.crc32(kind + body).to_bytes(4, "big"))
    rows = b"".join(b"\0" + b"\x80" * (width * 4) for _ in range(height))
    return (b"\x89PNG\r\n\x1a\n" +
            chunk(b"IHDR", width.to_bytes(4, "big") + height.to_bytes(4, "big") + b"\x08\x06\0\0\0") +
            chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


def check_pictures_decode(page):
    # The promotion window's decoder, run on the page's one thread: a picture, a damaged
    # one and one past the side bound.
    cases = [("good.png", png(64, 32), True, (64, 32)),
             ("cut.png", png(64, 32)[:60], False, (0, 0)),
             ("wide.png", png(5000, 1), False, (0, 0))]
    for name, data, ok, size in cases:
        encoded = base64.b64encode(data).decode()
        n = page.evaluate(f"(() => {{ const s = atob('{encoded}'); const b = new Uint8Array(s.length);"
                          f" for (let i = 0; i < s.length; ++i) b[i] = s.charCodeAt(i);"
                          f" Module.FS.writeFile('/home/web_user/{name}', b);"
                          f" return Module.ccall('nw_picture_start', 'number', ['string'],"
                          f" ['/home/web_user/{name}']); }})()")
        text = page.wait_for(f"Module.ccall('nw_picture_result', 'string', ['number'], [{n}])",
                             20, f"the picture {name}")
        got = json.loads(text)
        if got["ok"] != ok or (got["width"], got["height"]) != size or (not ok and not got["error"]):
            raise BrowserError(f"{name}: {got}, expected ok={ok} at {size}")


def check_quit_returns_to_menu(page):
    # A page cannot close itself: EXIT and its "Quit?" YES bring the main menu back.
    click_button(page, "exitButton")
    click_button(page, "quitYes")
    page.wait_for("Module.nwLog.some(l => l.includes('back to the main menu'))", 20,
                  "the quit to reach the game")
    page.wait_for("Module.nwState.scene === 1", 20, "the main menu")
    deadline = time.monotonic() + 20
    while time.monotonic() < deadline:
        d = dump(page)
        if active_button(d, "playButton") and not active_button(d, "quitYes"):
            return
        time.sleep(0.2)
    raise BrowserError("after quitting, the main menu is not back with its buttons")


def check_garage_to_drive(page):
    click_button(page, "playButton")
    page.wait_for("Module.ccall('nw_scene_dump','string',[],[]).includes('vehicleSelectionPanel')",
                  20, "the garage")
    # SELECT the car, then free ride from the mode panel.
    for name in ("selectButton", "freeMode"):
        click_button(page, name)
    wait_scene(page, 2, 60)
    page.wait_for("Module.nwState.sceneFrames >= 30", 30, "the mission running")
    start = player_position(page)
    if start is None:
        raise BrowserError("no Player object in the mission")
    page.key("ArrowUp", "ArrowUp", 38, True)
    deadline = time.monotonic() + 30
    moved = 0.0
    while time.monotonic() < deadline and moved < 5:
        time.sleep(0.5)
        moved = distance(start, player_position(page))
    page.key("ArrowUp", "ArrowUp", 38, False)
    if moved < 5:
        raise BrowserError(f"the car moved {moved:.1f} m with the accelerator held")


def check_tiers_draw(browser, base):
    # The lowest tier (lower resolution, no shadow map) and the highest (soft shadows,
    # multisampled): the renderer's shaders and targets all work on WebGL 2.
    for tier in (0, 2):
        page = open_page(browser, page_url(base, "--scene", "2", "--set", "Mode=1", "--set",
                                           f"QualityLevel={tier}"))
        wait_scene(page, 2, START_TIMEOUT)
        page.wait_for("Module.nwState.sceneFrames >= 30", 60, f"tier {tier} running")
        colours = png_colours(page.screenshot())
        troubles = [line for line in page.evaluate("Module.nwLog")
                    if "ERROR" in line and ("shader" in line or "shadow" in line or "GL" in line)]
        page.call("Page.close")
        if colours < 8 or troubles:
            raise BrowserError(f"tier {tier}: {colours} colours drawn; {troubles[:3]}")


def check_saved_replay_kept(browser, base):
    # The first career level, its 30-second clock run out after a short drive; Save replay
    # on the failure panel writes a file into the data folder, which is not the store: a
    # reload a second later finds it in the browser's storage all the same.
    page = open_page(browser, page_url(base, "--scene", "2", "--set", "Mode=0", "--set",
                                       "LevelNo=0"))
    try:
        wait_scene(page, 2, START_TIMEOUT)
        page.wait_for("Module.nwState.sceneFrames >= 30", 30, "the level running")
        page.key("ArrowUp", "ArrowUp", 38, True)
        time.sleep(2)
        page.key("ArrowUp", "ArrowUp", 38, False)
        deadline = time.monotonic() + 90
        while not active_button(dump(page), "failSaveReplayButton"):
            if time.monotonic() > deadline:
                raise BrowserError("no Save replay on the failure panel after the clock ran out")
            time.sleep(0.5)
        click_button(page, "failSaveReplayButton")
        page.wait_for("Module.nwLog.some(l => l.includes('replay saved as /data/replays/'))", 10,
                      "the replay to be saved")
        time.sleep(1.0)
        page.call("Page.navigate", {"url": base})
        page.wait_for("Module.nwState && Module.nwState.scene === 1", START_TIMEOUT,
                      "the menu after the reload")
        kept = page.evaluate("(() => { try { return Module.FS.readdir('/data/replays')"
                             ".filter(n => n.endsWith('.txt')); } catch (e) { return []; } })()")
        if len(kept) != 1:
            raise BrowserError(f"after the reload the data folder holds the replays {kept}")
    finally:
        page.call("Page.close")


def check_phone_pedals(browser, site):
    # A first visit, on an origin of its own (another port): nothing saved by the other
    # checks, a graphics tier above all.
    server, base = serve(site)
    try:
        phone_pedals(browser, base)
    finally:
        server.shutdown()


def phone_pedals(browser, base):
    # A phone held upright: touch only. The page sees a touch screen and starts the game
    # with the on-screen pedals and on the lowest graphics tier.
    page = open_page(browser, page_url(base, "--scene", "2", "--set", "Mode=1"),
                     width=390, height=844, phone=True)
    wait_scene(page, 2, START_TIMEOUT)
    page.wait_for("Module.nwState.sceneFrames >= 60", 60, "the free ride running")
    gas = None
    deadline = time.monotonic() + 20
    while not gas and time.monotonic() < deadline:
        gas = active_button(dump(page), "gasbtn")
        time.sleep(0.2)
    if not gas:
        raise BrowserError("no GAS pedal on the phone's screen")
    if dump(page).get("qualityLevel") != 0:
        raise BrowserError("the phone does not start on the lowest graphics tier")
    w, h = page.evaluate("[innerWidth, innerHeight]")
    if (w, h) != (390, 844):
        raise BrowserError(f"the page is {w}x{h}, not the phone's 390x844")
    scale = min(w / 1280, h / 720)
    x, y, bw, bh = gas["rect"]
    point = ((w - 1280 * scale) / 2 + (x + bw / 2) * scale,
             (h - 720 * scale) / 2 + (y + bh / 2) * scale)
    start = player_position(page)
    page.touch("touchStart", [(0, point)])
    moved = 0.0
    deadline = time.monotonic() + 30
    while time.monotonic() < deadline and moved < 5:
        time.sleep(0.5)
        page.touch("touchMove", [(0, point)])
        moved = distance(start, player_position(page))
    page.touch("touchEnd", [])
    if moved < 5:
        raise BrowserError(f"the car moved {moved:.1f} m with the GAS pedal touched")
    # Leaned to the right: the device's orientation reaches the game's tilt axis.
    page.call("DeviceOrientation.setDeviceOrientationOverride",
              {"alpha": 0, "beta": 10, "gamma": 15})
    page.wait_for("Module.nwLog.some(l => l.includes('tilt: the device'))", 10,
                  "the tilt to reach the game")
    lean = page.evaluate("Module.nwLean")
    if abs(lean - 0.5) > 1e-6:
        raise BrowserError(f"a 15 degree lean reads as {lean}, not 0.5")
    # Turned on its side: the canvas, and the frame drawn in it, follow.
    page.call("Emulation.setDeviceMetricsOverride",
              {"width": 844, "height": 390, "deviceScaleFactor": 1, "mobile": True})
    page.wait_for("Module.canvas.width === 844 && Module.canvas.height === 390", 10,
                  "the canvas to follow the rotation")
    frames = page.evaluate("Module.nwState.frame")
    page.wait_for(f"Module.nwState.frame > {frames + 5}", 10, "frames after the rotation")
    if png_colours(page.screenshot()) < 8:
        raise BrowserError("nothing drawn after the rotation")
    page.call("Page.close")


# A game pad the page finds already connected, as the browser's Gamepad API gives one with the
# standard layout (buttons 0-16, right trigger 7; axes 0-3, left stick 0 and 1). nwPad(b, v, a, x)
# presses button b to v and moves axis a to x; the timestamp tells the page something changed.
FAKE_PAD = """(() => {
  const pad = {id: 'nitroway test pad (STANDARD GAMEPAD)', index: 0, connected: true,
               mapping: 'standard', timestamp: 1, axes: [0, 0, 0, 0],
               buttons: Array.from({length: 17}, () => ({pressed: false, touched: false, value: 0}))};
  window.nwPad = (button, value, axis, x) => {
    if (button !== null) pad.buttons[button] = {pressed: value > 0.5, touched: value > 0, value: value};
    if (axis !== null) pad.axes[axis] = x;
    pad.timestamp += 1;
    return true;
  };
  navigator.getGamepads = () => [pad, null, null, null];
})();"""


def heading(a, b):
    """Degrees about the vertical of the way from a to b (0 is +z, 90 is +x)."""
    return math.degrees(math.atan2(b[0] - a[0], b[2] - a[2]))


def check_pad_drives(browser, base):
    # A pad connected before the page starts: its right trigger drives the free-ride car, and
    # with the left stick pushed right the car turns right.
    page = open_page(browser, page_url(base, "--scene", "2", "--set", "Mode=1"), before=FAKE_PAD)
    try:
        wait_scene(page, 2, START_TIMEOUT)
        page.wait_for("Module.nwState.sceneFrames >= 30", 60, "the free ride running")
        # A pad at rest jitters a little; SDL takes the first value an axis reports as its
        # rest (one that never moved until pushed would have its first push taken so).
        for x in (0.002, 0):
            frame = page.evaluate(f"nwPad(null, 0, 0, {x}) && Module.nwState.frame")
            page.wait_for(f"Module.nwState.frame > {frame + 2}", 10, "frames after the pad moved")
        start = player_position(page)
        page.evaluate("nwPad(7, 1, null, 0)")
        moved, deadline = 0.0, time.monotonic() + 30
        while time.monotonic() < deadline and moved < 8:
            time.sleep(0.25)
            here = player_position(page)
            moved = distance(start, here)
        if moved < 8:
            raise BrowserError(f"the car moved {moved:.1f} m with the pad's right trigger held")
        ahead = heading(start, here)
        page.evaluate("nwPad(null, 0, 0, 1)")
        time.sleep(1.5)
        a = player_position(page)
        time.sleep(0.5)
        b = player_position(page)
        page.evaluate("nwPad(7, 0, 0, 0)")
        turned = (heading(a, b) - ahead + 540) % 360 - 180
        if turned < 10:
            raise BrowserError(f"with the stick right the car turned {turned:.0f} degrees, "
                               "not to the right")
    finally:
        page.call("Page.close")


def road_gap(page, p):
    return page.evaluate(f"Module.ccall('nw_road_gap', 'number', ['number', 'number', 'number'],"
                         f" [{p[0]}, {p[1]}, {p[2]}])")


def player_object(page):
    for o in dump(page)["objects"]:
        if o["active"] and o["tag"] == "Player":
            return o["path"]
    return None


def check_chaser_keeps_to_road(browser, base):
    # The car sometimes rolls back into the hairpin before the controls come, and the bull
    # has no bend to follow: such a run shows nothing, and the level is played again.
    for _ in range(3):
        if chase_on_pass(browser, base):
            return
    raise BrowserError("in three runs the bull never had the hairpin between it and the car")


def chase_on_pass(browser, base):
    """True when the bull followed the road round the bend; False when it had none to."""
    # Level 18 on the mountain pass: the bull starts 40 m behind the car, inside a hairpin.
    # The car drives on up the pass and stops; the bull follows the road round the bend to
    # it and attacks (the car is wrecked), where a bull running straight at the car would
    # cut across the slope.
    page = open_page(browser, page_url(base, "--scene", "2", "--set", "Mode=0", "--set",
                                       "LevelNo=18"))
    try:
        wait_scene(page, 2, START_TIMEOUT)

        def bull():
            for o in dump(page)["objects"]:
                if o["active"] and o["path"].endswith("/animal"):
                    return o["position"]
            raise BrowserError("no bull in level 18")

        # Watched from the level's first frames, before the bull's release (with the
        # controls'): the car drives 15 m on and stops, unless the bull is on it first.
        car_path, start = player_object(page), player_position(page)
        page.key("ArrowUp", "ArrowUp", 38, True)
        driving, samples, attacked, deadline = True, [], False, time.monotonic() + 60
        while time.monotonic() < deadline and not attacked:
            car = find(dump(page), car_path)
            attacked = not car["active"]
            samples.append((bull(), car["position"]))
            if driving and distance(start, car["position"]) >= 15:
                page.key("ArrowUp", "ArrowUp", 38, False)
                driving = False
            time.sleep(0.2)
        if driving:
            page.key("ArrowUp", "ArrowUp", 38, False)
        run = sum(distance(samples[i - 1][0], samples[i][0]) for i in range(1, len(samples)))
        # On the road, but for the last stretch (once the bull is as near the car as the
        # road is: the car may stop beside it).
        off = max([road_gap(page, b) for b, car in samples
                   if distance(b, car) > road_gap(page, car) + 2] or [0])
        # How far the straight line from the bull to the car strays from the road at most.
        shortcut = max(road_gap(page, [b[k] + (car[k] - b[k]) * t / 8 for k in range(3)])
                       for b, car in samples for t in range(1, 8))
        if not attacked:
            raise BrowserError(f"the bull ran {run:.0f} m and did not reach the car")
        if off > 3.5:
            raise BrowserError(f"the bull ran {off:.1f} m from the road's centre line before "
                               "its last stretch")
        # A bull running straight would stray that far: past the road's edge, and past what
        # the check allows the bull.
        return shortcut >= 5
    finally:
        page.call("Page.close")


# iOS's Safari: the device's orientation only after the page asks, from a touch.
IOS_ORIENTATION = """(() => {
  window.nwAsked = 0;
  DeviceOrientationEvent.requestPermission = () => { window.nwAsked += 1;
                                                      return Promise.resolve('granted'); };
})();"""


def check_ios_orientation_prompt(browser, site):
    server, base = serve(site)
    page = open_page(browser, page_url(base, "--scene", "2", "--set", "Mode=1"),
                     width=390, height=844, phone=True, before=IOS_ORIENTATION)
    try:
        wait_scene(page, 2, START_TIMEOUT)
        page.wait_for("Module.nwState.sceneFrames >= 30", 60, "the free ride running")
        lean = {"alpha": 0, "beta": 10, "gamma": -15}
        page.call("DeviceOrientation.setDeviceOrientationOverride", lean)
        time.sleep(1)
        if page.evaluate("window.nwAsked") != 0 or page.evaluate("Module.nwLean !== undefined"):
            raise BrowserError("the lean was read before the page asked for it")
        page.touch("touchStart", [(0, (195, 300))])
        page.touch("touchEnd", [])
        page.wait_for("window.nwAsked === 1", 10, "the page to ask on the first touch")
        page.call("DeviceOrientation.setDeviceOrientationOverride", {**lean, "gamma": -15.0001})
        page.wait_for("Module.nwLean !== undefined", 10, "the lean after the answer")
        if abs(page.evaluate("Module.nwLean") + 0.5) > 1e-3:
            raise BrowserError(f"a 15 degree lean left reads {page.evaluate('Module.nwLean')}")
        page.touch("touchStart", [(0, (195, 300))])
        page.touch("touchEnd", [])
        time.sleep(0.5)
        if page.evaluate("window.nwAsked") != 1:
            raise BrowserError("the page asked again on a second touch")
    finally:
        page.call("Page.close")
        server.shutdown()


def page_size(site):
    """Bytes of the page's files, raw and gzip-compressed as a static host would serve them."""
    raw = packed = 0
    for name in os.listdir(site):
        with open(os.path.join(site, name), "rb") as f:
            data = f.read()
        raw += len(data)
        packed += len(gzip.compress(data, 6))
    return raw, packed


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    site = sys.argv[1]
    measure = sys.argv[sys.argv.index("--measure") + 1] if "--measure" in sys.argv else None
    server, base = serve(site)
    report = {}
    failures = []
    browser = Browser()
    try:
        page = None

        def run(name, check):
            try:
                check()
                print(f"ok: {name}")
                return True
            except BrowserError as e:
                failures.append(f"{name}: {e}")
                return False

        def menu():
            nonlocal page
            page = check_menu_draws(browser, base, report)

        # Each later check of the first tab needs the one before it.
        _ = (run("the menu draws", menu)
             and not measure
             and run("a reload keeps coins, cars and unlocks",
                     lambda: check_reload_keeps_progress(page, base))
             and run("Greek and Cyrillic are drawn, lines shaped", lambda: check_text_scripts(page))
             and run("downloads keep their bounds", lambda: check_download_bounds(page))
             and run("pictures decode on the page's thread", lambda: check_pictures_decode(page))
             and run("a link opens in a new tab", lambda: check_link_opens_tab(page))
             and run("quitting returns to the menu", lambda: check_quit_returns_to_menu(page))
             and run("menu, garage, free ride: the car drives", lambda: check_garage_to_drive(page)))
        if not measure:
            run("the lowest and highest graphics tiers draw", lambda: check_tiers_draw(browser, base))
            run("a saved replay is kept after a reload",
                lambda: check_saved_replay_kept(browser, base))
            run("a phone's touch on the GAS pedal drives; the canvas follows its rotation",
                lambda: check_phone_pedals(browser, site))
            run("iOS's orientation prompt comes on the first touch",
                lambda: check_ios_orientation_prompt(browser, site))
            run("a game pad's trigger drives and its stick steers",
                lambda: check_pad_drives(browser, base))
            run("a chaser follows the road to the car", lambda: check_chaser_keeps_to_road(browser, base))
    finally:
        browser.close()
        server.shutdown()
    raw, packed = page_size(site)
    report["page size (bytes)"] = raw
    report["page size gzip (bytes)"] = packed
    for k, v in report.items():
        print(f"{k}: {v}")
    if measure:
        with open(measure, "w") as f:
            json.dump({"gzipBytes": packed, "rawBytes": raw,
                       "firstMenuMs": report.get("first menu frame (ms from navigation)")}, f)
    for f in failures:
        print("FAILED: " + f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
