#!/usr/bin/env bash
# Talks in the world through the real client window on a virtual X server (Xvfb) against the test
# server, and writes the screenshots chat-channels.png and chat-emotes.png.
exec bash "$(dirname "$0")/../../screens/shoot.sh" chat_walk .
