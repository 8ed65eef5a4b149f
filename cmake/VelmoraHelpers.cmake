# Shared build helpers.

# velmora_include_folders(<target> <path>...)
# <target> and whatever links it include from ${CMAKE_BINARY_DIR}/include/<target>, a folder of links to the
# named folders (or single files) of the source tree and nothing else, never the project root: an
# #include "x/..." of a folder that neither the target nor a library it links names does not build.
# Call it once per target, with every path.
function(velmora_include_folders target)
  set(_dir ${CMAKE_BINARY_DIR}/include/${target})
  file(REMOVE_RECURSE ${_dir})
  file(MAKE_DIRECTORY ${_dir})
  foreach(_p ${ARGN})
    if(NOT EXISTS ${PROJECT_SOURCE_DIR}/${_p})
      message(FATAL_ERROR "velmora_include_folders(${target}): no ${_p} in the source tree")
    endif()
    get_filename_component(_parent ${_dir}/${_p} DIRECTORY)
    file(MAKE_DIRECTORY ${_parent})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${_p} ${_dir}/${_p} SYMBOLIC)
  endforeach()
  target_include_directories(${target} PUBLIC ${_dir})
endfunction()

# velmora_glob_library(<target> <dir> INCLUDES <paths...> [LIBS ...])
# A static library of every .cpp/.h under <dir> (not recursive); nothing when the folder has no sources yet.
# INCLUDES are the folders it may include from besides those of the libraries it links (velmora_include_folders).
function(velmora_glob_library target dir)
  cmake_parse_arguments(L "" "" "INCLUDES;LIBS" ${ARGN})
  if(NOT L_INCLUDES)
    message(FATAL_ERROR "velmora_glob_library(${target}): INCLUDES names the folders it may include")
  endif()
  file(GLOB srcs CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h ${dir}/*.qrc)
  list(FILTER srcs EXCLUDE REGEX "/main\\.cpp$")
  if(NOT srcs)
    return()
  endif()
  add_library(${target} STATIC ${srcs})
  velmora_include_folders(${target} ${L_INCLUDES})
  target_link_libraries(${target} PUBLIC ${L_LIBS})
endfunction()

# The folder under which each ctest run keeps the state of its test server (tests/db/fbserver.sh).
set(VELMORA_FB_SERVER_DIR ${CMAKE_BINARY_DIR}/tests-db-server)

# velmora_add_gtest(<name> LABEL <label> SOURCES ... [LIBS ...] [FIXTURES ...] [ENV "A=b" ...])
# A GoogleTest executable whose cases are registered with CTest one by one, under the given label.
# The environment (offscreen Qt, VELMORA_DIST_DIR, VELMORA_SOURCE_DIR, VELMORA_FB_SERVER_DIR with the fixture
# fbserver, and the ENV entries) is compiled into the binary and set before main unless already set, so the
# binary behaves the same run by hand or by ctest.
function(velmora_add_gtest name)
  cmake_parse_arguments(T "" "LABEL;TIMEOUT" "SOURCES;LIBS;FIXTURES;ENV" ${ARGN})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  set(_env "QT_QPA_PLATFORM=offscreen" "VELMORA_DIST_DIR=${VELMORA_DIST_DIR}" "VELMORA_SOURCE_DIR=${PROJECT_SOURCE_DIR}" ${T_ENV})
  if("fbserver" IN_LIST T_FIXTURES)
    list(APPEND _env "VELMORA_FB_SERVER_DIR=${VELMORA_FB_SERVER_DIR}")
  endif()
  set(_lines "")
  foreach(_e ${_env})
    string(FIND "${_e}" "=" _eq)
    string(SUBSTRING "${_e}" 0 ${_eq} _k)
    math(EXPR _vstart "${_eq} + 1")
    string(SUBSTRING "${_e}" ${_vstart} -1 _v)
    string(APPEND _lines "        if (!std::getenv(R\"(${_k})\")) setenv(R\"(${_k})\", R\"(${_v})\", 1);\n")
  endforeach()
  set(_envsrc ${CMAKE_CURRENT_BINARY_DIR}/${name}_env.cpp)
  file(CONFIGURE OUTPUT ${_envsrc} CONTENT "#include <cstdlib>\nnamespace {\nstruct TestEnvironment {\n    TestEnvironment()\n    {\n${_lines}    }\n} testEnvironment;\n}\n" @ONLY)
  add_executable(${name} ${T_SOURCES} ${_envsrc})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests-bin)
  target_link_libraries(${name} PRIVATE velmora_testmain ${T_LIBS})
  set(props LABELS "${T_LABEL}" TIMEOUT ${T_TIMEOUT})
  if(T_FIXTURES)
    string(REPLACE ";" "\\;" _fx "${T_FIXTURES}")
    list(APPEND props FIXTURES_REQUIRED "${_fx}")
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120 PROPERTIES ${props})
  if(TARGET velmora_stage)
    add_dependencies(${name} velmora_stage)
  endif()
endfunction()

# Adds every immediate sub-folder of the current folder that has a CMakeLists.txt, but those named.
function(velmora_add_subfolders)
  file(GLOB _subs LIST_DIRECTORIES true CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT _subs)
  foreach(_s ${_subs})
    get_filename_component(_n ${_s} NAME)
    if(IS_DIRECTORY ${_s} AND EXISTS ${_s}/CMakeLists.txt AND NOT _n IN_LIST ARGN)
      add_subdirectory(${_s})
    endif()
  endforeach()
endfunction()
