#!/usr/bin/env bash
# fight-trail.png: the fight of fight_hit.sh with the referee's rounds playing the
# sample run-in strike 15001: the player's jump toward the enemy trails faint copies at the points
# it passed (the script's special move 3), the newest the most solid.
exec bash "$(dirname "$0")/shoot.sh" --agreed fight_round_screenshot fight-trail.png trail
