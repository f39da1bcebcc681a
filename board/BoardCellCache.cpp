// The store of drawn cells: one bitmap of cell-sized slots in a memory DC, with a small table
// from what a cell shows to its slot. A new cell size or set of fonts starts it over; so does a
// full store. Where the board writes pixels itself, GDI's work is flushed before each write.
#include "BoardCellCache.h"
#include <cstring>

namespace zentile {
namespace {

void Fill(HDC hdc, const RECT& r, COLORREF c)
{
    ::SetBkColor(hdc, c);
    ::ExtTextOutA(hdc, r.left, r.top, ETO_OPAQUE, &r, NULL, 0, NULL);
}

// One digit centred on (cx, cy) in the selected font: the reference point is the baseline.
void Digit(HDC hdc, int cx, int cy, int digitHeight, char digit)
{
    ::TextOutA(hdc, cx, cy + digitHeight / 2, &digit, 1);
}

// The place of pencil digit d (1-9) in the cell at r: a 3 x 3 pattern, 1 top left.
RECT PencilPlace(const RECT& r, int cell, int d)
{
    int i = d - 1, x = i % 3, y = i / 3;
    RECT m = { r.left + cell * x / 3, r.top + cell * y / 3, r.left + cell * (x + 1) / 3, r.top + cell * (y + 1) / 3 };
    return m;
}

void DrawContent(HDC hdc, const RECT& r, const CellPicture& p, const CellFonts& f)
{
    if (p.pencil != 0 || p.corner != 0)
    {
        HGDIOBJ old = ::SelectObject(hdc, f.small);
        ::SetTextColor(hdc, p.smallInk);
        for (int d = 1; d <= 9; ++d)
        {
            char c = d == 9 && p.corner ? p.corner : (p.pencil & (1u << (d - 1))) ? (char)('0' + d) : 0;
            if (c == 0)
                continue;
            RECT m = PencilPlace(r, f.cell, d);
            Digit(hdc, (m.left + m.right) / 2, (m.top + m.bottom) / 2, f.smallDigit, c);
        }
        ::SelectObject(hdc, old);
    }
    if (p.big != 0)
    {
        HGDIOBJ old = ::SelectObject(hdc, p.bigBold ? f.bold : f.normal);
        ::SetTextColor(hdc, p.bigInk);
        Digit(hdc, (r.left + r.right) / 2, (r.top + r.bottom) / 2, p.bigBold ? f.boldDigit : f.normalDigit, p.big);
        ::SelectObject(hdc, old);
    }
}

// A font as the store tells fonts apart: by what it is, since handles are used again.
struct FontKey
{
    LOGFONTA lf;
    bool operator==(const FontKey& o) const { return std::memcmp(&lf, &o.lf, sizeof(lf)) == 0; }
};

FontKey KeyOf(HFONT font)
{
    FontKey k;
    std::memset(&k.lf, 0, sizeof(k.lf));
    ::GetObjectA(font, sizeof(k.lf), &k.lf);
    return k;
}

struct PictureKey
{
    COLORREF fill, smallInk, bigInk;
    std::uint16_t pencil;
    char corner, big;
    bool bigBold;
    bool operator==(const PictureKey& o) const
    {
        return fill == o.fill && smallInk == o.smallInk && bigInk == o.bigInk && pencil == o.pencil &&
               corner == o.corner && big == o.big && bigBold == o.bigBold;
    }
};

PictureKey KeyOf(const CellPicture& p)
{
    // Inks of what is not drawn do not matter.
    bool small = p.pencil != 0 || p.corner != 0;
    return PictureKey{ p.fill, small ? p.smallInk : 0, p.big ? p.bigInk : 0, p.pencil, p.corner, p.big,
                       p.big ? p.bigBold : false };
}

unsigned HashOf(const PictureKey& k)
{
    unsigned h = 2166136261u;
    auto mix = [&](unsigned v) { h = (h ^ v) * 16777619u; };
    mix(k.fill);
    mix(k.smallInk);
    mix(k.bigInk);
    mix(k.pencil | (unsigned)(unsigned char)k.corner << 16);
    mix((unsigned)(unsigned char)k.big | (k.bigBold ? 0x100u : 0u));
    return h;
}

const int kMaxSlots = 128;               // a board shows at most 81 distinct cells at once
const int kMinStoreCell = 10;             // below, digits may reach past their cell
const int kTableSize = 256;               // twice the slots: short probes
const int kColumns = 16;
const long long kMaxStoreBytes = 2 << 20; // of pixels, at 4 bytes each

// The part of r (in logical units, offset by origin) inside the pixels; false when none.
bool ClipTo(const Pixels& px, POINT origin, const RECT& r, RECT* out)
{
    RECT d = { r.left + origin.x, r.top + origin.y, r.right + origin.x, r.bottom + origin.y };
    RECT all = { 0, 0, px.width, px.height };
    return ::IntersectRect(out, &d, &all) != FALSE;
}

std::uint32_t PixelOf(COLORREF c) { return (std::uint32_t)GetRValue(c) << 16 | GetGValue(c) << 8 | GetBValue(c); }

class Store
{
public:
    ~Store() { Release(); }

    void Release()
    {
        if (m_dc != NULL)
        {
            ::SelectObject(m_dc, m_oldBitmap);
            ::DeleteDC(m_dc);
        }
        if (m_bitmap != NULL)
            ::DeleteObject(m_bitmap);
        m_dc = NULL;
        m_bitmap = NULL;
        m_oldBitmap = NULL;
        m_bits = nullptr;
        m_cell = m_slots = 0;
        Clear();
    }

    // Copies the picture onto hdc at r, or into px when given.
    bool Draw(HDC hdc, const Pixels* px, POINT origin, const RECT& r, const CellPicture& p, const CellFonts& f)
    {
        if (!Prepare(hdc, f))
            return false;
        PictureKey key = KeyOf(p);
        int at = HashOf(key) & (kTableSize - 1);
        while (m_table[at] >= 0 && !(m_keys[m_table[at]] == key))
            at = (at + 1) & (kTableSize - 1);
        int slot = m_table[at];
        if (slot < 0)
        {
            if (m_used == m_slots)
            {
                Clear();
                return Draw(hdc, px, origin, r, p, f);
            }
            slot = m_used++;
            m_keys[slot] = key;
            m_table[at] = slot;
            RECT s = SlotRect(slot);
            Fill(m_dc, s, p.fill);
            DrawContent(m_dc, s, p, f);
            ::GdiFlush();
        }
        RECT s = SlotRect(slot);
        if (px == nullptr)
            return ::BitBlt(hdc, r.left, r.top, m_cell, m_cell, m_dc, s.left, s.top, SRCCOPY) != FALSE;
        RECT d;
        if (ClipTo(*px, origin, r, &d))
        {
            const int n = (d.right - d.left) * 4, stride = kColumns * m_cell * 4;
            const unsigned char* from = m_bits + (s.top + d.top - r.top - origin.y) * stride +
                                        (s.left + d.left - r.left - origin.x) * 4;
            unsigned char* to = px->bits + (d.top * px->width + d.left) * 4;
            for (int y = d.top; y < d.bottom; ++y, from += stride, to += px->width * 4)
                std::memcpy(to, from, n);
        }
        return true;
    }

private:
    void Clear()
    {
        for (int& t : m_table)
            t = -1;
        m_used = 0;
    }

    RECT SlotRect(int slot) const
    {
        int x = slot % kColumns * m_cell, y = slot / kColumns * m_cell;
        RECT s = { x, y, x + m_cell, y + m_cell };
        return s;
    }

    // The store for this cell size and set of fonts, made anew when either differs: a top-down
    // 32-bit DIB section, whose pixels copy unchanged onto any target of 24 or 32 bits.
    bool Prepare(HDC hdc, const CellFonts& f)
    {
        if (f.bold != m_fonts.bold || f.normal != m_fonts.normal || f.small != m_fonts.small)
        {
            FontKey bold = KeyOf(f.bold), normal = KeyOf(f.normal), small = KeyOf(f.small);
            if (!(bold == m_bold && normal == m_normal && small == m_small))
                Clear();
            m_bold = bold;
            m_normal = normal;
            m_small = small;
        }
        if (f.boldDigit != m_fonts.boldDigit || f.normalDigit != m_fonts.normalDigit ||
            f.smallDigit != m_fonts.smallDigit)
            Clear();
        m_fonts = f;
        if (m_dc != NULL && m_cell == f.cell)
            return true;
        Release();
        m_fonts = f;
        long long perSlot = 4ll * f.cell * f.cell;
        int slots = (int)(kMaxStoreBytes / perSlot);
        if (slots > kMaxSlots)
            slots = kMaxSlots;
        if (slots < kColumns)
            return false; // cells this large are few on any screen: drawn directly
        int rows = (slots + kColumns - 1) / kColumns;
        BITMAPINFO bi = {};
        bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
        bi.bmiHeader.biWidth = kColumns * f.cell;
        bi.bmiHeader.biHeight = -rows * f.cell;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        bi.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        m_dc = ::CreateCompatibleDC(hdc);
        m_bitmap = m_dc != NULL ? ::CreateDIBSection(hdc, &bi, DIB_RGB_COLORS, &bits, NULL, 0) : NULL;
        if (m_bitmap == NULL || bits == nullptr)
        {
            Release();
            return false;
        }
        m_oldBitmap = ::SelectObject(m_dc, m_bitmap);
        ::SetBkMode(m_dc, TRANSPARENT);
        ::SetTextAlign(m_dc, TA_BASELINE | TA_CENTER);
        m_cell = f.cell;
        m_bits = (unsigned char*)bits;
        m_slots = rows * kColumns;
        return true;
    }

    HDC m_dc = NULL;
    HBITMAP m_bitmap = NULL;
    HGDIOBJ m_oldBitmap = NULL;
    unsigned char* m_bits = nullptr;
    int m_cell = 0, m_slots = 0, m_used = 0;
    CellFonts m_fonts;
    FontKey m_bold = {}, m_normal = {}, m_small = {};
    int m_table[kTableSize];
    PictureKey m_keys[kMaxSlots];
};

Store& TheStore()
{
    static Store store;
    return store;
}

// The back buffers the board may write itself; a few boards at most are painting.
Pixels g_pixels[8];

// Bits per pixel of the bitmap a memory DC draws on; 0 when the DC is of another kind.
int MemoryBits(HDC hdc, HGDIOBJ* pBitmap)
{
    if (::GetObjectType(hdc) != OBJ_MEMDC)
        return 0;
    BITMAP bm;
    HGDIOBJ b = ::GetCurrentObject(hdc, OBJ_BITMAP);
    if (b == NULL || ::GetObjectA(b, sizeof(bm), &bm) == 0)
        return 0;
    *pBitmap = b;
    return bm.bmBitsPixel;
}

} // namespace

void RegisterPixels(const Pixels& pixels)
{
    for (Pixels& p : g_pixels)
        if (p.bitmap == NULL)
        {
            p = pixels;
            return;
        }
}

void UnregisterPixels(HBITMAP bitmap)
{
    for (Pixels& p : g_pixels)
        if (p.bitmap == bitmap)
            p = Pixels();
}

CellPainter::CellPainter(HDC hdc, const CellFonts& fonts) : m_hdc(hdc), m_fonts(fonts), m_store(false)
{
    HGDIOBJ bitmap = NULL;
    if (MemoryBits(hdc, &bitmap) < 24 || ::GetMapMode(hdc) != MM_TEXT || ::GetGraphicsMode(hdc) != GM_COMPATIBLE)
        return;
    m_store = fonts.cell >= kMinStoreCell;
    for (const Pixels& p : g_pixels)
        if (p.bitmap != NULL && p.bitmap == bitmap)
            m_pixels = p;
    if (m_pixels.bitmap != NULL)
    {
        ::LPtoDP(hdc, &m_origin, 1);
        ::GdiFlush(); // what GDI drew so far is in the pixels before they are written here
    }
}

void CellPainter::Fill(const RECT& r, COLORREF c) const
{
    RECT d;
    // GDI's own fill is the faster one once a call's cost is spread over enough pixels.
    const long long kDirectArea = 16384;
    if (m_pixels.bitmap == NULL || (long long)(r.right - r.left) * (r.bottom - r.top) > kDirectArea)
    {
        zentile::Fill(m_hdc, r, c);
        if (m_pixels.bitmap != NULL)
            ::GdiFlush();
    }
    else if (ClipTo(m_pixels, m_origin, r, &d))
    {
        const std::uint32_t v = PixelOf(c);
        for (int y = d.top; y < d.bottom; ++y)
        {
            std::uint32_t* row = (std::uint32_t*)(m_pixels.bits + (y * m_pixels.width + d.left) * 4);
            for (int x = d.left; x < d.right; ++x)
                *row++ = v;
        }
    }
}

void CellPainter::Draw(const RECT& r, const CellPicture& p) const
{
    if (!p.ownFill && p.pencil == 0 && p.corner == 0 && p.big == 0)
        return; // the board's ground shows
    // Centres are halved with truncation, which gives the same pixels at every place only
    // where coordinates are positive, as a board's in its window or picture are.
    if (m_store && r.left >= 0 && r.top >= 0 && r.right - r.left == m_fonts.cell && r.bottom - r.top == m_fonts.cell &&
        TheStore().Draw(m_hdc, m_pixels.bitmap != NULL ? &m_pixels : nullptr, m_origin, r, p, m_fonts))
        return;
    if (p.ownFill)
        Fill(r, p.fill);
    DrawContent(m_hdc, r, p, m_fonts);
    if (m_pixels.bitmap != NULL)
        ::GdiFlush();
}

} // namespace zentile
