// The two fact sheets of a country: a picture and the country's map above,
// labelled facts from the country tables below.
#pragma once

namespace geography {

// Each expects the country menu on display (the map at (225, 35)-(399, 177)),
// waits for a confirmation and returns. A country outside 1 to 21 is refused:
// nothing is drawn.
void show_quesmark_sheet(int country);
void show_tree_sheet(int country);

} // namespace geography
