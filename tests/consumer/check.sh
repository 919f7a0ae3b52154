#!/usr/bin/env bash
# A program built outside the tree: installs Corvex into a temporary prefix
# with `cmake --install`, checks what each component puts there, moves the
# prefix (nothing installed may remember where it was put), builds
# examples/hello against it through the CMake package and through pkg-config,
# and runs the programs headless from the moved prefix.
#
#   tests/consumer/check.sh [BUILD_DIR]
#
# Without BUILD_DIR the tree is configured and built in a temporary folder
# that is deleted before anything runs, so the programs cannot fall back on
# the build tree's data folder and must find the installed one. With
# BUILD_DIR that build is installed (after bringing it up to date) and the
# data-folder check is weaker: the build tree's folder is still there.
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/corvex-consumer.XXXXXX")
trap 'rm -rf "$work"' EXIT
export CORVEX_DISPLAY=headless
unset CORVEX_DATA CORVEX_SCRIPT QKENVIRONMENT RESOURCE_NAME || true

fail() {
    echo "consumer: $*" >&2
    exit 1
}
step() { echo "consumer: $*"; }

own_build=0
build=${1:-}
if [ -z "$build" ]; then
    own_build=1
    build=$work/build
    step "building the tree in $build"
    cmake -S "$root" -B "$build" -G Ninja -DCORVEX_TESTS=OFF >/dev/null
fi
cmake --build "$build" >/dev/null
build=$(cd "$build" && pwd)
has_edlite=0
[ -x "$build/examples/edlite/edlite" ] && has_edlite=1

# --- The components, each into a prefix of its own --------------------------
cmake --install "$build" --prefix "$work/runtime" --component runtime >/dev/null
cmake --install "$build" --prefix "$work/development" --component development >/dev/null

for f in share/corvex/fonts.rsc share/corvex/fonts.dir share/corvex/colors.ali \
    share/corvex/welcome.txt share/doc/corvex/README.md share/doc/corvex/toolkit.md; do
    [ -f "$work/runtime/$f" ] || fail "runtime component lacks $f"
done
# The build tree's data folder holds links; an installed one holds files.
for f in "$work"/runtime/share/corvex/*; do
    [ -L "$f" ] && fail "installed data file $f is a link"
done
for short in DJVSANS.TTF DJVSANSB.TTF DJVMONO.TTF DJVSERIF.TTF; do
    if [ -e "$build/data/$short" ] && [ ! -s "$work/runtime/share/corvex/$short" ]; then
        fail "runtime component lacks the font $short"
    fi
done
[ "$has_edlite" -eq 0 ] || [ -x "$work/runtime/bin/edlite" ] || fail "runtime component lacks edlite"
[ ! -e "$work/runtime/lib" ] && [ ! -e "$work/runtime/include" ] ||
    fail "runtime component carries development files"

for f in lib/libcorvex.a lib/libcorvex_platform.a lib/libcorvex_entry.a \
    include/corvex/core/Desktop.h include/corvex/layout/HBox.h include/corvex/shell/Entry.h \
    include/corvex/platform/windows.h lib/cmake/Corvex/CorvexConfig.cmake \
    lib/cmake/Corvex/CorvexConfigVersion.cmake lib/pkgconfig/corvex.pc \
    share/doc/corvex/examples/hello/Hello.cpp; do
    [ -f "$work/development/$f" ] || fail "development component lacks $f"
done
[ ! -e "$work/development/bin" ] && [ ! -e "$work/development/share/corvex" ] ||
    fail "development component carries runtime files"
for f in graphics/DeviceState.h text/TextLayoutMath.h text/regexprProgram.h text/regexprMatcher.h; do
    [ ! -e "$work/development/include/corvex/$f" ] || fail "the private header $f is installed"
done
# No installed library names a folder of the build tree: a program finds the
# build's data folder by a mark in it, and the debugging records are written
# relative to the build.
for lib in "$work"/development/lib/*.a; do
    grep -qsF "$build" "$lib" && fail "$lib holds the build tree's path $build"
done

# Every installed toolkit header compiles on its own from the installed
# include folders, so none needs a header that stayed private; and together
# they leave the Windows functions out of the program's global namespace: a
# program's own Rectangle and ShowWindow are its own.
step "the installed headers on their own, and beside a program's own names"
include=$work/development/include/corvex
headers=$(cd "$include" && find . -name '*.h' -not -path './platform/*' | sed 's|^\./||' | sort)
for h in $headers; do
    printf '#include "%s"\n' "$h" |
        ${CXX:-c++} -std=c++17 -fsyntax-only -Wall -Wextra -Werror -I"$include" \
            -I"$include/platform" -x c++ - || fail "the installed header $h does not compile alone"
done
{
    for h in $headers; do printf '#include "%s"\n' "$h"; done
    cat <<'PROGRAM'
struct Rectangle {
    int width, height;
};
static int ShowWindow(const Rectangle& shown) { return shown.width * shown.height; }
int main() {
    const Rectangle own{2, 3};
    return ShowWindow(own) == 6 ? 0 : 1;
}
PROGRAM
} >"$work/own-names.cpp"
${CXX:-c++} -std=c++17 -Wall -Wextra -Werror -I"$include" -I"$include/platform" \
    -o "$work/own-names" "$work/own-names.cpp" ||
    fail "a program's own Rectangle and ShowWindow clash with the toolkit's headers"
"$work/own-names" || fail "the program's own ShowWindow was not the one called"

# --- The whole tree, installed and then moved -------------------------------
cmake --install "$build" --prefix "$work/installed" >/dev/null
if [ "$own_build" -eq 1 ]; then
    rm -rf "$build"
fi
prefix=$work/moved
mv "$work/installed" "$prefix"
grep -rqs "$work/installed" "$prefix/lib/cmake" "$prefix/lib/pkgconfig" &&
    fail "the installed package names the prefix it was installed to"

export PKG_CONFIG_PATH=$prefix/lib/pkgconfig${PKG_CONFIG_PATH:+:$PKG_CONFIG_PATH}
hello=$root/examples/hello

step "hello through find_package(Corvex)"
cmake -S "$hello" -B "$work/hello-package" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
cmake --build "$work/hello-package" >/dev/null
cmake --install "$work/hello-package" --prefix "$prefix" >/dev/null

step "hello through pkg-config, from CMake"
cmake -S "$hello" -B "$work/hello-pc" -G Ninja -DHELLO_WITH_PKGCONFIG=ON >/dev/null
cmake --build "$work/hello-pc" >/dev/null

step "hello through pkg-config, by hand"
# shellcheck disable=SC2046  # the flags are meant to split
${CXX:-c++} -std=c++17 -Wall -Wextra -Werror -o "$work/hello-plain" "$hello/Hello.cpp" \
    $(pkg-config --cflags --libs corvex)

# A run without a script writes the screen and ends with 0.
shot() {  # shot NAME PROGRAM [ENV...]
    local name=$1 program=$2
    shift 2
    local png=$work/$name.png
    (cd "$work" && env "$@" CORVEX_SCREENSHOT="$png" "$program" >/dev/null 2>&1) ||
        fail "$name: headless run ended with $?"
    [ "$(head -c 4 "$png" | od -An -c | tr -d ' ')" = "211PNG" ] || fail "$name: no screenshot"
}
shot installed "$prefix/bin/hello"
shot pkg-config "$work/hello-pc/hello" CORVEX_DATA="$prefix/share/corvex"
shot plain "$work/hello-plain" CORVEX_DATA="$prefix/share/corvex"

# Scripted runs of the installed hello. Windows are found by their widgets'
# instance names in the window list, so no coordinate depends on the fonts.
home=$work/home
mkdir -p "$home"
printf 'hello*about: Written in the defaults file.\n' >"$home/defaults.qk"
run_hello() {  # run_hello SCRIPT -> exit code of the run
    printf '%s' "$1" >"$work/script"
    local rc=0
    (cd "$work" && HOME=$home CORVEX_SCRIPT="$work/script" "$prefix/bin/hello" \
        -greeting Bonjour >"$work/out" 2>&1) || rc=$?
    return $rc
}
centre() {  # centre TITLE: the middle of the last listed window with that title
    local box
    box=$(grep "\"title\": \"$1\"" "$work/windows" | tail -1 |
        sed 's/.*"window": \[\([-0-9]*\), \([-0-9]*\), \([-0-9]*\), \([-0-9]*\)\].*/\1 \2 \3 \4/')
    [ -n "$box" ] || fail "no window '$1' in the window list"
    set -- $box
    echo "$((($1 + $3) / 2)) $((($2 + $4) / 2))"
}
rc=0
run_hello "windows $work/windows
" || rc=$?
[ "$rc" -eq 3 ] || fail "listing hello's windows ended with $rc: $(cat "$work/out")"
about=$(centre about)
quit=$(centre quit)
rc=0
run_hello "click $about
wait 100
windows $work/windows
" || rc=$?
[ "$rc" -eq 3 ] || fail "opening the dialog ended with $rc: $(cat "$work/out")"
ok=$(centre ok)
step "hello: options, the defaults file, a dialog and quitting"
run_hello "expect Bonjour
click $about
wait 100
expect Written in the defaults file.
click $ok
wait 100
click $quit
wait 100
" || fail "the scripted hello run ended with $?: $(cat "$work/out")"

if [ "$has_edlite" -eq 1 ]; then
    # Its title line names the file it opened: the welcome text of the moved
    # prefix, in DOS form.
    step "installed edlite opens the installed welcome text"
    printf 'expect moved\\share\\corvex\\welcome.txt\nkey ctrl+x\nkey ctrl+c\nkey Return\nwait 100\n' \
        >"$work/script"
    (cd "$work" && CORVEX_SCRIPT="$work/script" "$prefix/bin/edlite" >"$work/out" 2>&1) ||
        fail "installed edlite ended with $?: $(cat "$work/out")"
fi
step "all good"
