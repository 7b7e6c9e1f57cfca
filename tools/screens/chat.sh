#!/usr/bin/env bash
# world-chat.png: the chat and system logs in the world with the test server's chat:
# the announcements, crowd member 2001's line and bubble, a typed line echoed, 2001 blocked from the
# name menu (his next line is gone) and the log saved.
exec bash "$(dirname "$0")/shoot.sh" --agreed chat_screenshot world-chat.png
