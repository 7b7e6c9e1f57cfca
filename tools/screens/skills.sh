#!/usr/bin/env bash
# world-timed-action.png: mission progress notices and a timed action with its bar and emote.
exec bash "$(dirname "$0")/shoot.sh" --agreed skills_screenshot world-timed-action.png
