#pragma once

// Set once the missing-NPC warning of THuman::LoadNpcLook was shown in this run.
inline bool NpcLookWarningShown = false;
