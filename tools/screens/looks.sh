#!/usr/bin/env bash
# world-looks.png: twelve players from the test server in dyed helms, armour, spears
# and costume robes, each with an aura, under two fireworks the server launches (23/54); the player
# and one of them wear the level-up marks of 8/1 and 8/7.
exec bash "$(dirname "$0")/shoot.sh" --agreed looks_screenshot world-looks.png
