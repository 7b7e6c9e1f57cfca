#!/usr/bin/env bash
# bank-ground.png, bank-deposit.png, bank-luckybag.png, bank-rental.png and
# bank-carryon.png: the walker's bound elixirs dropped from the equipment window onto the map (23/3,
# answered by 23/3 kind 1 and 23/9) after their flight landed; after a click picked them up again
# (23/2, answered by 23/2 and 23/6), the bank window the banker opened (30/1, 30/16) with the stack
# deposited on page 1 (30/2, answered by 30/2 and 23/9); a lucky bag's prize list (23/122, right
# click); the rental window (30/18); the carry-on bank menu with the time the rental bought (30/7,
# answered by 30/17 and 30/20, then 30/19); bank-chest.png: the online chest counting down after its
# first reward was claimed (23/145, 23/144, 23/88); bank-escort.png: the escort agency with a stack
# dragged onto its list (73/4), which then goes to Amy (73/1); bank-money.png: the banker's money window (30/14,
# 30/15) after a typed deposit (30/4, answered by 30/11 and 26/2) and a stepped withdrawal (30/3,
# answered by 30/12 and 26/1); bank-treasury.png: the city treasury (26/9, 23/138) after a withdrawal
# (23/85, answered by 26/9 and 26/1), its deposit refused for want of cities. Fails when any request or answer is missing.
exec bash "$(dirname "$0")/shoot.sh" --agreed bank_screenshot bank-ground.png bank-deposit.png \
  bank-luckybag.png bank-rental.png bank-carryon.png \
  bank-chest.png bank-escort.png bank-money.png bank-treasury.png
