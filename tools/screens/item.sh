#!/usr/bin/env bash
# item-icons.png, item-drag.png and item-quantity.png: carried-slot icons from the sample
# item table, a stack dragged to an empty slot, and the quantity dialog a Ctrl-drag opens; fails when
# the item manager's recorded calls are not the expected ones.
exec bash "$(dirname "$0")/shoot.sh" --agreed item_screenshot item-icons.png item-drag.png item-quantity.png
