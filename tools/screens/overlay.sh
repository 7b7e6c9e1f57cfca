#!/usr/bin/env bash
# overlay-peace.png and overlay-citywar.png: three players by the walker with the test server's
# army tags and event ranks: the army titles in their peace colour and the rank lines; then, in
# city 1's war, the defenders' names and titles in blue and the attacking army's in red.
exec bash "$(dirname "$0")/shoot.sh" --agreed overlay_screenshot overlay-peace.png overlay-citywar.png
