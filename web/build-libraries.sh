#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds zlib, expat, libzip and libxml2 for WebAssembly from Debian's source packages, at the
# versions the machine's own libraries have (or the archive's newest of them), into BUILD/libraries/prefix. The sources come through
# a sources list and apt state of their own inside BUILD, so the machine's apt setup is never
# touched; a finished library is not built again. Usage: web/build-libraries.sh BUILD
set -euo pipefail
build=$(realpath -m "$1")
root=$build/libraries
prefix=$root/prefix
toolchain=$(realpath "$(dirname "$0")/../cmake/emscripten.cmake")
mkdir -p "$root/apt/lists/partial" "$root/apt/cache/archives/partial" "$root/src" "$prefix"

codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
cat > "$root/apt/sources.list" <<LIST
deb-src http://deb.debian.org/debian $codename main
deb-src http://deb.debian.org/debian-security $codename-security main
LIST
apt_options=(-o "Dir::Etc::SourceList=$root/apt/sources.list" -o "Dir::Etc::SourceParts=$root/apt/none"
             -o "Dir::State::Lists=$root/apt/lists" -o "Dir::Cache=$root/apt/cache" -o "APT::Sandbox::User=$(id -un)")

# The source package of the library a binary package of the machine was built from.
source_version() { dpkg-query -W -f='${source:Version}' "$1"; }

# Unpacks source package $1 at version $2 into src/, once; prints its folder.
unpack() {
  local folder
  folder=$(find "$root/src" -maxdepth 1 -mindepth 1 -type d -name "$1-*" | head -n 1)
  if [ -z "$folder" ]; then
    [ -e "$root/apt/lists/updated" ] || { apt-get "${apt_options[@]}" update >&2 && touch "$root/apt/lists/updated"; }
    # The machine's version when the archive still has it, else the archive's newest (a later
    # security fix of the same upstream release).
    (cd "$root/src" && { apt-get "${apt_options[@]}" source "$1=$2" || apt-get "${apt_options[@]}" source "$1"; } >&2)
    folder=$(find "$root/src" -maxdepth 1 -mindepth 1 -type d -name "$1-*" | head -n 1)
  fi
  echo "$folder"
}

# Configures, builds and installs one CMake project of the sources with emscripten.
build_cmake() {
  local name=$1 folder=$2
  shift 2
  [ -e "$prefix/.$name-done" ] && return
  cmake -S "$folder" -B "$root/build-$name" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
        -DBUILD_SHARED_LIBS=OFF "$@" >&2
  # Debian's later expat fixes test "#if XML_DTD == 1", which expat's CMake configuration
  # defines empty (its autotools build, which Debian uses, defines 1).
  [ "$name" != expat ] || sed -i 's/^#define XML_DTD$/#define XML_DTD 1/' "$root/build-expat/expat_config.h"
  cmake --build "$root/build-$name" -j "$(nproc)" >&2
  cmake --install "$root/build-$name" >&2
  touch "$prefix/.$name-done"
}

# zlib's own configure script: Debian's source leaves out what its CMake build needs on Windows.
if [ ! -e "$prefix/.zlib-done" ]; then
  zlib=$(unpack zlib "$(source_version zlib1g)")
  (cd "$zlib" && emconfigure ./configure --static --prefix="$prefix" && emmake make -j "$(nproc)" install) >&2
  touch "$prefix/.zlib-done"
fi
build_cmake expat "$(unpack expat "$(source_version libexpat1)")/expat" -DEXPAT_BUILD_TOOLS=OFF -DEXPAT_BUILD_EXAMPLES=OFF \
            -DEXPAT_BUILD_TESTS=OFF -DEXPAT_BUILD_DOCS=OFF -DEXPAT_SHARED_LIBS=OFF
build_cmake libzip "$(unpack libzip "$(source_version libzip4)")" -DENABLE_BZIP2=OFF -DENABLE_LZMA=OFF -DENABLE_ZSTD=OFF \
            -DENABLE_COMMONCRYPTO=OFF -DENABLE_GNUTLS=OFF -DENABLE_MBEDTLS=OFF -DENABLE_OPENSSL=OFF \
            -DENABLE_WINDOWS_CRYPTO=OFF -DBUILD_TOOLS=OFF -DBUILD_REGRESS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_DOC=OFF
build_cmake libxml2 "$(unpack libxml2 "$(source_version libxml2)")" -DLIBXML2_WITH_PYTHON=OFF -DLIBXML2_WITH_ICONV=OFF \
            -DLIBXML2_WITH_ICU=OFF -DLIBXML2_WITH_LZMA=OFF -DLIBXML2_WITH_ZLIB=OFF -DLIBXML2_WITH_HTTP=OFF \
            -DLIBXML2_WITH_FTP=OFF -DLIBXML2_WITH_THREADS=ON -DLIBXML2_WITH_PROGRAMS=OFF -DLIBXML2_WITH_TESTS=OFF \
            -DLIBXML2_WITH_MODULES=OFF
