#!/usr/bin/env bash
# trade-choosing.png and trade-offered.png: an item trade with the test server's
# "Trader" after his invitation: the walker's elixirs picked and 150 money typed, then both offers
# shown and the trade confirmed; fails when any request or answer is missing.
exec bash "$(dirname "$0")/shoot.sh" --agreed trade_screenshot trade-choosing.png trade-offered.png
