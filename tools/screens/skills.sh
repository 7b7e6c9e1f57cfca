#!/usr/bin/env bash
# docs/screens/world-timed-action.png: mission progress notices and a timed action with its bar and emote.
exec bash "$(dirname "$0")/shoot.sh" --agreed skills_screenshot docs/screens/world-timed-action.png
