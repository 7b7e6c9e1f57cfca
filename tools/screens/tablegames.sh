#!/usr/bin/env bash
# docs/screens/tablegames-*.png: the gambler at the dice table with a stake of 300 in the stake
# dialog (stake), dice 2, 3, 4 announced as 9, small (announce) and the verdict with the money risen
# (win) after 58 with side 2 went out and 58/1 came back; the draw machine after leaving (57/1,
# answered by 57/2 and 57/1 kind 6) with its six balls out and the tickets' matches marked (draw);
# the three-dice table after a won throw (threedice) and the lottery with four numbers picked
# (lotto). Fails when any request or answer is missing.
exec bash "$(dirname "$0")/shoot.sh" --agreed tablegames_screenshot docs/screens/tablegames-draw.png \
  docs/screens/tablegames-stake.png docs/screens/tablegames-announce.png docs/screens/tablegames-win.png \
  docs/screens/tablegames-threedice.png docs/screens/tablegames-lotto.png
