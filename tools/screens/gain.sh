#!/usr/bin/env bash
# role-counter-gain.png: the client, connected to the test server peer and in the
# world, shows the rising notice of message 8/12; fails when the notice is not the expected one.
exec bash "$(dirname "$0")/shoot.sh" --agreed gain_screenshot role-counter-gain.png
