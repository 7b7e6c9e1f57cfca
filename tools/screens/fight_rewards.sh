#!/usr/bin/env bash
# fight-rewards.png: the map after the PK fight of fight_skill.sh: the reward notice
# with the experience gained and its line in the chat log.
exec bash "$(dirname "$0")/shoot.sh" --agreed fight_skill_screenshot fight-rewards.png rewards
