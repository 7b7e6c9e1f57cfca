#!/usr/bin/env bash
# docs/screens/upgrade-strengthen.png: the strengthening window opened from the equipment window,
# after the walker's sword was strengthened to +1 with a stone (47/1, answered by 23/9 and 47/1);
# fails when any request or answer is missing.
exec bash "$(dirname "$0")/shoot.sh" --agreed upgrade_screenshot docs/screens/upgrade-strengthen.png
