#!/usr/bin/env bash
# countdown-list.png and countdown-hours.png: two timed missions from the test server; the
# countdown's list open with the hover bar on the row under the mouse while a hundred hours show,
# then the other mission chosen with its ten hours.
exec bash "$(dirname "$0")/shoot.sh" --agreed countdown_screenshot countdown-list.png countdown-hours.png
