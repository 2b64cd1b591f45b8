# Build-time levers for the full sanitizer build the test command makes on few cores.
# Development builds keep them off, so a one-file change recompiles one file.
option(HAYSTACK_UNITY "Compile each target's sources in batches (fast full builds, slow one-file rebuilds)" OFF)
set(HAYSTACK_UNITY_BATCH 16 CACHE STRING "Sources per batch with HAYSTACK_UNITY (0: one batch per target)")
if(HAYSTACK_UNITY)
  set(CMAKE_UNITY_BUILD ON)
  set(CMAKE_UNITY_BUILD_BATCH_SIZE ${HAYSTACK_UNITY_BATCH})
  # File-local types become "header" types once batched, which GCC would warn about.
  add_compile_options($<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
endif()

# Extra compile options for the test programs only, e.g. -O0: their own code is mostly
# assertion macros, costly to optimise under the sanitizers, while the code they exercise
# keeps the configured optimisation level.
set(HAYSTACK_TEST_COMPILE_OPTIONS "" CACHE STRING "Compile options added to the test programs only")
