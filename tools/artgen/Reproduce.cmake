# Runs artgen into a fresh folder and compares every picture it wrote with
# the committed one (decoded pixels, not PNG bytes).
file(REMOVE_RECURSE "${OUT_DIR}")
file(MAKE_DIRECTORY "${OUT_DIR}")
execute_process(COMMAND "${ARTGEN}" "${OUT_DIR}" RESULT_VARIABLE gen_rc OUTPUT_QUIET)
if(NOT gen_rc EQUAL 0)
  message(FATAL_ERROR "artgen failed (${gen_rc})")
endif()
execute_process(COMMAND "${PNGCOMPARE}" "${OUT_DIR}" "${ASSETS_DIR}" RESULT_VARIABLE cmp_rc)
if(NOT cmp_rc EQUAL 0)
  message(FATAL_ERROR "regenerated art differs from ${ASSETS_DIR}")
endif()
