# add_layer(<name> ROOT <dir> FOLDERS <folder>... [USES <target>...])
#
# A static library of every .cpp in the folders, main.cpp aside. Its include path is a folder of links to just those
# folders, so including a layer that it does not use fails the build.
function(add_layer name)
  cmake_parse_arguments(PARSE_ARGV 1 LAYER "" "ROOT" "FOLDERS;USES")
  set(includes ${CMAKE_BINARY_DIR}/layers/${name})
  file(MAKE_DIRECTORY ${includes})
  set(sources)
  foreach(folder IN LISTS LAYER_FOLDERS)
    set(path ${CMAKE_SOURCE_DIR}/${LAYER_ROOT}/${folder})
    file(CREATE_LINK ${path} ${includes}/${folder} SYMBOLIC)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${path}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")

  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${includes})
  target_link_libraries(${name} PUBLIC ${LAYER_USES})
endfunction()

# add_program(<name> <main source> <layer>...)
function(add_program name main)
  add_executable(${name} ${CMAKE_SOURCE_DIR}/${main})
  target_link_libraries(${name} PRIVATE ${ARGN})
endfunction()
