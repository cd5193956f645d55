// Kept for the shared pictures until they move: what this held is in
// toolkit/drawing.h.
#pragma once

#include "toolkit/drawing.h"
