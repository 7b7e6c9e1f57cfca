#!/usr/bin/env bash
# purse-1-money.png and purse-2-gift.png: the client, connected to the test server peer
# and in the world, is paid by message 26/1, gets a bag back into its bag (23/78) and is told of a
# gift in its treasure box (66/3); fails when the purse, the bag or a notice is not the expected one.
exec bash "$(dirname "$0")/shoot.sh" --agreed purse_screenshot purse-1-money.png \
  purse-2-gift.png
