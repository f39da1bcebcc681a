# A GoogleTest program run under Wine, one CTest case per test, listed when CTest runs.
#
#   zt_add_wine_gtest(<target> [<test properties>...] [SHARES <what>...])   (SHARES last)
#
# scripts/test runs the cases side by side, each in a Wine slot of its own: a display, a prefix
# and its server (so its own windows, foreground and focus, clipboard and registry), handed out
# by CTest as the resource "wine" (see scripts/rig.sh). What a slot cannot give each case of its
# own is the machine's, and a case says which of it it uses; cases that name the same thing never
# run at the same time:
#
#   none       nothing beyond its slot
#   printer    the print queue and the folder its PDF files land in (cupsd is the machine's)
#   buildfiles a fixed file or folder in the build tree or the programs' working folder
#
# A name may end in ":<regex>" to hold only for the cases whose full name matches, e.g.
# "printer:^BoardPrint\\." (the other cases then share only what the rest of the list names).
# A program that says nothing runs each case alone, beside no other test: the safe default for a
# test whose needs nobody has looked at.
set(ZT_WINE_SHARED none printer buildfiles)

# The win32 test presets name the rig's slot file; until the rig writes one, one slot: the
# caller's own display and prefix, so that `ctest -j` without the slots runs no two Wine
# tests at once.
set(ZT_WINE_SLOT_RESOURCES "${CMAKE_SOURCE_DIR}/build/wine-slots/resources.json")
if(NOT EXISTS "${ZT_WINE_SLOT_RESOURCES}")
  file(WRITE "${ZT_WINE_SLOT_RESOURCES}"
       "{ \"version\": { \"major\": 1, \"minor\": 0 },\n  \"local\": [ { \"wine\": [\n"
       "    { \"id\": \"0\", \"slots\": 1 }\n  ] } ] }\n")
endif()

function(zt_add_wine_gtest target)
  cmake_parse_arguments(PARSE_ARGV 1 ZT "" "" "SHARES;RESOURCE_LOCK")
  target_link_libraries(${target} PRIVATE gtest)
  # Locks of every case (RESOURCE_LOCK given as such joins them), and "lock:regex" pairs.
  set(whole ${ZT_RESOURCE_LOCK})
  set(byname "")
  foreach(item IN LISTS ZT_SHARES)
    string(FIND "${item}" ":" colon)
    if(colon EQUAL -1)
      set(name "${item}")
    else()
      string(SUBSTRING "${item}" 0 ${colon} name)
    endif()
    if(NOT name IN_LIST ZT_WINE_SHARED)
      message(FATAL_ERROR "zt_add_wine_gtest(${target}): '${name}' is none of ${ZT_WINE_SHARED}")
    endif()
    if(name STREQUAL "none")
      continue()
    elseif(colon EQUAL -1)
      list(APPEND whole "zt_${name}")
    else()
      math(EXPR from "${colon} + 1")
      string(SUBSTRING "${item}" ${from} -1 pattern)
      list(APPEND byname "zt_${name}" "${pattern}")
    endif()
  endforeach()
  if(ZT_SHARES)
    set(placement RESOURCE_GROUPS wine:1)
  else()
    set(placement RUN_SERIAL TRUE)
  endif()
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                       WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/bin
                       PROPERTIES TIMEOUT 60 ${placement} ${ZT_UNPARSED_ARGUMENTS})
  if(whole OR byname)
    # The cases are known only when CTest lists them: a script run after the listing gives each
    # its locks (a list cannot pass through the listing's own properties).
    set(script "${CMAKE_CURRENT_BINARY_DIR}/${target}_shares.cmake")
    string(REPLACE ";" " " words "${whole}")
    string(CONCAT text "# The locks of ${target}'s cases (zt_add_wine_gtest).\n"
                       "foreach(zt_case IN LISTS ${target}_TESTS)\n"
                       "  set(zt_locks ${words})\n")
    while(byname)
      list(POP_FRONT byname lock pattern)
      string(APPEND text "  if(zt_case MATCHES [==[${pattern}]==])\n"
                         "    list(APPEND zt_locks ${lock})\n"
                         "  endif()\n")
    endwhile()
    string(APPEND text "  if(zt_locks)\n"
                       "    list(REMOVE_DUPLICATES zt_locks)\n"
                       "    set_tests_properties(\"\${zt_case}\" PROPERTIES RESOURCE_LOCK \"\${zt_locks}\")\n"
                       "  endif()\n"
                       "endforeach()\n")
    file(WRITE "${script}" "${text}")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${script}")
  endif()
endfunction()
