#!/usr/bin/env bash
# docs/screens/warwin-battle.png, warwin-hostile.png, warwin-citywar.png and warwin-ladder.png: the
# battle information from the army window's war page with the test server's eleven wars, the
# rival's hostility gift in receive mode (refused), the city-war score panel during "citywar" and
# the ladder's army list with its emblems. Fails when any request or answer is missing.
exec bash "$(dirname "$0")/shoot.sh" --agreed warwin_screenshot docs/screens/warwin-battle.png \
  docs/screens/warwin-hostile.png docs/screens/warwin-citywar.png docs/screens/warwin-ladder.png
