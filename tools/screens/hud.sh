#!/usr/bin/env bash
# hud-world.png: the status panel in the world (level, bars, scene, coordinates, the
# server name under the mouse) and the system bar; hud-fight.png: the panel slid out for a fight,
# the strips and the fight command panel; hud-fight-skills.png: the skill chooser the spells button
# opens; hud-watch.png: a watched fight with the escape button alone.
exec bash "$(dirname "$0")/shoot.sh" --agreed hud_screenshot hud-world.png hud-fight.png \
  hud-fight-skills.png hud-watch.png
