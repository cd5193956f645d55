// The main program: start-up, the main menu, the exit menu with the DOS
// shell, the main screen's flag panels, and the program starts of the
// suite's switching protocol that the main program makes.
#pragma once

namespace tellora {

// The program's entry: the intro (unless the first argument is "nointro"),
// then the main menu for ever.
[[noreturn]] void tellora_main(int argc, char** argv);

void main_menu();
[[noreturn]] void exit_menu();

// The yellow screen with its brown frame and the line above the status row.
void draw_main_background();
void draw_flag_panels();

// Program starts. Each replaces this program; on failure it returns -1 and
// the caller goes on.
int start_history();   // "history.ovl", no arguments at all
int start_geography(); // "landex.ovl", no arguments at all
int restart_main();    // "tellora.exe" "f" "nointro"

// The menus' texts (layout text), their first entry the title.
extern const char* const main_menu_texts[5];
extern const char* const exit_menu_texts[3];

// Flag panels of the main screen: type and top-left corner.
struct flag_panel {
    int type, x, y;
};
extern const flag_panel flag_panels[8];
extern const int panel_drawing_order[8];

} // namespace tellora
