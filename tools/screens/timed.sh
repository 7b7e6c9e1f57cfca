#!/usr/bin/env bash
# docs/screens/timed-widgets.png: value bars, strip fonts, the action time bar, a timed question
# and the number quiz.
exec bash "$(dirname "$0")/shoot.sh" timed_screenshot docs/screens/timed-widgets.png
