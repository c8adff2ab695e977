# Every target of the project builds with the same strict warning set; a warning fails the build.
add_compile_options(-Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wcast-align
                    -Wunused -Woverloaded-virtual -Wformat=2 -Werror)

# GCC 12 at -O3 reports impossible sizes, bounds and overlaps inside libstdc++'s own inlined
# string copies (a known false positive of that release); these checks stay on in every other
# build.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    add_compile_options(
        "$<$<CONFIG:Release>:-Wno-stringop-overflow;-Wno-restrict;-Wno-array-bounds;-Wno-stringop-overread>")
endif()
