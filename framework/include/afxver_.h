// Build switches shared by every header of the class library.
#pragma once

#ifndef WINVER
#define WINVER 0x0501
#endif
#ifndef _WIN32_WINNT
#define _WIN32_WINNT 0x0501
#endif
#ifndef _WIN32_IE
#define _WIN32_IE 0x0600
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#undef UNICODE
#undef _UNICODE

#include <windows.h>
#include <tchar.h>
#include <stdarg.h>

#ifdef ZAFX_BUILD
#define AFX_API __declspec(dllexport)
#else
#define AFX_API __declspec(dllimport)
#endif

#define AFXAPI __stdcall
#define AFX_CDECL __cdecl
#define AFX_MSG_CALL
#define afx_msg
#ifndef PASCAL
#define PASCAL __stdcall
#endif

// ASSERT checks in a Debug build (_DEBUG) only; VERIFY's expression runs in every build.
#ifdef _DEBUG
#include <assert.h>
#ifndef ASSERT
#define ASSERT(f) assert(f)
#endif
#ifndef VERIFY
#define VERIFY(f) assert(f)
#endif
#else
#ifndef ASSERT
#define ASSERT(f) ((void)0)
#endif
#ifndef VERIFY
#define VERIFY(f) ((void)(f))
#endif
#endif
#define TRACE(...) ((void)0)
#define ASSERT_VALID(p) ((void)0)
