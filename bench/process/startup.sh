#!/bin/sh
# Start-up to the start menu, headless, timed from outside as whole processes over several runs,
# beside its baseline: the host starting and drawing one frame of an empty pack. The start menu's
# first frame is frame 51 (the version check and the loading screen come before it). CPU time
# (user + system) and wall time, medians; A/B is taken run by run.
#
# Then the floor, timed the same way: the host's renderer drawing 51 frames that only clear
# (bench/process/clear_frames) beside one such frame. 49 of the start menu's 51 frames are the fade,
# each one clear, so the floor's A - B is what the GL driver alone costs for them. With Mesa's
# software driver that is most of the ratio; LP_NUM_THREADS=0 in the environment moves its
# rasterizing into the calling thread, which shows the game's own part.
#
# usage: bench/process/startup.sh BUILD_DIR [RUNS]
# Uses farm-bench where the machine has it (paired runs, its own report), else /usr/bin/time.
set -eu
build=$(cd "${1:?usage: $0 BUILD_DIR [RUNS]}" && pwd)
runs=${2:-9}
host="$build/host/quizgame"
tmp=$(mktemp -d "${TMPDIR:-/tmp}/qg_startup_$$_XXXXXX")
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/empty/hd"
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen
menu="$host --headless --assets $build --writable $tmp/w1 --frames 51"
empty="$host --headless --assets $tmp/empty --writable $tmp/w2 --frames 1"
clears="$build/bench/process/clear_frames"
[ -x "$clears" ] || { echo "needs $clears (a build with QG_BUILD_BENCH)" >&2; exit 1; }

if command -v farm-bench >/dev/null 2>&1; then
    # shellcheck disable=SC2086
    farm-bench -n "$runs" --timeout 300 --vs "$empty" -- $menu
    echo
    echo "floor: 51 frames that only clear (A) beside one (B)"
    exec farm-bench -n "$runs" --timeout 300 --vs "$clears 1" -- "$clears" 51
fi

command -v /usr/bin/time >/dev/null 2>&1 || { echo "needs /usr/bin/time (Debian package time)" >&2; exit 1; }
i=0
while [ "$i" -lt "$runs" ]; do
    # shellcheck disable=SC2086
    /usr/bin/time -f "A %U %S %e %M" -a -o "$tmp/times" $menu >/dev/null 2>&1 || true
    # shellcheck disable=SC2086
    /usr/bin/time -f "B %U %S %e %M" -a -o "$tmp/times" $empty >/dev/null 2>&1 || true
    /usr/bin/time -f "C %U %S %e %M" -a -o "$tmp/times" "$clears" 51 >/dev/null 2>&1 || true
    /usr/bin/time -f "D %U %S %e %M" -a -o "$tmp/times" "$clears" 1 >/dev/null 2>&1 || true
    i=$((i + 1))
done
awk '
function median(a, n,   i, j, t) {
    for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (a[j] < a[i]) { t = a[i]; a[i] = a[j]; a[j] = t }
    return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
}
$1 == "A" { na++; ca[na] = $2 + $3; wa[na] = $4; ma[na] = $5 / 1024 }
$1 == "B" { nb++; cb[nb] = $2 + $3; wb[nb] = $4; mb[nb] = $5 / 1024; if (cb[nb] > 0) { nr++; r[nr] = ca[nb] / cb[nb] } }
$1 == "C" { nc++; cc[nc] = $2 + $3 }
$1 == "D" { nd++; cd[nd] = $2 + $3; fl[nd] = cc[nd] - cd[nd] }
END {
    printf "start menu (A):  cpu %.3f s  wall %.3f s  peak %.0f MB   (median of %d)\n", median(ca, na), median(wa, na), median(ma, na), na
    printf "empty frame (B): cpu %.3f s  wall %.3f s  peak %.0f MB\n", median(cb, nb), median(wb, nb), median(mb, nb)
    if (nr) printf "A/B cpu, run by run: %.2fx\n", median(r, nr)
    if (nd) printf "floor: 50 frames that only clear cost the driver %.3f s cpu (median, run by run)\n", median(fl, nd)
}' "$tmp/times"
