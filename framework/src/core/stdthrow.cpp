// The two throw helpers of the standard library that the class library's containers call,
// defined here as the library defines them. The library's own file of helpers defines all of
// them together, and its others throw exceptions that carry strings: linking it would bring
// the standard exception classes and a second string implementation (about 80 KB) into this
// DLL, which uses neither.
#include <new>

namespace std {

void __throw_bad_alloc() { throw bad_alloc(); }
void __throw_bad_array_new_length() { throw bad_array_new_length(); }

} // namespace std
