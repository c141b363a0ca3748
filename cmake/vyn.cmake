# Build helpers shared by every engine folder.
include(GoogleTest)

# Every test runs with the sanitizer runtime's __tls_get_addr hook off. The hook
# takes a loaded module's TLS block that starts 16 bytes past a page for an old
# glibc's layout and reads the allocator's chunk header as the block's bounds;
# the leak check at exit then crashes scanning from a small address (the GL
# driver's modules have such blocks). The check still scans those blocks: glibc
# allocates them with malloc and keeps them in the thread's DTV.
set(VYN_TEST_SANITIZER_ENVIRONMENT "ASAN_OPTIONS=string_append::intercept_tls_get_addr=0")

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

# vyn_test_folder(folder LIBS ... [LABELS ...] [TIMEOUT seconds]): every
# *_test.cpp in tests/<folder> (but the *_gl_test.cpp of vyn_gl_test_folder)
# goes into one executable; each test case is a CTest test, limited to TIMEOUT
# seconds (120 by default).
function(vyn_test_folder folder)
  cmake_parse_arguments(ARG "" "TIMEOUT" "LIBS;LABELS" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 120)
  endif()
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*_test.cpp)
  list(FILTER tests EXCLUDE REGEX "_gl_test\\.cpp$")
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
    PROPERTIES TIMEOUT ${ARG_TIMEOUT} ENVIRONMENT_MODIFICATION "${VYN_TEST_SANITIZER_ENVIRONMENT}")
  # The discovery passes PROPERTIES on split at every ';', so a list of labels
  # is set by a script of ours that runs after it, on the tests it found.
  set(labels ${folder} ${ARG_LABELS})
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${exe}_labels.cmake)
  file(WRITE ${script}
    "if(${exe}_list)\n  set_tests_properties(\${${exe}_list} PROPERTIES LABELS \"${labels}\")\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${script})
endfunction()

# The GL test matrix: every GL test binary runs once per entry, whole, in a
# process of its own (the engine reads the context once per process). An entry
# is its name, then "|"-separated environment settings. VYN_TEST_GL_MATRIX
# names the entry and VYN_TEST_GL_REQUEST a context version to ask for; only
# the test harness reads them.
set(VYN_GL_MATRIX
  "default"
  "nodsa|VYNGL_DISABLE_EXTENSIONS=GL_ARB_direct_state_access"
  "nostorage|VYNGL_DISABLE_EXTENSIONS=GL_ARB_texture_storage"
  "gl21|MESA_GL_VERSION_OVERRIDE=2.1|MESA_GLSL_VERSION_OVERRIDE=120"
  "forced21|VYNGL_FORCE_VERSION=2.1"
  "core|VYN_TEST_GL_REQUEST=3.2"
  "norestart|VYNGL_DISABLE_EXTENSIONS=GL_VYN_primitive_restart GL_NV_primitive_restart"
  "glsl130|VYNGL_FORCE_GLSL_VERSION=1.30|VYNGL_DISABLE_EXTENSIONS=GL_EXT_gpu_shader4"
  "novao|VYNGL_DISABLE_EXTENSIONS=GL_ARB_vertex_array_object"
)

# vyn_gl_test_folder(folder LIBS ...): every *_gl_test.cpp in tests/<folder>
# goes into one executable over the GL harness (tests/support/gl_*), which is
# a CTest test per matrix entry, labelled gl. The harness exits with 77 (skip)
# when it found no X server or context outside CI.
function(vyn_gl_test_folder folder)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*_gl_test.cpp)
  if(NOT tests)
    return()
  endif()
  string(REPLACE "/" "_" exe "${folder}_gl_tests")
  add_executable(${exe} ${tests})
  target_link_libraries(${exe} PRIVATE ${ARG_LIBS} vyn_gl_test_main GTest::gmock)
  target_compile_definitions(${exe} PRIVATE
    VYN_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/${folder}/data"
    VYN_TEST_BINARY_DIR="${CMAKE_CURRENT_BINARY_DIR}")
  foreach(entry ${VYN_GL_MATRIX})
    string(REPLACE "|" ";" settings "${entry}")
    list(POP_FRONT settings name)
    # One rasterizer thread per GL test: CTest runs them side by side.
    list(PREPEND settings "VYN_TEST_GL_MATRIX=${name}" "LP_NUM_THREADS=0")
    add_test(NAME ${exe}.${name} COMMAND ${exe})
    set_tests_properties(${exe}.${name} PROPERTIES
      ENVIRONMENT "${settings}"
      LABELS "${folder};gl"
      SKIP_RETURN_CODE 77
      TIMEOUT 300)
  endforeach()
endfunction()
