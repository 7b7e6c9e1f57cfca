#!/usr/bin/env bash
# docs/screens/roster.png and roster-fight.png: the walker's general from the test server's 15/8 in
# the generals roster (Ctrl+T); its fight button sends 19/1 and the server's answer latches it as
# the fighting general; the next fight places it beside the player. Fails when any request, answer
# or placement is missing.
exec bash "$(dirname "$0")/shoot.sh" --agreed roster_screenshot docs/screens/roster.png \
  docs/screens/roster-fight.png
