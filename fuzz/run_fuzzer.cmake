# One short, repeatable fuzzing run of one target (ctest -L fuzz): a fixed
# number of inputs from a fixed seed, starting from the target's corpus and
# regressions. New inputs go to a scratch folder in the build tree, never
# into the source tree; a crash leaves its input in <WORK>/<TARGET>-artifacts.
set(scratch ${WORK}/${TARGET})
set(artifacts ${WORK}/${TARGET}-artifacts/)
file(REMOVE_RECURSE ${scratch})
file(MAKE_DIRECTORY ${scratch} ${artifacts})
set(inputs ${scratch})
foreach(dir corpus/${TARGET} regressions/${TARGET})
  if(IS_DIRECTORY ${SOURCE}/${dir})
    list(APPEND inputs ${SOURCE}/${dir})
  endif()
endforeach()
set(options -runs=${RUNS} -seed=1 -max_len=16384 -timeout=20 -rss_limit_mb=2048 -print_final_stats=1
            -artifact_prefix=${artifacts})
if(DICT)
  list(APPEND options -dict=${DICT})
endif()
execute_process(COMMAND ${FUZZER} ${options} ${inputs} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${TARGET}: the fuzzer failed (${result}); the input is in ${artifacts}")
endif()
