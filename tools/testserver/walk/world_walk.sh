#!/usr/bin/env bash
# Walks into the world through the real client window on a virtual X server (Xvfb) against the
# test server, and writes the screenshots world-standing.png and world-walking.png.
exec bash "$(dirname "$0")/../../screens/shoot.sh" world_walk .
