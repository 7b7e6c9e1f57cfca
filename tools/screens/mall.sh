#!/usr/bin/env bash
# mall.png, mall-buy.png, mall-fitting.png and cardflip.png: the item mall after two
# potions were bought (66/1, answered by 66/1 and 66/3) and taken out of the box (66/2, answered by
# 66/4 and 23/6), the purchase dialog, a helmet on the fitting model, and the card flip's offer after
# a flip (66/51); the walk also buys through the quick buy (66/11, 66/12) and the offer (66/52);
# fails when any request or answer is missing.
exec bash "$(dirname "$0")/shoot.sh" --agreed mall_screenshot mall.png mall-buy.png \
  mall-fitting.png cardflip.png
