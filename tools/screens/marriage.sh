#!/usr/bin/env bash
# world-couple-notice.png, world-couple-panel.png, world-wedding-booking.png,
# world-wedding-entry.png, world-wedding-gift.png and world-wedding-invitation.png: the test
# server's couple state with the partner's online notice, the couple panel the status window's
# button opens, the hall booking's fee question, the entry window with a guest's gift, the gift
# money after a withdrawal and the question before three invitations go out.
exec bash "$(dirname "$0")/shoot.sh" --agreed marriage_screenshot world-couple-notice.png \
  world-couple-panel.png world-wedding-booking.png \
  world-wedding-entry.png world-wedding-gift.png \
  world-wedding-invitation.png
