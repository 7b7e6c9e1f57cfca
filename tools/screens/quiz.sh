#!/usr/bin/env bash
# docs/screens/quiz-question.png and quiz-result.png: the scholar's quiz question with its
# countdown, then "LRight" with the top ten revealed, against the test server's answers.
exec bash "$(dirname "$0")/shoot.sh" --agreed quiz_screenshot docs/screens/quiz-question.png docs/screens/quiz-result.png docs/screens/sudoku.png
