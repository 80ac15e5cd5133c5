# Regenerates the sounds into a fresh folder and compares their samples with
# the committed ones. Run by ctest with SFXGEN, COMPARE, EXPECTED and OUT set.
file(REMOVE_RECURSE "${OUT}")
file(MAKE_DIRECTORY "${OUT}")
execute_process(COMMAND "${SFXGEN}" "${OUT}" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "sfxgen failed (${rc})")
endif()
execute_process(COMMAND "${COMPARE}" "${EXPECTED}" "${OUT}/Sounds" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "generated sounds differ from assets/Sounds; rerun sfxgen and commit, or find the nondeterminism")
endif()
