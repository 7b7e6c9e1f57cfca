#!/usr/bin/env bash
# docs/screens/world-mail-read.png, world-mail-write.png, world-friends.png and world-equip-view.png:
# Ctrl+R opens the relationship window on the test server's two mails, one is read and answered
# (18/1, kept in the sent box across a new login), the friends tab lists the
# three friends, and the server's 49/1 shows crowd member 2001's equipment.
exec bash "$(dirname "$0")/shoot.sh" --agreed friends_screenshot docs/screens/world-mail-read.png \
  docs/screens/world-mail-write.png docs/screens/world-friends.png docs/screens/world-equip-view.png
