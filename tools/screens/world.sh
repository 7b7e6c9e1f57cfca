#!/usr/bin/env bash
# world-figures.png: standing and walking figures with names on the large map, and players
# with a horse, a stall, a speech bubble, party marks and a title.
exec bash "$(dirname "$0")/shoot.sh" world_screenshot world-figures.png
