#!/usr/bin/env bash
# timed-widgets.png: value bars, strip fonts, the action time bar, a timed question
# and the number quiz.
exec bash "$(dirname "$0")/shoot.sh" timed_screenshot timed-widgets.png
