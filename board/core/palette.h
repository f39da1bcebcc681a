// The board's default colours and the arithmetic of the shades drawn from them, kept apart
// from any platform so the contrast of the defaults can be computed and tested natively.
//
// Include as "palette.h" (target zentile_core puts board/core on the include path).
#pragma once

#include <cstdint>

namespace zentile {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
};

// The colours a user chooses, with their defaults: calm, and small text (pencil marks, the
// other solution's digit) at least 4.5:1 against the cell it stands on.
struct Palette {
    Rgb background{ 253, 252, 248 };
    Rgb lines{ 38, 44, 58 };
    Rgb givens{ 20, 24, 34 };
    Rgb placed{ 28, 92, 204 };
    Rgb pencil{ 96, 102, 116 };
    Rgb solution{ 0, 116, 74 };
};

// a moved percentB percent of the way towards b, per channel, rounding down.
Rgb Blend(Rgb a, Rgb b, int percentB);

// The shades the drawing derives from the chosen colours.
Rgb ThinLineInk(const Palette& p);   // the lines between cells inside a box
Rgb GivenFill(const Palette& p);     // the cell of a given
Rgb DifferFill(const Palette& p);    // a cell where the first two solutions differ
Rgb NoteInk(const Palette& p);       // the status line under the grid

// Relative luminance of an sRGB colour, 0 (black) to 1 (white).
double RelativeLuminance(Rgb c);
// (lighter + 0.05) / (darker + 0.05): 1 for equal colours, 21 for black on white.
double ContrastRatio(Rgb a, Rgb b);

}  // namespace zentile
