#!/usr/bin/env bash
# world-crowd.png: a crowd of 200 other players from the test server walking around the
# player; fails when a kept dyed palette or converted figure frame differs from one made afresh.
exec bash "$(dirname "$0")/shoot.sh" --agreed crowd_screenshot world-crowd.png
