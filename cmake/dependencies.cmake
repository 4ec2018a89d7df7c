# Finds the Debian packages that scripts/install-deps installs.
find_package(Bullet REQUIRED)   # module mode: Bullet's own config has a relative include path
add_library(bullet_iface INTERFACE)
target_include_directories(bullet_iface SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS})
target_link_libraries(bullet_iface INTERFACE
  ${BULLET_DYNAMICS_LIBRARY} ${BULLET_COLLISION_LIBRARY} ${BULLET_MATH_LIBRARY})

find_package(SDL2 REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
find_package(SDL2_mixer REQUIRED CONFIG)
find_package(PkgConfig REQUIRED)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
find_package(nlohmann_json 3.11 REQUIRED CONFIG)
find_package(CLI11 REQUIRED CONFIG)
find_package(spdlog REQUIRED CONFIG)
find_package(glm REQUIRED CONFIG)
find_package(SQLite3 REQUIRED)
find_package(Threads REQUIRED)

find_path(TWEENY_INCLUDE_DIR tweeny/tweeny.h REQUIRED)
add_library(tweeny_iface INTERFACE)
target_include_directories(tweeny_iface SYSTEM INTERFACE ${TWEENY_INCLUDE_DIR})

if(SLIDE_BUILD_TESTS)
  find_package(GTest REQUIRED CONFIG)
endif()
if(SLIDE_BUILD_BENCH)
  find_package(benchmark REQUIRED CONFIG)
endif()
