# The tests of one of the game's layers link that layer and the layers before it, nothing later:
# a call against the order of the game's libraries is then a link that fails.
include_guard(GLOBAL)

# zorvan_layer_link(TARGET LAYER): links TARGET with every object of zorvan_game_<LAYER> (not only
# those TARGET calls, so that no file of the layer escapes) and, through it, with the layers LAYER
# needs. tools/check_layers.py runs the link and, when it fails on a function of a layer LAYER may
# not call, names the file, the line and the rule.
function(zorvan_layer_link target layer)
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  target_link_libraries(${target} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,zorvan_game_${layer}>")
  set_property(TARGET ${target} PROPERTY RULE_LAUNCH_LINK
               "${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/check_layers.py --link ${layer} --")
  # Every library of the game is built first, so that a refusal can name the one that holds the
  # missing function.
  add_dependencies(${target} zorvan_game)
endfunction()

# zorvan_layer_test(NAME LAYER layer SOURCES ... LIBS ...): a test executable of LAYER; LIBS are
# what is not of the game (engine modules, test fixtures).
function(zorvan_layer_test name)
  cmake_parse_arguments(ARG "" "LAYER" "SOURCES;LIBS" ${ARGN})
  zorvan_test(${name} SOURCES ${ARG_SOURCES} LIBS ${ARG_LIBS})
  zorvan_layer_link(${name} ${ARG_LAYER})
endfunction()
