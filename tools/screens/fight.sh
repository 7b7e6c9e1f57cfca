#!/usr/bin/env bash
# fight-field.png: a fight opened by the test server on the large map: the player and three
# enemies on the field with names and HP bars, the mouse over an enemy showing its inspect lines.
exec bash "$(dirname "$0")/shoot.sh" --agreed fight_screenshot fight-field.png
