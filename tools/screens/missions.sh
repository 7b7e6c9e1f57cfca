#!/usr/bin/env bash
# missions-log.png, missions-tree.png, missions-reset.png and missions-deleted.png:
# the walker's two missions (24/6) in the mission log opened with Ctrl+Q, 10002 tracked by its track
# button and announced as taken (24/18); the mission tree with a label's hint; the dungeon count reset window (23/77, answered by
# 24/16 and 23/57); then 10002 deleted (24/3, answered by 24/4); achievements-book.png:
# the achievement book opened from the log claims achievements 1 and 2 (89/6, answered by 8/11 and
# 89/255), its sub-tag lists them reached, and the first's take-out sends 89/7;
# achievements-titles.png: with the titles switch on, the gained titles bring the
# congratulation, the status panel's title button opens the titles window and title 1 is worn (89/1,
# answered by 89/3). missions-activities.png: the week's activities (80/6) with today's first;
# missions-activity-joined.png: the entry notice after a join (80/1, answered by 80/1 kind 5 and
# 80/2); missions-activity-guide.png: the mission guide by ascending level; missions-festival.png:
# the festival's second page (68/4); achievements-effort.png: the titles window's achievement button
# opens the achievement window (89/3), whose first kind and sub-kind list the walker's achievements.
# missions-award.png: the award preview of the sample's set 1. achievements-query.png: a right click
# on crowd member 2001 and the player menu's "觀看成就" ask for his achievements (89/5), and the
# answer (89/13) opens the query window. achievements-title-gained.png: the congratulation for a
# gained title under its title light.
# Fails when any request or answer is missing.
exec bash "$(dirname "$0")/shoot.sh" --agreed missions_screenshot missions-log.png \
  missions-tree.png missions-reset.png missions-deleted.png \
  achievements-book.png achievements-titles.png \
  missions-activities.png missions-activity-joined.png \
  missions-activity-guide.png missions-festival.png \
  achievements-effort.png missions-award.png achievements-query.png \
  achievements-title-gained.png
