#!/usr/bin/env bash
# docs/screens/missions-log.png, missions-tree.png, missions-reset.png and missions-deleted.png:
# the walker's two missions (24/6) in the mission log opened with Ctrl+Q, 10002 tracked by its track
# button; the mission tree with a label's hint; the dungeon count reset window (23/77, answered by
# 24/16 and 23/57); then 10002 deleted (24/3, answered by 24/4). Fails when any request or answer is
# missing.
exec bash "$(dirname "$0")/shoot.sh" --agreed missions_screenshot docs/screens/missions-log.png \
  docs/screens/missions-tree.png docs/screens/missions-reset.png docs/screens/missions-deleted.png
