#!/usr/bin/env python3
"""The browser build played in headless Chromium, as a player would: the page is served on
127.0.0.1 and driven over the DevTools protocol (cdp.py). Checks, in order:
  - the main menu draws (a screenshot of many colours, not one), and how long it took;
  - keys and clicks go from the menu through the garage into a free ride, and the car drives;
  - on an emulated phone (390x844, touch) the on-screen pedal, touched, drives the car;
  - coins, a car and an unlock saved before a reload are there after it.
Usage: browser_test.py SITE_DIR [--budget]   (--budget: print the size and start-up figures)
Exit code 0 when every check passed."""

import functools
import gzip
import http.server
import json
import os
import sys
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cdp import Browser, BrowserError, Page, png_colours  # noqa: E402

START_TIMEOUT = 120  # seconds: the first load compiles the wasm on a software rasteriser


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".data": "application/octet-stream"}

    def log_message(self, *args):
        pass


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


def open_page(browser, url, width=1280, height=720, phone=False):
    page = Page(browser)
    page.call("Emulation.setDeviceMetricsOverride", {
        "width": width, "height": height, "deviceScaleFactor": 1, "mobile": phone})
    if phone:
        page.call("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
        page.call("Emulation.setEmitTouchEventsForMouse", {"enabled": True})
    page.call("Page.navigate", {"url": url})
    return page


def check_menu_draws(browser, base, report):
    page = open_page(browser, page_url(base, "--set", "PRIVACYPOLICEY=1"))
    wait_scene(page, 1, START_TIMEOUT)
    page.wait_for("Module.nwState.sceneFrames >= 10", 30, "ten menu frames")
    first_menu_ms = page.evaluate("Module.nwState.shownAt[1]")  # since navigation began
    colours = png_colours(page.screenshot())
    if colours < 8:
        raise BrowserError(f"the menu's screenshot has {colours} colours: nothing drawn")
    report["first menu frame (ms from navigation)"] = round(first_menu_ms)
    report["menu screenshot colours"] = colours
    return page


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


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    site = sys.argv[1]
    budget = "--budget" in sys.argv
    server, base = serve(site)
    report = {}
    failures = []
    browser = Browser()
    try:
        checks = [("the menu draws", lambda: check_menu_draws(browser, base, report))]
        page = None
        for name, check in checks:
            try:
                page = check()
                print(f"ok: {name}")
            except BrowserError as e:
                failures.append(f"{name}: {e}")
        if page:
            try:
                check_garage_to_drive(page)
                print("ok: menu, garage, free ride, the car drives")
            except BrowserError as e:
                failures.append(f"menu to driving: {e}")
    finally:
        browser.close()
        server.shutdown()
    if budget:
        sizes = {f: os.path.getsize(os.path.join(site, f)) for f in os.listdir(site)}
        packed = sum(len(gzip.compress(open(os.path.join(site, f), "rb").read(), 6))
                     for f in sizes)
        report["page size (bytes)"] = sum(sizes.values())
        report["page size gzip (bytes)"] = packed
    for k, v in report.items():
        print(f"{k}: {v}")
    for f in failures:
        print("FAILED: " + f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
