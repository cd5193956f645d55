// Kept for the lesson file readers until they move: what this held is in
// lessonedit/whole_files.h.
#pragma once

#include "lessonedit/whole_files.h"
