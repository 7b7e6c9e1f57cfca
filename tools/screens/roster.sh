#!/usr/bin/env bash
# roster.png and roster-fight.png: the walker's general from the test server's 15/8 in
# the generals roster (Ctrl+T); its fight button sends 19/1 and the server's answer latches it as
# the fighting general; the next fight places it beside the player. kill-counts.png: the roster's
# kill-count button (15/11) opens the kill-count window with the server's team kills, and 500 of them
# go to the general (15/9). roster-fallen.png: the city war's 19/6 marks the general fallen in his
# row. Fails when any request, answer or placement is missing.
exec bash "$(dirname "$0")/shoot.sh" --agreed roster_screenshot roster.png \
  roster-fight.png kill-counts.png roster-fallen.png
