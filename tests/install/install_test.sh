#!/usr/bin/env bash
# Installs the build into a temporary DESTDIR and checks what a system receives: the file list,
# the installed programs, the desktop entry, the man pages; then builds the Debian package and
# checks its metadata and contents.
# Usage: install_test.sh BUILD_DIR VERSION
set -euo pipefail

build=$(realpath "$1")
version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "install test: $*" >&2; exit 1; }

for tool in desktop-file-validate man groff cpack dpkg-deb dpkg-shlibdeps; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/setup.sh installs it)"
done

expected_files() {
  printf '%s\n' bin/tagwright bin/tagwright-cli \
    share/applications/tagwright.desktop \
    share/doc/tagwright/README.md share/doc/tagwright/examples/Format.ini \
    share/doc/tagwright/examples/example.rtf \
    share/icons/hicolor/scalable/apps/tagwright.svg \
    share/man/man1/tagwright.1.gz share/man/man1/tagwright-cli.1.gz
  for size in 16 32 48 64 128 256; do
    echo "share/icons/hicolor/${size}x${size}/apps/tagwright.png"
  done
}

same_files() {  # LABEL LISTING: LISTING holds paths relative to the prefix, one per line
  if ! diff <(expected_files | sort) <(sort "$2") >"$work/diff"; then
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

for program in tagwright tagwright-cli; do
  [[ -x $prefix/bin/$program ]] || fail "bin/$program is not executable"
done
first_line=$("$prefix/bin/tagwright-cli" --version | head -n 1)
[[ $first_line == "tagwright-cli (Tagwright) $version" ]] || fail "--version printed '$first_line'"
tagged=$("$prefix/bin/tagwright-cli" -r "$prefix/share/doc/tagwright/examples/Format.ini" \
         "$prefix/share/doc/tagwright/examples/example.rtf")
[[ $tagged == *"[b]"*"[/b]"* ]] || fail "the installed example was not tagged: $tagged"

# --- desktop entry ---
entry=$prefix/share/applications/tagwright.desktop
desktop-file-validate "$entry" >"$work/validate" 2>&1 || { cat "$work/validate" >&2; fail "desktop-file-validate"; }
[[ ! -s $work/validate ]] || { cat "$work/validate" >&2; fail "desktop-file-validate warned"; }
key() { sed -n "s/^$1=//p" "$entry"; }
[[ $(key Exec) == "tagwright %f" ]] || fail "Exec must start the installed program with the file: $(key Exec)"
[[ $(key Name) == Tagwright ]] || fail "Name is '$(key Name)'"
for type in text/rtf text/html text/plain; do
  [[ ";$(key MimeType)" == *";$type;"* ]] || fail "MimeType lacks $type"
done
icon=$(key Icon)
for theme_file in scalable/apps/$icon.svg 48x48/apps/$icon.png; do
  [[ -f $prefix/share/icons/hicolor/$theme_file ]] || fail "no icon $theme_file for Icon=$icon"
done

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
  for heading in NAME SYNOPSIS DESCRIPTION "SEE ALSO"; do
    grep -q "^$heading" "$work/$page.txt" || fail "$page.1 renders without $heading"
  done
done

# --- the Debian package ---
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack" 2>&1 \
  || { cat "$work/cpack" >&2; fail "cpack -G DEB failed"; }
deb=$(echo "$work"/package/*.deb)
[[ -f $deb ]] || fail "cpack made no .deb"
[[ $(dpkg-deb -f "$deb" Package) == tagwright ]] || fail "package name is $(dpkg-deb -f "$deb" Package)"
[[ $(dpkg-deb -f "$deb" Version) == "$version" ]] || fail "package version is $(dpkg-deb -f "$deb" Version)"
depends=$(dpkg-deb -f "$deb" Depends)
dependency_names=$(tr ',' '\n' <<<"$depends" | awk '{ print $1 }')
for needed in libc6 libstdc++6 libxml2 libqt6core6 libqt6gui6 libqt6widgets6 qt6-qpa-plugins; do
  grep -qx -- "$needed" <<<"$dependency_names" || fail "Depends lacks $needed: $depends"
done
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sed 's|^\./usr/||' >"$work/packaged"
same_files "the package" "$work/packaged"
echo "install test: installation, desktop entry, man pages and package $(basename "$deb") checked"
