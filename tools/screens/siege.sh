#!/usr/bin/env bash
# world-siege.png: a small city war from the test server around the player: a siege
# cart, an arrow post, a gate and three walking troops; the player drives the cart.
exec bash "$(dirname "$0")/shoot.sh" --agreed siege_screenshot world-siege.png
