#pragma once

// Wires the message boxes to the controller, the local player and the callers that reach them
// through hooks. Runs on the main thread before the loading thread starts; the boxes answer only
// once loading has ended.
void WireMessageBoxes();
