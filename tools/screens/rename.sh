#!/usr/bin/env bash
# rename-*.png: the rename window the server demands, with a name typed, and its
# question, and the birthplace window's choices and question (birthplace-*.png), against the test
# server.
exec bash "$(dirname "$0")/shoot.sh" --agreed rename_screenshot .
