# driftgame with a display (SDL's dummy video driver stands in for it): a bounded run in a
# window that exits 0, says it ran in a window and leaves the PNG asked for. The display is
# named through WAYLAND_DISPLAY: with DISPLAY set, SDL's start-up talks to the session bus,
# whose library leaks a buffer that the address sanitizer reports.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
execute_process(COMMAND "${CMAKE_COMMAND}" -E env --unset=DISPLAY WAYLAND_DISPLAY=wayland-0 SDL_VIDEODRIVER=dummy
                        SDL_AUDIODRIVER=dummy
                        "${DRIFTGAME}" --frames 30 --data-dir "${WORK}/data"
                        --screenshot "${WORK}/shot.png"
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "expected exit code 0, got ${code}: ${err}")
endif()
if(NOT out MATCHES "ran 30 frames in a window")
  message(FATAL_ERROR "expected a run in a window, got: ${out}")
endif()
file(READ "${WORK}/shot.png" header LIMIT 8 HEX)
if(NOT header STREQUAL "89504e470d0a1a0a")
  message(FATAL_ERROR "expected a PNG at ${WORK}/shot.png, got bytes ${header}")
endif()
