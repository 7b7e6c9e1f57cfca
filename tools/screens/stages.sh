#!/usr/bin/env bash
# docs/screens/world-relay-stations.png: clouds over the world map and the relay-station window.
exec bash "$(dirname "$0")/shoot.sh" --agreed stages_screenshot docs/screens/world-relay-stations.png
