#!/usr/bin/env bash
# fight-hit.png: the first round result playing back: the player's hit on the clicked
# enemy with its number rising, the enemy's blow on the player (the walk then plays the whole fight
# to its end).
exec bash "$(dirname "$0")/shoot.sh" --agreed fight_round_screenshot fight-hit.png hit
