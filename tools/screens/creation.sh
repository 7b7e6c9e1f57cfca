#!/usr/bin/env bash
# docs/screens/creation.png: character creation after a few choices; creation-password.png: the
# password form that follows an accepted name.
exec bash "$(dirname "$0")/shoot.sh" creation_screenshot docs/screens
