# libFuzzer targets, one per reader of outside input. Built with clang by scripts/fuzz (which
# compiles the whole project with -fsanitize=fuzzer-no-link and the sanitizers); not part of the
# ordinary builds.
set(ZQ_FUZZ_DIR "${CMAKE_CURRENT_LIST_DIR}")

function(zq_fuzz_target name)
  add_executable(${name} "${ZQ_FUZZ_DIR}/${name}.cpp")
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/fuzz")
  target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}")
  target_link_libraries(${name} PRIVATE ${ARGN})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_compile_definitions(${name} PRIVATE ZQ_RESOURCE_DIR="${ZQ_RESOURCE_DIR}")
endfunction()

zq_fuzz_target(fuzz_property_list engine)
zq_fuzz_target(fuzz_base64 engine)
zq_fuzz_target(fuzz_banner_image engine)
zq_fuzz_target(fuzz_feed services host)
zq_fuzz_target(fuzz_story screens)
add_dependencies(fuzz_story game_resources)
