# Libraries the game library links beyond the platform layer. Each subsystem that needs one adds it here.
