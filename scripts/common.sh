# Shared by ./play, ./check and ./bench. Source it from the top of the checkout.

say() { printf '==> %s\n' "$*"; }

# install_packages game|development: installs what is missing of that group of packages.txt.
install_packages() {
    local last='$' wanted missing=() package as_root=()
    [ "$1" = game ] && last='/^# development/'
    wanted=$(sed -n "1,${last}p" packages.txt | grep -v '^#' | grep .)
    if ! command -v dpkg-query >/dev/null; then
        say "This is not Debian: make sure that your system's equivalents of packages.txt are installed"
        return
    fi
    local installed
    installed=$(dpkg-query -W -f '${db:Status-Status} ${Package}\n' $wanted 2>/dev/null || true)
    for package in $wanted; do
        grep -qxF "installed $package" <<<"$installed" || missing+=("$package")
    done
    [ ${#missing[@]} -gt 0 ] || return 0

    say "Installing ${missing[*]}"
    [ "$(id -u)" = 0 ] || as_root=(sudo)
    "${as_root[@]}" apt-get update -qq
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# build PRESET [TARGET...]: builds into build/PRESET.
build() {
    local preset=$1
    shift
    say "Building ($preset)"
    [ -f "build/$preset/build.ninja" ] || cmake --preset "$preset" --log-level=WARNING >/dev/null
    ninja -C "build/$preset" "$@"
}
