#!/usr/bin/env bash
# loading-1..3.png: the loading bar at three positions while the loading thread builds
# the windows; loading-done.png: the first window of the login chain once loading ends.
exec bash "$(dirname "$0")/shoot.sh" loading_screenshot .
