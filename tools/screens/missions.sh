#!/usr/bin/env bash
# docs/screens/missions-log.png and missions-deleted.png: the walker's two missions (24/6) in the
# mission log opened with Ctrl+Q, 10002 tracked by its track button; then 10002 deleted (24/3,
# answered by 24/4). Fails when any request or answer is missing.
exec bash "$(dirname "$0")/shoot.sh" --agreed missions_screenshot docs/screens/missions-log.png \
  docs/screens/missions-deleted.png
