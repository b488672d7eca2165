#!/usr/bin/env bash
# CI on a fresh Debian 13: the README's test command (./setup.sh test) in a new
# minbase chroot with nothing installed, then the Debian package built there,
# installed and started (tools/check_deb.sh), then the Windows build and its
# tests under Wine (tools/windows/ci.sh), then the web build and its browser
# suite (tools/web/ci.sh). Run as root from the top of a clone.
#
#   tools/ci_debian13.sh
#
# Environment:
#   LABWORKS_CI_RELEASE  Debian release to test (default trixie)
#   LABWORKS_CI_CACHE    where the debootstrap base (one tarball per release), the
#                        downloaded packages, the compiler cache and the Windows and web
#                        builds' caches (windows/, web/: Qt for each, built once) are
#                        kept between runs (default /var/cache/labworks-ci)
#   LABWORKS_CI_ROOT     the chroot folder, made anew on every run
#                        (default /var/tmp/labworks-ci-RELEASE)
#   LABWORKS_CI_KEEP=1   leave the chroot (unmounted) after the run, to look into it
#   LABWORKS_CI_STEPS    the parts to run, of "test deb windows web" (default all
#                        four); "site" builds the web site alone (./setup.sh web
#                        on Debian 12), without its suite
#   LABWORKS_CI_OUT      a folder the site is copied out to after "site" or "web"
#                        (./setup.sh web: build-web/site of the clone)
#   CI                   handed on into the chroot (CI=true: a test that cannot run fails)
#
# The Debian mirror is the one this machine's own apt sources name. The chroot
# gets /proc, /sys, the host's /dev (with /dev/shm and /dev/pts) and /tmp (so that
# virtual X screens in and out of it never pick the same display), a fresh /run
# with the runtime folder /run/user/0, a machine id for D-Bus and a clean
# environment. Everything mounted is unmounted before the folder is removed.
set -euo pipefail

release=${LABWORKS_CI_RELEASE:-trixie}
cache=${LABWORKS_CI_CACHE:-/var/cache/labworks-ci}
chroot_dir=${LABWORKS_CI_ROOT:-/var/tmp/labworks-ci-$release}
source_dir=$(cd "$(dirname "$0")/.." && pwd)
base=$cache/$release-minbase.tar.gz

[ "$(id -u)" -eq 0 ] || { echo "ci_debian13: run as root (debootstrap, chroot, mount)" >&2; exit 2; }

started=$SECONDS
part_started=$SECONDS
part() { # part "what": ends the part before, prints its time, starts the next
    [ -n "${part_name:-}" ] && echo "== [$release] ${part_name}: $((SECONDS - part_started)) s"
    part_name=$1
    part_started=$SECONDS
    [ -n "$part_name" ] && echo "== [$release] $part_name"
    return 0
}

# The first deb822 URI of this machine's Debian archive (not the security one),
# or the first one of a one-line sources.list.
mirror() {
    local uri=
    if [ -r /etc/apt/sources.list.d/debian.sources ]; then
        uri=$(sed -n 's/^URIs:[[:space:]]*\([^[:space:]]*\).*/\1/p' /etc/apt/sources.list.d/debian.sources \
              | grep -v -e '-security' | head -n 1)
    fi
    if [ -z "$uri" ] && [ -r /etc/apt/sources.list ]; then
        uri=$(awk '$1 == "deb" && $2 !~ /^\[/ && $2 !~ /-security/ { print $2; exit }
                   $1 == "deb" && $2 ~ /^\[/ { for (i = 3; i <= NF; i++) if ($i !~ /\]$/ && $i ~ /:\/\//) { print $i; exit } }' \
              /etc/apt/sources.list)
    fi
    [ -n "$uri" ] || { echo "ci_debian13: no Debian mirror in this machine's apt sources" >&2; return 1; }
    echo "$uri"
}

# Mount points at or below the chroot, deepest first (octal escapes as in /proc/mounts).
mounts_below() {
    awk -v root="$chroot_dir" '{ if ($2 == root || index($2, root "/") == 1) print $2 }' /proc/mounts | sort -r
}

# The ids of the processes whose root folder is $1.
inside_chroot() {
    find /proc -mindepth 2 -maxdepth 2 -name root -lname "$1" 2>/dev/null | cut -d/ -f3
}

# Ends what still runs inside the chroot (daemons the tests or packages left),
# one process at a time by its id, then unmounts everything below it.
release_chroot() {
    [ -d "$chroot_dir" ] || return 0
    local real signal pid
    real=$(realpath "$chroot_dir")
    for signal in TERM KILL; do
        for pid in $(inside_chroot "$real"); do
            kill -"$signal" "$pid" 2>/dev/null || true
        done
        sleep 1
    done
    local m
    for m in $(mounts_below); do
        umount -R "$m" 2>/dev/null || umount -R -l "$m" 2>/dev/null || true
    done
}

# Removes the chroot, but only once nothing is mounted below it: removing it
# through a live bind mount would delete the host's /dev and /tmp.
remove_chroot() {
    [ -e "$chroot_dir" ] || return 0
    release_chroot
    if [ -n "$(mounts_below)" ]; then
        echo "ci_debian13: still mounted below $chroot_dir, not removing it:" >&2
        mounts_below >&2
        return 1
    fi
    rm -rf --one-file-system "$chroot_dir"
}

finish() {
    local status=$?
    part ""
    if [ "${LABWORKS_CI_KEEP:-0}" = 1 ]; then
        release_chroot
        echo "== [$release] chroot kept (unmounted) in $chroot_dir"
    else
        remove_chroot || status=1
    fi
    echo "== [$release] total: $((SECONDS - started)) s, exit $status"
    exit "$status"
}
trap finish EXIT

in_chroot() { # in_chroot command...: a login-like clean environment as root
    # CI goes in with it: under CI=true a test that cannot run fails there too.
    chroot "$chroot_dir" /usr/bin/env -i HOME=/root USER=root LOGNAME=root SHELL=/bin/bash \
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        LANG=C.UTF-8 TERM="${TERM:-dumb}" XDG_RUNTIME_DIR=/run/user/0 CI="${CI:-}" "$@"
}

mirror_uri=$(mirror)
echo "== [$release] mirror $mirror_uri, chroot $chroot_dir"

part "debootstrap base ($base)"
if [ ! -s "$base" ]; then
    command -v debootstrap >/dev/null || {
        apt-get update -qq
        DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends debootstrap
    }
    mkdir -p "$cache"
    fresh=$cache/$release-minbase.tmp
    rm -rf --one-file-system "$fresh"
    debootstrap --variant=minbase "$release" "$fresh" "$mirror_uri" >"$cache/$release-debootstrap.log" 2>&1 \
        || { tail -n 30 "$cache/$release-debootstrap.log" >&2; exit 1; }
    tar -C "$fresh" -czf "$base.tmp" .
    mv "$base.tmp" "$base"
    rm -rf --one-file-system "$fresh"
else
    echo "   cached, $(du -h "$base" | cut -f1)"
fi

part "fresh chroot"
remove_chroot
mkdir -p "$chroot_dir"
tar -C "$chroot_dir" -xzf "$base"
cat >"$chroot_dir/etc/apt/sources.list.d/debian.sources" <<EOF
Types: deb
URIs: $mirror_uri
Suites: $release $release-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
rm -f "$chroot_dir/etc/apt/sources.list"
cp /etc/resolv.conf "$chroot_dir/etc/resolv.conf"
# No service starts from a package's installation inside the chroot.
printf '#!/bin/sh\nexit 101\n' >"$chroot_dir/usr/sbin/policy-rc.d"
chmod 755 "$chroot_dir/usr/sbin/policy-rc.d"
# A throw-away system: dpkg need not sync every file it unpacks.
echo force-unsafe-io >"$chroot_dir/etc/dpkg/dpkg.cfg.d/ci-unsafe-io"
# D-Bus wants a machine id; minbase leaves it empty.
tr -d '-' </proc/sys/kernel/random/uuid >"$chroot_dir/etc/machine-id"
mount -t proc proc "$chroot_dir/proc"
mount -t sysfs -o ro sysfs "$chroot_dir/sys"
mount --rbind /dev "$chroot_dir/dev"
mount --make-rslave "$chroot_dir/dev"
mount --bind /tmp "$chroot_dir/tmp"
mount --make-slave "$chroot_dir/tmp"
mount -t tmpfs -o mode=755 tmpfs "$chroot_dir/run"
# The packages apt downloads are kept for the next run (apt checks each against
# the fresh package lists and fetches whatever is newer).
mkdir -p "$cache/$release-archives/partial"
mount --bind "$cache/$release-archives" "$chroot_dir/var/cache/apt/archives"
# So is the compiler cache: the build in the chroot is a full one every run.
mkdir -p "$cache/$release-ccache" "$chroot_dir/var/cache/ccache"
mount --bind "$cache/$release-ccache" "$chroot_dir/var/cache/ccache"
# And the Windows build's cache (Qt cross-built from source, zstd's source, its
# compiler cache), at the path the Qt built there records for its toolchain file.
mkdir -p "$cache/windows" "$chroot_dir/var/cache/labworks-ci/windows"
mount --bind "$cache/windows" "$chroot_dir/var/cache/labworks-ci/windows"
mkdir -p "$cache/web" "$chroot_dir/var/cache/labworks-ci/web"
mount --bind "$cache/web" "$chroot_dir/var/cache/labworks-ci/web"
mkdir -p -m 700 "$chroot_dir/run/user/0"
mkdir -p "$chroot_dir/run/lock"
mkdir -p "$chroot_dir/root/labworks"
tar -C "$source_dir" --exclude-vcs --exclude='./build' --exclude='./build-*' --exclude='./fuzz/corpus-*' -cf - . \
    | tar -C "$chroot_dir/root/labworks" -xf -

steps=" ${LABWORKS_CI_STEPS:-test deb windows web} "
step_wanted() { [[ "$steps" == *" $1 "* ]]; }
in_chroot bash -c 'apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends ccache >/dev/null'

if step_wanted test; then
    part "./setup.sh test (packages, build, offscreen and desktop suites)"
    # ccache is the one package more than a fresh machine gets; it changes no result.
    in_chroot CCACHE_DIR=/var/cache/ccache CMAKE_CXX_COMPILER_LAUNCHER=ccache CMAKE_C_COMPILER_LAUNCHER=ccache \
        bash -c 'cd /root/labworks && ./setup.sh test'
fi

if step_wanted deb; then
    part "tools/check_deb.sh (package built, installed, started)"
    in_chroot bash -c 'cd /root/labworks && tools/check_deb.sh build'
fi

if step_wanted windows; then
    part "tools/windows/ci.sh (the Windows build, its suite, the MSI and zip and their desktop test under Wine)"
    in_chroot bash -c 'cd /root/labworks && tools/windows/ci.sh'
fi

if step_wanted web; then
    part "tools/web/ci.sh (the web build, its site and its browser suite in Chromium and Firefox)"
    in_chroot bash -c 'cd /root/labworks && tools/web/ci.sh'
elif step_wanted site; then
    part "tools/web/build.sh (the web build and its site)"
    in_chroot bash -c 'cd /root/labworks && tools/web/build.sh'
fi

if [ -n "${LABWORKS_CI_OUT:-}" ] && [ -d "$chroot_dir/root/labworks/build-web/site" ]; then
    part "the site copied out to $LABWORKS_CI_OUT"
    rm -rf "$LABWORKS_CI_OUT"
    mkdir -p "$LABWORKS_CI_OUT"
    cp -a "$chroot_dir/root/labworks/build-web/site/." "$LABWORKS_CI_OUT/"
fi
