#!/usr/bin/env bash
# docs/screens/world-crowd.png: a crowd of 200 other players from the test server walking around the
# player; fails when a kept dyed palette differs from one built afresh.
exec bash "$(dirname "$0")/shoot.sh" --agreed crowd_screenshot docs/screens/world-crowd.png
