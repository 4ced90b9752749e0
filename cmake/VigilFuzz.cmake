# vigil_add_fuzzer(<name> <harness.cpp> <core-library> [CORPUS <dir>])
# A libFuzzer harness over a portable core.
#  - In a native clang build with -DVIGIL_FUZZ=ON: the libFuzzer program,
#    over an instrumented copy of the core's sources; scripts/fuzz.sh runs
#    every such program from its corpus (the list is written to
#    <build>/fuzz_targets.txt).
#  - In the native test build: <name>_replay, the harness with a plain main
#    that feeds it every file of the corpus, registered as the test
#    <name>_corpus, so the corpus replays under ASan/UBSan in every run.
# CORPUS is relative to the calling folder; its files are the seeds.
function(vigil_add_fuzzer name harness core)
  cmake_parse_arguments(F "" "CORPUS" "" ${ARGN})
  set(corpus "")
  if(F_CORPUS)
    set(corpus ${CMAKE_CURRENT_SOURCE_DIR}/${F_CORPUS})
  endif()
  if(VIGIL_FUZZ)
    if(WIN32 OR NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
      return()
    endif()
    get_target_property(core_sources ${core} SOURCES)
    add_executable(${name} ${harness} ${core_sources})
    target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
    set_property(GLOBAL APPEND PROPERTY VIGIL_FUZZ_TARGETS "${name}=${corpus}")
    return()
  endif()
  if(WIN32 OR NOT VIGIL_TESTS OR NOT corpus)
    return()
  endif()
  add_executable(${name}_replay ${harness} ${CMAKE_SOURCE_DIR}/cmake/fuzz_replay_main.cpp)
  target_link_libraries(${name}_replay PRIVATE ${core})
  target_include_directories(${name}_replay PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  add_test(NAME ${name}_corpus COMMAND ${name}_replay ${corpus})
endfunction()

# The list of libFuzzer programs and their corpora, for scripts/fuzz.sh.
function(vigil_write_fuzz_targets)
  if(NOT VIGIL_FUZZ)
    return()
  endif()
  get_property(targets GLOBAL PROPERTY VIGIL_FUZZ_TARGETS)
  string(REPLACE ";" "\n" lines "${targets}")
  file(WRITE ${CMAKE_BINARY_DIR}/fuzz_targets.txt "${lines}\n")
endfunction()
