// Gives the precompiled-header targets a file to build; the headers are what matters.
