#!/usr/bin/env bash
# chesstable-*.png: the chessman's chess list with its six rooms (list), the table of
# room 1 after a draw completed a winning hand, the win offered (board), the self-drawn win page
# (win) and the summary with the own +540 booked (summary); the four-number lottery with the bet
# 7 7 7 1 listed (lottofour-bet) and its draw with four balls (lottofour-draw). Fails when any request or
# answer is missing.
exec bash "$(dirname "$0")/shoot.sh" --agreed chesstable_screenshot chesstable-summary.png \
  chesstable-list.png chesstable-board.png chesstable-win.png \
  lottofour-bet.png lottofour-draw.png
