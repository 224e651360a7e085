#!/bin/sh
# Runs a command inside the current (private) session bus with a fresh, unlocked keyring.
set -e
HOME=$(mktemp -d)
export HOME
export XDG_DATA_HOME="$HOME/.local/share"
unset XDG_RUNTIME_DIR
trap 'rm -rf "$HOME"' EXIT
printf 'quizgame-test' | gnome-keyring-daemon --unlock --components=secrets >/dev/null
# Wait until the unlocked daemon owns the service name; a call before that would have the bus
# start a second, locked one.
i=0
while [ $i -lt 300 ]; do
  if dbus-send --session --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.NameHasOwner \
      string:org.freedesktop.secrets 2>/dev/null | grep -q 'boolean true'; then
    break
  fi
  i=$((i + 1))
  sleep 0.1
done
"$@"
