#!/usr/bin/env bash
# package.sh [BUILD_DIR [OUT_DIR]]: the Debian package of the programs, built with CPack from the
# ordinary build folder (default: build). Only what the package holds is built (the programs and the
# demo cabinet, not the tests); OUT_DIR (default: BUILD_DIR/package) receives quelix_VERSION_ARCH.deb,
# whose path is printed last.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
build=$(realpath -m "${1:-$root/build}")
out=$(realpath -m "${2:-$build/package}")

for tool in cpack dpkg-shlibdeps dpkg-deb; do
    if ! command -v "$tool" >/dev/null; then
        echo "package.sh: $tool is missing (Debian: sudo apt-get install cmake dpkg-dev)" >&2
        exit 1
    fi
done

if [ ! -f "$build/CMakeCache.txt" ]; then
    scripts/configure.sh "$build" normal
fi
# What the package holds; the hardware manager only once its sources are in the tree.
targets=(quelix gp49mode quelix_demo_cabinet)
for target in quelix-keys quelix-manager quelix-layouteditor quelix-hardware; do
    if ninja -C "$build" -t query "$target" >/dev/null 2>&1; then
        targets+=("$target")
    fi
done
ninja -C "$build" "${targets[@]}"

mkdir -p "$out"
rm -f "$out"/quelix_*.deb
cpack --config "$build/CPackConfig.cmake" -B "$out" >/dev/null
rm -rf "$out/_CPack_Packages" # CPack's work folder
package=$(ls "$out"/quelix_*.deb)
echo "$package"
