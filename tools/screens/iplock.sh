#!/usr/bin/env bash
# iplock-*.png: the IP lock wizard's four pages against the test server;
# lineswitch-*.png: in the world, the line switch window with the other line chosen, its question,
# and the client connecting to the chosen line (1/11), where it presents the ticket (1/52).
exec bash "$(dirname "$0")/shoot.sh" --agreed iplock_screenshot .
