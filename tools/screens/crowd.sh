#!/usr/bin/env bash
# docs/screens/world-crowd.png: a crowd of other players from the test server walking around the player.
exec bash "$(dirname "$0")/shoot.sh" --agreed crowd_screenshot docs/screens/world-crowd.png
