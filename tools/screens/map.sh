#!/usr/bin/env bash
# map-views.png: the sample folder's large map at three view origins.
exec bash "$(dirname "$0")/shoot.sh" map_screenshot map-views.png
