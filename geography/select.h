// The country selection screen: the overview map above the 21 names in
// three columns.
#pragma once

#include "toolkit/menu.h"

namespace geography {

// Shows the selection screen under a layout-text title; returns the chosen
// country (1 to 21), or no_country on Esc.
int select_country(const char* title);

// One navigation step in a menu of three columns (columns[0] is column 1).
// Returns the new row; the new column is left in selected_column.
int column_move(const toolkit::row_geometry (&columns)[3], int row, int key);

} // namespace geography
