#!/usr/bin/env bash
# edlite side by side with the classic small X11 editors, xedit and nedit,
# on one Xvfb of its own, edlite in both modes of its x11 display: its window
# an X window of its own (edlite, the default) and the whole desktop in one
# X window (desktop, CORVEX_DISPLAY=x11-desktop). Each opens the same 32 000-byte English-like file
# (made by sample.awk) and is measured on four rows:
#
#   shown    from the start of the process until its top-level window is
#            mapped (the MapNotify on the root window, no window manager);
#   memory   VmRSS from /proc/PID/status once the window is shown, its
#            first picture has settled, and the pointer has been moved
#            over it and the picture has settled again (an editor may load
#            more when the pointer comes in);
#   typing   200 keys (four lines of 49 characters, each ended by Return)
#            sent by the probe through XTEST as fast as the server takes
#            them (as `xdotool type --delay 0` sends them), timed from just
#            before the first key until the window's picture reaches its
#            final state;
#   latency  then 21 single keys, each once the screen has been still for
#            60 ms: the time from sending the key until the server first
#            reports drawing on the screen (the DAMAGE extension on the root
#            window, so every editor's windows and copies count alike); the
#            median of the 21.
#
# The rule for "settled" and "final state" is the same for all three: the
# helper probe.cpp reads the window's rectangle back from the screen in a
# loop; the picture has settled once the pictures seen in the last 700 ms
# have been the only ones shown for 1.4 s (a blinking caret's two pictures
# both belong to that final set; any picture with fewer characters does
# not), and the time is that of the first capture of the settled stretch.
# The pointer starts in the screen's far corner; before memory is read it
# is moved to the middle of the window (with no window manager the keyboard
# follows the pointer). Below the table: the time to the first settled
# picture, and the editor's own processor time (user and system, from its
# processor-time clock) over the typing and the settling after it.
#
# Each editor runs RUNS times (default 5), the four taking turns; the
# table gives medians and the ratios edlite/desktop, edlite/xedit and
# edlite/nedit (below 1 is edlite ahead). Missing Debian packages are installed when run as root.
# edlite is build/examples/edlite/edlite, built first (or EDLITE=PATH).
#
#   bash bench/editors/run.sh            RUNS=9 bash bench/editors/run.sh
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
runs=${RUNS:-5}

packages=(xvfb x11-utils x11-apps nedit g++ libx11-dev libxext-dev libxtst-dev libxdamage-dev)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    if [ "$(id -u)" -ne 0 ]; then
        echo "editors: please install: sudo apt-get install ${missing[*]}" >&2
        exit 1
    fi
    echo "editors: installing ${missing[*]}" >&2
    apt-get update -qq >&2
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >&2
fi

edlite=${EDLITE:-}
if [ -z "$edlite" ]; then
    if [ ! -f "$root/build/build.ninja" ] && [ ! -f "$root/build/Makefile" ]; then
        cmake -S "$root" -B "$root/build" -G Ninja -DCORVEX_TESTS=OFF >/dev/null
    fi
    cmake --build "$root/build" --target edlite >/dev/null
    edlite=$root/build/examples/edlite/edlite
fi

work=$(mktemp -d)
xvfb=
cleanup() {
    if [ -n "$xvfb" ]; then
        kill "$xvfb" 2>/dev/null || true
        wait "$xvfb" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

g++ -O2 -std=c++17 -o "$work/probe" "$here/probe.cpp" -lX11 -lXext -lXtst -lXdamage
awk -f "$here/sample.awk" | head -c 31999 >"$work/sample.txt"
echo >>"$work/sample.txt"

# -displayfd names the display once the server listens.
mkfifo "$work/displayfd"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/displayfd" \
    >"$work/xvfb.log" 2>&1 &
xvfb=$!
read -r number <"$work/displayfd"
export DISPLAY=:$number

line1="the quick brown fox jumps over the lazy dog again"
line2="a small editor opens the file and shows its words"
line3="each key that is typed must be seen on its screen"
line4="then the last line ends and the timing stops here"
text="$line1"$'\r'"$line2"$'\r'"$line3"$'\r'"$line4"$'\r'
if [ ${#text} -ne 200 ]; then
    echo "editors: the typed text is ${#text} keys, not 200" >&2
    exit 1
fi

# Each editor gets the same environment: a home of its own (no saved
# settings), the file copied afresh, the working folder beside it.
editors=(edlite desktop xedit nedit)
launch() {  # launch NAME FILE
    case $1 in
        edlite) echo env CORVEX_DISPLAY=x11 CORVEX_SCALE=1 "$edlite" "$2" ;;
        desktop) echo env CORVEX_DISPLAY=x11-desktop CORVEX_SCALE=1 "$edlite" "$2" ;;
        xedit) echo xedit "$2" ;;
        nedit) echo nedit "$2" ;;
    esac
}
mkdir -p "$work/home"
: >"$work/results"
for ((r = 1; r <= runs; r++)); do
    for e in "${editors[@]}"; do
        dir=$work/run-$r-$e
        mkdir -p "$dir"
        cp "$work/sample.txt" "$dir/sample.txt"
        # shellcheck disable=SC2046
        if ! figures=$(cd "$dir" && HOME=$work/home timeout 120 "$work/probe" "$text" \
                $(launch "$e" "$dir/sample.txt")); then
            echo "editors: run $r of $e failed" >&2
            exit 1
        fi
        echo "$e $figures" >>"$work/results"
        echo "editors: run $r $e: $figures" >&2
    done
done

# results lines: NAME shown_ms S painted_ms P rss_kb M typed_ms T typed_cpu_ms C key_damage_us L
awk -v runs="$runs" '
function median(e, k,    n, i, j, v, t) {
    n = 0
    for (i = 1; i <= count[e]; i++) v[++n] = value[e, k, i]
    for (i = 2; i <= n; i++) {
        t = v[i]
        for (j = i - 1; j >= 1 && v[j] > t; j--) v[j + 1] = v[j]
        v[j + 1] = t
    }
    return n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
}
function ratio(a, b) { return b > 0 ? sprintf("%12.2f", a / b) : sprintf("%12s", "-") }
function row(label, k, unit,    a, d, b, c) {
    a = median("edlite", k); d = median("desktop", k); b = median("xedit", k); c = median("nedit", k)
    printf "%-38s %9.1f %9.1f %9.1f %9.1f %s %s %s\n", label " (" unit ")", a, d, b, c, ratio(a, d),
        ratio(a, b), ratio(a, c)
}
{
    e = $1; n = ++count[e]
    for (f = 2; f < NF; f += 2) value[e, $f, n] = $(f + 1)
}
END {
    printf "edlite (own window, and the whole desktop), xedit and nedit on a 32 000-byte file,\n"
    printf "medians of %d runs under Xvfb\n\n", runs
    printf "%-38s %9s %9s %9s %9s %12s %12s %12s\n", "", "edlite", "desktop", "xedit", "nedit",
        "edlite/desk", "edlite/xedit", "edlite/nedit"
    row("start until the window shows", "shown_ms", "ms")
    row("resident memory once shown", "rss_kb", "KB")
    row("200 keys typed, on screen", "typed_ms", "ms")
    row("a key until the first drawing", "key_damage_us", "us")
    printf "\nalso measured:\n"
    row("start until its picture settles", "painted_ms", "ms")
    row("its processor time while typing", "typed_cpu_ms", "ms")
}' "$work/results"
