#!/usr/bin/env bash
# trashcan-in.png and trashcan-back.png: the walker's personal trash can after the
# elixir stack was picked and thrown in (23/78, answered by 23/127 and 23/9), then after a
# double-click and OK took it back for 1000 (23/79, answered by 23/128, 23/8 and 26/2); fails when
# any request or answer is missing.
exec bash "$(dirname "$0")/shoot.sh" --agreed trashcan_screenshot trashcan-in.png trashcan-back.png
