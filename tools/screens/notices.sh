#!/usr/bin/env bash
# world-notices.png: a player turned into a guard and renamed, the local player renamed
# and the stall licence's expiry in the message box. world-small-matters.png: placed
# bandits and a fox beside the player, the master's title over the passer-by, the escort agency's
# notices rising and the party leader's question (20/48) in the talk box beside the leader's figure.
# Fails when any step of the walk (placed figures, mentors, escorts, server notices, online time, party questions) does not happen.
exec bash "$(dirname "$0")/shoot.sh" --agreed notices_screenshot world-notices.png \
  world-small-matters.png
