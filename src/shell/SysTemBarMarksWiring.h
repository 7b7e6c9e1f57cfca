#pragma once

// The system bar asks whether the window behind each of its ten buttons is up, to clear the
// button's attention mark.
void WireSysTemBarMarks();
