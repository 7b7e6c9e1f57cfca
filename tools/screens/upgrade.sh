#!/usr/bin/env bash
# upgrade-strengthen.png: the strengthening window opened from the equipment window,
# after the walker's sword was strengthened to +1 with a stone (47/1, answered by 23/9 and 47/1);
# upgrade-refine.png: the equipment window's refining tab after two gems were refined
# into the next grade's (47/8, answered by 23/9, 23/8 and 47/8); upgrade-dye.png: the
# dye window opened by the hair dye with the red level raised, before OK sent 23/38 (answered by
# 23/9 and 23/53); upgrade-wardrobe.png: the wardrobe after the robe was stored into
# cabinet 1 (83/4, answered by 83/4 and 23/9); upgrade-special.png: special
# strengthening from +1 to +2 in two 47/2 (a failure, then the success that ends the run);
# upgrade-clear.png: the clearing window after 47/6 opened the sword's fused socket;
# upgrade-collection.png: the collection cabinet after 83/14 applied its goal;
# upgrade-swap.png: the wardrobe after the swap button put set 1's robe on (83/8,
# answered by 83/8 and 67/4); upgrade-collection-out.png: the mount taken out of the
# collection (83/13, answered by 23/8 and 83/16) and shown in the put-in panel;
# upgrade-collection-costume.png: a robe put into the costume collection (83/20,
# answered by 23/9 and 8/13); upgrade-fitting.png: the fitting preview opened by a
# right-click on the mount, the figure riding its horse; fails when any request or answer is missing.
exec bash "$(dirname "$0")/shoot.sh" --agreed upgrade_screenshot upgrade-strengthen.png upgrade-refine.png upgrade-dye.png upgrade-wardrobe.png upgrade-special.png upgrade-clear.png upgrade-collection.png upgrade-swap.png upgrade-collection-out.png upgrade-collection-costume.png upgrade-fitting.png
