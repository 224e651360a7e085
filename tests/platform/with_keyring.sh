#!/bin/sh
# Runs a command inside the current (private) session bus with a fresh, unlocked keyring.
set -e
HOME=$(mktemp -d)
export HOME
export XDG_DATA_HOME="$HOME/.local/share"
unset XDG_RUNTIME_DIR
trap 'rm -rf "$HOME"' EXIT
printf 'quizgame-test' | gnome-keyring-daemon --unlock --components=secrets >/dev/null
"$@"
