#!/usr/bin/env bash
# docs/screens/roster.png: the walker's general from the test server's 15/8 in the generals roster
# (Ctrl+T); its fight button sends 19/1 and the server's answer latches it as the fighting general.
# Fails when any request or answer is missing.
exec bash "$(dirname "$0")/shoot.sh" --agreed roster_screenshot docs/screens/roster.png
