#!/usr/bin/env bash
# creation.png: character creation after a few choices; creation-password.png: the
# password form that follows an accepted name; creation-help-page.png, creation-legal-help.png and
# creation-legal-name.png: the online help window and the legal-name form it leads to.
exec bash "$(dirname "$0")/shoot.sh" --agreed creation_screenshot .
