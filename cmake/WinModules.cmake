# Settings shared by every Windows module: one runtime (shared libgcc, static libstdc++),
# stripped release binaries, everything in one folder so the programs find their DLLs.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
add_compile_options(-fno-delete-null-pointer-checks -Wall -Wno-unknown-pragmas -Wno-nonnull-compare
                    -Wno-address -Wno-cast-function-type)
add_link_options(-static-libstdc++ -shared-libgcc -Wl,--enable-stdcall-fixup)
if(CMAKE_BUILD_TYPE STREQUAL "Release")
  add_link_options(-s)
endif()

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
