#!/usr/bin/env bash
# souls-equip.png and souls-levelup.png: the walker's fight-soul window opened from the
# equipment window after a double click put a bag soul on his general (62/2, answered by 62/2), then
# the level-up window after a soul was chosen on the level-up tab and raised two levels (62/3,
# answered by 62/3); the walk goes on to dismantle the two grade-2 souls (62/5, answered by 62/5 and
# 62/6), then souls-trade.png: a soul trade with Trader after both sides agreed (25/64 accepted, 25/61,
# 25/62 out, 25/63 in), traded to its result; souls-tooltip.png: a soul cell's tooltip with the light of
# its grade; fails when any request or answer is missing.
exec bash "$(dirname "$0")/shoot.sh" --agreed souls_screenshot souls-equip.png souls-levelup.png souls-trade.png \
  souls-tooltip.png
