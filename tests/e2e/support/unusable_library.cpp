// A shared library named like GStreamer's core that holds none of its
// functions: first on the library path, it stands for a GStreamer the
// player cannot use (tests/e2e/player_media_libraries_test.cpp).
