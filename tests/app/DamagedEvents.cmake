# `driftgame --events` on a hand-damaged events file: the readable events counted, most
# frequent first, one warning line for the rest, exit code 0, and the game itself not run.
# Without an events file it says that nothing was recorded yet.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(events "${WORK}/analytics-events.jsonl")
set(time "\"time\": \"2026-01-31T18:04:05.123Z\"")
string(ASCII 1 2 27 127 200 255 garbage)
file(WRITE "${events}"
  "{${time}, \"name\": \"_Level_Completed.0\"}\n"
  "{${time}, \"name\": \"LevelFail__Level_Level_4\"}\n"
  "this line is not an event\n"
  "{${time}, \"name\": \"_Level_Completed.0\"}\n"
  "{${time}, \"name\": \"_Pause_Game\"}\n"
  "PK${garbage}${garbage}\n"
  "{${time}, \"name\": \"LevelFail__Level_Level_4\"}\n"
  "{${time}, \"name\": \"_Level_Completed.0\"}\n"
  "{${time}, \"name\": \"_Level_Comp")
execute_process(COMMAND "${DRIFTGAME}" --events --data-dir "${WORK}"
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "driftgame --events exited with ${code}: ${err}")
endif()
set(expected "   3  _Level_Completed.0\n   2  LevelFail__Level_Level_4\n   1  _Pause_Game\n")
if(NOT out STREQUAL expected)
  message(FATAL_ERROR "expected the counts\n${expected}got\n${out}")
endif()
if(NOT err STREQUAL "warning: 3 damaged lines skipped in ${events}\n")
  message(FATAL_ERROR "expected one warning line about 3 damaged lines, got: ${err}")
endif()
file(GLOB files RELATIVE "${WORK}" "${WORK}/*")
if(NOT files STREQUAL "analytics-events.jsonl")
  message(FATAL_ERROR "the game must not run with --events, yet the folder holds: ${files}")
endif()

execute_process(COMMAND "${DRIFTGAME}" --events --data-dir "${WORK}/fresh"
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0 OR NOT out MATCHES "No analytics events recorded yet" OR NOT err STREQUAL "")
  message(FATAL_ERROR "without an events file: exit ${code}, out: ${out}, err: ${err}")
endif()
if(EXISTS "${WORK}/fresh")
  message(FATAL_ERROR "driftgame --events must not create the data folder")
endif()

# A FIFO in the file's place is refused before it is opened: exit 1, nothing waits on it.
file(MAKE_DIRECTORY "${WORK}/fifo")
execute_process(COMMAND mkfifo "${WORK}/fifo/analytics-events.jsonl" RESULT_VARIABLE made)
execute_process(COMMAND "${DRIFTGAME}" --events --data-dir "${WORK}/fifo" TIMEOUT 20
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT made EQUAL 0 OR NOT code EQUAL 1 OR NOT err MATCHES "cannot read")
  message(FATAL_ERROR "with a FIFO for the events file: exit ${code}, out: ${out}, err: ${err}")
endif()
