#!/usr/bin/env bash
# docs/screens/quiz-question.png and quiz-result.png: the scholar's quiz question with its
# countdown, then "LRight" with the top ten revealed, against the test server's answers;
# sudoku.png: the sudoku with a value, two notes and a rejected digit in red; circuit.png: the
# connect-the-paths board lit through after one turn, with "Perfect".
exec bash "$(dirname "$0")/shoot.sh" --agreed quiz_screenshot docs/screens/quiz-question.png docs/screens/quiz-result.png docs/screens/sudoku.png docs/screens/circuit.png
