#!/usr/bin/env bash
# fight-skill.png: a PK fight opened by a click on a crowd player (11/2, answered by
# 11/250): the player's area spell 15002 from the sample script pack plays with a light on each of
# its three targets (the walk then plays the fight to its end with a looping status).
exec bash "$(dirname "$0")/shoot.sh" --agreed fight_skill_screenshot fight-skill.png skill
