#!/usr/bin/env bash
# events-scene.png, events-scene-talk.png, events-scene-door.png: the sample scene's NPCs,
# the elder's talk after a click, and the village after walking through the door.
exec bash "$(dirname "$0")/shoot.sh" --agreed events_screenshot events-scene.png
