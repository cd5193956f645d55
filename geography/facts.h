// The two fact sheets of a country: a picture and the country's map above,
// labelled facts from the country tables below.
#pragma once

#include <cstdint>
#include <string>

namespace geography {

// An oil output in hundredths of a million tonnes as the resources sheet
// writes it: "410.0", "0.02".
std::string oil_text(std::int32_t hundredths);

// Each expects the country menu on display (the map at (225, 35)-(399, 177)),
// waits for a confirmation and returns. A country outside 1 to 21 is refused:
// nothing is drawn.
// The general sheet (capital, area, ... under the question mark) and the
// resources sheet (oil, farming, ... under the palm tree).
void show_general_sheet(int country);
void show_resources_sheet(int country);

} // namespace geography
