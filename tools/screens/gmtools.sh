#!/usr/bin/env bash
# gmtools-form.png, gmtools-command.png and gmtools-money.png: the game master "keeper"
# (42) in the world; the name search (16/14) shows the GM form with two names; "help" sent by
# "文字指令" (16/100) comes back as "Commend Success" in the chat log and "mapinfo" as the map's monster
# list (16/30 kind 1: three bandits in one line); Ctrl+F12 opens the developer
# menu, its money tool adds 500 (26/1 both ways). gmtools-walker.png: the ordinary
# "walker" (1001) gets the same name search with the form hidden, and the menu's tools stay closed.
# gmtools-console.png: "keeper" opens a fight by "fighttest" and drives it from the
# fight test console (pose, controlled fighter, shake, soul and afterimages, sounds, script 11080, the
# plain attack).
# Fails when any request or answer is missing.
set -e
bash "$(dirname "$0")/shoot.sh" --agreed gmtools_screenshot gmtools-form.png \
  gmtools-command.png gmtools-money.png
bash "$(dirname "$0")/shoot.sh" --agreed gmtools_screenshot gmtools-walker.png walker
exec bash "$(dirname "$0")/shoot.sh" --agreed gmtools_screenshot gmtools-console.png console
