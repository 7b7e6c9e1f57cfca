#!/usr/bin/env bash
# skillbook.png, skill-tree.png, skill-levelup.png and skill-forget.png: the walker's skill
# book opened from the system bar with 基本劍法 dragged onto the hot-key bar and its description under
# the mouse; skill-hotkey-menu.png: its F1..F8 menu opened by a right click; the commoners' skill tree;
# skill-tree-learning.png: 基本劍法's tooltip there with its teacher, learning level and the way to him; the teacher's level-up window after Study raised 基本劍法 to
# level 2 (28/1 answered by result 1, 8/1 and result 2); skill-general-levelup.png: the generals'
# level-up window opened by 28/3 result 1 after Study raised 關平's 基本劍法 (28/2 answered by 28/3
# results 2 and 3 and his skills, 28/2); the forgetting window opened by the forgetting
# item, before 鼓舞 is clicked and forgotten (42/2 answered by 42/3). Fails when any request or answer is missing.
exec bash "$(dirname "$0")/shoot.sh" --agreed skillbook_screenshot skillbook.png skill-tree.png skill-levelup.png skill-forget.png
