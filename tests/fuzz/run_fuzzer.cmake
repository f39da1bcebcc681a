# Runs the fuzzer on a fresh copy of the seed corpus (the committed corpus is
# never written to). Fails on a crash or when the fuzzer could not be built.
if(DEFINED PROBLEM)
  message(FATAL_ERROR "fuzzing unavailable: ${PROBLEM}")
endif()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/corpus ${WORK}/artifacts)
file(GLOB seeds ${SEEDS}/*)
file(COPY ${seeds} DESTINATION ${WORK}/corpus)
execute_process(
  COMMAND ${FUZZER} -max_total_time=${SECONDS} -timeout=10 -rss_limit_mb=2048 -max_len=8192
          -print_final_stats=1 -artifact_prefix=${WORK}/artifacts/ ${WORK}/corpus
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  file(GLOB found ${WORK}/artifacts/*)
  message(FATAL_ERROR "the fuzzer failed (exit ${rc}); reproducers: ${found}")
endif()
