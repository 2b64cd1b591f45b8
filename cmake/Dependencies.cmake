# Every dependency is a Debian package (scripts/install-deps.sh installs them).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(nlohmann_json 3.11 REQUIRED)
find_package(GTest REQUIRED)

# Bullet: the CMake config names a missing library, so go through pkg-config (single precision).
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)

# Recast/Detour ships neither a CMake config nor a .pc file.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
foreach(lib Recast Detour DetourCrowd)
  find_library(${lib}_LIBRARY ${lib} REQUIRED)
endforeach()
add_library(recastnavigation INTERFACE)
target_include_directories(recastnavigation SYSTEM INTERFACE ${RECAST_INCLUDE_DIR})
target_link_libraries(recastnavigation INTERFACE ${DetourCrowd_LIBRARY} ${Detour_LIBRARY} ${Recast_LIBRARY})

# Sprites (PNG) and fonts are read without a window too (tests, fuzzers).
find_library(STB_LIBRARY stb REQUIRED)
find_path(STB_INCLUDE_DIR stb_image_write.h PATH_SUFFIXES stb REQUIRED)
find_package(Freetype REQUIRED)
if(HAYSTACK_WINDOW)
  find_package(SDL2 REQUIRED)
  find_package(OpenGL REQUIRED)
endif()
if(HAYSTACK_BENCH)
  find_package(benchmark REQUIRED)
endif()
