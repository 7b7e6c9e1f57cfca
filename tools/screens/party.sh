#!/usr/bin/env bash
# party-navigation.png, party-navigation-busy.png, party-navigation-agreed.png,
# party-navigation-formed.png, party-navigation-following.png, party-navigation-dissolved.png:
# navigation from the yard of map 1002 through two doors to the herbalist of the grove (1003) and
# his talk; two players of the test server, one showing emote 118 and the player's join request
# answered busy, then agreed; the two joining the player's party and following him as he
# walks; the party dissolved and the second leaving the scene (5/19). Fails when any step does not
# happen.
exec bash "$(dirname "$0")/shoot.sh" --agreed party_screenshot party-navigation.png
