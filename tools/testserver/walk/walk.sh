#!/usr/bin/env bash
# Walks the login chain through the real client window on a virtual X server (Xvfb) against the
# test server, and writes the screenshots login-*.png.
exec bash "$(dirname "$0")/../../screens/shoot.sh" login_walk .
