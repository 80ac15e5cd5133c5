# The fixture holds each kind of fault once, beside includes that are fine:
# the check must exit 1 and name exactly these.
execute_process(COMMAND ${PYTHON} ${CHECK} ${FIXTURE} RESULT_VARIABLE code OUTPUT_VARIABLE out)
if(NOT code EQUAL 1)
  message(FATAL_ERROR "check-layers exited ${code}, not 1:\n${out}")
endif()
set(expected
  "engine/core/Uses.h:3: #include \"game/state/Save.h\": the engine includes no game file"
  "game/cheats/Cheat.h: its folder has no layer in the table"
  "game/run/Ride.h:3: #include \"game/GameMain.h\": game/GameMain.h (GameMain) is above run"
  "game/run/Ride.h:4: #include \"game/cheats/Cheat.h\": game/cheats/Cheat.h has no layer in the table"
  "game/state/Save.h:4: #include \"game/run/Ride.h\": game/run/Ride.h (run) is above state"
  "check-layers: 5 problem(s)")
foreach(line IN LISTS expected)
  string(FIND "${out}" "${line}" at)
  if(at LESS 0)
    message(FATAL_ERROR "check-layers did not report: ${line}\n${out}")
  endif()
endforeach()
