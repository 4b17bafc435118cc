# shellcheck shell=bash
# Debian packages MIREL needs to build, test and run. Sourced by scripts/test and scripts/demo.

# One list so later work can add packages in one place.
MIREL_DEBIAN_PACKAGES=(
    build-essential
    cmake
    ninja-build
    pkg-config
    qt6-base-dev
    libgl-dev
    libmariadb-dev
    mariadb-server
    mariadb-client
    libssl-dev
    libxlsxwriter-dev
    libfreexl-dev
    libminizip-dev
    python3-openpyxl
    python3-xlrd
    python3-xlwt
    help2man
    lintian
    man-db
)

# What scripts/screenshots needs on top: a virtual screen and a font. Not in the
# list above, so the tests and CI do not install them.
MIREL_SCREENSHOT_PACKAGES=(
    xvfb
    xauth
    fonts-dejavu-core
)

# Prints the packages from the list that are not installed.
mirel_missing_packages() {
    local pkg status
    for pkg in "${MIREL_DEBIAN_PACKAGES[@]}"; do
        status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
        if [[ "$status" != "install ok installed" ]]; then
            printf '%s\n' "$pkg"
        fi
    done
}

# Installs whatever is missing; a no-op (and no network) when everything is there.
mirel_install_deps() {
    local missing
    mapfile -t missing < <(mirel_missing_packages)
    if ((${#missing[@]} == 0)); then
        return 0
    fi

    local -a sudo=()
    if ((EUID != 0)); then
        if ! command -v sudo >/dev/null 2>&1; then
            echo "deps: missing packages (${missing[*]}) and not root, no sudo to install them" >&2
            return 1
        fi
        sudo=(sudo)
    fi

    echo "deps: installing ${missing[*]}" >&2
    # stdin from /dev/null: CI has none, and apt must never prompt.
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q </dev/null
    # The package may start the system mariadb; harmless, tests use a private server.
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}" </dev/null
}
