// A small program of two parts that uses what the suite's programs use: the
// first draws a test screen with every drawing call on both pages, answers
// keys and the mouse with tones and text, and hands over by exec to the
// second, which checks that the pages outlived the exec and reports its
// arguments on the text screen.
#include <cstring>

#include "platform/boot.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/dos.h"
#include "platform/graphics.h"
#include "platform/mouse.h"
#include "platform/speaker.h"

using namespace pc;

namespace {

void draw_test_screen()
{
    setactivepage(1);
    setfillstyle(SOLID_FILL, 9);
    bar(0, 0, 639, 349);
    setcolor(14);
    outtextxy(10, 10, "page one");
    setactivepage(0);

    // Lines in every style and both thicknesses.
    for (int s = 0; s < 4; ++s) {
        setlinestyle(s, 0, NORM_WIDTH);
        setcolor(10 + s);
        line(10, 20 + 8 * s, 200, 20 + 8 * s);
        setlinestyle(s, 0, THICK_WIDTH);
        line(210, 20 + 8 * s, 400, 60 + 8 * s);
    }
    setlinestyle(USERBIT_LINE, 0xF0F0, NORM_WIDTH);
    line(10, 60, 200, 60);
    setlinestyle(SOLID_LINE, 0, NORM_WIDTH);

    // The twelve patterns and a user pattern.
    for (int p = 0; p < 12; ++p) {
        setfillstyle(p, 1 + p % 15);
        bar(10 + 50 * p, 80, 55 + 50 * p, 120);
    }
    static const char user[8] = {0x18, 0x3C, 0x7E, static_cast<char>(0xFF), 0x7E, 0x3C, 0x18, 0x00};
    setfillpattern(user, 12);
    bar(10, 125, 100, 160);

    setcolor(15);
    rectangle(110, 125, 200, 160);
    setfillstyle(SOLID_FILL, 4);
    bar3d(220, 140, 250, 200, 7, 1);
    circle(320, 170, 30);
    arc(420, 170, 0, 180, 30);
    arc(500, 170, 170, 370, 30);
    moveto(560, 130);
    lineto(620, 130);
    lineto(590, 200);
    lineto(560, 130);
    setfillstyle(SOLID_FILL, 2);
    floodfill(590, 150, 15);
    for (int i = 0; i < 20; ++i) putpixel(10 + 2 * i, 170, 14);

    // An image put back with all five operations.
    setfillstyle(SOLID_FILL, 5);
    bar(10, 210, 40, 240);
    static unsigned char img[8000];
    getimage(10, 210, 40, 240, img, sizeof img);
    for (int op = 0; op < 5; ++op) putimage(60 + 40 * op, 210, img, op, sizeof img);

    setcolor(15);
    outtextxy(10, 260, "Tellora 8x8");
    settextstyle(SANS_SERIF_FONT, HORIZ_DIR, 1);
    outtextxy(10, 275, "Sans serif size 1");
    settextstyle(SANS_SERIF_FONT, HORIZ_DIR, 4);
    outtextxy(200, 265, "Size 4");
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 2);
    outtextxy(400, 270, "Big");
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    setpalette(13, 36);
}

[[noreturn]] void first()
{
    int driver = EGA, mode = EGAHI;
    registerbgidriver(EGAVGA_driver);
    initgraph(&driver, &mode, "");
    draw_test_screen();
    mouse_regs r;
    r.ax = 0;
    mouse_driver(r);
    bool mouse = r.ax != 0;
    if (mouse) {
        r.ax = 1;
        mouse_driver(r);
    }
    gotoxy(1, 25);
    pc::printf("ready");
    for (;;) {
        int buttons = 0;
        if (mouse) {
            r.ax = 3;
            mouse_driver(r);
            buttons = r.bx;
            if (buttons) {
                gotoxy(1, 24);
                pc::printf("button %d at %d %d", buttons, r.cx, r.dx);
            }
        }
        if (!kbhit()) continue;
        int c = getch();
        if (c == 0) {
            int s = getch();
            gotoxy(1, 23);
            pc::printf("extended %d", s);
        } else if (c == 13) {
            sound(440);
            delay(100);
            nosound();
        } else if (c == 'b') {
            putch(7);
        } else if (c == 'x') {
            if (execl("nosuchprogram.ovl", "f", nullptr) == -1) {
                gotoxy(1, 22);
                pc::printf("no such program");
            }
            execl("platform-demo.exe", "second", "alpha", "beta", nullptr);
        } else if (c == 27) {
            closegraph();
            pc::exit(0);
        }
    }
}

[[noreturn]] void second(int argc, char** argv)
{
    // The pages are the machine's: what the first program drew is still there.
    int kept = getpixel(5, 5) == 0 ? 1 : 0;
    setactivepage(1);
    kept &= getpixel(300, 300) == 9 ? 1 : 0;
    textmode(C80);
    pc::printf("second");
    for (int i = 1; i < argc; ++i) pc::printf(" %s", argv[i]);
    pc::printf("\npages %s\n", kept ? "kept" : "lost");
    for (;;) {
        int c = getch();
        if (c == 27) pc::exit(3);
        pc::printf("%c", c);
    }
}

} // namespace

int main(int argc, char** argv)
{
    boot(argc, argv);
    if (argc > 0 && std::strcmp(argv[0], "second") == 0) second(argc, argv);
    first();
}
