# Sourced by the scripts that run the game or its tests. `loopback_only "$@"` runs the calling
# script again inside a network namespace where only loopback is up, so nothing a test or a
# game run starts can reach another host. It needs root (`unshare -n`, not `-r`, so the cases
# that drop to an unprivileged user still work); elsewhere it says so and goes on with the
# machine's network. Installing packages happens before the call, outside the namespace.
loopback_only() {
  if [ "${NW_LOOPBACK_ONLY:-0}" = 1 ]; then return 0; fi
  local why=""
  if [ "$(id -u)" -ne 0 ]; then
    why="not root"
  elif ! command -v unshare >/dev/null || ! command -v ip >/dev/null; then
    why="unshare or ip missing"
  elif ! unshare -n true 2>/dev/null; then
    why="unshare refused"
  fi
  if [ -n "$why" ]; then
    echo "$(basename "$0"): no loopback-only network namespace ($why): runs use the machine's network" >&2
    return 0
  fi
  export NW_LOOPBACK_ONLY=1
  exec unshare -n bash -c 'ip link set lo up && exec bash "$@"' bash "scripts/$(basename "$0")" "$@"
}
