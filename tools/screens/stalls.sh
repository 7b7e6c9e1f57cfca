#!/usr/bin/env bash
# stall-own.png, stall-sign.png, stall-general-buy.png, stall-general-details.png,
# stall-advert.png and stall-buy-items.png: the walker opens his item stall with two goods, a
# scripted buyer takes one (the profit line), the stall signs stand on the map, he buys 張飛 from the
# keeper's general stall with the loyalty question and three elixirs from the pedlar's item stall,
# and his stall's advertising tab broadcasts in the world channel; fails when any request or answer
# is missing.
exec bash "$(dirname "$0")/shoot.sh" --agreed stalls_screenshot stall-own.png stall-sign.png \
  stall-general-buy.png stall-general-details.png stall-advert.png \
  stall-buy-items.png
