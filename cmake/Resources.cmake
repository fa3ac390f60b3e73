# Authored resources (resources/) are copied into the build's resource folder;
# tools/resgen adds the generated images, sheets, fonts and sounds next to them.
file(GLOB_RECURSE ZQ_AUTHORED_RESOURCES CONFIGURE_DEPENDS
     RELATIVE "${CMAKE_SOURCE_DIR}/resources" "${CMAKE_SOURCE_DIR}/resources/*")
set(ZQ_AUTHORED_OUTPUTS "")
foreach(rel ${ZQ_AUTHORED_RESOURCES})
  if(rel MATCHES "(^|/)(recipes|inventory)/" OR rel MATCHES "\\.md$")
    continue()
  endif()
  set(out "${ZQ_RESOURCE_DIR}/${rel}")
  add_custom_command(OUTPUT "${out}"
    COMMAND ${CMAKE_COMMAND} -E copy_if_different "${CMAKE_SOURCE_DIR}/resources/${rel}" "${out}"
    DEPENDS "${CMAKE_SOURCE_DIR}/resources/${rel}" VERBATIM)
  list(APPEND ZQ_AUTHORED_OUTPUTS "${out}")
endforeach()
add_custom_target(authored_resources ALL DEPENDS ${ZQ_AUTHORED_OUTPUTS})
# game_resources: everything the game reads; tools/resgen adds its target as a dependency.
add_custom_target(game_resources ALL)
add_dependencies(game_resources authored_resources)
