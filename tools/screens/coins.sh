#!/usr/bin/env bash
# coins-slot.png, coins-poke.png and coins-expslot.png: "lucky" against the test
# server's coin-game answers: the slot machine after ten coins were bought, one put in and the light
# stopped on board slot 5 with the prize flown into the prize box; the poke board with hole 13 of
# box 1 poked open; the experience slot stopped on 3, 3 and another symbol for 關平. Fails when any
# request or answer is missing.
exec bash "$(dirname "$0")/shoot.sh" --agreed coins_screenshot coins-slot.png \
  coins-poke.png coins-expslot.png
