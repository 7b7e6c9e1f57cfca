#!/usr/bin/env bash
# npc-shop.png, npc-grocer.png, inn-rest.png, life-skill-make.png and gathering.png: the
# grove's shop after buying three potions and a coat, the grocer with the coat marked, the rest scene,
# the workbench making an elixir, the gathering window while the axe gathers, and the inn window
# (inn-generals.png) after storing 關平 and taking 黃忠 out; the quick-sale filter opened
# from the grocer's sell window with all 39 boxes kept (quick-sale.png), and the sell
# window re-marked by its OK: the rags (sundries) marked (quick-sale-marks.png).
exec bash "$(dirname "$0")/shoot.sh" --agreed services_screenshot npc-shop.png \
  npc-grocer.png inn-rest.png life-skill-make.png \
  gathering.png inn-generals.png quick-sale.png \
  quick-sale-marks.png
