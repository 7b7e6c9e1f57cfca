#pragma once

class TFConnect;

// Wires the notices about the connection and the account: online time, the move to another line,
// map NPC facing, teleport refusals, death-penalty items and the experience coupon.
void WireServerNotices(TFConnect& connect);
