// Builds DLGTEMPLATE / DLGITEMTEMPLATE records in a word buffer, DWORD-aligned as the dialog
// manager requires.
#include "DlgTemplate.h"
#include <cstddef>

namespace zentile {

DlgTemplate::DlgTemplate(const char* caption, DWORD style, int cx, int cy)
{
    DLGTEMPLATE t = {};
    t.style = style | DS_SETFONT;
    t.cx = (short)cx;
    t.cy = (short)cy;
    const WORD* w = (const WORD*)&t;
    m_words.assign(w, w + sizeof(t) / sizeof(WORD));
    // Kept as an index because later pushes may reallocate the vector and leave a pointer
    // dangling. In the packed header cdit follows two DWORDs, so this is 8 / 2 = word 4.
    m_countAt = offsetof(DLGTEMPLATE, cdit) / sizeof(WORD);
    m_words.push_back(0); // no menu
    m_words.push_back(0); // the dialog class
    String(caption);
    // DS_SETFONT, forced on above, makes the dialog manager expect a point size and a face name
    // right after the caption.
    m_words.push_back(8);
    String("MS Sans Serif");
}

void DlgTemplate::String(const char* s)
{
    // The template holds UTF-16; the board's texts are ASCII.
    for (; *s; ++s)
        m_words.push_back((WORD)(unsigned char)*s);
    m_words.push_back(0);
}

void DlgTemplate::Align()
{
    // One zero word is enough, since the buffer grows in 2-byte units: 27 words become 28, a
    // multiple of 4 bytes.
    if (m_words.size() % 2)
        m_words.push_back(0);
}

void DlgTemplate::Item(WORD id, DWORD style, int x, int y, int cx, int cy, DWORD exStyle)
{
    Align();
    DLGITEMTEMPLATE it = {};
    it.style = style | WS_CHILD | WS_VISIBLE;
    it.dwExtendedStyle = exStyle;
    it.x = (short)x;
    it.y = (short)y;
    it.cx = (short)cx;
    it.cy = (short)cy;
    it.id = id;
    const WORD* w = (const WORD*)&it;
    m_words.insert(m_words.end(), w, w + sizeof(it) / sizeof(WORD));
}

void DlgTemplate::Add(Atom cls, WORD id, const char* text, DWORD style, int x, int y, int cx, int cy, DWORD exStyle)
{
    Item(id, style, x, y, cx, cy, exStyle);
    // 0xFFFF tells the dialog manager that the next word is a class atom; the other overload
    // writes a zero-terminated class name here instead.
    m_words.push_back(0xFFFF);
    m_words.push_back(cls);
    String(text ? text : "");
    m_words.push_back(0); // no creation data
    ++m_words[m_countAt];
}

void DlgTemplate::Add(const char* className, WORD id, const char* text, DWORD style, int x, int y, int cx, int cy,
                      DWORD exStyle)
{
    Item(id, style, x, y, cx, cy, exStyle);
    String(className);
    String(text ? text : "");
    m_words.push_back(0);
    ++m_words[m_countAt];
}

} // namespace zentile
