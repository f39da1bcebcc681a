// Shared by the folder-dialog tests: the profile key of the recent-folders list read and written
// with the registry API itself, and scratch folders on drive C:.
#pragma once
#include <afxwin.h>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace fd {

// HKCU\Software\Brantwell\ZentileDlg\FolderHistory
extern const char kHistoryKey[];

struct RegValue
{
    DWORD type;
    std::string data;  // REG_SZ: the text; REG_DWORD: the number in decimal
    bool operator==(const RegValue& o) const { return type == o.type && data == o.data; }
};
typedef std::map<std::string, RegValue> RegSection;

inline void PrintTo(const RegValue& v, std::ostream* os)
{
    *os << (v.type == REG_SZ ? "sz \"" : "dword ") << (v.data.size() > 60 ? v.data.substr(0, 60) + "..." : v.data)
        << (v.type == REG_SZ ? "\"" : "");
}

inline RegValue Sz(const std::string& s) { return RegValue{ REG_SZ, s }; }

void DeleteHistory();
RegSection ReadHistory();
void WriteHistory(const RegSection& values);
void SetSz(const char* name, const std::string& value);
void SetDword(const char* name, DWORD value);
// "Folder0000" ... as the list names its entries.
std::string EntryName(const char* prefix, int index);
std::string Describe(const RegSection& s);

// A folder tree under C:\ made for one test and removed with everything in it afterwards.
class ScratchDir
{
public:
    ScratchDir();
    ~ScratchDir();
    const std::string& Path() const { return m_path; }
    std::string Folder(const char* name);                             // made if missing
    std::string File(const char* folder, const char* name, const std::string& content = "");
    static bool Exists(const std::string& path);

private:
    std::string m_path;
    std::string m_cwd;  // the current folder when made, given back before removal
};

} // namespace fd
