#!/usr/bin/env bash
# stagerooms-*.png: the stage challenge's window against the test server's answers:
# the activity choice, the stage list, the room list of stage 101, the create dialog, the room page
# with the challenger as leader and the challenge-count question of the start.
exec bash "$(dirname "$0")/shoot.sh" --agreed stagerooms_screenshot .
