#!/usr/bin/env bash
# docs/screens/opening-backdrop.png, scenes-effects.png and scenes-map-window.png: the opening
# backdrop behind the server list, then in the world (through the test server peer) the countdown
# and fireworks it sends, the map window, clicked to walk the player, and scenes-story.png, the
# story scene the server starts with its actors; fails when one of them does not happen.
exec bash "$(dirname "$0")/shoot.sh" --agreed scenes_screenshot docs/screens/opening-backdrop.png docs/screens/scenes-effects.png docs/screens/scenes-map-window.png docs/screens/scenes-story.png
