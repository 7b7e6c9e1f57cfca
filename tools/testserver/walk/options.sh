#!/usr/bin/env bash
# The options window and the closing notice through the real client window on a virtual X server
# (Xvfb) against the test server: options-window.png and options-closing-notice.png.
exec bash "$(dirname "$0")/../../screens/shoot.sh" options_walk .
