#!/usr/bin/env bash
# Installs what is missing, checks the formatting, builds everything and runs every test:
# the default build, then the browser build in headless Chromium (when its libraries are
# cached, or NW_WEB=1), then the whole suite again under ASan and UBSan, then a short run of
# each fuzz target, all inside a network namespace with only loopback up (as root).
# NW_QUICK=1 stops after the default build's tests.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
# The browser stage on a cold cache (its libraries fetched and built, then the page) took 11
# minutes on 2 cores, which would take CI past its time: its libraries are built here, before
# the network is shut, only when asked; the stage itself runs whenever they are cached.
if [ "${NW_WEB:-0}" = 1 ]; then bash scripts/web-libs.sh >/dev/null; fi
# Everything after the installs runs with only loopback up: no test reaches another host.
source scripts/loopback.sh
loopback_only "$@"
bash scripts/check-format.sh
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)"
ctest --preset default -j "$(nproc)" "$@"
# File permissions do not bind root, so the store's read-only cases skip there: as root, run
# them again as an unprivileged user.
if [ "$(id -u)" -eq 0 ] && command -v setpriv >/dev/null && id nobody >/dev/null 2>&1; then
  setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups \
    build/default/tests/test_store --gtest_filter='*ReadOnly*' --gtest_brief=1
fi
# Performance against the budgets, short: reports, never fails on timing.
bash scripts/bench-budgets.sh --short
if [ "${NW_QUICK:-0}" = 1 ]; then exit 0; fi
# The browser build and its test in headless Chromium, when its libraries are cached.
if bash scripts/web-libs.sh --check >/dev/null 2>&1; then
  bash scripts/web.sh --test
else
  echo "test.sh: browser stage skipped: its libraries are not built (NW_WEB=1 ./scripts/test.sh builds them once)"
fi
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$(nproc)"
ctest --preset asan -j "$(nproc)" "$@"
# ThreadSanitizer over the tests of the download worker and the picture decoder's threads.
cmake --preset tsan >/dev/null
cmake --build --preset tsan -j "$(nproc)"
for t in test_net test_promo; do
  TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$PWD/tests/tsan.supp" \
    build/tsan/tests/"$t" --gtest_brief=1
done
bash scripts/fuzz.sh 5
