#!/bin/bash
# Runs a test program with a DNS-SD daemon of its own: in a new network and
# mount namespace, with one interface of its own (nothing it sends leaves
# the machine), a private system bus and an avahi-daemon on it. Needs root.
# Run by hand:
#   bash tests/support/with_private_avahi.sh <build>/tests/test_device_localnet \
#       --gtest_filter='TabletServerAnnounce*'
# CTest runs it as test_device_localnet_avahi. Without root or namespaces it
# exits 77 (skipped). The test program gets a time-out of its own, and the
# daemons are stopped whatever happens, so nothing holds the caller's output.
set -euo pipefail
if [ "${ZV_IN_PRIVATE_AVAHI:-}" != 1 ]; then
    if [ "$(id -u)" != 0 ] || ! unshare --net --mount true 2>/dev/null; then
        echo "skipped: needs root and network namespaces" >&2
        exit 77
    fi
    exec unshare --net --mount --fork env ZV_IN_PRIVATE_AVAHI=1 bash "$0" "$@"
fi

mount --make-rprivate /
ip link set lo up
# A dummy interface, or where the kernel has none a veth pair whose both
# ends stay in this namespace.
if ! ip link add zvtest0 type dummy 2>/dev/null; then
    ip link add zvtest0 type veth peer name zvtest1
    ip link set zvtest1 up
fi
ip addr add 10.231.77.1/24 dev zvtest0
ip link set zvtest0 multicast on
ip link set zvtest0 up

for folder in /run/dbus /run/avahi-daemon; do
    mkdir -p "$folder"
    mount -t tmpfs -o mode=0755 tmpfs "$folder"
done
chown avahi:avahi /run/avahi-daemon 2>/dev/null || true

stop_daemons() {
    avahi-daemon --kill >/dev/null 2>&1 || true
    if [ -f /run/dbus/pid ]; then kill "$(cat /run/dbus/pid)" 2>/dev/null || true; fi
}
trap stop_daemons EXIT
trap 'exit 143' TERM INT

dbus-daemon --system --fork </dev/null >/dev/null 2>&1
avahi-daemon --daemonize --no-chroot --no-rlimits </dev/null >/dev/null 2>&1
# Bounded wait until the daemon answers.
for _ in $(seq 1 100); do
    if avahi-daemon --check 2>/dev/null; then break; fi
    sleep 0.1
done
avahi-daemon --check

status=0
timeout --kill-after=5 90 "$@" || status=$?
exit "$status"
