#!/usr/bin/env bash
# security-*.png: the trade code window with its digit pads, the code set, and the
# secondary code dialog with its keyboard, against the test server.
exec bash "$(dirname "$0")/shoot.sh" --agreed security_screenshot .
