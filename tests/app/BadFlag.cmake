# An unknown flag: a clear message and the usage on stderr, exit code 2.
execute_process(COMMAND "${DRIFTGAME}" --frobnicate RESULT_VARIABLE code ERROR_VARIABLE err)
if(NOT code EQUAL 2)
  message(FATAL_ERROR "expected exit code 2, got ${code}")
endif()
if(NOT err MATCHES "unknown argument \"--frobnicate\"" OR NOT err MATCHES "Usage: driftgame")
  message(FATAL_ERROR "expected the reason and the usage, got: ${err}")
endif()

# A number past its limit, or in another base than decimal: the same, exit code 2 with the usage.
foreach(frames 99999999999999999999 0x10)
  execute_process(COMMAND "${DRIFTGAME}" --headless --frames ${frames} TIMEOUT 20
                  RESULT_VARIABLE code ERROR_VARIABLE err)
  if(NOT code EQUAL 2 OR NOT err MATCHES "--frames: needs" OR NOT err MATCHES "Usage: driftgame")
    message(FATAL_ERROR "--frames ${frames}: expected exit code 2 with the usage, got ${code}: ${err}")
  endif()
endforeach()
