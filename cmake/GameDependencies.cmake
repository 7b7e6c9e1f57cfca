# Libraries the game library links beyond the platform layer.
pkg_check_modules(VORBISFILE REQUIRED IMPORTED_TARGET vorbisfile vorbis ogg)
# The sample folder's sounds and the sound tests' fixtures are encoded, not shipped.
pkg_check_modules(VORBISENC REQUIRED IMPORTED_TARGET vorbisenc)
find_package(JPEG REQUIRED)
find_package(CURL REQUIRED)
find_package(nlohmann_json REQUIRED)
target_link_libraries(kv9_game PUBLIC PkgConfig::VORBISFILE JPEG::JPEG CURL::libcurl nlohmann_json::nlohmann_json)
