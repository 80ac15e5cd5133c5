# Replays the run in SCRIPT through career level LEVEL (manual scheme) and
# fails unless it finishes with the high-score and all-tokens awards.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${VANDRO} --headless --quiet --save-dir ${WORK}/save --level ${LEVEL} --mode levelselect
                        --scheme manual --script ${SCRIPT} --until finish --frames 12000 --report ${WORK}/report.json
                RESULT_VARIABLE rc)
if(NOT EXISTS ${WORK}/report.json)
  message(FATAL_ERROR "level ${LEVEL}: the replay wrote no report (exit ${rc})")
endif()
file(READ ${WORK}/report.json report)
string(JSON finished GET "${report}" finished)
string(JSON message GET "${report}" levelInfoText)
string(JSON levelScore GET "${report}" levelScore)
if(NOT finished OR NOT message MATCHES "HIGH SCORE ACHIEVEMENT" OR NOT message MATCHES "ALL TOKENS ACHIEVEMENT")
  message(FATAL_ERROR "level ${LEVEL}: the run in ${SCRIPT} no longer reaches the target score with every token "
                      "(finished: ${finished}, level score: ${levelScore}, message: ${message}); plan a new one with levelplan --style --script")
endif()
