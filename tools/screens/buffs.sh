#!/usr/bin/env bash
# buffs.png: the buff window's row lit by the test server's buff slot, booster, bad
# luck, horns and experience coupon, with the detail box of the item buff under the mouse.
exec bash "$(dirname "$0")/shoot.sh" --agreed buffs_screenshot buffs.png
