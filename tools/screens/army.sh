#!/usr/bin/env bash
# army-overview.png, army-members.png and army-offices.png: the test server's army at
# world entry; Ctrl+W opens the army window on its overview, the members tab lists five, P2001 made
# 護軍 in the duty box sends 39/10 and the server's answer moves him up the list; then the office
# chart; army-facilities.png, army-policy.png, army-strength.png and army-skills.png: the warehouse
# upgrade (39/57), a policy raised and sent (39/58), the strength page and a skill's research
# (39/62), each answered by the server; army-relations.png and army-board.png: the relations with the
# ally's hostility refused, and a board post answered by 39/71; army-emblem.png and
# army-emblem-uploaded.png: an emblem drawn with the fill, rectangle, ellipse and line tools, and
# the walker under it after the upload (39/18) came back as the army's emblem (39/30). Fails when
# any request or answer is missing.
exec bash "$(dirname "$0")/shoot.sh" --agreed army_screenshot army-overview.png \
  army-members.png army-offices.png army-facilities.png \
  army-policy.png army-strength.png army-skills.png \
  army-relations.png army-board.png army-emblem.png \
  army-emblem-uploaded.png
