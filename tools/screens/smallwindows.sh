#!/usr/bin/env bash
# memoir-book.png: the memoir book on its first bracket after the server's 5/7 unlocked
# 張飛 ("武將列傳更新"). bliss-bags.png: the repeated opener half-way through three
# lucky bags, each use waiting for the server's result. Fails when any step of the walk does not happen.
exec bash "$(dirname "$0")/shoot.sh" --agreed smallwindows_screenshot memoir-book.png \
  bliss-bags.png
