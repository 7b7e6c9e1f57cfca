#!/usr/bin/env bash
# chatroom-list.png, chatroom-password.png, chatroom-room.png, chatroom-strip.png and
# chatroom-leave.png: the test server's room list, the locked room's password, the room after a
# line and crowd member 2001's whisper, the room shrunk to its strip, and the leave question.
exec bash "$(dirname "$0")/shoot.sh" --agreed chatrooms_screenshot chatroom-list.png \
  chatroom-password.png chatroom-room.png chatroom-strip.png \
  chatroom-leave.png
