#!/usr/bin/env bash
# docs/screens/world-couple-notice.png, world-couple-panel.png, world-wedding-booking.png,
# world-wedding-entry.png, world-wedding-gift.png and world-wedding-invitation.png: the test
# server's couple state with the partner's online notice, the couple panel the status window's
# button opens, the hall booking's fee question, the entry window with a guest's gift, the gift
# money after a withdrawal and the question before three invitations go out.
exec bash "$(dirname "$0")/shoot.sh" --agreed marriage_screenshot docs/screens/world-couple-notice.png \
  docs/screens/world-couple-panel.png docs/screens/world-wedding-booking.png \
  docs/screens/world-wedding-entry.png docs/screens/world-wedding-gift.png \
  docs/screens/world-wedding-invitation.png
