#!/usr/bin/env bash
# opening-backdrop.png, scenes-effects.png and scenes-map-window.png: the opening
# backdrop behind the server list, then in the world (through the test server peer) the countdown
# and fireworks it sends, the map window, clicked to walk the player, and scenes-story.png, the
# story scene the server starts with its actors, the elder speaking for himself in a ring of light;
# fails when one of them does not happen.
exec bash "$(dirname "$0")/shoot.sh" --agreed scenes_screenshot opening-backdrop.png scenes-effects.png scenes-map-window.png scenes-story.png
