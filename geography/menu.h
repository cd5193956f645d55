// The module's start, its main menu with the scrolling banner, and the
// frame that most of its screens share.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace geography {

// Program entry: start-up, then the main menu again and again.
[[noreturn]] void geography_main();

// Draws the main menu and runs it; returns after a screen reached from it
// has ended, so that the caller draws a fresh menu.
void geography_menu();

// Reads "map.dat" and draws the banner's picture and its strip; a missing
// or damaged file ends the program through fail_open.
void load_banner();
// What is wrong with the bytes of "map.dat", or nothing: exactly a picture
// of 248 x 131 pixels and a strip of 5 x 131.
std::string banner_problem(const std::uint8_t* data, std::size_t size);
// Draws the banner from the bytes of "map.dat", as load_banner does.
void draw_banner(const std::uint8_t* data, std::size_t size);

// Rotates the banner band 5 pixels to the right, pausing about 41 ms.
void banner_step();

// A white band along the edges of the screen.
void draw_screen_frame();

} // namespace geography
