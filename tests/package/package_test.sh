#!/usr/bin/env bash
# package_test.sh SOURCE_DIR BUILD_DIR VERSION: builds the Debian package with scripts/package.sh,
# unpacks it into a scratch root, checks where every file went and what the package depends on,
# then runs the installed programs from there: --version of each, "quelix --check" on the installed
# demo cabinet and the demo itself for a second. Exit 77 (skipped) without Debian's packaging tools.
set -euo pipefail
source=$1
build=$2
version=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

for tool in dpkg-deb dpkg-shlibdeps cpack; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done
fail() {
    echo "FAILED: $*" >&2
    exit 1
}

package=$(bash "$source/scripts/package.sh" "$build" "$scratch/out" | tail -n 1)
[ -f "$package" ] || fail "no package made ($package)"
echo "package: $(basename "$package")"

# What the programs link, as Debian names it, and the fonts the layouts name.
depends=$(dpkg-deb -f "$package" Depends)
echo "Depends: $depends"
for needed in libsdl2-2.0-0 libsdl2-ttf-2.0-0 libsdl2-image-2.0-0 libsdl2-mixer-2.0-0 libfontconfig1 \
              libevdev2 libhidapi-hidraw0 libsodium23 libstdc++6 fonts-liberation fonts-dejavu-core; do
    tr ',' '\n' <<<"$depends" | awk '{print $1}' | grep -qxF "$needed" || fail "Depends lacks $needed"
done
[ "$(dpkg-deb -f "$package" Version)" = "$version" ] || fail "the package's version is not $version"

root=$scratch/root
dpkg-deb -x "$package" "$root"
expected=(
    usr/bin/quelix usr/bin/gp49mode
    usr/share/man/man1/quelix.1 usr/share/man/man1/gp49mode.1
    usr/lib/udev/rules.d/70-quelix-ledwiz.rules
    usr/lib/systemd/user/quelix.service usr/share/quelix/quelix-session
    usr/share/quelix/demo/Quelix.cfg usr/share/quelix/demo/layouts/Demo/Layout.cfg
    usr/share/quelix/demo/layouts/Demo/background.png
)
programs=(quelix gp49mode)
for tool in quelix-keys quelix-manager quelix-layouteditor quelix-hardware; do
    if [ -e "$root/usr/bin/$tool" ]; then
        programs+=("$tool")
        expected+=("usr/share/man/man1/$tool.1" "usr/share/applications/$tool.desktop"
                   "usr/share/icons/hicolor/scalable/apps/$tool.svg")
    fi
done
for file in "${expected[@]}"; do
    [ -e "$root/$file" ] || fail "the package lacks /$file"
done
[ -x "$root/usr/share/quelix/quelix-session" ] || fail "quelix-session is not executable"
echo "programs: ${programs[*]}"

# Every program answers from the scratch root, with no display at all.
for program in "${programs[@]}"; do
    answer=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$root/usr/bin/$program" --version) ||
        fail "$program --version failed"
    grep -q "$version" <<<"$answer" || fail "$program --version said: $answer"
done
[ "$("$root/usr/bin/quelix" --version)" = "quelix (QuelixFE) $version" ] || fail "quelix --version"

# The installed demo cabinet, copied where it may write, is whole and runs.
cabinet=$scratch/cabinet
cp -r "$root/usr/share/quelix/demo" "$cabinet"
if [ -x /usr/games/mame ]; then
    report=$("$root/usr/bin/quelix" --check --cabinet "$cabinet") || fail "quelix --check: $report"
    grep -qx "No problem found." <<<"$report" || fail "quelix --check: $report"
fi
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$root/usr/bin/quelix" --cabinet "$cabinet" --window \
    --run-for 1000 --screenshots "$scratch/shots" >"$scratch/run.txt" 2>&1 ||
    { cat "$scratch/run.txt"; fail "the installed demo did not run"; }
ls "$scratch/shots"/screen-*.png >/dev/null 2>&1 || fail "the installed demo showed nothing"
grep -q "FIRST FRAME" "$scratch/run.txt" || { cat "$scratch/run.txt"; fail "no frame was drawn"; }

# A prefix nobody can write to gets the one clear message, before anything is copied.
if cmake --install "$build" --prefix /proc/quelix-no-such-prefix >"$scratch/install.txt" 2>&1; then
    fail "an install into /proc succeeded"
fi
grep -q "cannot be installed in /proc/quelix-no-such-prefix" "$scratch/install.txt" ||
    { cat "$scratch/install.txt"; fail "no clear message for a prefix without write access"; }
echo "package test passed"
