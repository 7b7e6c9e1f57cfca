#!/usr/bin/env bash
# wishtree-*.png: the wish tree against the test server's answers: the board of 43
# wishes, the write card, the new wish in the read card and page 2 with the oldest wishes.
exec bash "$(dirname "$0")/shoot.sh" --agreed wishtree_screenshot .
