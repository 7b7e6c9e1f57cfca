#!/usr/bin/env bash
# armywar-alliance.png and armywar-battle.png: the test server's other armies, cities,
# siege broadcasts and emblems at world entry; the rival's alliance question, accepted with 43/2;
# then the war record and the battlefield 47103 with the war panel's names and fighters;
# armywar-gps.png and armywar-gps-small.png: the map window there at 1:4 and 1:8 with the five posts
# and both armies' fighters. Fails when any request or answer is missing.
exec bash "$(dirname "$0")/shoot.sh" --agreed armywar_screenshot armywar-alliance.png \
  armywar-battle.png armywar-gps.png armywar-gps-small.png
