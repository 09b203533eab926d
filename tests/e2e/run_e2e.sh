#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# End-to-end run of the real window on a real X server: Xvfb on a free display, the program
# started on a document in a folder holding "Format.ini", its menus driven with xdotool, the X
# clipboard read with xclip, the tagged document saved through the file dialog, then "Close".
# Every wait polls for a condition until a deadline. On failure it prints what it saw and keeps
# a screenshot and that report in ARTIFACT_FOLDER. Exit 77 (skipped) when a tool is missing.
# Usage: run_e2e.sh PROGRAM ARTIFACT_FOLDER
set -euo pipefail

program=$(realpath "$1")
artifacts=$2
deadline_seconds=30

for tool in Xvfb xdotool xclip import; do
  command -v "$tool" >/dev/null || { echo "e2e: $tool is not installed; skipped"; exit 77; }
done

work=$(mktemp -d)
xvfb_pid=
program_pid=
cleanup() {
  [[ -z $program_pid ]] || kill "$program_pid" 2>/dev/null || true
  [[ -z $xvfb_pid ]] || kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

log() { echo "e2e: $*" >&2; }

clipboard() { xclip -selection clipboard -o 2>/dev/null; }

visible_windows() { xdotool search --onlyvisible --name '' 2>/dev/null | sort; }

fail() {
  mkdir -p "$artifacts"
  report_failure "$@" 2>&1 | tee "$artifacts/e2e-failure.log" >&2
  import -window root "$artifacts/e2e-failure.png" && log "screenshot: $artifacts/e2e-failure.png"
  exit 1
}

report_failure() {
  log "FAILED: $*"
  log "visible windows:"
  for id in $(visible_windows); do log "  $id '$(xdotool getwindowname "$id" 2>/dev/null)'"; done
  log "clipboard: '$(clipboard || true)'"
  log "program output:"
  cat "$work/program.log" >&2 || true
  if program_ended; then log "the program has ended"; fi
}

# wait_for DESCRIPTION COMMAND...: polls COMMAND until it succeeds; fails after the deadline.
wait_for() {
  local what=$1
  shift
  local end=$((SECONDS + deadline_seconds))
  until "$@"; do
    ((SECONDS < end)) || fail "timed out waiting for $what"
    sleep 0.1
  done
}

clipboard_is() { [[ "$(clipboard)" == "$1" ]]; }
title_is() { [[ "$(xdotool getwindowname "$window" 2>/dev/null)" == "$1" ]]; }
program_ended() { ! kill -0 "$program_pid" 2>/dev/null; }
# A menu is open when a window is visible that was not at start.
menu_open() { [[ -n "$(comm -13 <(echo "$windows_at_start") <(visible_windows))" ]]; }
no_menu_open() { ! menu_open; }

# Opens "File" by a click on the menu bar. A click while a popup is closing can be swallowed,
# so it is repeated until the menu shows.
open_file_menu() {
  wait_for "menus to close" no_menu_open
  local end=$((SECONDS + deadline_seconds))
  until menu_open; do
    ((SECONDS < end)) || fail "the File menu does not open"
    xdotool mousemove --window "$window" 15 10 click 1
    for _ in $(seq 20); do menu_open && return; sleep 0.05; done
  done
}

# --- a display, a document, the rules, the program ------------------------------------------
# Xvfb picks a free display. A screen width of its own tells this run's server apart from
# one that another run is just shutting down on the same display number. -noreset: the
# server would otherwise reset when the probe's connection closes, refusing the program's.
start_x_server() {
  for _ in 1 2 3; do
    local width=$((1280 + RANDOM % 64))
    Xvfb -displayfd 3 -screen 0 "${width}x1024x24" -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
    xvfb_pid=$!
    local end=$((SECONDS + deadline_seconds))
    while kill -0 "$xvfb_pid" 2>/dev/null && ((SECONDS < end)); do
      if grep -q '[0-9]' "$work/display"; then
        export DISPLAY=":$(tr -dc 0-9 <"$work/display")"
        [[ "$(xdotool getdisplaygeometry 2>/dev/null)" == "$width 1024" ]] && return 0
      fi
      sleep 0.1
    done
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  done
  fail "no X server of this run's own: $(cat "$work/xvfb.log")"
}
start_x_server
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/runtime"
unset WAYLAND_DISPLAY
mkdir -m 700 "$work/runtime" "$work/docs"

printf '%s' '{\rtf1\ansi{\fonttbl{\f0 Arial;}}{\colortbl;\red255\green0\blue0;}\f0\fs20 plain {\b bold} \cf1 red\cf0  end}' \
  >"$work/docs/document.rtf"
printf '#Format\nBold\nb\n#Color\nclRed\nred\n' >"$work/docs/Format.ini"

(cd "$work/docs" && exec "$program" document.rtf) >"$work/program.log" 2>&1 &
program_pid=$!

find_window() {
  program_ended && fail "the program ended before its window showed"
  window=$(xdotool search --onlyvisible --name '^Tagwright$' 2>/dev/null | head -n 1) && [[ -n $window ]]
}
wait_for "the window" find_window
xdotool windowfocus --sync "$window"
windows_at_start=$(visible_windows)
log "window $window on display $DISPLAY"

# --- "Scan" > "Scan Now": tags go in, the last one is left on the clipboard ------------------
open_file_menu
xdotool key Right  # over to "Scan", whose first item "Scan Now" is then active
xdotool key Return
wait_for "the last tag on the clipboard" clipboard_is "[/red]"

# --- editor context menu > "Find Color Code" on the first letter of "red" -------------------
# The text is now "plain [b]bold[/b] [red]red[/red] end": that letter is at position 23.
xdotool key ctrl+Home
xdotool key --repeat 23 --delay 2 Right
xdotool key shift+Right
wait_for "menus to close" no_menu_open
xdotool key Menu
wait_for "the context menu" menu_open
xdotool key Up Return  # the last item, "Find Color Code"
wait_for "the color code on the clipboard" clipboard_is "clRed"
wait_for "the color code in the title" title_is "clRed"

# --- "File" > "Save File", a path typed into the dialog ------------------------------------
open_file_menu
xdotool key Down Down Return
find_dialog() { dialog=$(xdotool search --onlyvisible --name '^Save As$' 2>/dev/null | head -n 1) && [[ -n $dialog ]]; }
wait_for "the save dialog" find_dialog
xdotool windowfocus --sync "$dialog"
xdotool type --delay 2 "$work/docs/tagged.rtf"
xdotool key Return
wait_for "the saved document" test -s "$work/docs/tagged.rtf"
saved=$(tr -d '\r\n' <"$work/docs/tagged.rtf")
[[ $saved == '{\rtf1'* ]] || fail "the saved document is no RTF: $saved"
[[ $saved =~ plain\ \[b\].*bold\[/b\].*\[red\].*red\[/red\].*\ end ]] || fail "the saved document lacks the tags: $saved"

# --- "File" > "Close": the program ends with status 0 ---------------------------------------
open_file_menu
xdotool key Down Down Down Return  # the separator is skipped
wait_for "the program to end" program_ended
status=0
wait "$program_pid" || status=$?
program_pid=
((status == 0)) || fail "the program exited with status $status"
log "passed"
