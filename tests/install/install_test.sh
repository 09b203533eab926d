#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the build into a temporary DESTDIR and checks what a system receives: the file list,
# the installed programs, the desktop entry and the menu's command, the AppStream metainfo, the
# man pages; then builds the Debian package and checks its metadata, contents and lintian.
# Usage: install_test.sh BUILD_DIR VERSION
set -euo pipefail

build=$(realpath "$1")
version=$2
app_id=io.github.tagwright.tagwright
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "install test: $*" >&2; exit 1; }

for tool in desktop-file-validate appstreamcli man groff cpack dpkg-deb dpkg-shlibdeps lintian; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/setup.sh installs it)"
done

expected_files() {  # [EXTRA...]: files only the package holds
  printf '%s\n' bin/tagwright bin/tagwright-cli libexec/tagwright/tagwright-from-menu \
    "share/applications/$app_id.desktop" "share/metainfo/$app_id.metainfo.xml" \
    share/doc/tagwright/README.md share/doc/tagwright/examples/Format.ini \
    share/doc/tagwright/examples/example.rtf share/tagwright/Format.ini \
    share/icons/hicolor/scalable/apps/tagwright.svg \
    share/man/man1/tagwright.1.gz share/man/man1/tagwright-cli.1.gz "$@"
  for size in 16 32 48 64 128 256; do
    echo "share/icons/hicolor/${size}x${size}/apps/tagwright.png"
  done
  for dialect in phpbb vbulletin xenforo smf mybb steam nexusmods; do
    echo "share/tagwright/dialects/$dialect.ini"
  done
}

same_files() {  # LABEL LISTING [EXTRA...]: LISTING holds paths relative to the prefix, one per line
  if ! diff <(expected_files "${@:3}" | sort) <(sort "$2") >"$work/diff"; then
    cat "$work/diff" >&2
    fail "$1 does not hold the expected files (< missing, > unexpected)"
  fi
}

# --- cmake --install into DESTDIR ---
root=$work/root
DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null
prefix=$root/usr
(cd "$prefix" && find . -type f -o -type l | sed 's|^\./||') >"$work/installed"
same_files "the installation" "$work/installed"

for program in bin/tagwright bin/tagwright-cli libexec/tagwright/tagwright-from-menu; do
  [[ -x $prefix/$program ]] || fail "$program is not executable"
done
"$prefix/bin/tagwright-cli" --version >"$work/version"
[[ $(sed -n 1p "$work/version") == "tagwright-cli (Tagwright) $version" ]] || fail "--version printed $(cat "$work/version")"
grep -qx 'License MIT: <https://opensource.org/license/mit>' "$work/version" || fail "--version names no licence"
tagged=$("$prefix/bin/tagwright-cli" -r "$prefix/share/doc/tagwright/examples/Format.ini" \
         "$prefix/share/doc/tagwright/examples/example.rtf")
[[ $tagged == *"[b]"*"[/b]"* ]] || fail "the installed example was not tagged: $tagged"
"$prefix/bin/tagwright-cli" --dialect steam "$prefix/share/doc/tagwright/examples/example.rtf" >/dev/null \
  || fail "the installed tagwright-cli does not find its dialects"

# --- desktop entry ---
entry=$prefix/share/applications/$app_id.desktop
desktop-file-validate "$entry" >"$work/validate" 2>&1 || { cat "$work/validate" >&2; fail "desktop-file-validate"; }
[[ ! -s $work/validate ]] || { cat "$work/validate" >&2; fail "desktop-file-validate warned"; }
key() { sed -n "s/^$1=//p" "$entry"; }
menu_exec="/usr/libexec/tagwright/tagwright-from-menu %f"
[[ $(key Exec) == "$menu_exec" ]] || fail "Exec must start the menu's command with the file: $(key Exec)"
[[ $(key Name) == Tagwright ]] || fail "Name is '$(key Name)'"
icon=$(key Icon)
for theme_file in scalable/apps/$icon.svg 48x48/apps/$icon.png; do
  [[ -f $prefix/share/icons/hicolor/$theme_file ]] || fail "no icon $theme_file for Icon=$icon"
done

# --- AppStream metainfo: valid (validate-tree also pairs it with the desktop entry and icon),
# and it offers what the desktop entry opens ---
metainfo=$prefix/share/metainfo/$app_id.metainfo.xml
appstreamcli validate-tree --pedantic --no-net "$root" >"$work/appstream" 2>&1 \
  || { cat "$work/appstream" >&2; fail "appstreamcli validate-tree failed"; }
if grep -qv 'Validation was successful\.$' "$work/appstream"; then
  cat "$work/appstream" >&2
  fail "appstreamcli validate-tree remarked"
fi
grep -q "<release version=\"$version\" date=\"[0-9-]*\">" "$metainfo" || fail "the metainfo lacks release $version"
for program in tagwright tagwright-cli; do
  grep -q "<binary>$program</binary>" "$metainfo" || fail "the metainfo does not provide $program"
done
diff <(key MimeType | tr ';' '\n' | sed '/^$/d' | sort) \
     <(sed -n 's|.*<mediatype>\(.*\)</mediatype>.*|\1|p' "$metainfo" | sort) >&2 \
  || fail "the metainfo's media types differ from the desktop entry's MimeType (< entry, > metainfo)"
for type in text/rtf text/plain text/html application/vnd.oasis.opendocument.text \
            application/vnd.openxmlformats-officedocument.wordprocessingml.document; do
  [[ ";$(key MimeType)" == *";$type;"* ]] || fail "MimeType lacks $type"
done

# --- the menu's command: the window runs in a rules folder of its own, which the first start
# makes with the sample rules. A stand-in for the window reports where it runs and on what. ---
printf '#!/bin/sh\necho "$PWD" "$@"\n' >"$prefix/bin/tagwright"
menu_command=$prefix/libexec/tagwright/tagwright-from-menu
home=$work/home
mkdir -p "$home/letters"
start_from_menu() { (cd "$home/letters" && env -u XDG_CONFIG_HOME HOME="$home" "$@" "$menu_command" letter.rtf); }
rules_dir=$home/.config/tagwright
[[ $(start_from_menu) == "$rules_dir $home/letters/letter.rtf" ]] || fail "the menu's command ran: $(start_from_menu)"
cmp -s "$rules_dir/Format.ini" "$prefix/share/tagwright/Format.ini" || fail "the first start did not copy the sample rules"
echo "my own rules" >"$rules_dir/Format.ini"
start_from_menu >/dev/null
[[ $(cat "$rules_dir/Format.ini") == "my own rules" ]] || fail "a later start replaced the user's rules"
rm "$rules_dir/Format.ini"
start_from_menu >/dev/null
[[ ! -e $rules_dir/Format.ini ]] || fail "a later start put back the rules the user deleted"
[[ $(start_from_menu XDG_CONFIG_HOME="$work/config") == "$work/config/tagwright $home/letters/letter.rtf" ]] \
  || fail "the menu's command ignores XDG_CONFIG_HOME"

# --- man pages: render without a warning, carry the project's version ---
for page in tagwright tagwright-cli; do
  file=$prefix/share/man/man1/$page.1.gz
  zcat "$file" >"$work/$page.1"
  grep -q "^\.TH .*\"Tagwright $version\"" "$work/$page.1" || fail "$page.1 does not carry version $version"
  ! grep -q '@[A-Z_]*@' "$work/$page.1" || fail "$page.1 has an unreplaced placeholder"
  groff -ww -man -Tutf8 -z "$work/$page.1" 2>"$work/groff" || fail "groff failed on $page.1"
  [[ ! -s $work/groff ]] || { cat "$work/groff" >&2; fail "groff -ww warned on $page.1"; }
  MANWIDTH=80 man --warnings=w -l "$file" >"$work/$page.txt" 2>"$work/man" || fail "man -l failed on $page.1"
  [[ ! -s $work/man ]] || { cat "$work/man" >&2; fail "man -l warned on $page.1"; }
  for heading in NAME SYNOPSIS DESCRIPTION COPYRIGHT "SEE ALSO"; do
    grep -q "^$heading" "$work/$page.txt" || fail "$page.1 renders without $heading"
  done
done

# --- the Debian package ---
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack" 2>&1 \
  || { cat "$work/cpack" >&2; fail "cpack -G DEB failed"; }
deb=$(echo "$work"/package/*.deb)
[[ -f $deb ]] || fail "cpack made no .deb"
package_version=$version-1
[[ $(dpkg-deb -f "$deb" Package) == tagwright ]] || fail "package name is $(dpkg-deb -f "$deb" Package)"
[[ $(dpkg-deb -f "$deb" Version) == "$package_version" ]] || fail "package version is $(dpkg-deb -f "$deb" Version)"
depends=$(dpkg-deb -f "$deb" Depends)
dependency_names=$(tr ',' '\n' <<<"$depends" | awk '{ print $1 }')
for needed in libc6 libstdc++6 libzip4 libexpat1 libxml2 libqt6core6 libqt6gui6 libqt6widgets6 qt6-qpa-plugins; do
  grep -qx -- "$needed" <<<"$dependency_names" || fail "Depends lacks $needed: $depends"
done
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sed 's|^\./usr/||' >"$work/packaged"
same_files "the package" "$work/packaged" share/doc/tagwright/copyright share/doc/tagwright/changelog.Debian.gz \
  share/lintian/overrides/tagwright
unpacked=$work/unpacked
dpkg-deb -x "$deb" "$unpacked"
doc=$unpacked/usr/share/doc/tagwright
[[ $(head -n 1 "$doc/copyright") == "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ]] \
  || fail "the copyright file is not in the machine-readable format"
[[ $(zcat "$doc/changelog.Debian.gz" | head -n 1) == "tagwright ($package_version) unstable; urgency=medium" ]] \
  || fail "the changelog does not start with $package_version"
[[ $(sed -n 's/^Exec=//p' "$unpacked/usr/share/applications/$app_id.desktop") == "$menu_exec" ]] \
  || fail "the package's desktop entry does not start the menu's command in /usr"
lintian --fail-on error,warning "$deb" >"$work/lintian" 2>"$work/lintian-errors" \
  || { cat "$work/lintian" "$work/lintian-errors" >&2; fail "lintian failed"; }
! grep -E '^[EW]: ' "$work/lintian" >&2 || fail "lintian reported errors or warnings"
echo "install test: installation, desktop entry, metainfo, menu command, man pages and package $(basename "$deb") checked"
