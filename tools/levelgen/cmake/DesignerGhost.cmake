# Makes the designer's ghost of career level LEVEL: the game rides the
# committed run SCRIPT headless (manual scheme) in a save folder of its own,
# and the ghost that the finish leaves there becomes OUT.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(ENV{ALSOFT_DRIVERS} null)
set(ENV{VANDRO_NO_OPEN_URL} 1)
execute_process(COMMAND ${VANDRO} --headless --quiet --save-dir ${WORK}/save --level ${LEVEL} --mode levelselect
                        --scheme manual --script ${SCRIPT} --until finish --frames 12000
                RESULT_VARIABLE rc)
set(made ${WORK}/save/ghosts/Level${LEVEL}-manual.ghost)
if(NOT rc EQUAL 0 OR NOT EXISTS ${made})
  message(FATAL_ERROR "level ${LEVEL}: the run in ${SCRIPT} left no ghost (exit ${rc})")
endif()
get_filename_component(outDir ${OUT} DIRECTORY)
file(MAKE_DIRECTORY ${outDir})
file(COPY_FILE ${made} ${OUT})
file(REMOVE_RECURSE ${WORK})
