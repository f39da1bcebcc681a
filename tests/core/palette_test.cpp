// The contrast of the default colours, computed as the drawing mixes them: small text must
// reach 4.5:1 against the cell it stands on.
#include <gtest/gtest.h>

#include "palette.h"

using namespace zentile;

namespace {

TEST(Palette, ContrastRatioMatchesKnownValues) {
    const Rgb black{ 0, 0, 0 }, white{ 255, 255, 255 }, grey{ 118, 118, 118 }, red{ 255, 0, 0 };
    EXPECT_NEAR(21.0, ContrastRatio(black, white), 1e-9);
    EXPECT_NEAR(21.0, ContrastRatio(white, black), 1e-9) << "order does not matter";
    EXPECT_NEAR(1.0, ContrastRatio(red, red), 1e-9);
    // #767676 is the lightest grey that passes 4.5:1 on white; #777777 fails it.
    EXPECT_GE(ContrastRatio(grey, white), 4.5);
    EXPECT_LT(ContrastRatio(Rgb{ 119, 119, 119 }, white), 4.5);
    EXPECT_NEAR(4.0, ContrastRatio(red, white), 0.01);
    EXPECT_NEAR(0.2126, RelativeLuminance(red), 1e-9);
}

TEST(Palette, DefaultSmallTextReadsOnItsCells) {
    const Palette p;
    struct Case {
        const char* name;
        Rgb ink, cell;
    } cases[] = {
        { "pencil marks on an empty cell", p.pencil, p.background },
        { "the other solution's small digit on its shaded cell", p.solution, DifferFill(p) },
        { "solution digits on an empty cell", p.solution, p.background },
        { "placed values", p.placed, p.background },
        { "the status line", NoteInk(p), p.background },
        { "givens on their cells", p.givens, GivenFill(p) },
    };
    for (const Case& c : cases) {
        double ratio = ContrastRatio(c.ink, c.cell);
        SCOPED_TRACE(c.name);
        RecordProperty(c.name, std::to_string(ratio));
        EXPECT_GE(ratio, 4.5);
    }
    // Calm: the cell shades stay close to the background, the ink stops short of black.
    EXPECT_LT(ContrastRatio(DifferFill(p), p.background), 1.35);
    EXPECT_LT(ContrastRatio(GivenFill(p), p.background), 1.2);
    EXPECT_LT(ContrastRatio(p.pencil, p.background), 8.0) << "pencil marks stay lighter than the givens";
    EXPECT_GT(ContrastRatio(p.givens, p.background), ContrastRatio(p.pencil, p.background));
}

TEST(Palette, BlendMovesTowardsTheSecondColour) {
    const Rgb a{ 0, 100, 200 }, b{ 200, 100, 0 };
    const Rgb half = Blend(a, b, 50), none = Blend(a, b, 0), all = Blend(a, b, 100);
    EXPECT_EQ(100, half.r);
    EXPECT_EQ(100, half.g);
    EXPECT_EQ(100, half.b);
    EXPECT_EQ(a.r, none.r);
    EXPECT_EQ(b.b, all.b);
}

}  // namespace
