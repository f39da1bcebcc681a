// In-memory dialog templates for the board's dialogs (the library carries no resource script).
#pragma once
#include <windows.h>
#include <vector>

namespace zentile {

class DlgTemplate
{
public:
    // Coordinates in dialog units of the template font ("MS Sans Serif", 8 points, as the hosts).
    DlgTemplate(const char* caption, DWORD style, int cx, int cy);
    // Class atoms of the predefined controls.
    enum Atom : WORD { kButton = 0x0080, kEdit = 0x0081, kStatic = 0x0082, kListBox = 0x0083, kComboBox = 0x0085 };
    void Add(Atom cls, WORD id, const char* text, DWORD style, int x, int y, int cx, int cy, DWORD exStyle = 0);
    // A control of a registered class by name ("SysListView32").
    void Add(const char* className, WORD id, const char* text, DWORD style, int x, int y, int cx, int cy,
             DWORD exStyle = 0);
    LPCDLGTEMPLATE Get() const { return (LPCDLGTEMPLATE)m_words.data(); }

private:
    void Align();
    void Item(WORD id, DWORD style, int x, int y, int cx, int cy, DWORD exStyle);
    void String(const char* s);
    std::vector<WORD> m_words;
    size_t m_countAt;
};

} // namespace zentile
