# Replays the run in SCRIPT through career level LEVEL in SCHEME and fails
# unless it finishes with the all-tokens award (and, in the manual scheme,
# the high-score award) and with the exact outcome written in PIN (the
# level's score, tokens, slams, 3x tokens taken, frames to the finish).
# With -DUPDATE=ON it writes PIN instead: the deliberate way to accept a
# changed outcome (scripts/update-pins.sh).
cmake_policy(SET CMP0057 NEW)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${VANDRO} --headless --quiet --save-dir ${WORK}/save --level ${LEVEL} --mode levelselect
                        --scheme ${SCHEME} --script ${SCRIPT} --until finish --frames 12000 --report ${WORK}/report.json
                RESULT_VARIABLE rc)
if(NOT EXISTS ${WORK}/report.json)
  message(FATAL_ERROR "level ${LEVEL} (${SCHEME}): the replay wrote no report (exit ${rc})")
endif()
file(READ ${WORK}/report.json report)
string(JSON finished GET "${report}" finished)
string(JSON message GET "${report}" levelInfoText)
if(NOT finished)
  string(JSON frames GET "${report}" frames)
  message(FATAL_ERROR "level ${LEVEL} (${SCHEME}): the run in ${SCRIPT} no longer finishes "
                      "(stopped at frame ${frames}); plan a new one with scripts/update-pins.sh --replan ${LEVEL}")
endif()

set(figures levelScore levelTokens levelSlams tokens3x frames)
set(outcome "")
foreach(f ${figures})
  string(JSON v GET "${report}" ${f})
  set(${f} ${v})
  string(APPEND outcome "${f} ${v}\n")
endforeach()
# A manual run is planned to score like a good player; an automatic one (the
# level bot's) only to collect every token.
if(NOT message MATCHES "ALL TOKENS ACHIEVEMENT" OR (SCHEME STREQUAL "manual" AND NOT message MATCHES "HIGH SCORE ACHIEVEMENT"))
  message(FATAL_ERROR "level ${LEVEL} (${SCHEME}): the run in ${SCRIPT} no longer reaches the target score with every "
                      "token (level score: ${levelScore}, tokens: ${levelTokens}, message: ${message}); plan a new one "
                      "with scripts/update-pins.sh --replan ${LEVEL}")
endif()

get_filename_component(script_name ${SCRIPT} NAME)
set(header "# ${script_name} replayed in the ${SCHEME} scheme to the finish; written by scripts/update-pins.sh\n")
if(UPDATE)
  file(WRITE ${PIN} "${header}${outcome}")
  return()
endif()
if(NOT EXISTS ${PIN})
  message(FATAL_ERROR "level ${LEVEL} (${SCHEME}): no pinned outcome ${PIN}; write it with scripts/update-pins.sh")
endif()
file(STRINGS ${PIN} lines REGEX "^[A-Za-z0-9]+ ")
set(moved "")
set(seen "")
foreach(line ${lines})
  string(REGEX MATCH "^([A-Za-z0-9]+) (.*)$" _ "${line}")
  set(key ${CMAKE_MATCH_1})
  set(want ${CMAKE_MATCH_2})
  list(APPEND seen ${key})
  if(NOT key IN_LIST figures)
    string(APPEND moved "\n  ${key}: pinned ${want}, no such figure")
  elseif(NOT "${${key}}" STREQUAL "${want}")
    string(APPEND moved "\n  ${key}: pinned ${want}, now ${${key}}")
  endif()
endforeach()
foreach(f ${figures})
  if(NOT f IN_LIST seen)
    string(APPEND moved "\n  ${f}: not pinned, now ${${f}}")
  endif()
endforeach()
if(NOT moved STREQUAL "")
  message(FATAL_ERROR "level ${LEVEL} (${SCHEME}): the run in ${SCRIPT} no longer ends as ${PIN} says:${moved}\n"
                      "If the game changed on purpose, regenerate the pins with scripts/update-pins.sh and review "
                      "their diff.")
endif()
