#!/usr/bin/env bash
# creation-preview.png: character creation with its preview figure drawn and dyed.
exec bash "$(dirname "$0")/shoot.sh" --agreed creation_preview_screenshot creation-preview.png
