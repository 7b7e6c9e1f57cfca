#include "shell/Ogg.h"

std::unique_ptr<TOgg> Ogg;

void TOgg::Pump() {}
void TOgg::PlayMusic(const std::string&) {}
void TOgg::PauseMusic() {}
void TOgg::ResumeMusic(int) {}
