// The graphics library: the calls a program makes of the EGA screen.
//
// Two pages of 640 x 350 colour indices live in the machine; page 0 and page
// 1 can each be drawn on (the active page) and shown (the visual page). The
// palette maps the 16 indices to EGA colour values when the display presents
// a frame, so a palette change recolours the screen at once.
#pragma once

#include <cstddef>
#include <cstdint>

namespace pc {

constexpr int screen_width = 640;
constexpr int screen_height = 350;
constexpr int max_x = screen_width - 1;
constexpr int max_y = screen_height - 1;

// The 16 colour indices, by the colours of the default EGA palette.
constexpr int BLACK = 0;
constexpr int BLUE = 1;
constexpr int GREEN = 2;
constexpr int CYAN = 3;
constexpr int RED = 4;
constexpr int MAGENTA = 5;
constexpr int BROWN = 6;
constexpr int LIGHTGRAY = 7;
constexpr int DARKGRAY = 8;
constexpr int LIGHTBLUE = 9;
constexpr int LIGHTGREEN = 10;
constexpr int LIGHTCYAN = 11;
constexpr int LIGHTRED = 12;
constexpr int LIGHTMAGENTA = 13;
constexpr int YELLOW = 14;
constexpr int WHITE = 15;

// Drivers and modes.
constexpr int DETECT = 0;
constexpr int EGA = 3;
constexpr int EGAHI = 1;
constexpr int VGA = 9;

// Result codes of graphresult.
constexpr int grOk = 0;
constexpr int grNoInitGraph = -1;
constexpr int grNotDetected = -2;
constexpr int grInvalidMode = -10;
constexpr int grError = -11;

// putimage operations.
constexpr int COPY_PUT = 0;
constexpr int XOR_PUT = 1;
constexpr int OR_PUT = 2;
constexpr int AND_PUT = 3;
constexpr int NOT_PUT = 4;

// Fill patterns.
constexpr int EMPTY_FILL = 0;
constexpr int SOLID_FILL = 1;
constexpr int LINE_FILL = 2;
constexpr int LTSLASH_FILL = 3;
constexpr int SLASH_FILL = 4;
constexpr int BKSLASH_FILL = 5;
constexpr int LTBKSLASH_FILL = 6;
constexpr int HATCH_FILL = 7;
constexpr int XHATCH_FILL = 8;
constexpr int INTERLEAVE_FILL = 9;
constexpr int WIDE_DOT_FILL = 10;
constexpr int CLOSE_DOT_FILL = 11;
constexpr int USER_FILL = 12;

// Line styles and thicknesses.
constexpr int SOLID_LINE = 0;
constexpr int DOTTED_LINE = 1;
constexpr int CENTER_LINE = 2;
constexpr int DASHED_LINE = 3;
constexpr int USERBIT_LINE = 4;
constexpr int NORM_WIDTH = 1;
constexpr int THICK_WIDTH = 3;

// Text fonts and directions.
constexpr int DEFAULT_FONT = 0;
constexpr int SANS_SERIF_FONT = 3;
constexpr int HORIZ_DIR = 0;

struct palettetype {
    unsigned char size;
    signed char colors[16];
};

// The driver linked into every program (its address is what
// registerbgidriver takes).
extern const unsigned char EGAVGA_driver[];

int registerbgidriver(const void* driver);
void initgraph(int* driver, int* mode, const char* path);
void closegraph();
// True between initgraph and closegraph.
bool graph_open();
int graphresult();
const char* grapherrormsg(int code);

void cleardevice();
void setactivepage(int page);
void setvisualpage(int page);
int getactivepage();
int getvisualpage();

void setcolor(int colour);
int getcolor();
void setfillstyle(int pattern, int colour);
void setfillpattern(const char* pattern, int colour);
void setlinestyle(int style, unsigned pattern, int thickness);
void settextstyle(int font, int direction, int size);

void getpalette(palettetype* palette);
void setpalette(int index, int value);
void setallpalette(const palettetype* palette);
const palettetype* getdefaultpalette();

void moveto(int x, int y);
void lineto(int x, int y);
int getx();
int gety();
void line(int x1, int y1, int x2, int y2);
void rectangle(int left, int top, int right, int bottom);
void bar(int left, int top, int right, int bottom);
void bar3d(int left, int top, int right, int bottom, int depth, int topflag);
void circle(int x, int y, int radius);
void arc(int x, int y, int start_angle, int end_angle, int radius);
void putpixel(int x, int y, int colour);
unsigned getpixel(int x, int y);
void floodfill(int x, int y, int border);

// Bytes getimage stores for the rectangle (inclusive corners).
unsigned imagesize(int left, int top, int right, int bottom);
// Stores the rectangle's image in `bitmap`, which holds `capacity` bytes. A
// rectangle whose image does not fit is refused: nothing is written, the
// graphics result becomes grError and the call returns false.
bool getimage(int left, int top, int right, int bottom, void* bitmap, std::size_t capacity);
// Puts an image with one of the five operations, clipped to the screen.
// `available` is how many bytes lie behind `bitmap`; rows beyond it are not
// read, whatever the header claims.
void putimage(int left, int top, const void* bitmap, int op, std::size_t available = SIZE_MAX);

void outtextxy(int x, int y, const char* text);
int textwidth(const char* text);
int textheight(const char* text);

} // namespace pc
