#!/usr/bin/env bash
# general-learn.png, general-breakthrough.png, transform.png and element-change.png: the
# skill book's window for 關平 with his first slot chosen; the breakthrough window after 8/9 with the
# new points beside the counters; the seven shapes of transformation 1 with the first previewed; the
# element window's confirmation page. Fails when any request or answer is missing.
exec bash "$(dirname "$0")/shoot.sh" --agreed growth_screenshot general-learn.png general-breakthrough.png transform.png element-change.png
