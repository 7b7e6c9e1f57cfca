#!/usr/bin/env bash
# docs/screens/npc-shop.png: the grove shopkeeper's shop after buying three potions and a coat.
exec bash "$(dirname "$0")/shoot.sh" --agreed services_screenshot docs/screens/npc-shop.png
