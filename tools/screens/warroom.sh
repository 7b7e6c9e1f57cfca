#!/usr/bin/env bash
# warroom-*.png: the war fields against the test server's answers: the room list with
# two wars, the war-field room with the warrior as leader, and after the start the countdown with
# the stage's talk bubble.
exec bash "$(dirname "$0")/shoot.sh" --agreed warroom_screenshot .
