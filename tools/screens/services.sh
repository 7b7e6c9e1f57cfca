#!/usr/bin/env bash
# docs/screens/npc-shop.png, npc-grocer.png, inn-rest.png and life-skill-make.png: the grove's shop
# after buying three potions and a coat, the grocer with the coat marked, the rest scene, and the
# workbench making an elixir.
exec bash "$(dirname "$0")/shoot.sh" --agreed services_screenshot docs/screens/npc-shop.png \
  docs/screens/npc-grocer.png docs/screens/inn-rest.png docs/screens/life-skill-make.png
