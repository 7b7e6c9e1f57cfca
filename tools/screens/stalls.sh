#!/usr/bin/env bash
# docs/screens/stall-own.png, stall-sign.png, stall-general-buy.png and stall-general-details.png:
# the walker opens his item stall with two goods, a scripted buyer takes one (the profit line),
# the stall signs stand on the map, and he buys 趙雲 from the keeper's general stall with the
# loyalty question; fails when any request or answer is missing.
exec bash "$(dirname "$0")/shoot.sh" --agreed stalls_screenshot docs/screens/stall-own.png docs/screens/stall-sign.png \
  docs/screens/stall-general-buy.png docs/screens/stall-general-details.png
