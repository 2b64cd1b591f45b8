# One static library per source folder, built from every .cpp in it, so each subsystem
# gains files without touching the build.
function(haystack_library name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  haystack_warnings(${name})
endfunction()

# One test executable per test folder.
function(haystack_tests name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  # A subfolder with its own CMakeLists.txt builds its own program.
  file(GLOB_RECURSE own_lists ${dir}/*/CMakeLists.txt)
  foreach(list_file ${own_lists})
    get_filename_component(own_dir ${list_file} DIRECTORY)
    list(FILTER sources EXCLUDE REGEX "^${own_dir}/")
  endforeach()
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gmock GTest::gtest_main)
  haystack_warnings(${name})
  target_compile_options(${name} PRIVATE ${HAYSTACK_TEST_COMPILE_OPTIONS})
  include(GoogleTest)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "HAYSTACK_CONTENT=${PROJECT_SOURCE_DIR}/content;HAYSTACK_BIN=$<TARGET_FILE_DIR:${name}>")
endfunction()
