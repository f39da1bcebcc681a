// The kept fonts: a few slots, the least recently used one made over when a new size comes.
#include "BoardFonts.h"

namespace zentile {
namespace {

// Keeps a fixed set of Arial fonts so that repeated paints reuse them. BoardFont looks for a slot
// matching height, weight, slant and smoothing and stamps it from a clock that ticks on each
// request; failing that, it makes the font and puts it in an empty or the least recently stamped
// slot. The one static cache has no lock.
struct FontSlot
{
    int height = 0, weight = 0;
    bool italic = false, crisp = false;
    HFONT font = NULL;
    unsigned lastUse = 0;
};

struct FontCache
{
    FontSlot slots[kFontCacheSize];
    unsigned clock = 0;
    ~FontCache() { Release(); }
    void Release()
    {
        for (FontSlot& s : slots)
        {
            if (s.font != NULL)
                ::DeleteObject(s.font);
            // Emptied, so a second Release cannot delete the same handle again.
            s = FontSlot();
        }
    }
};

FontCache& Cache()
{
    static FontCache cache;
    return cache;
}

HFONT MakeFont(int height, int weight, bool italic, bool crisp)
{
    LOGFONTA lf = {};
    // Negative asks for the height of the characters, without internal leading.
    lf.lfHeight = -height;
    lf.lfWeight = weight;
    lf.lfItalic = italic ? TRUE : FALSE;
    lf.lfCharSet = ANSI_CHARSET;
    lf.lfOutPrecision = OUT_TT_PRECIS;
    lf.lfQuality = crisp ? NONANTIALIASED_QUALITY : ANTIALIASED_QUALITY;
    lf.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    lstrcpynA(lf.lfFaceName, "Arial", LF_FACESIZE);
    return ::CreateFontIndirectA(&lf);
}

} // namespace

HFONT BoardFont(int height, int weight, bool italic, bool crisp)
{
    if (height < 1)
        height = 1;
    FontCache& c = Cache();
    ++c.clock;
    FontSlot* oldest = &c.slots[0];
    for (FontSlot& s : c.slots)
    {
        if (s.font != NULL && s.height == height && s.weight == weight && s.italic == italic &&
            s.crisp == crisp)
        {
            s.lastUse = c.clock;
            return s.font;
        }
        // Empty slots win over used ones, so no font is dropped while there is room.
        if (s.font == NULL || s.lastUse < oldest->lastUse)
            oldest = &s;
    }
    // Made before the old font goes, so a failure leaves the cache intact.
    HFONT font = MakeFont(height, weight, italic, crisp);
    if (font == NULL)
        return NULL;
    if (oldest->font != NULL)
        ::DeleteObject(oldest->font);
    oldest->height = height;
    oldest->weight = weight;
    oldest->italic = italic;
    oldest->crisp = crisp;
    oldest->font = font;
    oldest->lastUse = c.clock;
    return font;
}

} // namespace zentile
