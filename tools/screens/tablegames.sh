#!/usr/bin/env bash
# tablegames-*.png: the gambler at the dice table with a stake of 300 in the stake
# dialog (stake), dice 2, 3, 4 announced as 9, small (announce) and the verdict with the money risen
# (win) after 58 with side 2 went out and 58/1 came back; the draw machine after leaving (57/1,
# answered by 57/2 and 57/1 kind 6) with its six balls out and the tickets' matches marked (draw);
# the three-dice table after a won throw (threedice) and the lottery with four numbers picked
# (lotto). Fails when any request or answer is missing.
exec bash "$(dirname "$0")/shoot.sh" --agreed tablegames_screenshot tablegames-draw.png \
  tablegames-stake.png tablegames-announce.png tablegames-win.png \
  tablegames-threedice.png tablegames-lotto.png
