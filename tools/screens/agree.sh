#!/usr/bin/env bash
# agreement.png and agreement-accepted.png: the first start on a fresh sample folder
# shows the agreement; a click on its accept button hides it and starts the server-list download.
exec bash "$(dirname "$0")/shoot.sh" agree_screenshot agreement.png agreement-accepted.png
