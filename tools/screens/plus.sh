#!/usr/bin/env bash
# trade-plus.png: a combined trade with the test server's "Trader" after his invitation
# (25/54): the walker's elixirs, 120 money and his general offered (25/52), Trader's offer shown
# (25/53) and the trade confirmed (25/53); fails when any request or answer is missing.
exec bash "$(dirname "$0")/shoot.sh" --agreed plus_screenshot trade-plus.png
