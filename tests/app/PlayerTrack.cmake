# --track: a broken file is refused with one line naming it, the field and the reason, and
# exit code 2; a sound one plays.
file(MAKE_DIRECTORY "${WORK}")
file(WRITE "${WORK}/flat.json"
     "{\"name\": \"Flat\", \"width\": 0, \"centreline\": [[0, 0], [0, 90], [60, 90]]}")
execute_process(COMMAND "${DRIFTGAME}" --track "${WORK}/flat.json" --headless --frames 5
                        --data-dir "${WORK}/data"
                RESULT_VARIABLE code ERROR_VARIABLE err)
if(NOT code EQUAL 2)
  message(FATAL_ERROR "expected exit code 2, got ${code}")
endif()
if(NOT err STREQUAL "driftgame: ${WORK}/flat.json: width: must be above 0, is 0\n")
  message(FATAL_ERROR "expected one line naming the file, field and reason, got: ${err}")
endif()

file(WRITE "${WORK}/loop.json"
     "{\"name\": \"Loop\", \"width\": 12, \"centreline\": [[0, 0], [0, 90], [60, 90], [60, 0]]}")
execute_process(COMMAND "${DRIFTGAME}" --track "${WORK}/loop.json" --headless --frames 5
                        --data-dir "${WORK}/data"
                RESULT_VARIABLE code ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "a sound track file should play, got exit code ${code}: ${err}")
endif()
