#!/usr/bin/env bash
# cheat-log.png: the auto-play window's log after a fight played by auto-play and the
# server's stop with reason 1.
exec bash "$(dirname "$0")/shoot.sh" --agreed cheat_screenshot cheat-log.png log
