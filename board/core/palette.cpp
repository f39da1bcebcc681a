/*
 * Derives the board's secondary shades by mixing the user's colours in whole percentages, and
 * measures contrast from linearised channels. All of it is plain arithmetic on values, with no
 * shared state.
 */
#include "palette.h"

#include <cmath>

namespace zentile {
namespace {

std::uint8_t Mix(int a, int b, int percentB) {
    // The weights add up to 100, so a percentage from 0 to 100 keeps the result within a byte.
    // Mixing 253 with 38 at 45 gives 15625 / 100 = 156.
    return static_cast<std::uint8_t>((a * (100 - percentB) + b * percentB) / 100);
}

double Linear(std::uint8_t channel) {
    double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

}  // namespace

Rgb Blend(Rgb a, Rgb b, int percentB) {
    Rgb c;
    c.r = Mix(a.r, b.r, percentB);
    c.g = Mix(a.g, b.g, percentB);
    c.b = Mix(a.b, b.b, percentB);
    return c;
}

Rgb ThinLineInk(const Palette& p) { return Blend(p.background, p.lines, 45); }
Rgb GivenFill(const Palette& p) { return Blend(p.background, p.lines, 7); }
// A warm amber wash, light enough for the solution's colour to read on it.
Rgb DifferFill(const Palette& p) { return Blend(p.background, Rgb{ 255, 206, 120 }, 50); }
Rgb NoteInk(const Palette& p) { return Blend(p.background, p.lines, 70); }

double RelativeLuminance(Rgb c) {
    return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b);
}

double ContrastRatio(Rgb a, Rgb b) {
    double la = RelativeLuminance(a), lb = RelativeLuminance(b);
    // The lighter colour goes on top, so the argument order does not matter and the ratio is at
    // least 1.
    if (la < lb) {
        double t = la;
        la = lb;
        lb = t;
    }
    return (la + 0.05) / (lb + 0.05);
}

}  // namespace zentile
