#!/usr/bin/env bash
# puzzle-perfect.png and foodmatch.png: the sliding puzzle solved by one click with
# "Perfect" and the award line in the chat log, and the food-matching game after food A was poured
# into case 1, and irrigation.png, two pipes laid and wet, against the test server's answers.
exec bash "$(dirname "$0")/shoot.sh" --agreed puzzles_screenshot puzzle-perfect.png foodmatch.png irrigation.png
