#!/usr/bin/env bash
# Builds the Debian package in build/package and checks it and a `cmake --install` tree.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh test # brings dpkg-dev, file, desktop-file-utils and appstream too

build=build/package
echo "== configure, build and package"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
source "$build/identity.env" # app_id, version, homepage, icon_file, large_icon_file
arch=$(dpkg --print-architecture)
deb=$build/quillet_${version}_${arch}.deb

source scripts/private-env.sh # the installed program runs in a private headless session

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
pass() { echo "ok: $*"; }
# check <description> <command...>: runs the command quietly, passes when it succeeds.
check() {
    local what=$1
    shift
    if "$@" >"$scratch/out" 2>&1; then
        pass "$what"
    else
        fail "$what"
        sed 's/^/    /' "$scratch/out" >&2
    fi
}

# The files a user gets, relative to the prefix.
expected_files=(
    bin/quillet
    bin/quillet-mask
    lib/quillet/modules/quillet-mask-qt.so
    lib/quillet/modules/quillet-mask-font.so
    lib/quillet/modules/quillet-gif.so
    lib/cmake/QuilletMask/QuilletMaskConfig.cmake
    lib/cmake/QuilletMask/QuilletMaskConfigVersion.cmake
    share/man/man1/quillet.1.gz
    share/man/man1/quillet-mask.1.gz
    "share/quillet/$icon_file"
    "share/quillet/$large_icon_file"
    share/doc/quillet/copyright
    share/doc/quillet/changelog.gz
    "share/applications/$app_id.desktop"
    "share/metainfo/$app_id.metainfo.xml"
    "share/icons/hicolor/48x48/apps/$app_id.png"
    "share/icons/hicolor/96x96/apps/$app_id.png"
    "share/icons/hicolor/scalable/apps/$app_id.svg"
)

# check_tree <prefix>: the files under the prefix are exactly the expected ones, and they are
# what they claim to be.
check_tree() {
    local prefix=$1 where=$2
    (cd "$prefix" && find . -type f -o -type l | sed 's|^\./||' | sort) >"$scratch/found"
    printf '%s\n' "${expected_files[@]}" | sort >"$scratch/wanted"
    check "$where: exactly the expected files" diff -u "$scratch/wanted" "$scratch/found"
    check "$where: the program is an executable" \
        bash -c "file -L '$prefix/bin/quillet' | grep -q 'ELF .*executable'"
    check "$where: its libraries all resolve" \
        bash -c "! ldd '$prefix/bin/quillet' | grep 'not found'"
    # giflib comes with the GIF module, which the editor loads when it first saves frames.
    check "$where: the program links no giflib" \
        bash -c "ldd '$prefix/bin/quillet' >'$scratch/ldd' && ! grep -q libgif '$scratch/ldd'"
    check "$where: its GIF module is a shared object whose libraries all resolve" \
        bash -c "file -L '$prefix/lib/quillet/modules/quillet-gif.so' |
            grep -q 'ELF .*shared object' &&
            ! ldd '$prefix/lib/quillet/modules/quillet-gif.so' | grep 'not found'"
    # The program's second icon folder (app/iconfile.cpp): <its folder>/../share/quillet.
    check "$where: the icon sits where the program looks for it" \
        test -f "$prefix/bin/../share/quillet/$icon_file"
    local size file
    for size in 48 96; do
        file=$icon_file
        ((size == 96)) && file=$large_icon_file
        check "$where: the ${size} px pictures are ${size} by ${size}" bash -c "
            file '$prefix/share/quillet/$file' | grep -q '$size x $size' &&
            file '$prefix/share/icons/hicolor/${size}x$size/apps/$app_id.png' |
                grep -q '$size x $size'"
    done
    check "$where: the scalable icon is SVG" \
        bash -c "file '$prefix/share/icons/hicolor/scalable/apps/$app_id.svg' | grep -q SVG"
    check "$where: desktop-file-validate" \
        desktop-file-validate "$prefix/share/applications/$app_id.desktop"
    check "$where: appstreamcli validate" \
        appstreamcli validate --no-net "$prefix/share/metainfo/$app_id.metainfo.xml"
    check "$where: the copyright file is machine-readable (DEP-5)" \
        grep -qx "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" \
        "$prefix/share/doc/quillet/copyright"
    check "$where: the changelog names version $version" \
        bash -c "gzip -dc '$prefix/share/doc/quillet/changelog.gz' | head -n1 |
            grep -q '^quillet ($version)'"
    check_mask_tool "$prefix" "$where"
    check_manual_page "$prefix" "$where" quillet
    check_manual_page "$prefix" "$where" quillet-mask
}

# check_manual_page <prefix> <where> <program>: its page reads without a warning and names the
# project's version.
check_manual_page() {
    local page="$1/share/man/man1/$3.1.gz" where=$2 program=$3
    check "$where: the manual page of $program reads without a warning" \
        bash -c "LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z \
            '$page' 2>&1 >/dev/null | tee /dev/stderr | (! grep -q .)"
    check "$where: the manual page of $program names version $version" \
        bash -c "gzip -dc '$page' | grep -q '\"Quillet $version\"'"
}

# check_mask_tool <prefix> <where>: quillet-mask starts without Qt and finds its Qt module. Run
# as a script on a server would: no display, no Qt platform.
check_mask_tool() {
    local prefix=$1 where=$2
    local mask="$prefix/bin/quillet-mask" module="$prefix/lib/quillet/modules/quillet-mask-qt.so"
    local font_module="$prefix/lib/quillet/modules/quillet-mask-font.so"
    local plain=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM LC_ALL=C.UTF-8)
    check "$where: quillet-mask is an executable" \
        bash -c "file -L '$mask' | grep -q 'ELF .*executable'"
    check "$where: quillet-mask links no Qt library, so that it starts at once" \
        bash -c "ldd '$mask' >'$scratch/ldd' && ! grep -q libQt '$scratch/ldd'"
    check "$where: its Qt module is a shared object whose libraries all resolve" \
        bash -c "file -L '$module' | grep -q 'ELF .*shared object' &&
            ! ldd '$module' | grep 'not found'"
    check "$where: its font module is a shared object whose libraries all resolve" \
        bash -c "file -L '$font_module' | grep -q 'ELF .*shared object' &&
            ! ldd '$font_module' | grep 'not found'"
    check "$where: quillet-mask links no zlib: only scroll --font loads it" \
        bash -c "! grep -q libz '$scratch/ldd'"
    check "$where: quillet-mask converts" \
        bash -c "test \"\$(${plain[*]} '$mask' convert seg7 -f bin 0x3F)\" = 0b00111111"
    check "$where: quillet-mask reads a mask from standard input" \
        bash -c "test \"\$(echo 1,2,3,4,5,6,7,8 | ${plain[*]} '$mask' convert matrix -f dec)\" = \
            '1, 2, 3, 4, 5, 6, 7, 8'"
    check "$where: quillet-mask rejects a typo with status 1 and prints nothing" \
        bash -c "out=\$(${plain[*]} '$mask' convert seg7 3F 2>'$scratch/err'); test \$? -eq 1 &&
            test -z \"\$out\" && grep -q \"^quillet-mask: '3F' is not wholly a number\" '$scratch/err'"
    check "$where: quillet-mask --lenient rejects a matrix text with the editor's message" \
        bash -c "${plain[*]} '$mask' convert matrix --lenient 0 2>'$scratch/err'; test \$? -eq 1 &&
            grep -qx 'quillet-mask: ERROR - expecting an array of 8 values (separated by commas)' \
            '$scratch/err'"
    check "$where: quillet-mask spells text" \
        bash -c "test \"\$(${plain[*]} '$mask' text seg7 3.14)\" = '0xCF, 0x06, 0x66'"
    check "$where: quillet-mask scrolls text in a console font through its font module" \
        bash -c "test \"\$(${plain[*]} '$mask' scroll -f dec \
            --font /usr/share/consolefonts/Lat2-VGA8.psf.gz A | head -n1)\" = '0, 0, 1, 1, 1, 1, 1, 0'"
    check "$where: quillet-mask reads a picture through its Qt module" \
        bash -c "convert -size 8x8 xc:black -fill white -draw 'point 0,0' '$scratch/dot.png' &&
            test \"\$(${plain[*]} '$mask' image '$scratch/dot.png')\" = \
            '0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00'"
}

cmake --build "$build" -j2
rm -f "$build"/quillet_*.deb
if ! (cd "$build" && cpack -G DEB) >"$scratch/cpack.log" 2>&1; then
    cat "$scratch/cpack.log" >&2
    echo "FAIL: cpack" >&2
    exit 1
fi
[[ -f $deb ]] || { echo "FAIL: no $deb" >&2; ls "$build"/*.deb >&2 || true; exit 1; }
echo "$deb"

echo "== control fields"
field() { dpkg-deb -f "$deb" "$1"; }
dpkg-deb -f "$deb" | sed 's/^/    /'
check "Package is quillet" test "$(field Package)" = quillet
check "Version is $version" test "$(field Version)" = "$version"
check "Architecture is $arch" test "$(field Architecture)" = "$arch"
check "Section is electronics" test "$(field Section)" = electronics
check "Homepage is $homepage" test "$(field Homepage)" = "$homepage"
check "Maintainer is set" test -n "$(field Maintainer)"
check "Description has a long part" test "$(field Description | wc -l)" -gt 1
field Depends | tr ',' '\n' | awk '{print $1}' >"$scratch/depends" # the names alone
for library in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6network6 \
    libsqlite3-0 libgif7; do
    check "Depends names $library" grep -qxF "$library" "$scratch/depends"
done
check "apt-get could install it here" \
    bash -c "apt-get install -s '$PWD/$deb' | grep -q '^Inst quillet '"

echo "== files in the package"
dpkg-deb -c "$deb" | awk '{print "    " $NF}'
check "every file lies under /usr" bash -c "! dpkg-deb -c '$deb' | awk '{print \$NF}' |
    grep -v -e '^\./\$' -e '^\./usr/'"
dpkg-deb -x "$deb" "$scratch/deb"
check_tree "$scratch/deb/usr" package

echo "== one application id throughout"
generated=$build/packaging
check "the launcher names the icon $app_id" grep -qx "Icon=$app_id" "$generated/$app_id.desktop"
check "the metainfo's id is $app_id" grep -q "<id>$app_id</id>" "$generated/$app_id.metainfo.xml"
check "the metainfo launches $app_id.desktop" \
    grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" \
    "$generated/$app_id.metainfo.xml"
check "the screenshot is under the homepage" \
    grep -q "<image[^>]*>$homepage/docs/screenshot.png</image>" "$generated/$app_id.metainfo.xml"
lintian "$deb" >"$scratch/lintian" 2>&1 || true
sed 's/^/    /' "$scratch/lintian"
check "lintian finds no error" bash -c "lintian --fail-on error '$deb'"
check "every program has its manual page (no lintian no-manual-page)" \
    bash -c "! grep -q no-manual-page '$scratch/lintian'"
check "no maintainer scripts: the private Qt module needs no ldconfig" \
    bash -c "! dpkg-deb -I '$deb' | grep -qE 'postinst|postrm'"

echo "== cmake --install into a fresh prefix"
cmake --install "$build" --prefix "$scratch/prefix" >/dev/null
check_tree "$scratch/prefix" install

# The installed program runs far from its build tree: it opens, and a SIGTERM closes it
# normally (status 0), storing the masks in a private data folder.
"$scratch/prefix/bin/quillet" >"$scratch/run.log" 2>&1 &
pid=$!
catches_term() { # the handler is in place once bit 15 of SigCgt is set
    local mask
    mask=$(awk '/^SigCgt:/ {print $2}' "/proc/$pid/status" 2>/dev/null) || return 1
    [[ -n $mask ]] && (((16#$mask >> 14) & 1))
}
for _ in $(seq 200); do
    catches_term && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
if catches_term; then
    kill -TERM "$pid"
    status=0
    wait "$pid" || status=$?
    check "the installed program closes with status 0" test "$status" -eq 0
    check "and stores its preferences" test -s "$XDG_DATA_HOME/Tovarin/Quillet.preferences"
    # What the editor stored, read back by the installed quillet-mask without changing the file.
    cp "$XDG_DATA_HOME/Tovarin/Quillet.preferences" "$scratch/preferences.before"
    check "the installed quillet-mask reads the stored masks" bash -c "
        env -u DISPLAY -u QT_QPA_PLATFORM '$scratch/prefix/bin/quillet-mask' stored -f dec |
            diff -u - <(printf 'seg7: 0\\nseg14: 0\\nmatrix: 0, 0, 0, 0, 0, 0, 0, 0\\n')"
    check "and leaves the preferences file as it was" \
        cmp "$scratch/preferences.before" "$XDG_DATA_HOME/Tovarin/Quillet.preferences"
else
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    fail "the installed program did not start"
    sed 's/^/    /' "$scratch/run.log" >&2
fi

if ((failures > 0)); then
    echo "== $failures package checks failed" >&2
    exit 1
fi
echo "== the package and the install tree are in order: $deb"
