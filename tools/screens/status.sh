#!/usr/bin/env bash
# status.png and status-pending.png: Ctrl+A opens the walker's status window; two
# points on strength wait on the working copy with OK and Cancel shown, OK sends 8/3 and the test
# server's 8/1 answers bring strength 12 and three free points back. Fails when any request or
# answer is missing.
exec bash "$(dirname "$0")/shoot.sh" --agreed status_screenshot status.png status-pending.png
