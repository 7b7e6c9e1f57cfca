#!/usr/bin/env bash
# docs/screens/world-notices.png: a player turned into a guard and renamed, the local player renamed
# and the stall licence's expiry in the message box. Fails when any step does not happen.
exec bash "$(dirname "$0")/shoot.sh" --agreed notices_screenshot docs/screens/world-notices.png
