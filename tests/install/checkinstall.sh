#!/usr/bin/env bash
# Installs the built program into a temporary prefix and checks what a packager and a desktop
# see: the files in their places, a desktop entry and AppStream data that validate, the icons in
# the theme's sizes, the manual page, --help, and a Debian package with its dependencies.
#   checkinstall.sh <build folder> <source folder>
set -uo pipefail
build=$1
source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
passed=0
failed=0
check() { # description, command...
    local description=$1
    shift
    if "$@" > "$work/out" 2>&1; then
        passed=$((passed + 1))
    else
        failed=$((failed + 1))
        echo "FAIL: $description"
        sed 's/^/    /' "$work/out"
    fi
}

prefix=$work/prefix
check "cmake --install into a prefix" cmake --install "$build" --prefix "$prefix"
for file in bin/velaro share/applications/velaro.desktop \
            share/metainfo/org.velaro.Velaro.metainfo.xml \
            share/icons/hicolor/scalable/apps/velaro.svg share/man/man1/velaro.1; do
    check "installed: $file" test -s "$prefix/$file"
done
for size in 16 22 24 32 48 64 128 256; do
    png=$prefix/share/icons/hicolor/${size}x${size}/apps/velaro.png
    check "icon ${size}x${size}" bash -c "test -s '$png' && file '$png' | grep -q '$size x $size'"
done
check "the desktop entry validates" desktop-file-validate "$prefix/share/applications/velaro.desktop"
check "the AppStream data validates" appstreamcli validate --no-net \
    "$prefix/share/metainfo/org.velaro.Velaro.metainfo.xml"
check "the manual page renders without warnings" \
    bash -c "groff -man -ww -z '$prefix/share/man/man1/velaro.1' 2>&1 | (! grep .)"
check "the installed program answers --help" \
    bash -c "'$prefix/bin/velaro' --help | grep -q '^Usage: velaro'"
check "a Debian package with the Qt runtime as dependencies" \
    bash -c "cd '$build' && cpack -G DEB -B '$work/package' > /dev/null \
             && dpkg-deb -f '$work'/package/velaro_*.deb Depends | grep -q libqt6webenginecore6"

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
