#!/usr/bin/env bash
# docs/screens/bank-ground.png and bank-deposit.png: the walker's bound elixirs dropped from the
# equipment window onto the map (23/3, answered by 23/3 kind 1 and 23/9) after their flight landed,
# then, after a click picked them up again (23/2, answered by 23/2 and 23/6), the bank window the
# banker opened (30/1, 30/16) with the stack deposited on page 1 (30/2, answered by 30/2 and 23/9);
# fails when any request or answer is missing.
exec bash "$(dirname "$0")/shoot.sh" --agreed bank_screenshot docs/screens/bank-ground.png docs/screens/bank-deposit.png
