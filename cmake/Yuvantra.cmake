# Collects the C++ sources under a folder (recursively), optionally leaving out sub-folders.
function(yuvantra_sources out dir)
  cmake_parse_arguments(ARG "" "" "EXCLUDE" ${ARGN})
  file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  foreach(ex ${ARG_EXCLUDE})
    list(FILTER found EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/${ex}/")
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# Compiles every .fbs schema under a folder with flatc and adds the generated headers to a target.
# The generated headers land in the build tree under the same relative folder.
function(yuvantra_flatbuffers target dir)
  file(GLOB schemas CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.fbs)
  if(NOT schemas)
    return()
  endif()
  if(NOT FLATC)
    message(FATAL_ERROR "flatc not found: run tools/setup")
  endif()
  set(outdir ${CMAKE_BINARY_DIR}/generated/${dir})
  set(headers)
  foreach(schema ${schemas})
    get_filename_component(name ${schema} NAME_WE)
    set(header ${outdir}/${name}_generated.h)
    add_custom_command(OUTPUT ${header}
      COMMAND ${FLATC} --cpp --scoped-enums -o ${outdir} ${schema}
      DEPENDS ${schema} COMMENT "flatc ${name}.fbs")
    list(APPEND headers ${header})
  endforeach()
  add_custom_target(${target}_schemas DEPENDS ${headers})
  add_dependencies(${target} ${target}_schemas)
  target_include_directories(${target} PUBLIC ${CMAKE_BINARY_DIR}/generated)
  if(TARGET flatbuffers::flatbuffers)
    target_link_libraries(${target} PUBLIC flatbuffers::flatbuffers)
  endif()
endfunction()

# Defines YUVANTRA_DEVELOPER_TOOLS as 1 or 0 for a target, so that a file that tests it without the
# build's definition is an error (core/DeveloperTools.h) rather than a silent release build.
function(yuvantra_developer_tools target scope enabled)
  if(enabled)
    target_compile_definitions(${target} ${scope} YUVANTRA_DEVELOPER_TOOLS=1)
  else()
    target_compile_definitions(${target} ${scope} YUVANTRA_DEVELOPER_TOOLS=0)
  endif()
endfunction()

# The game sources that hold a developer-only path (an #if or #elif on YUVANTRA_DEVELOPER_TOOLS).
function(yuvantra_developer_sources out)
  set(found)
  foreach(src ${ARGN})
    file(STRINGS ${src} uses REGEX "^[ \t]*#[ \t]*(el)?if.*YUVANTRA_DEVELOPER_TOOLS" LIMIT_COUNT 1)
    if(uses)
      list(APPEND found ${src})
    endif()
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()
