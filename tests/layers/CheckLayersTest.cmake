# Runs the layer check with the build's own rules on a small tree whose every include is a
# case, and compares what it refuses with what it must refuse: nothing more, nothing less.
#   cmake -DCHECKER=<CheckLayers.cmake> -DRULES=<rules file> -DFIXTURE=<tree> -P CheckLayersTest.cmake
set(expected
  # a layer reaches up: the object model's hub from the bottom layer
  "fixture/platform/engine/core/Up.h: #include \"platform/engine/scene/Engine.h\" refused by the engine layers: platform/engine/scene is above platform/engine/core"
  # a path beside the file is followed, and still runs up
  "fixture/platform/engine/device/Relative.h: #include \"../ui/Widget.h\" refused by the engine layers: platform/engine/ui is above platform/engine/device"
  # spaces around the hash do not hide an include, in a source file as in a header
  "fixture/platform/engine/timing/Clock.cpp: #include \"platform/engine/media/Audio.h\" refused by the engine layers: platform/engine/media is above platform/engine/timing"
  # the engine reaching into the game breaks both rules
  "fixture/platform/engine/storage/Game.h: #include \"profile/Profile.h\" refused by the engine layers: outside the engine layers"
  "fixture/platform/engine/storage/Game.h: #include \"profile/Profile.h\" refused by the game layers: profile is above platform"
  # analytics sits under the ads: the facade may send events, analytics never reaches back
  "fixture/analytics/Events.h: #include \"ads/Facade.h\" refused by the game layers: ads is above analytics"
)

execute_process(
  COMMAND ${CMAKE_COMMAND} -DROOT=${FIXTURE} -DRULES=${RULES} -P ${CHECKER}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(result EQUAL 0)
  message(FATAL_ERROR "The check passed a tree with includes that run up:\n${output}")
endif()
string(REGEX MATCHALL "fixture/[^\n(]*" refused "${output}")
list(TRANSFORM refused STRIP)
list(SORT refused)
list(SORT expected)
if(NOT refused STREQUAL expected)
  string(REPLACE ";" "\n  " refused "${refused}")
  string(REPLACE ";" "\n  " expected "${expected}")
  message(FATAL_ERROR "The check refused\n  ${refused}\nwhere it must refuse\n  ${expected}")
endif()
