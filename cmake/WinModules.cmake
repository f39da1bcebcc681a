# Settings shared by every Windows module: one runtime (shared libgcc, static libstdc++),
# stripped release binaries, everything in one folder so the programs find their DLLs.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
# A Debug build is what the class library calls _DEBUG: its ASSERT checks.
add_compile_definitions($<$<CONFIG:Debug>:_DEBUG>)
# The class library keeps the documented idiom of calling GetSafeHwnd, GetSafeHdc and the
# like on a NULL object pointer (they test this): the compiler must not assume this != NULL.
add_compile_options(-fno-delete-null-pointer-checks)
# Message maps hold every handler as one pointer-to-member type and call it back through its
# own signature, which the map entry records (AfxSig_*); GetProcAddress results are cast to
# the function's type the same way. -Wextra's cast check cannot see either pairing.
add_compile_options(-Wno-cast-function-type)
add_link_options(-static-libstdc++ -shared-libgcc -Wl,--enable-stdcall-fixup)
if(CMAKE_BUILD_TYPE STREQUAL "Release")
  add_link_options(-s)
endif()

# Size of what ships: code that is not hot is built for size; every function and datum gets its
# own section so the linker drops what nothing uses. The board's core (reader and solver) is hot:
# it keeps its speed flags and only gets the sections.
string(REPLACE "-O3" "-Os" CMAKE_CXX_FLAGS_RELEASE "${CMAKE_CXX_FLAGS_RELEASE}")
add_compile_options(-ffunction-sections -fdata-sections)
target_compile_options(zentile_core PRIVATE -ffunction-sections -fdata-sections)
add_link_options(-Wl,--gc-sections)
# An uncaught exception ends the program with abort() alone, as a runtime built without the
# verbose handler does: that handler's message goes to a console a GUI program lacks, and it
# brings the C++ name demangler (46 KB) into every module.
add_link_options(-Wl,--defsym,__ZN9__gnu_cxx27__verbose_terminate_handlerEv=_abort)

# The compiler's runtime DLLs beside the programs.
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libgcc_s_dw2-1.dll
                OUTPUT_VARIABLE ZT_LIBGCC OUTPUT_STRIP_TRAILING_WHITESPACE)
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libwinpthread-1.dll
                OUTPUT_VARIABLE ZT_WINPTHREAD OUTPUT_STRIP_TRAILING_WHITESPACE)
foreach(dll ${ZT_LIBGCC} ${ZT_WINPTHREAD})
  if(NOT EXISTS ${dll})
    message(FATAL_ERROR "runtime DLL not found: ${dll}")
  endif()
  get_filename_component(name ${dll} NAME)
  if(NOT EXISTS ${CMAKE_BINARY_DIR}/bin/${name})
    file(COPY ${dll} DESTINATION ${CMAKE_BINARY_DIR}/bin)
    execute_process(COMMAND i686-w64-mingw32-strip --strip-unneeded ${CMAKE_BINARY_DIR}/bin/${name})
  endif()
endforeach()
