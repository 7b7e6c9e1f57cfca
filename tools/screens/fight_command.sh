#!/usr/bin/env bash
# fight-command.png: a fight's command phase against the test server's referee: the
# countdown in the middle of the screen, the acting indicator over the player, the enemies waiting,
# the fight list opened by the bar's list button with the mouse over an enemy's button (which then
# picks it; the walk plays the whole fight to its end). fight-conditions.png: the bar's
# condition button in the second round of the sample map's special fight 5: its own victory and
# defeat conditions shown (the bandit on place 7 down within 10 rounds; the leader general's fall).
exec bash "$(dirname "$0")/shoot.sh" --agreed fight_round_screenshot fight-command.png command \
  fight-conditions.png
