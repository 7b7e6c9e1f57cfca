#!/usr/bin/env bash
# cheat.png: the auto-play window on its fight page just after the player started it
# (the walk then lets auto-play fight a whole fight, wander and be stopped by the server).
exec bash "$(dirname "$0")/shoot.sh" --agreed cheat_screenshot cheat.png window
