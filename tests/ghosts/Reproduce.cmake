# Makes every designer's ghost again from the runs in RUNS with the same
# maker the build uses, and compares each with the one in SHIPPED.
file(REMOVE_RECURSE ${WORK})
file(GLOB runs ${RUNS}/Level*.txt)
# The designer's ghosts come from the manual runs (LevelN.txt), not the automatic ones (LevelN.auto.txt).
list(FILTER runs INCLUDE REGEX "/Level[0-9]+\\.txt$")
list(LENGTH runs count)
if(count EQUAL 0)
  message(FATAL_ERROR "no level runs in ${RUNS}")
endif()
foreach(run ${runs})
  get_filename_component(name ${run} NAME_WE)
  string(REGEX REPLACE "^Level" "" level ${name})
  execute_process(COMMAND ${CMAKE_COMMAND} -DVANDRO=${VANDRO} -DLEVEL=${level} -DSCRIPT=${run}
                          -DWORK=${WORK}/work-${level} -DOUT=${WORK}/Ghosts/${name}.ghost -P ${MAKER}
                  RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${name}: no ghost made (exit ${rc})")
  endif()
  if(NOT EXISTS ${SHIPPED}/${name}.ghost)
    message(FATAL_ERROR "${name}: the build has no designer's ghost ${SHIPPED}/${name}.ghost")
  endif()
  file(SHA256 ${WORK}/Ghosts/${name}.ghost made)
  file(SHA256 ${SHIPPED}/${name}.ghost shipped)
  if(NOT made STREQUAL shipped)
    message(FATAL_ERROR "${name}: made again, the designer's ghost differs from the shipped one")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK})
