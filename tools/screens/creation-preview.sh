#!/usr/bin/env bash
# docs/screens/creation-preview.png: character creation with its preview figure drawn and dyed.
exec bash "$(dirname "$0")/shoot.sh" --agreed creation_preview_screenshot docs/screens/creation-preview.png
