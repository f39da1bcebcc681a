// Throws from the class library and catches nothing: the runtime must end the process through
// abort().
#include <afxwin.h>
#include <cstdio>

int main()
{
    std::fputs("throwing\n", stdout);
    std::fflush(stdout);
    AfxThrowUserException();
    return 0;
}
