#!/usr/bin/env bash
# market.png, market-confirm.png and auction.png: the official-silver market with
# Trader's offers after a purchase and the walker's own sale, the sale's confirmation, and the
# auction house after the walker's bid, against the test server's answers; fails when any request
# or answer is missing.
exec bash "$(dirname "$0")/shoot.sh" --agreed market_screenshot market.png \
  market-confirm.png auction.png
