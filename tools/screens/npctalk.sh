#!/usr/bin/env bash
# world-notice-board.png, world-leave-word.png and world-assist.png: the test server's
# notice board, the leave-word board after a post and a search, and the assist list after a gift.
exec bash "$(dirname "$0")/shoot.sh" --agreed npctalk_screenshot world-notice-board.png \
  world-leave-word.png world-assist.png
