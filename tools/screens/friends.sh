#!/usr/bin/env bash
# world-mail-read.png, world-mail-write.png, world-friends.png and world-equip-view.png:
# Ctrl+R opens the relationship window on the test server's two mails, one is read and answered
# (18/1, kept in the sent box across a new login), the friends tab lists the
# three friends, and the server's 49/1 shows crowd member 2001's equipment.
exec bash "$(dirname "$0")/shoot.sh" --agreed friends_screenshot world-mail-read.png \
  world-mail-write.png world-friends.png world-equip-view.png
