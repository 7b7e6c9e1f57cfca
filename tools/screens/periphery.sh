#!/usr/bin/env bash
# periphery.png and periphery-jade.png: the hint window with the server's two warnings,
# an announcement on the strip, an open pop-up menu, a star row, a value bar and the skin chooser;
# then the second sample skin chosen with a click.
exec bash "$(dirname "$0")/shoot.sh" --agreed periphery_screenshot periphery.png periphery-jade.png
