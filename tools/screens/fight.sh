#!/usr/bin/env bash
# docs/screens/fight-field.png: a fight opened by the test server on the large map: the player and three
# enemies on the field with names and HP bars, the fight list opened by its bar button with the mouse
# over an enemy's button showing its name.
exec bash "$(dirname "$0")/shoot.sh" --agreed fight_screenshot docs/screens/fight-field.png
