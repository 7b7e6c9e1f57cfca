#!/usr/bin/env bash
# dialog-controls.png: the standard dialog with an editor and a password editor typed
# into, a wrapping memo with colour codes, check and radio boxes and a list.
exec bash "$(dirname "$0")/shoot.sh" --agreed dialog_screenshot dialog-controls.png
