#!/usr/bin/env bash
# docs/screens/fight-command.png: a fight's command phase against the test server's referee: the
# countdown in the middle of the screen, the acting indicator over the player, the enemies waiting,
# the fight list opened by the bar's list button with the mouse over an enemy's button (which then
# picks it; the walk plays the whole fight to its end). docs/screens/fight-conditions.png: the bar's
# condition button in the second round, the ordinary fight's victory and defeat conditions shown.
exec bash "$(dirname "$0")/shoot.sh" --agreed fight_round_screenshot docs/screens/fight-command.png command \
  docs/screens/fight-conditions.png
