#!/usr/bin/env bash
# carried-before.png and carried-after.png: the walker's carried items from the test
# server in a test view, then after a double-click used an elixir (23/15, the count drops on 23/9)
# and the view's equip action put the sword on (23/11, it leaves its slot on 23/17); fails when any
# request or answer is missing.
exec bash "$(dirname "$0")/shoot.sh" --agreed carried_screenshot carried-before.png carried-after.png
