#!/usr/bin/env bash
# hotkeys-bar.png: the hot-key bar restored from the test server's 40/1, with a slot
# dragged onto another; hotkeys-skill.png and hotkeys-item.png: the skill and item tooltips of its
# slots (the walk then uses the skill with F1 in a fight and sends it as 50/1).
exec bash "$(dirname "$0")/shoot.sh" --agreed hotkeys_screenshot hotkeys-bar.png \
  hotkeys-skill.png hotkeys-item.png
