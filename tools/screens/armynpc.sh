#!/usr/bin/env bash
# army-founding.png, army-respond.png, army-charter.png and army-salary.png: the army
# windows an NPC conversation opens, from the test server's "found", "respond" and "salary": a new
# army founded and led by the walker, an army supported from the response list, a charter published
# and its chat line, and the salary question for 101 points; army-workshop.png and
# army-purchase.png: "workshop 1" with a batch of two weapons running, "buy" with 10 grain typed;
# army-treasury.png: "citystore" with two stacks in the city store and two marked carried stacks;
# army-donation.png: "donate" and the donation window with the wood marked and 1000 money typed.
# Fails when any request or answer is missing.
exec bash "$(dirname "$0")/shoot.sh" --agreed armynpc_screenshot army-founding.png \
  army-respond.png army-charter.png army-salary.png \
  army-workshop.png army-purchase.png army-treasury.png \
  army-donation.png
