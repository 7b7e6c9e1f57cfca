#!/usr/bin/env bash
# equip-tab1.png, equip-bag.png and equip-costume.png: the walker's equipment window
# after the sword was dragged onto the weapon place (23/11, answered by 23/17), the bag window after
# the bag was put on position 1 (23/46) and the elixir stack stored in it (23/36), and the costume
# tab with the head toggle's hint, and equip-general.png: the general tab with 關平's binding,
# upgrade star and date, and the item highlight; fails when any request or answer is missing.
exec bash "$(dirname "$0")/shoot.sh" --agreed equip_screenshot equip-tab1.png equip-bag.png equip-costume.png equip-general.png
