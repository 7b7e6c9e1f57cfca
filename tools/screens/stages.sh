#!/usr/bin/env bash
# world-relay-stations.png: clouds over the world map and the relay-station window.
exec bash "$(dirname "$0")/shoot.sh" --agreed stages_screenshot world-relay-stations.png
