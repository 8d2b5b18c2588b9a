#!/usr/bin/env bash
# Tries the package made by scripts/package.sh on this machine, as a person would: installs it
# with apt, asks the installed engine ABOUT, starts the installed game on a virtual display,
# opens Help > Contents and checks that the game read the installed help file, then removes the
# package and checks that none of its files is left. Screenshots of the window and of the help
# go to $MENRAK_CHECK_DIR (default /tmp/menrak-check).
#
# It changes the machine: it installs the package's dependencies and the tools it needs
# (xvfb, xdotool, strace, imagemagick), which stay. Uses sudo when not run as root.
set -euo pipefail
cd "$(dirname "$0")/.."

shots="${MENRAK_CHECK_DIR:-/tmp/menrak-check}"

# Inside the virtual display: start the game, show its window, open Help > Contents.
if [ "${1:-}" = "--on-display" ]; then
    trace="$shots/trace.txt"
    strace -f -qq -e trace=openat -o "$trace" /usr/games/menrak &
    game=$!
    window="$(timeout 30 xdotool search --sync --onlyvisible --name '^Menrak' | head -n1)"
    sleep 2
    import -window root "$shots/window.png"
    xdotool windowfocus --sync "$window" key alt+h
    sleep 1
    xdotool key c
    timeout 30 xdotool search --sync --onlyvisible --name '^Menrak Help$' >/dev/null
    sleep 1
    import -window root "$shots/help.png"
    kill "$(xdotool getwindowpid "$window")"
    wait "$game" || true
    # The game opened the help file of the package, not one found elsewhere.
    if ! grep -E 'openat\(.*"/usr/share/games/menrak/Tarvo\.hlp".* = [0-9]+$' "$trace"; then
        echo "The installed game did not open /usr/share/games/menrak/Tarvo.hlp" >&2
        exit 1
    fi
    exit 0
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
fail() {
    echo "FAILED: $*" >&2
    exit 1
}

deb="$(ls -t menrak_*.deb 2>/dev/null | head -n1)"
[ -n "$deb" ] || fail "no menrak_*.deb here; scripts/package.sh makes one"
$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
    xvfb xauth xdotool strace imagemagick >/dev/null

echo "Installing $deb"
$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "./$deb" >/dev/null
files="$(dpkg-query -L menrak)"
echo "$files" | sed 's/^/  /'

answer="$(printf 'ABOUT\nEND\n' | /usr/games/pbrain-menrak)"
echo "pbrain-menrak ABOUT: $answer"
[[ "$answer" == name=\"Menrak\"* ]] || fail "pbrain-menrak answered ABOUT with '$answer'"
for page in menrak menrak-engine pbrain-menrak; do
    gzip -t "/usr/share/man/man6/$page.6.gz" || fail "manual page of $page"
done

mkdir -p "$shots"
xvfb-run -a -s "-screen 0 800x600x24" "$0" --on-display || fail "the installed game"
echo "Screenshots: $shots/window.png $shots/help.png"

# Which of the listed paths are the package's own files and folders, not shared folders.
own=()
while IFS= read -r path; do
    [ -n "$path" ] || continue
    if [ ! -d "$path" ] || [[ "$path" == */menrak || "$path" == */menrak/* ]]; then
        own+=("$path")
    fi
done <<<"$files"

echo "Removing menrak"
$sudo env DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq menrak >/dev/null
# The package has no configuration files, so nothing should be left to purge either.
$sudo dpkg --purge menrak >/dev/null 2>&1 || true
left=()
for path in "${own[@]}"; do
    if [ -e "$path" ] || [ -L "$path" ]; then left+=("$path"); fi
done
[ ${#left[@]} -eq 0 ] || fail "left behind: ${left[*]}"
if dpkg-query -W menrak >/dev/null 2>&1; then
    fail "dpkg still knows menrak: $(dpkg-query -W -f='${Status}' menrak)"
fi
echo "Installed, tried and removed: ${#own[@]} files and folders of ours, none left."
