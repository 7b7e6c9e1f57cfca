#!/usr/bin/env bash
# fight-flight.png: the PK fight of fight_skill.sh after its first round: 53/3 makes an
# enemy flee; it rises out of the fight as a faint copy while a second faint copy stays where it
# stood (its afterimages, kind 7).
exec bash "$(dirname "$0")/shoot.sh" --agreed fight_skill_screenshot fight-flight.png flight
