#!/usr/bin/env bash
# Installs the Debian packages the build needs, when any is missing.
# As root: one apt-get update, then apt-get install -y. Otherwise: print the sudo line and stop.
set -euo pipefail
PACKAGES=(cmake ninja-build g++ pkg-config ccache lld
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev fonts-dejavu-core
  nlohmann-json3-dev libmsgpack-cxx-dev libcurl4-openssl-dev libcpp-httplib-dev libspdlog-dev
  libssl-dev libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth
  clang libclang-rt-14-dev locales)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# The SDK's number-format test runs under a comma locale; as root it is made when missing.
make_locale() {
  locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$' && return 0
  if [ "$(id -u)" -eq 0 ] && command -v locale-gen >/dev/null; then
    sed -i 's/^# *\(de_DE.UTF-8 UTF-8\)/\1/' /etc/locale.gen
    grep -q '^de_DE.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' >> /etc/locale.gen
    locale-gen >/dev/null
  else
    echo "note: the de_DE.UTF-8 locale is missing; the comma-locale test is skipped (as root: locale-gen)" >&2
  fi
}
if [ ${#missing[@]} -eq 0 ]; then make_locale; exit 0; fi
if [ "$(id -u)" -eq 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
  make_locale
else
  echo "jambry needs these Debian packages. Install them with:" >&2
  echo "  sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
