# Runs driftgame for 10 s from an empty data folder: it must end on "MainMenu", and the debug
# log stays empty once the start-up screen has switched it off.
file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${DRIFTGAME} --seconds 10 --data-dir ${WORK}
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "driftgame failed (${result}): ${err}")
endif()
if(NOT out MATCHES "last scene \"MainMenu\"")
  message(FATAL_ERROR "driftgame did not end on the main menu: ${out}")
endif()
if(NOT err STREQUAL "")
  message(FATAL_ERROR "the debug log was not empty: ${err}")
endif()
