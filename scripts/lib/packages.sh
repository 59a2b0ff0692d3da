# The Debian 12 packages that the scripts need, and their installation. Sourced by bash.

BUILD_PACKAGES=(cmake ninja-build mingw-w64-tools)
LINUX_PACKAGES=(g++ libavahi-compat-libdnssd-dev libavcodec-dev libavutil-dev libswscale-dev)
TEST_PACKAGES=(ffmpeg googletest libgtest-dev libgmock-dev iproute2 util-linux)
LINUX_TEST_PACKAGES=(avahi-daemon avahi-utils dbus-daemon mount)
FUZZ_PACKAGES=(clang libclang-rt-14-dev llvm-14) # The last has the symbolizer, which puts names into a report.
# The type library is compiled against Wine's IDL files and its stdole2.tlb.
WINDOWS_PACKAGES=(libwine-dev libwine)
# FFmpeg for Windows is built from source; its configure script also wants a compiler for this machine.
WINDOWS_PACKAGES+=(dpkg-dev gcc libc6-dev make nasm)

# Usage: install_missing PACKAGE...
install_missing() {
    local package missing=() as_root=()
    for package in "$@"; do
        [[ $(dpkg-query --show --showformat='${db:Status-Status}\n' "$package" 2>/dev/null) =~ (^|$'\n')installed ]] ||
            missing+=("$package")
    done
    ((${#missing[@]})) || return 0

    if ! command -v apt-get >/dev/null; then
        echo "This is not Debian; assuming that the equivalents of these are installed: ${missing[*]}" >&2
        return 0
    fi

    if ((EUID != 0)); then
        if ! command -v sudo >/dev/null; then
            echo "These packages are missing: ${missing[*]}" >&2
            echo "Install them as root with apt-get, or install sudo, and run this again." >&2
            return 1
        fi
        as_root=(sudo)
    fi
    echo "Installing ${missing[*]}"
    local apt=("${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -qq -o DPkg::Lock::Timeout=300)
    "${apt[@]}" update
    "${apt[@]}" install --yes --no-install-recommends "${missing[@]}"
}

# Usage: enable_i386
# Lets apt install the packages of 32-bit x86, such as 32-bit Wine.
enable_i386() {
    # Elsewhere than on Debian, install_missing assumes that 32-bit Wine is there.
    command -v dpkg >/dev/null || return 0
    [[ " $(dpkg --print-foreign-architectures | tr '\n' ' ') " != *" i386 "* ]] || return 0
    local as_root=()
    if ((EUID != 0)); then
        if ! command -v sudo >/dev/null; then
            echo "The i386 architecture is missing: add it as root with 'dpkg --add-architecture i386', and run this again." >&2
            return 1
        fi
        as_root=(sudo)
    fi
    echo "Adding the i386 architecture to dpkg"
    "${as_root[@]}" dpkg --add-architecture i386
}

# Usage: install_for_build PRESET [PACKAGE...]
# Installs what it takes to build the libraries with PRESET, and the further packages.
install_for_build() {
    local preset=$1 packages=("${BUILD_PACKAGES[@]}" "${@:2}")
    case $preset in
        win32) packages+=("${WINDOWS_PACKAGES[@]}" g++-mingw-w64-i686-posix) ;;
        win64) packages+=("${WINDOWS_PACKAGES[@]}" g++-mingw-w64-x86-64-posix) ;;
        *) packages+=("${LINUX_PACKAGES[@]}") ;;
    esac
    install_missing "${packages[@]}"
}

# Usage: install_for_test PRESET
install_for_test() {
    case $1 in
        win32)
            # Where the kernel cannot run 32-bit code, the folder is only inspected. The probe is assembled.
            install_missing binutils
            if scripts/lib/runs-32-bit-code >/dev/null; then
                enable_i386
                install_for_build "$1" "${TEST_PACKAGES[@]}" wine wine32:i386
            else
                install_for_build "$1"
            fi
            ;;
        win64) install_for_build "$1" "${TEST_PACKAGES[@]}" wine wine64 ;;
        fuzz) install_for_build "$1" "${TEST_PACKAGES[@]}" "${FUZZ_PACKAGES[@]}" ;;
        *) install_for_build "$1" "${TEST_PACKAGES[@]}" "${LINUX_TEST_PACKAGES[@]}" ;;
    esac
}
