#!/usr/bin/env bash
# season-pass.png: the status panel's pass button asks for the pass (95/4 with 1) and
# the answer opens it at level 2; level 2's free reward is taken (95/2, answered by 8/11 and 95/2).
# season-buy.png: the purchase window with its gifts and the bought track's rewards.
# season-missions.png: the missions page; the first mission is taken (95/3, answered by
# 8/11 and 95/3) beside the score track. season-award.png: the countdown of world entry
# (23/130) at the top and the award window (63/1) with award 5 taken (63/2, answered by 8/11 and
# 63/2). season-choose.png: the choice box's items with two ticked; OK sends 23/90.
# season-swap.png: the swap window (23/136) on the robe's five items; the high cap's
# exchange sends 23/83. season-exchange.png: the award window's first exchange tab with
# exchange 1's five items carried; its exchange sends 63/3 (answered by 23/9 and 63/3), exchange 2
# is refused, and the second tab's money exchange sends 63/3.
# Fails when any request or answer is missing.
exec bash "$(dirname "$0")/shoot.sh" --agreed season_screenshot season-pass.png \
  season-buy.png season-missions.png season-award.png \
  season-choose.png season-swap.png season-exchange.png
