#!/usr/bin/env bash
# docs/screens/iplock-*.png: the IP lock wizard's four pages against the test server;
# lineswitch-*.png: the line switch window with the other line chosen, and its question.
exec bash "$(dirname "$0")/shoot.sh" --agreed iplock_screenshot docs/screens
