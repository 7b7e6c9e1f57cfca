#!/usr/bin/env bash
# docs/screens/hud-world.png: the status panel in the world (level, bars, scene, coordinates, the
# server name under the mouse); docs/screens/hud-fight.png: the panel slid out for a fight.
exec bash "$(dirname "$0")/shoot.sh" --agreed hud_screenshot docs/screens/hud-world.png docs/screens/hud-fight.png
