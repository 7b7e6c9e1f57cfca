#!/usr/bin/env bash
# world-general-walk.png: the local player walks to arrow-key targets, its general trailing.
exec bash "$(dirname "$0")/shoot.sh" --agreed generals_screenshot world-general-walk.png
