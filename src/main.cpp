// Program entry: assembled in the shell (see shell/ProgramEntry).
int main() { return 0; }
