# Build helpers shared by every engine folder.
include(GoogleTest)

# vyn_library(name DEPS ... [EXCLUDE files...]): the folder's sources (and its
# detail/ subfolder), less the excluded ones (absolute paths), become the static
# library vyn_<name>; headers are included from the repository root
# ("core/mutex.h").
function(vyn_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/detail/*.cpp)
  if(ARG_EXCLUDE)
    list(REMOVE_ITEM sources ${ARG_EXCLUDE})
  endif()
  if(sources)
    add_library(vyn_${name} STATIC ${sources})
    target_include_directories(vyn_${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(vyn_${name} PUBLIC ${ARG_DEPS})
  else()
    add_library(vyn_${name} INTERFACE)
    target_include_directories(vyn_${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(vyn_${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# vyn_test_folder(folder LIBS ... [LABELS ...]): every *_test.cpp in
# tests/<folder> goes into one executable; each test case is a CTest test.
function(vyn_test_folder folder)
  cmake_parse_arguments(ARG "" "" "LIBS;LABELS" ${ARGN})
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*_test.cpp)
  if(NOT tests)
    return()
  endif()
  string(REPLACE "/" "_" exe "${folder}_tests")
  add_executable(${exe} ${tests})
  target_link_libraries(${exe} PRIVATE ${ARG_LIBS} GTest::gmock GTest::gtest_main)
  target_compile_definitions(${exe} PRIVATE
    VYN_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/${folder}/data"
    VYN_TEST_BINARY_DIR="${CMAKE_CURRENT_BINARY_DIR}")
  gtest_discover_tests(${exe} DISCOVERY_MODE PRE_TEST TEST_LIST ${exe}_list
    PROPERTIES TIMEOUT 120)
  # The discovery passes PROPERTIES on split at every ';', so a list of labels
  # is set by a script of ours that runs after it, on the tests it found.
  set(labels ${folder} ${ARG_LABELS})
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${exe}_labels.cmake)
  file(WRITE ${script}
    "if(${exe}_list)\n  set_tests_properties(\${${exe}_list} PROPERTIES LABELS \"${labels}\")\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${script})
endfunction()
