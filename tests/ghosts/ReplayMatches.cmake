# Rides career level LEVEL with the run in SCRIPT, writing the skater's pose
# at every step; then replays the ghost that the finish left, writing the
# ghost's pose at every step. The two must be the same, line for line.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${VANDRO} --headless --quiet --save-dir ${WORK}/save --level ${LEVEL} --mode levelselect
                        --scheme manual --script ${SCRIPT} --until finish --frames 12000
                        --ghost-trace ${WORK}/live.txt
                RESULT_VARIABLE rc)
set(ghost ${WORK}/save/ghosts/Level${LEVEL}-manual.ghost)
if(NOT rc EQUAL 0 OR NOT EXISTS ${ghost})
  message(FATAL_ERROR "level ${LEVEL}: the ride left no ghost (exit ${rc})")
endif()
execute_process(COMMAND ${VANDRO} --headless --quiet --save-dir ${WORK}/watch --replay ${ghost} --until finish
                        --frames 12000 --ghost-trace ${WORK}/replay.txt --report ${WORK}/report.json
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "level ${LEVEL}: --replay exited with ${rc}")
endif()
file(STRINGS ${WORK}/live.txt live)
file(STRINGS ${WORK}/replay.txt replay)
list(LENGTH live liveSteps)
list(LENGTH replay replaySteps)
if(liveSteps LESS 600)
  message(FATAL_ERROR "level ${LEVEL}: the ride wrote only ${liveSteps} poses")
endif()
if(NOT liveSteps EQUAL replaySteps)
  message(FATAL_ERROR "level ${LEVEL}: the ride had ${liveSteps} steps, its replay ${replaySteps}")
endif()
math(EXPR last "${liveSteps} - 1")
foreach(i RANGE ${last})
  list(GET live ${i} a)
  list(GET replay ${i} b)
  if(NOT a STREQUAL b)
    message(FATAL_ERROR "level ${LEVEL}: step ${i} differs\n  ride:   ${a}\n  replay: ${b}")
  endif()
endforeach()
# The watcher's save folder gets no ghost: a replay is not a run of the player's.
if(EXISTS ${WORK}/watch/ghosts)
  message(FATAL_ERROR "level ${LEVEL}: the replay wrote a ghost")
endif()
