# Shared build helpers.

# velmora_glob_library(<target> <dir> [LIBS ...])
# A static library of every .cpp/.h under <dir> (not recursive); nothing when the folder has no sources yet.
function(velmora_glob_library target dir)
  cmake_parse_arguments(L "" "" "LIBS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h ${dir}/*.qrc)
  list(FILTER srcs EXCLUDE REGEX "/main\\.cpp$")
  if(NOT srcs)
    return()
  endif()
  add_library(${target} STATIC ${srcs})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${L_LIBS})
endfunction()

# velmora_add_gtest(<name> LABEL <label> SOURCES ... [LIBS ...] [FIXTURES ...] [ENV ...])
# A GoogleTest executable whose cases are registered with CTest one by one, under the given label.
# Every test runs with the offscreen Qt platform and knows the program folder through VELMORA_DIST_DIR.
function(velmora_add_gtest name)
  cmake_parse_arguments(T "" "LABEL;TIMEOUT" "SOURCES;LIBS;FIXTURES;ENV" ${ARGN})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  add_executable(${name} ${T_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests-bin)
  target_link_libraries(${name} PRIVATE velmora_testmain ${T_LIBS})
  set(props LABELS "${T_LABEL}" TIMEOUT ${T_TIMEOUT}
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;VELMORA_DIST_DIR=${VELMORA_DIST_DIR};VELMORA_SOURCE_DIR=${PROJECT_SOURCE_DIR};${T_ENV}")
  if(T_FIXTURES)
    list(APPEND props FIXTURES_REQUIRED "${T_FIXTURES}")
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
