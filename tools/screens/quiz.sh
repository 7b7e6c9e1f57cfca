#!/usr/bin/env bash
# quiz-question.png and quiz-result.png: the scholar's quiz question with its
# countdown, then "LRight" with the top ten revealed, against the test server's answers;
# sudoku.png: the sudoku with a value, two notes and a rejected digit in red; circuit.png: the
# connect-the-paths board lit through after one turn, with "Perfect".
exec bash "$(dirname "$0")/shoot.sh" --agreed quiz_screenshot quiz-question.png quiz-result.png sudoku.png circuit.png
