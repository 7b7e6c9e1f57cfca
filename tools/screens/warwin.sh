#!/usr/bin/env bash
# warwin-battle.png, warwin-hostile.png, warwin-citywar.png and warwin-ladder.png: the
# battle information from the army window's war page with the test server's eleven wars, the
# rival's hostility gift in receive mode (refused), the city-war score panel during "citywar" and
# the ladder's army list with its emblems; warwin-territory.png and warwin-garrison.png: the minimap's
# territory view with the rival's city and emblem, the city scores (41/5, 41/57) and the camps' city
# counts from its two buttons. Fails when any request or answer is missing.
exec bash "$(dirname "$0")/shoot.sh" --agreed warwin_screenshot warwin-battle.png \
  warwin-hostile.png warwin-citywar.png warwin-ladder.png \
  warwin-territory.png warwin-garrison.png
