// The country selection screen: the overview map above the 21 names in
// three columns.
#pragma once

namespace geography {

// Shows the selection screen under a layout-text title; returns the chosen
// country (1 to 21), or no_country on Esc.
int select_country(const char* title);

// One navigation step in a menu of three columns: column k has its first
// bar at (xk, yk) and rows 0 to lastk. Returns the new row; the new column
// is left in selected_column.
int column_move(int x1, int y1, int x2, int y2, int x3, int y3, int width, int height, int last1, int last2, int last3,
                int row, int key, int gap);

} // namespace geography
