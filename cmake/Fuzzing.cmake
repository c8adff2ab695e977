# add_velora_fuzz_target(<name> SOURCES ... [INCLUDES ...] [RUNS n] [DICT file])
#
# A libFuzzer target, compiled with clang++ beside the main build (libFuzzer comes with clang)
# under the address and undefined-behaviour sanitizers, into build/bin/<name>. CTest runs it over
# a bounded number of inputs from a fixed seed; longer runs by hand, e.g.
#   build/bin/<name> -max_total_time=600
# The targets carry their own sanitizers, so the sanitizer build leaves them out rather than
# build and run them twice. Without clang++ and libFuzzer they are left out, with one message.
find_program(VELORA_CLANGXX NAMES clang++-14 clang++)
if(VELORA_CLANGXX AND NOT DEFINED VELORA_LIBFUZZER_WORKS)
    set(probe ${CMAKE_BINARY_DIR}/libfuzzer_probe.cpp)
    file(WRITE ${probe}
         "#include <cstddef>\n#include <cstdint>\n"
         "extern \"C\" int LLVMFuzzerTestOneInput(const uint8_t*, size_t) { return 0; }\n")
    execute_process(COMMAND ${VELORA_CLANGXX} -fsanitize=fuzzer ${probe} -o ${probe}.out
                    RESULT_VARIABLE probe_result OUTPUT_QUIET ERROR_QUIET)
    if(probe_result EQUAL 0)
        set(VELORA_LIBFUZZER_WORKS TRUE CACHE INTERNAL "clang++ links libFuzzer")
    else()
        set(VELORA_LIBFUZZER_WORKS FALSE CACHE INTERNAL "clang++ links libFuzzer")
    endif()
endif()
if(NOT VELORA_LIBFUZZER_WORKS)
    message(STATUS "clang++ with libFuzzer not found: the fuzz targets are not built")
endif()

function(add_velora_fuzz_target name)
    if(NOT VELORA_LIBFUZZER_WORKS OR CMAKE_BUILD_TYPE STREQUAL "Sanitize")
        return()
    endif()
    cmake_parse_arguments(FUZZ "" "RUNS;DICT" "SOURCES;INCLUDES" ${ARGN})
    if(NOT FUZZ_RUNS)
        set(FUZZ_RUNS 100000)
    endif()
    set(binary ${CMAKE_BINARY_DIR}/bin/${name})
    set(include_flags)
    foreach(dir ${FUZZ_INCLUDES})
        list(APPEND include_flags -I${dir})
    endforeach()
    # Headers are not tracked one by one: any header of the folders given rebuilds the target.
    set(headers)
    foreach(dir ${FUZZ_INCLUDES})
        file(GLOB dir_headers CONFIGURE_DEPENDS ${dir}/*.h)
        list(APPEND headers ${dir_headers})
    endforeach()
    add_custom_command(OUTPUT ${binary}
        COMMAND ${VELORA_CLANGXX} -std=c++20 -g -O1 -Wall -Wextra -Werror
                -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all ${include_flags}
                ${FUZZ_SOURCES} -o ${binary}
        DEPENDS ${FUZZ_SOURCES} ${headers}
        COMMENT "Building the fuzz target ${name} with clang++"
        VERBATIM)
    add_custom_target(${name} ALL DEPENDS ${binary})
    set(dict_flag)
    if(FUZZ_DICT)
        set(dict_flag -dict=${FUZZ_DICT})
    endif()
    add_test(NAME ${name} COMMAND ${binary} -runs=${FUZZ_RUNS} -seed=1 ${dict_flag})
endfunction()
